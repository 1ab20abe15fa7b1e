#pragma once
// What the program says to an X11 window manager beyond the toolkit's words. On
// any other platform, or without the X11 client library at build time, nothing
// happens.
#include <QWidget>

namespace x11 {

// Sets _NET_WM_WINDOW_TYPE of a native window that is not yet mapped.
void setWindowType(WId window, const char *type);

// The names of the atoms in an ATOM property of a native window ("_NET_WM_STATE",
// "_NET_WM_ALLOWED_ACTIONS", ...); empty where there is none.
QStringList atomProperty(WId window, const char *property);

} // namespace x11
