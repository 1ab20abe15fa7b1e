#pragma once
// What the program says to an X11 window manager beyond the toolkit's words. On
// any other platform, or without the X11 client library at build time, nothing
// happens.
#include <QWidget>

namespace x11 {

// Sets _NET_WM_WINDOW_TYPE of a native window that is not yet mapped.
void setWindowType(WId window, const char *type);

} // namespace x11
