#pragma once
// The end of the program. Only the information window ends it (and the main
// window's own close control); tests replace the ending with a hook of their own.
#include <functional>

namespace program {

void end();
bool ending();
void setEndHook(std::function<void()> hook);

} // namespace program
