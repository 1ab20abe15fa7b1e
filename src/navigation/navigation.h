#pragma once
// What the menus and the drill windows need from the rest of the program, and no
// more. The shell implements it and hands it to every menu and drill window it
// creates, so that menus and drills never reach the shell or each other.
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

    // The menu shown again, enabled and in front.
    virtual void showMenu(MenuId menu) = 0;
    // The drill window of the kind shown and activated (created on first use).
    virtual void openDrill(const ExerciseKind &kind) = 0;
    // The choice window shown and activated inside the main window.
    virtual void showChoiceWindow() = 0;
    // The main window and the windows inside it take input, or not while a menu or
    // a drill window is in front.
    virtual void setMainWindowEnabled(bool enabled) = 0;

    // The number of exercises made, carried from drill to drill on the choice
    // window.
    virtual qint16 exercisesMade() = 0;
    virtual void setExercisesMade(qint16 count) = 0;

    // A minute was judged and its pencil is shown. Where it is kept is not the
    // drill's business; by default it is not kept at all.
    virtual void minuteJudged(const JudgedMinute &minute) { Q_UNUSED(minute); }
};
