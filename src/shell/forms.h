#pragma once
// The registry of the program's windows. Each window exists once; it is created and
// loaded the first time anything refers to it and lives until the program ends, but
// for the menus and the drill windows: their models live until the program ends, a
// drill's window only from its opening to its Stop, a menu's from its opening to its
// end button.
#include "catalogue/exercisekind.h"

#include <QString>

class Form;
class MainWindow;
class WelcomeWindow;
class ChoiceWindow;
class InfoWindow;
class MenuWindow;
class DrillWindow;
class Navigation;
class Session;
namespace progress {
class Recorder;
}

namespace Forms {

MainWindow &mainWindow();
WelcomeWindow &welcomeWindow();
ChoiceWindow &choiceWindow();
InfoWindow &infoWindow();
MenuWindow &additionMenuWindow();
MenuWindow &subtractionMenuWindow();
MenuWindow &menu(MenuId id);
// Gives the menu's widgets back once the handler running now has returned; its
// model stays.
void closeMenuWindow(MenuId id);
DrillWindow &drill(const ExerciseKind &kind);
// The drill window of that name; the name must be a row of the catalogue.
DrillWindow &drill(const QString &formName);
// Gives the drill's widgets back once the handler running now has returned; its
// model stays.
void closeDrillWindow(const ExerciseKind &kind);

// Every way from one window to another.
Navigation &navigation();
// What the program keeps while it runs: the number of exercises made.
Session &session();

// The window of that name if it was created already; nullptr otherwise. Creates
// nothing.
Form *existing(const QString &name);

// The program's start: the addition menu is the first window.
void start();

// The program from its first window to its end, whatever ends it (the main
// window's close, SIGTERM, a display that goes away): the judged minutes go to the
// recorder; at the end its last minutes are written first, then every window
// goes, while the application object still exists. Returns the status to end
// with.
int run(progress::Recorder &recorder);

// Destroys every window, so that the next reference starts afresh. For tests.
void reset();

} // namespace Forms
