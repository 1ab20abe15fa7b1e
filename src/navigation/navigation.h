#pragma once
// Every way from one window of the program to another, in one place. The shell
// implements it and hands it to every window it creates, so that no window reaches
// another: menus and drills never reach the shell or each other, and the shell's
// own windows never reach each other either.
#include "catalogue/exercisekind.h"

#include <QString>
#include <QtGlobal>

// A minute that ran out and was judged, as the drill window saw it.
struct JudgedMinute
{
    const ExerciseKind *kind = nullptr;
    qint16 rightAnswers = 0;  // correct
    int band = 0;             // 1 (best) to 9
    QString judgement;        // the text on the pencil
    qint16 exercisesMade = 0; // exercisesMade at that moment
};

class Navigation
{
public:
    virtual ~Navigation() = default;

    // The main window is loaded: the welcome window in it.
    virtual void showWelcome() = 0;
    // The welcome window's button, or the main window's "Basis" item: the choice
    // window, and the main window takes input.
    virtual void leaveWelcome() = 0;
    // "plus" or "min" on the choice window, and the program's start: that menu in
    // front of the main window, which takes no input while it is.
    virtual void openMenu(MenuId menu) = 0;
    // A menu's end button: back to the choice window.
    virtual void closeMenu(MenuId menu) = 0;
    // An exercise button of a menu: the drill window of the kind in front (created
    // on first use) instead of the menu.
    virtual void openDrill(const ExerciseKind &kind) = 0;
    // Stop in a drill window: back to its menu.
    virtual void closeDrill(const ExerciseKind &kind) = 0;
    // The stop sign on the choice window: the information window.
    virtual void openInformation() = 0;

    // The number of exercises made, carried from drill to drill and shown on the
    // choice window.
    virtual qint16 exercisesMade() const = 0;
    virtual void setExercisesMade(qint16 count) = 0;

    // A minute was judged and its pencil is shown. Where it is kept is not the
    // drill's business.
    virtual void minuteJudged(const JudgedMinute &minute) = 0;
};
