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

// From now on the top-level window asks to be unshaded whenever it is activated
// while shaded: a window manager may give the keyboard to a shaded window (a
// click on its title bar, its taskbar entry) and leave it rolled up, with nothing
// of it to see.
void unshadeWhenActivated(QWidget *window);

} // namespace x11
