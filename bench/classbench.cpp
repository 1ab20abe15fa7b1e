// The benchmark of a class's server, run by scripts/bench.sh --class under
// tests/classserver.sh, which starts a throwaway PostgreSQL on the loopback
// address (TLS, verify-full) and names its services in PGSERVICEFILE:
//
//   bench_class PROGRAM [minutes]
//
// - from the pencil to the server's commit: a judged minute played through the real
//   drill window, until another session sees it on the server; with the recorder's
//   own delay before it writes (a quarter of a second, so that the write does not
//   take the processor from the pencil's paint) and without it. The server syncs
//   its commits to the disk for this (fsync on).
// - the judging tick with its repaint, with a class delivering and at home.
// - the class overview's opening, until its window is painted, with 10,000, 100,000
//   and 1,000,000 minutes on the server: spread over classes of 10,000 minutes each
//   (a district of several years), and all in the one class opened (the worst case).
// - the program's start-up to its first frame, with a class configured and without.
// - the class at a glance: the server's summary of every child by every drill (the
//   one query of the overview's grid), with the same minutes on the server.
//
// With 0 minutes only the overview and the summary are measured.
//
// Prints "key value" lines.
#include "bench/measure.h"

#include "drill/drillwindow.h"
#include "platform/ticker.h"
#include "process/startup.h"
#include "catalogue/exercisekind.h"
#include "progress/classgrid.h"
#include "progress/classserver.h"
#include "progress/overviewwindow.h"
#include "progress/recorder.h"
#include "shell/forms.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QSqlDatabase admin()
{
    if (!QSqlDatabase::contains(QStringLiteral("bench-admin"))) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench-admin"));
        db.setConnectOptions(QStringLiteral("service=klas-admin"));
        if (!db.open())
            std::fprintf(stderr, "bench_class: %s\n", qPrintable(db.lastError().text()));
    }
    return QSqlDatabase::database(QStringLiteral("bench-admin"));
}

bool exec(const QString &sql)
{
    QSqlQuery q(admin());
    if (q.exec(sql))
        return true;
    std::fprintf(stderr, "bench_class: %s\n", qPrintable(q.lastError().text()));
    return false;
}

