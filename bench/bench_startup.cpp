// Prints how long the start of the program and the first opening of a drill take,
// and what a tick of the drill costs. Run: QT_QPA_PLATFORM=offscreen build/bench/bench_startup
#include "drill/drillwindow.h"
#include "platform/fonts.h"
#include "platform/ticker.h"
#include "shell/forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

// Returns the VmRSS figure of /proc/self/status in kB, or -1 when the file cannot be opened or has
// no such line; from "VmRSS:   51234 kB", mid(6) and trimmed leave "51234 kB", whose first
// space-separated field gives 51234.
static long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

int main(int argc, char *argv[])
{
    QElapsedTimer total;
    total.start();
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    fonts::installFaces();
    Ticker::setManualMode(true);
    // Measured by the total timer started before QApplication, so it covers the application's
    // construction, the style and the faces.
    const qint64 appMs = total.elapsed();

    QElapsedTimer t;
    t.start();
    Forms::start();
    // Runs the events start-up posted so that their handling counts in startMs.
    QApplication::processEvents();
    const qint64 startMs = t.elapsed();

    t.restart();
    DrillWindow &d = Forms::drill(QStringLiteral("train100"));
    d.Show();
    QApplication::processEvents();
    const qint64 drillMs = t.elapsed();

    // Starting the drill happens before the restart, so its cost stays out of the tick figure.
    d.cmdStart_Click();
    t.restart();
    const int ticks = 10000;
    for (int i = 0; i < ticks; ++i)
        d.tmrval_Timer();
    // Nanoseconds over 10,000 ticks: 25,000,000 ns gives 25,000 us / 10,000 = 2.5 us per tick.
    const double tickUs = t.nsecsElapsed() / 1000.0 / ticks;

    std::printf("QApplication ready:            %lld ms\n", static_cast<long long>(appMs));
    std::printf("start-up to the addition menu: %lld ms\n", static_cast<long long>(startMs));
    std::printf("first opening of train100:     %lld ms\n", static_cast<long long>(drillMs));
    std::printf("one fall tick:                 %.1f us\n", tickUs);
    std::printf("resident memory:               %ld kB\n", residentKb());
    Forms::reset();
    return 0;
}
