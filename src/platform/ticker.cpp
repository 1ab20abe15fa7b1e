/*
 * Named timers: every change of enabled state, interval or mode goes through update(), which
 * starts, restarts or stops the QTimer. A static set holds every live ticker, so setManualMode
 * reaches them all.
 */
#include "platform/ticker.h"

#include <QSet>

namespace {
bool g_manual = false;

// Every ticker there is, so that manual mode reaches those that already run.
QSet<Ticker *> &everyTicker()
{
    static QSet<Ticker *> all;
    return all;
}
}

Ticker::Ticker(const QString &name, int intervalMs, bool enabled, QObject *parent)
    : QObject(parent), interval_(intervalMs), enabled_(enabled)
{
    setObjectName(name);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Ticker::timeout);
    everyTicker().insert(this);
    update();
}

Ticker::~Ticker()
{
    everyTicker().remove(this);
}

void Ticker::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    update();
}

void Ticker::setInterval(int ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    update();
}

void Ticker::setManualMode(bool manual)
{
    g_manual = manual;
    for (Ticker *t : std::as_const(everyTicker()))
        t->update();
}

void Ticker::update()
{
    // Manual mode stops even a ticker that is ticking; isTicking() stays true.
    if (!isTicking() || g_manual)
        timer_.stop();
    else if (!timer_.isActive() || timer_.interval() != interval_)
        timer_.start(interval_); // a timer that already runs keeps its rhythm
    // Sent after every update, even one that left the timer alone, so property readers always see
    // the current state.
    emit changed();
}
