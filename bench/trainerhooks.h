#pragma once
// Every place where the trainer's benchmark reaches into the trainer beyond its
// windows' registry and the drill window's handlers: when a class or function of the
// platform layer gets another name, this file is the one to change.
#include "process/program.h"
#include "platform/ticker.h"
#include "shell/forms.h"
#include "shell/infowindow.h"
#include "shell/welcomewindow.h"

#include <QApplication>
#include <QWidget>

namespace hooks {

// The timers keep their state but never tick: only the benchmark calls the tick
// handlers. For the figures of a single handler, so that no tick of another timer
// falls into a measurement.
inline void holdTimers()
{
    Ticker::setManualMode(true);
}

// The end of the program (the information window's last tick) no longer quits the
// event loop, so that the benchmark goes on after it.
inline void keepRunning()
{
    program::setEndHook([] {});
}

// The welcome window's start button: the welcome window goes, the choice window
// comes.
inline void leaveWelcome()
{
    Forms::welcomeWindow().onContinueClicked();
}

// Runs the information window's timer handler until the window has hidden itself
// and ended the program (151 ticks of 75 ms in the program), without waiting for
// the eleven seconds. Returns the number of ticks it took.
inline int finishInformation()
{
    InfoWindow &info = Forms::infoWindow();
    int ticks = 0;
    while (info.isVisible() && ticks < 1000) {
        info.onTick();
        ++ticks;
    }
    return ticks;
}

// The number of the program's windows that exist now (main, welcome, choice,
// information, menus and drills).
inline int windowsCreated()
{
    int n = 0;
    for (QWidget *w : QApplication::allWidgets())
        if (w->inherits("Form"))
            ++n;
    return n;
}

} // namespace hooks