int count(const QString &className)
{
    QSqlQuery q(admin());
    q.prepare(QStringLiteral("SELECT count(*) FROM judged_minute WHERE class_name = ?"));
    q.addBindValue(className);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

// Minutes played through the drill window; the time from the judging tick (the
// pencil) until the server's commit of the minute is seen.
void pencilToCommit(int minutes, int writeDelayMs, const char *name, bench::Samples &judging, bool deliver)
{
    QTemporaryDir scratch;
    const QString cls = QStringLiteral("bench %1").arg(QLatin1String(name));
    progress::Recorder recorder(scratch.filePath(QStringLiteral("hoofdrekenen/resultaten.sqlite")), QStringLiteral("bench"));
    recorder.setWriteDelay(writeDelayMs);
    if (deliver)
        recorder.deliverTo(QStringLiteral("klas"), cls, 0);
    progress::Recorder::install(&recorder);
    DrillWindow &d = Forms::drill(QStringLiteral("train40"));
    d.present();
    std::vector<double> latency;
    for (int i = 0; i < minutes + 3; ++i) {
        d.onStartClicked();
        for (int t = 0; t < 60; ++t)
            d.onCountdownTick();
        bench::flushUpdates(&d);
        judging.begin();
        bench::Stopwatch sw;
        d.onCountdownTick(); // the pencil
        bench::flushUpdates(&d);
        if (i >= 3)
            judging.end(sw.us());
        if (deliver) {
            while (count(cls) < i + 1 && sw.ms() < 20000)
                QThread::usleep(500);
            if (i >= 3) // the first ones connect and warm up
                latency.push_back(sw.ms());
        }
        recorder.settle();
        bench::settle(50);
    }
    progress::Recorder::install(nullptr);
    recorder.close(5000);
    if (deliver) {
        bench::put(QStringLiteral("pencil_to_commit_%1_p50_ms").arg(QLatin1String(name)), bench::percentile(latency, 50));
        bench::put(QStringLiteral("pencil_to_commit_%1_p99_ms").arg(QLatin1String(name)), bench::percentile(latency, 99));
    }
}

// Fills the server with n minutes, `perClass` to a class of 28 children, over the
// catalogue's drills.
bool fill(int n, int perClass)
{
    QStringList drills;
    for (const ExerciseKind &kind : catalogue())
        drills << QStringLiteral("'%1'").arg(QLatin1String(kind.formName));
    return exec(QStringLiteral("TRUNCATE judged_minute"))
           && exec(QStringLiteral(
                       "INSERT INTO judged_minute (id, at, at_offset, child, class_name, drill, caption, right_answers,"
                       " judgement, band, exercises_made, computer)"
                       " SELECT gen_random_uuid(), timestamptz '2024-09-02 08:30+02' + g * interval '3 minutes', 7200,"
                       " 'kind ' || (g % 28), 'klas ' || (g / %2),"
                       " (ARRAY[%3])[1 + (g / 28) % %4], 'TE tot 40', g % 30,"
                       " ' Dat is prima', 1 + g % 9, g % 500, 'lokaal-' || (g % 30) FROM generate_series(0, %1 - 1) g")
                       .arg(n)
                       .arg(perClass)
                       .arg(drills.join(u','))
                       .arg(drills.size()))
           && exec(QStringLiteral("VACUUM ANALYZE judged_minute"));
}

// The overview of class "klas 0", from its construction until its window is painted.
double openOverview(const QString &localFile)
{
    bench::Stopwatch sw;
    progress::OverviewWindow w(localFile, progress::ClassSettings{QStringLiteral("klas-juf"), QStringLiteral("klas 0"), {}, {}});
    bench::PaintCounter paints(&w);
    w.show();
    bench::untilPainted(paints, 0);
    const double ms = sw.ms();
    if (!w.showsClass() || w.childNames().size() != 28)
        std::fprintf(stderr, "bench_class: the overview did not show the class: %s\n", qPrintable(w.found()));
    return ms;
}

// The server's summary of class "klas 0" for the grid, through the teacher's
// connection made beforehand; the number of cells in `cells`.
double summarizeClass(progress::ClassServer &teacher, qsizetype &cells)
{
    bench::Stopwatch sw;
    const QList<progress::DrillSummary> summaries = teacher.drillSummaries(QStringLiteral("klas 0"));
    const double ms = sw.ms();
    cells = summaries.size();
    if (teacher.trouble() != progress::ClassServer::Trouble::None)
        std::fprintf(stderr, "bench_class: the summary failed: %s\n", qPrintable(teacher.problem()));
    return ms;
}

// The program's start-up to its first frame, offscreen, with the given settings.
double startUp(const QString &program, const QString &configDirs, const QString &dataHome)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOOFDREKENEN_FIRST_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), configDirs);
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    p.setProcessEnvironment(env);
    p.start(program);
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    return out.startsWith(QLatin1String("first frame ")) ? out.mid(12).trimmed().toDouble() : NAN;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QApplication> app = startup::application(argc, argv);
    if (!app)
        return 1;
    Ticker::setManualMode(true);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_class PROGRAM [minutes]\n");
        return 2;
    }
    const int minutes = args.size() > 2 ? args[2].toInt() : 50;
    bench::putVersion();
    // Commits reach the disk, as on a school's server.
    if (!exec(QStringLiteral("ALTER SYSTEM SET fsync = on")) || !exec(QStringLiteral("SELECT pg_reload_conf()")))
        return 1;
    if (minutes > 0) {
        Forms::start();
        bench::Samples judgeAtHome, judgeDelivering, judgeNoDelay;
        pencilToCommit(minutes, 250, "at_home", judgeAtHome, false);
        pencilToCommit(minutes, 250, "with_write_delay", judgeDelivering, true);
        pencilToCommit(minutes, 0, "without_write_delay", judgeNoDelay, true);
        judgeAtHome.put("judge_tick_at_home");
        judgeDelivering.put("judge_tick_delivering");
        Forms::reset();
    }

    QTemporaryDir scratch;
    const QString localFile = scratch.filePath(QStringLiteral("nothing.sqlite"));
    for (const int n : {10000, 100000, 1000000}) {
        for (const bool oneClass : {false, true}) {
            if (!fill(n, oneClass ? n : 10000))
                return 1;
            std::vector<double> ms;
            for (int i = 0; i < 5; ++i)
                ms.push_back(openOverview(localFile));
            bench::put(QStringLiteral("overview_open_%1_%2_p50_ms").arg(n).arg(QLatin1String(oneClass ? "one_class" : "spread")),
                       bench::percentile(ms, 50));
            progress::ClassServer teacher(QStringLiteral("klas-juf"));
            teacher.open();
            std::vector<double> summary;
            qsizetype cells = 0;
            for (int i = 0; i < 5; ++i)
                summary.push_back(summarizeClass(teacher, cells));
            bench::put(QStringLiteral("class_summary_%1_%2_p50_ms").arg(n).arg(QLatin1String(oneClass ? "one_class" : "spread")),
                       bench::percentile(summary, 50));
            bench::put(QStringLiteral("class_summary_%1_%2_cells").arg(n).arg(QLatin1String(oneClass ? "one_class" : "spread")),
                       double(cells));
        }
    }
    exec(QStringLiteral("TRUNCATE judged_minute"));
    const auto resetFsync = [] {
        exec(QStringLiteral("ALTER SYSTEM RESET fsync"));
        exec(QStringLiteral("SELECT pg_reload_conf()"));
    };
    if (minutes <= 0) {
        resetFsync();
        return 0;
    }

    // Start-up, interleaved, with and without a class.
    const QString withClass = scratch.filePath(QStringLiteral("with-class"));
    QDir().mkpath(withClass + QLatin1String("/hoofdrekenen"));
    QFile conf(withClass + QLatin1String("/hoofdrekenen/hoofdrekenen.conf"));
    conf.open(QIODevice::WriteOnly);
    conf.write("[class]\nservice=klas\nname=bench start\n");
    conf.close();
    std::vector<double> home, school;
    for (int i = 0; i < 9; ++i) {
        home.push_back(startUp(args[1], scratch.filePath(QStringLiteral("none")), scratch.filePath(QStringLiteral("home"))));
        school.push_back(startUp(args[1], withClass, scratch.filePath(QStringLiteral("school"))));
    }
    bench::put("startup_at_home_p50_ms", bench::percentile(home, 50));
    bench::put("startup_with_class_p50_ms", bench::percentile(school, 50));
    resetFsync();
    return 0;
}
