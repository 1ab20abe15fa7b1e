/*
 * Drives a precise QTimer, whose timeout is re-emitted as this object's signal, from the enabled
 * flag, the interval and one process-wide manual switch; the constructor and each setter call
 * update to bring the QTimer in line.
 */
#include "platform/vbtimer.h"

namespace {
// Shared by every VbTimer; setManualMode only stores it, so a timer that is already running stops
// at its next setter call, not at once.
bool g_manual = false;
}

VbTimer::VbTimer(const QString &name, int intervalMs, bool enabled, QObject *parent)
    : QObject(parent), interval_(intervalMs), enabled_(enabled)
{
    setObjectName(name);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &VbTimer::timeout);
    update();
}

void VbTimer::setEnabled(bool on)
{
    enabled_ = on;
    update();
}

void VbTimer::setInterval(int ms)
{
    interval_ = ms;
    update();
}

void VbTimer::setManualMode(bool manual)
{
    g_manual = manual;
}

void VbTimer::update()
{
    if (!isTicking() || g_manual)
        timer_.stop();
    else if (!timer_.isActive() || timer_.interval() != interval_)
        timer_.start(interval_); // a timer that already runs keeps its rhythm
}
