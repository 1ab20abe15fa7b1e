#include "platform/heap.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <malloc.h>

namespace heap {

namespace {
// Long enough for the windows shown to have painted, short enough to come before
// anyone looks.
constexpr int kDelayMs = 200;
} // namespace

void giveBackSoon()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        if (!QCoreApplication::instance())
            return;
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(kDelayMs);
        QObject::connect(timer, &QTimer::timeout, [] { malloc_trim(0); });
    }
    timer->start();
}

} // namespace heap
