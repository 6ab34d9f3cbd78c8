#pragma once
// A request to stop, made when the process is asked to end (Ctrl+C,
// SIGTERM, SIGHUP). Work that can go on for as long as its input does, such
// as reading an element file that never ends, checks it and stops early.
// The request is made from a signal handler, so making it does nothing
// that a handler may not do.
namespace orbilo {

void requestStop() noexcept;
bool stopRequested() noexcept;
// For tests that make the request in-process.
void clearStopRequest() noexcept;

}  // namespace orbilo
