#pragma once
// A message box inside the main window. It floats above the window it speaks for,
// with the same border and title bar as the other floating windows, and is modal
// inside the main window: until OK, Enter, the space bar or Escape closes it, every
// other control of the main window is disabled. Timers go on meanwhile. A screen reader
// hears it as an alert.
#include <QString>

class QMessageBox;
class QWidget;

namespace messagebox {

// Shows an information box centred over `over` and returns when it is closed. While
// a box shows, no second one opens: false at once.
bool inform(QWidget *over, const QString &name, const QString &title, const QString &text);

// The box on show, if any.
QMessageBox *shown();

} // namespace messagebox
