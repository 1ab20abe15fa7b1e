#include "platform/ticker.h"

namespace {
bool g_manual = false;
}

Ticker::Ticker(const QString &name, int intervalMs, bool enabled, QObject *parent)
    : QObject(parent), interval_(intervalMs), enabled_(enabled)
{
    setObjectName(name);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Ticker::timeout);
    update();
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
}

bool Ticker::manualMode()
{
    return g_manual;
}

void Ticker::update()
{
    if (!isTicking() || g_manual)
        timer_.stop();
    else if (!timer_.isActive() || timer_.interval() != interval_)
        timer_.start(interval_); // a timer that already runs keeps its rhythm
    emit changed();
}
