#pragma once
// What a screen reader sees of the program's own controls: the windows as windows,
// framed groups by their caption, pictures by what they show, the status bar by
// its texts. Names of single controls are set where the controls are made.
#include <QAccessible>
#include <QString>
#include <functional>

class QWidget;

namespace accessibility {

// Registers the roles of the program's own controls; once, after the application
// object exists.
void install();

// Tells a screen reader of a change of a control (a new name, an alert).
void announce(QObject *control, QAccessible::Event change);

// Gives a control a new name and tells a screen reader at once, so that a number
// that changes ("nog 42 seconden") is read again.
void rename(QWidget *control, const QString &name);

// Hears every announcement as well; for tests, which run without a screen reader
// to hear them. An empty function stops it.
void setObserver(std::function<void(QObject *, QAccessible::Event)> observer);

// What a picture of the set shows, in Dutch ("uil" for the owl).
QString pictureName(const QString &picture);

} // namespace accessibility
