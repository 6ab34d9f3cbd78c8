#pragma once
// Ends the program on Ctrl+C (SIGINT), SIGTERM and SIGHUP (the session
// ending) as "Exit" does: the frame shuts down, saving every file once, and
// the event loops end. The signal handler only writes a byte to a pipe; the
// shut-down runs in the event loop.
namespace orbilo {

class CMainFrame;

// Call once the frame exists; true when the handlers are installed.
bool endOnTerminationSignals(CMainFrame& frame);

}  // namespace orbilo
