// A trainer of a school computer in a process of its own, for the tests of the
// class's server: the program's shell, its record and its sender, with the class
// read from the system's settings (XDG_CONFIG_DIRS) as the program reads it.
//
//   class_writer --child NAME [--computer NAME] [--minutes N] [--pause-ms MS]
//                [--fill N] [--start-after MS] [--wait-delivered SECONDS]
//   class_writer --choose NAME ...
//
// --choose starts as the program does without a name: the window "Wie ben jij?"
// shows the class list, and the button of NAME is clicked as soon as it is there
// (up to 20 s); prints "names A|B|..." as they stand then, "no name NAME", or
// "not asked" when the start went on without the window (no class list known).
//
// --fill first keeps N minutes in the record directly (a school's backlog); then
// --minutes N minutes of "TE tot 40" are played through the real drill window, with
// a pause between them in which the event loop runs. Prints "written K" once minute
// K is in the record, then waits up to SECONDS for the sender to deliver everything
// and prints "delivered" or "undelivered COUNT", and "longest tick MS": the longest
// a tick of the drill took on the window's thread.
#include "drill/drillwindow.h"
#include "platform/ticker.h"
#include "process/startup.h"
#include "progress/classsettings.h"
#include "progress/recorder.h"
#include "progress/store.h"
#include "shell/forms.h"
#include "shell/namewindow.h"

#include <QPushButton>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

QString option(const QStringList &args, const QString &name, const QString &fallback = {})
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

void wait(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QApplication> app = startup::application(argc, argv);
    if (!app)
        return 1;
    Ticker::setManualMode(true);
    const QStringList args = QCoreApplication::arguments();
    const QString child = option(args, QStringLiteral("--child"));
    const QString choose = option(args, QStringLiteral("--choose"));
    if ((choose.isEmpty() && child.isEmpty()) || child.size() > progress::kLongestName) {
        std::fprintf(stderr, "class_writer: a --child of 1 to %d characters is needed.\n", progress::kLongestName);
        return 2;
    }
    const int minutes = option(args, QStringLiteral("--minutes"), QStringLiteral("0")).toInt();
    const int fill = option(args, QStringLiteral("--fill"), QStringLiteral("0")).toInt();
    const int pauseMs = option(args, QStringLiteral("--pause-ms"), QStringLiteral("0")).toInt();
    const int startAfter = option(args, QStringLiteral("--start-after"), QStringLiteral("1500")).toInt();
    const int waitSeconds = option(args, QStringLiteral("--wait-delivered"), QStringLiteral("0")).toInt();
    const QString computer = option(args, QStringLiteral("--computer"));

    const progress::ClassSettings school = progress::readClassSettings();
    if (!school.problem.isEmpty())
        std::fprintf(stderr, "hoofdrekenen: %s; the minutes stay on this computer.\n", qPrintable(school.problem));
    const QString file = progress::defaultFile();
    if (fill > 0 && !child.isEmpty()) {
        progress::Store store(file);
        if (store.open() != progress::Store::Status::Open)
            return 3;
        progress::RecordedMinute m;
        m.child = child;
        m.drill = QStringLiteral("train40");
        m.caption = QStringLiteral("TE tot 40");
        m.judgement = QStringLiteral(" Dat is prima");
        m.band = 5;
        for (int i = 0; i < fill; ++i) {
            m.at = QDateTime::currentDateTime().addSecs(-60 * (fill - i));
            m.rightAnswers = i % 30;
            progress::Stamp stamp = progress::Stamp::fresh(school.name);
            if (!computer.isEmpty())
                stamp.computer = computer;
            if (!store.append(m, stamp))
                return 3;
        }
    }

    qint64 longest = 0;
    bool ended = true;
    {
        progress::Recorder recorder(file, child);
        if (!computer.isEmpty())
            recorder.setComputer(computer);
        if (school.configured())
            recorder.deliverTo(school.service, school.name, startAfter);
        progress::Recorder::install(&recorder);
        if (choose.isEmpty()) {
            Forms::start();
        } else {
            namechoice::askThenStart(recorder, Forms::start);
            QPushButton *button = nullptr;
            bool asked = true;
            QElapsedTimer waited;
            waited.start();
            while (!button && asked && waited.elapsed() < 20000) {
                wait(50);
                if (const NameWindow *w = namechoice::shown(); w && w->names().contains(choose)) {
                    std::printf("names %s\n", qPrintable(w->names().join(u'|')));
                    button = w->buttons().at(w->names().indexOf(choose));
                }
                const Form *first = Forms::existing(QStringLiteral("frmbasis"));
                asked = !first || !first->isVisible() || namechoice::shown();
            }
            if (!asked) {
                std::printf("not asked\n");
            } else if (!button) {
                std::printf("no name %s\n", qPrintable(choose));
                std::fflush(stdout);
                recorder.close(0);
                Forms::reset();
                std::_Exit(4);
            } else {
                button->click();
            }
        }
        DrillWindow &drill = Forms::drill(QStringLiteral("train40"));
        QElapsedTimer tick;
        for (int n = 1; n <= minutes; ++n) {
            drill.onStartClicked();
            for (int t = 0; t <= 60; ++t) {
                tick.start();
                drill.onCountdownTick();
                longest = std::max(longest, tick.elapsed());
            }
            if (recorder.settle() == 0) {
                std::printf("written %d\n", n);
                std::fflush(stdout);
            }
            wait(pauseMs);
        }
        if (school.configured()) {
            QElapsedTimer waited;
            waited.start();
            int left = recorder.settleDelivery();
            while (left != 0 && waited.elapsed() < waitSeconds * 1000) {
                wait(250);
                left = recorder.settleDelivery();
            }
            if (left == 0)
                std::printf("delivered\n");
            else
                std::printf("undelivered %d\n", left);
        }
        std::printf("longest tick %lld\n", static_cast<long long>(longest));
        std::fflush(stdout);
        ended = recorder.close();
    }
    Forms::reset();
    if (!ended) {
        std::fflush(nullptr);
        ::_exit(0);
    }
    return 0;
}
