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

// Says a text to a screen reader at once, in the window of `where`, whatever holds
// the focus: "22 plus 9", "goed, 1 juist". What is said in one step of the program
// is said after that step, once: the last text said wins, so that the child hears
// the state the step ends in, after what the screen reader says of a new focus.
// Nothing shows on the screen.
void say(QWidget *where, const QString &text);

// Gives a control a new description and tells a screen reader at once; it is
// spoken after the name and the role whenever the control takes the focus.
void describe(QWidget *control, const QString &description);

// A key that, pressed in the control, makes a screen reader say what `text`
// returns then (see say()). An empty text says nothing and lets the key pass.
void sayOnKey(QWidget *control, int key, std::function<QString()> text);

// Hears every announcement as well; for tests, which run without a screen reader
// to hear them. An empty function stops it.
void setObserver(std::function<void(QObject *, QAccessible::Event)> observer);
// Hears every text said (see say()) when it is said; for tests as well.
void setSpeechObserver(std::function<void(const QString &)> observer);

// What a picture of the set shows, for a screen reader: the program tells which
// words (setPictureNames); without them a picture has no name.
void setPictureNames(std::function<QString(const QString &)> names);
QString pictureName(const QString &picture);

} // namespace accessibility
