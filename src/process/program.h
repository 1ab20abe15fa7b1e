#pragma once
// The end of the program. The information window ends it, and so do the main
// window's own close control and the signals SIGTERM and SIGINT: every window is
// closed and the program ends with status 0. Tests replace the ending with a hook
// of their own.
#include <functional>

namespace program {

void end();
bool ending();
void setEndHook(std::function<void()> hook);

// SIGTERM and SIGINT end the program the same way, once the event loop runs.
// Call after the application object exists.
void endOnTerminationSignals();

} // namespace program
