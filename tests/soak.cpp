// A whole school morning and more in simulated time: every window is created, and
// minute after minute is played in drill after drill (Start, the fall and the
// countdown, answers, the help, the judgement, Stop, back to the choice window),
// with every drill's clock ticking each second and the windows painted now and
// then. The timers are driven by hand, so eight hours take a minute or two. The
// resident memory and the number of live objects are measured after a first round
// through all 24 drills and again at the end; neither may grow beyond a small
// fixed margin.
//
//   soak [--hours 8] [--margin-kb 4096]
#include "drill/drillwindow.h"
#include "fixture.h"
#include "menus/menuwindow.h"
#include "process/application.h"
#include "process/program.h"
#include "platform/randomsource.h"
#include "platform/ticker.h"
#include "shell/forms.h"
#include "shell/infowindow.h"
#include "shell/choicewindow.h"
#include "shell/mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QtTest>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define HOOFDREKENEN_UNDER_ASAN 1
#else
#define HOOFDREKENEN_UNDER_ASAN 0
#endif

namespace {

long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Every object that hangs in the trees of the windows and of the application.
qsizetype liveObjects()
{
    qsizetype n = qApp->findChildren<QObject *>().size();
    for (QWidget *w : QApplication::topLevelWidgets())
        n += 1 + w->findChildren<QObject *>().size();
    return n;
}

void click(QWidget *window, const char *button)
{
    auto *b = window->findChild<QAbstractButton *>(QLatin1String(button));
    if (!b || !b->isVisible() || !b->isEnabled())
        qFatal("soak: %s on %s cannot be clicked", button, qPrintable(window->objectName()));
    QTest::mouseClick(b, Qt::LeftButton);
}

class Morning
{
public:
    Morning()
    {
        Forms::start();
        click(&Forms::additionMenuWindow(), "Cmdeinde");
        click(&Forms::choiceWindow(), "cmdmin");
        click(&Forms::subtractionMenuWindow(), "Cmdeinde");
        // Every window exists: both menus, the information window (hidden and never
        // ticked, or it would end the program) and all 24 drills (a drill's window
        // goes at its Stop and is built again at its next opening).
        Forms::infoWindow().dismiss();
        for (const ExerciseKind &k : catalogue()) {
            Forms::drill(k);
            kinds_ << &k;
        }
    }

    // One second of the program's life with a drill in front.
    void second(DrillWindow &d, int s)
    {
        for (int i = 0; i < 10; ++i)
            d.onFallTick();
        d.onCountdownTick();
        // Every clock that runs: the product puts those of hidden drills to sleep.
        for (const ExerciseKind *k : std::as_const(kinds_))
            if (auto *each = qobject_cast<DrillWindow *>(Forms::existing(QLatin1String(k->formName)));
                each && each->findChild<Ticker *>(QStringLiteral("Timer1"))->isTicking())
                each->onClockTick();
        if (s % 3 == 1 && d.minute().state() == DrillMinute::State::Running)
            QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("txtAntwoord")), QString::number(d.minute().expectedAnswer()));
        QApplication::processEvents(); // the windows paint what changed
        ++seconds_;
    }

    // One minute in the next drill, from the choice window back to it.
    void minute()
    {
        const ExerciseKind &kind = *kinds_[minutes_ % kinds_.size()];
        const MenuButton &button = kind.menuButton;
        click(&Forms::choiceWindow(), button.menu == MenuId::Addition ? "cmdplus" : "cmdmin");
        MenuWindow &menu = Forms::menu(button.menu);
        fixture::moveOver(menu.findChild<QWidget *>(QLatin1String(button.button)));
        click(&menu, button.button);
        DrillWindow &d = Forms::drill(kind);
        fixture::moveOver(d.findChild<QWidget *>(QStringLiteral("cmdStart")));
        click(&d, "cmdStart");
        for (int s = 0; s <= DrillMinute::secondsPerMinute; ++s) {
            if (s == 20 && d.kind().hasHundredField) {
                click(&d, "cmdhelp");
                for (int cell : {0, int(d.minute().firstNumber()), 100})
                    fixture::moveOver(d.findChild<QWidget *>(QStringLiteral("Label3(%1)").arg(cell)));
                click(&d, "cmdweethet");
            }
            second(d, s);
        }
        if (d.minute().state() != DrillMinute::State::Judged)
            qFatal("soak: the minute in %s did not end", qPrintable(d.objectName()));
        click(&d, "Cmdstop");
        click(&menu, "Cmdeinde");
        // The closed drill's window goes, as the program's event loop would see to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++minutes_;
    }

    qsizetype drillCount() const { return kinds_.size(); }
    qint64 seconds() const { return seconds_; }
    int minutes() const { return minutes_; }

