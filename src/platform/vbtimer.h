#pragma once
// A timer that can be switched on and off and has an interval; without an interval
// it raises nothing even while it is on. Tests switch all timers to manual mode:
// the state is kept, but only the test calls the tick handlers.
#include <QObject>
#include <QTimer>

class VbTimer : public QObject
{
    Q_OBJECT
public:
    VbTimer(const QString &name, int intervalMs, bool enabled, QObject *parent);

    bool isEnabled() const { return enabled_; }
    int interval() const { return interval_; }
    void setEnabled(bool on);
    void setInterval(int ms);
    // True while ticks are being delivered: on and with an interval.
    bool isTicking() const { return enabled_ && interval_ > 0; }

    static void setManualMode(bool manual);

signals:
    void timeout();

private:
    void update();

    QTimer timer_;
    int interval_;
    bool enabled_;
};
