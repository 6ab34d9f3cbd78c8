#pragma once
// Ends the program on Ctrl+C (SIGINT), SIGTERM and SIGHUP (the session
// ending) as "Exit" does: the shown window closes, saving every file once,
// and the event loops end. The signal handler only writes a byte to a pipe
// and requests a stop (engine/stop_request.h), so that an import under way
// ends early; the shut-down runs in the event loop.
#include <functional>

class QObject;

namespace orbilo {

// Call once, when the window exists; end closes the window shown then, and
// runs as long as context lives. True when the handlers are installed.
bool endOnTerminationSignals(QObject* context, std::function<void()> end);

// The signal that asked the program to end; 0 while none has come.
int terminationSignal();

}  // namespace orbilo
