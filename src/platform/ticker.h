#pragma once
// A timer of a window: it can be switched on and off and has an interval, and it
// raises timeout() every interval while it is on. Without an interval it raises
// nothing, even while it is on. Each ticker carries its name as objectName and
// shows its state as properties, so that inspection tools can read it. Tests
// switch all tickers to manual mode: the state is kept, but only the test calls
// the tick handlers.
#include <QObject>
#include <QTimer>

class Ticker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY changed)
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY changed)
    // True while ticks are being delivered: on, with an interval, and not in
    // manual mode.
    Q_PROPERTY(bool active READ isActive NOTIFY changed)
public:
    Ticker(const QString &name, int intervalMs, bool enabled, QObject *parent);
    ~Ticker() override;

    bool isEnabled() const { return enabled_; }
    int interval() const { return interval_; }
    void setEnabled(bool on);
    void setInterval(int ms);
    // True while the ticker would deliver ticks: on and with an interval. In
    // manual mode this still holds; the test delivers them.
    bool isTicking() const { return enabled_ && interval_ > 0; }
    bool isActive() const { return timer_.isActive(); }

    // In manual mode no ticker delivers ticks, those that run already included;
    // back in the usual mode, those that are on tick again.
    static void setManualMode(bool manual);

signals:
    void timeout();
    void changed();

private:
    void update();

    QTimer timer_;
    int interval_;
    bool enabled_;
};