private:
    QList<const ExerciseKind *> kinds_;
    qint64 seconds_ = 0;
    int minutes_ = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    double hours = 8;
    long marginKb = 4096;
    for (int i = 1; i < argc; i += 2) {
        bool ok = i + 1 < argc;
        if (ok && qstrcmp(argv[i], "--hours") == 0)
            hours = QByteArray(argv[i + 1]).toDouble(&ok);
        else if (ok && qstrcmp(argv[i], "--margin-kb") == 0)
            marginKb = QByteArray(argv[i + 1]).toLong(&ok);
        else
            ok = false;
        if (!ok || hours <= 0 || marginKb < 0) {
            std::fprintf(stderr, "usage: soak [--hours H] [--margin-kb KB]\n");
            return 2;
        }
    }
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg || type == QtCriticalMsg || type == QtWarningMsg)
            if (!message.startsWith(QLatin1String("This plugin does not support"))
                && !message.startsWith(QLatin1String("QStandardPaths:")))
                std::fprintf(stderr, "%s\n", qPrintable(message));
        if (type == QtFatalMsg)
            std::abort();
    });
    int rc = 0;
    {
        QApplication app(argc, argv);
        application::prepare();
        Ticker::setManualMode(true);
        setRandomSource(std::make_unique<ClockRandom>(2026, [] { return quint64(42); }));
        program::setEndHook([] { qFatal("soak: the program ended"); });

        QElapsedTimer wall;
        wall.start();
        Morning morning;
        for (qsizetype i = 0; i < morning.drillCount(); ++i) // a first round warms every cache
            morning.minute();
        QApplication::processEvents();
        const long rssBefore = residentKb();
        const qsizetype objectsBefore = liveObjects();
        const qint64 secondsBefore = morning.seconds();

        while (morning.seconds() < qint64(hours * 3600))
            morning.minute();
        QApplication::processEvents();
        const long rssAfter = residentKb();
        const qsizetype objectsAfter = liveObjects();

        std::printf("soak: %.1f hours simulated, %d minutes in %lld drills, in %.1f s\n",
                    morning.seconds() / 3600.0, morning.minutes(), static_cast<long long>(morning.drillCount()),
                    wall.elapsed() / 1000.0);
        std::printf("soak: after the first round (%.1f h): %ld kB resident, %lld live objects\n",
                    secondsBefore / 3600.0, rssBefore, static_cast<long long>(objectsBefore));
        std::printf("soak: at the end:                 %ld kB resident (%+ld kB), %lld live objects (%+lld)\n",
                    rssAfter, rssAfter - rssBefore, static_cast<long long>(objectsAfter),
                    static_cast<long long>(objectsAfter - objectsBefore));
        if (objectsAfter != objectsBefore) {
            std::printf("soak: FAILED: the number of live objects changed\n");
            rc = 1;
        }
        // Under AddressSanitizer freed memory waits in quarantine, so the resident
        // size says little there; the objects still count.
        if (!HOOFDREKENEN_UNDER_ASAN && rssAfter - rssBefore > marginKb) {
            std::printf("soak: FAILED: the resident memory grew by more than %ld kB\n", marginKb);
            rc = 1;
        }
        Forms::reset();
    }
    return rc;
}
