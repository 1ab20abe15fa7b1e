#pragma once
// The registry of the program's windows. Each window exists once; it is created and
// loaded the first time anything refers to it and lives until the program ends.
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

namespace Forms {

MainWindow &mainWindow();
WelcomeWindow &welcomeWindow();
ChoiceWindow &choiceWindow();
InfoWindow &infoWindow();
MenuWindow &additionMenuWindow();
MenuWindow &subtractionMenuWindow();
MenuWindow &menu(MenuId id);
DrillWindow &drill(const ExerciseKind &kind);
// The drill window of that name; the name must be a row of the catalogue.
DrillWindow &drill(const QString &formName);

// The way the menus and drill windows reach the rest of the program.
Navigation &navigation();

// The window of that name if it was created already; nullptr otherwise. Creates
// nothing.
Form *existing(const QString &name);

// The program's start: the addition menu is the first window.
void start();

// Destroys every window, so that the next reference starts afresh. For tests.
void reset();

} // namespace Forms
