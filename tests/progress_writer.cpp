// The trainer's shell and its record in a process of its own, for the tests of the
// record that need processes: killed between minutes and during a write, two
// writers at once, and nothing loaded before the first minute.
//
//   progress_writer FILE CHILD MINUTES   plays MINUTES minutes of "TE tot 40" through
//                                        the real drill window and shell; prints
//                                        "handing N" just before minute N is judged
//                                        and goes to the recorder, and "written N"
//                                        once it is in the file; ends normally
//                                        afterwards
//   progress_writer --start FILE         starts the trainer, then plays one minute;
//                                        prints whether the SQLite driver is loaded
//                                        and the file exists, before and after, and
//                                        whether PostgreSQL's driver is loaded
//   progress_writer --judge-and-run FILE runs as the trainer runs; once the event
//                                        loop runs, plays one minute and prints
//                                        "judged" as soon as it has gone to the
//                                        recorder, then runs on until something
//                                        ends the program (its status is the
//                                        program's: 1 when the display goes away)
#include "drill/drillwindow.h"
#include "platform/ticker.h"
#include "process/startup.h"
#include "progress/recorder.h"
#include "shell/forms.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

bool loaded(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

bool sqliteLoaded()
{
    return loaded("libqsqlite");
}

// A whole minute; `judging` runs just before the tick that judges it and hands it
// to the recorder.
template <class F>
void playMinute(DrillWindow &drill, F judging)
{
    drill.onStartClicked();
    for (int tick = 0; tick < 60; ++tick)
        drill.onCountdownTick();
    judging();
    drill.onCountdownTick();
}

} // namespace

int main(int argc, char *argv[])
{
    // The program's own start.
    const std::unique_ptr<QApplication> app = startup::application(argc, argv);
    if (!app)
        return 1;
    Ticker::setManualMode(true);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--start")) {
        int minutes = 0;
        {
            progress::Recorder recorder(args[2], QStringLiteral("start"));
            progress::Recorder::install(&recorder);
            Forms::start();
            QCoreApplication::processEvents();
            std::printf("before: driver %s, file %s\n", sqliteLoaded() ? "loaded" : "absent",
                        QFileInfo::exists(args[2]) ? "exists" : "absent");
            playMinute(Forms::drill(QStringLiteral("train40")), [] {});
            minutes = recorder.settle() == 0 ? 1 : 0;
            // Without a class, PostgreSQL's driver is never loaded.
            std::printf("after: driver %s, file %s, written %d, postgresql %s\n", sqliteLoaded() ? "loaded" : "absent",
                        QFileInfo::exists(args[2]) ? "exists" : "absent", minutes,
                        loaded("libqsqlpsql") || loaded("libpq") ? "loaded" : "absent");
        }
        Forms::reset();
        return 0;
    }
    if (args.size() == 3 && args[1] == QLatin1String("--judge-and-run")) {
        progress::Recorder recorder(args[2], QStringLiteral("display"));
        QTimer::singleShot(0, qApp, [] {
            playMinute(Forms::drill(QStringLiteral("train40")), [] {});
            std::printf("judged\n");
            std::fflush(stdout);
        });
        return Forms::run(recorder);
    }
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: progress_writer FILE CHILD MINUTES | --start FILE | --judge-and-run FILE\n");
        return 2;
    }
    const int count = args[3].toInt();
    {
        progress::Recorder recorder(args[1], args[2]);
        progress::Recorder::install(&recorder);
        Forms::start();
        DrillWindow &drill = Forms::drill(QStringLiteral("train40"));
        for (int n = 1; n <= count; ++n) {
            playMinute(drill, [n] {
                std::printf("handing %d\n", n);
                std::fflush(stdout);
            });
            if (recorder.settle() == 0) {
                std::printf("written %d\n", n);
                std::fflush(stdout);
            }
        }
    }
    Forms::reset();
    return 0;
}
