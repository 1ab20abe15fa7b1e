#pragma once
// A probe for start-up measurements and install checks: when the environment
// variable HOOFDREKENEN_FIRST_FRAME is set, the program prints one line
// "first frame <ms>" (milliseconds since the application object was made) as soon
// as its first window has been painted, and then ends with status 0; with the
// value "stay" it goes on running. Without the variable nothing changes. Header-only, so that the bare Qt floor program of the
// benchmarks can use the very same probe.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace firstframe {

class Probe : public QObject
{
public:
    Probe(QObject *parent, bool stay) : QObject(parent), stay_(stay) { clock_.start(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            seen_ = true;
            // Report once the paint has been handled and flushed to the screen.
            QTimer::singleShot(0, this, [this] {
                std::printf("first frame %lld\n", static_cast<long long>(clock_.elapsed()));
                std::fflush(stdout);
                if (!stay_)
                    QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QElapsedTimer clock_;
    bool stay_;
    bool seen_ = false;
};

// Call right after the application object exists.
inline void installIfAsked()
{
    if (qEnvironmentVariableIsSet("HOOFDREKENEN_FIRST_FRAME")) {
        const bool stay = qEnvironmentVariable("HOOFDREKENEN_FIRST_FRAME") == QLatin1String("stay");
        QCoreApplication::instance()->installEventFilter(new Probe(QCoreApplication::instance(), stay));
    }
}

} // namespace firstframe
