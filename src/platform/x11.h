#pragma once
// What the program asks of an X11 display itself, over the toolkit's own
// connection to the X server. On any other platform nothing here does anything,
// and every question is answered no.
class QWidget;

namespace x11 {

// The program runs on X11 and its connection to the X server is broken: the server
// stopped, or closed the connection.
bool connectionBroken();

// The window manager has shaded the window: rolled it up into its title bar.
bool shaded(const QWidget *window);

// Asks the window manager to unshade the window, the way the window-manager
// protocol provides for it (a _NET_WM_STATE message to the root window).
void unshade(const QWidget *window);

} // namespace x11
