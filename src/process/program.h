#pragma once
// The end of the program, one way whatever its cause. The information window ends
// it, and so do the main window's own close control and the signals SIGTERM and
// SIGINT: every window is closed, the event loop is left, the last work is done
// (the record's last minutes are written, the windows go) and the program ends
// with status 0. When the display goes away, no window can be closed any more and
// the event loop cannot go on: the same last work is done at once and the program
// ends with status 1. Tests replace the ending with a hook of their own.
#include <functional>

class QString;

namespace program {

void end();
bool ending();
void setEndHook(std::function<void()> hook);

// What must be done before the program ends, whatever ends it; done once.
void setLastWork(std::function<void()> work);

// Runs the event loop until the program ends, then does the last work; returns
// the status to end with.
int run();

// The display has gone away: says why on standard error, does the last work and
// ends the process with status 1 at once, without tearing down the toolkit,
// which cannot end in order without its display.
[[noreturn]] void endWithoutDisplay(const QString &why);

// SIGTERM and SIGINT end the program the same way, once the event loop runs.
// Call after the application object exists.
void endOnTerminationSignals();

} // namespace program
