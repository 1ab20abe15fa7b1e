#pragma once
// What the two benchmark programs (the trainer's and the bare Qt floor) measure with:
// memory from /proc, process CPU time, context switches, waiting for a window to be
// painted, handing the pending repaint of a window to the toolkit synchronously, and
// the output protocol ("key value" lines that scripts/bench.sh collects).
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <sys/resource.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

// ---- Output -------------------------------------------------------------------

inline void put(const char *key, double value)
{
    std::printf("%s %.3f\n", key, value);
    std::fflush(stdout);
}

inline void put(const QString &key, double value)
{
    put(qPrintable(key), value);
}

inline void putVersion()
{
    std::printf("qt %s\n", qVersion());
    std::fflush(stdout);
}

// The p-th percentile by nearest rank: the smallest sample that at least p percent of
// the samples do not exceed.
inline double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

// ---- Memory ---------------------------------------------------------------------

struct Memory
{
    long rssKb = -1;      // resident
    long pssKb = -1;      // proportional: shared pages divided among the processes sharing them
    long shmemRssKb = -1; // resident shared memory: under X the windows' image buffers (MIT-SHM)
};

inline Memory memory()
{
    Memory m;
    QFile f(QStringLiteral("/proc/self/smaps_rollup"));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "Rss:")
            m.rssKb = parts[1].toLong();
        else if (parts[0] == "Pss:")
            m.pssKb = parts[1].toLong();
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("RssShmem:"))
                m.shmemRssKb = line.mid(9).simplified().split(' ').value(0).toLong();
    return m;
}

inline void putMemory(const char *moment, const Memory &m)
{
    put(QStringLiteral("rss_%1_kb").arg(QLatin1String(moment)), m.rssKb);
    put(QStringLiteral("pss_%1_kb").arg(QLatin1String(moment)), m.pssKb);
    put(QStringLiteral("shmem_%1_kb").arg(QLatin1String(moment)), m.shmemRssKb);
}

// ---- CPU and wake-ups -------------------------------------------------------------

// CPU time of all threads of the process, user and system, in seconds (nanosecond
// resolution, unlike the clock ticks of /proc/self/stat).
inline double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Voluntary plus involuntary context switches, summed over every thread of the
// process (/proc/self/task/*/status): each time a thread was put to sleep or
// preempted. For an idle program that is the number of its wake-ups.
inline long contextSwitches()
{
    long total = 0;
    DIR *dir = opendir("/proc/self/task");
    if (!dir)
        return -1;
    while (dirent *e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        QFile f(QStringLiteral("/proc/self/task/%1/status").arg(QLatin1String(e->d_name)));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLong();
    }
    closedir(dir);
    return total;
}

// Runs the event loop for the given time without doing anything else, and reports
// the CPU used (percent of one core) and the wake-ups per second over that time.
inline void idle(int seconds)
{
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    const long switches0 = contextSwitches();
    const double cpu0 = cpuSeconds();
    wall.start();
    loop.exec();
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const double cpu1 = cpuSeconds();
    const long switches1 = contextSwitches();
    put("idle_cpu_pct", 100.0 * (cpu1 - cpu0) / elapsed);
    put("idle_wakeups_per_s", static_cast<double>(switches1 - switches0) / elapsed);
}

// ---- Events and paints ------------------------------------------------------------

// Lets the event loop run for the given time: pending events, window-system events,
// paints and timers all get their turn.
inline void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        // What was deleted later goes, as in the program's event loop (processEvents
        // outside a loop leaves it).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
}

// Counts the paint events of one widget; or, when given an object name, of every
// widget of that name (for a window that paints the moment it is created).
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    explicit PaintCounter(const QString &name) : name_(name) { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && (name_.isEmpty() || watched->objectName() == name_))
            ++count;
        return false;
    }

private:
    QString name_;
};

// Calls back when the object receives an event of the given type.
class EventWatch : public QObject
{
public:
    EventWatch(QObject *target, QEvent::Type type, std::function<void()> seen)
        : type_(type), seen_(std::move(seen))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == type_)
            seen_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> seen_;
};

// Processes events until the widget has received a paint event beyond the first
// `before` ones (the paint is flushed in the same pass of the event loop), or the
// time runs out. Returns whether it was painted. It polls without sleeping, so that
// the time it ends at is the time the paint was done.
inline bool untilPainted(const PaintCounter &counter, int before, int timeoutMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (counter.count == before && t.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents);
    return counter.count != before;
}

// Has the toolkit repaint the dirty parts of the window now, as the event loop would
// on its next pass: delivers the window's pending update request, which paints every
// dirty region into the backing store and flushes it to the screen.
inline void flushUpdates(QWidget *w)
{
    QCoreApplication::sendPostedEvents(w->window(), QEvent::UpdateRequest);
}

// Times of one step repeated many times, with how often the scheduler took the core
// away in the middle of one (involuntary context switches of this thread). On a
// shared machine such a step costs a whole time slice more; the figures over the
// steps it did not interrupt show the program's own cost.
class Samples
{
public:
    // Call around each step, outside the timed part.
    void begin() { before_ = involuntarySwitches(); }
    void end(double us)
    {
        const bool interrupted = involuntarySwitches() != before_;
        all_.push_back(us);
        if (interrupted)
            ++interrupted_;
        else
            clean_.push_back(us);
    }
    double last() const { return all_.empty() ? 0 : all_.back(); }
    // Prints <name>_p50_us, <name>_p99_us, <name>_p99_clean_us and <name>_interrupted.
    void put(const char *name) const
    {
        const QString n = QLatin1String(name);
        bench::put(n + QLatin1String("_p50_us"), percentile(all_, 50));
        bench::put(n + QLatin1String("_p99_us"), percentile(all_, 99));
        bench::put(n + QLatin1String("_p99_clean_us"), percentile(clean_, 99));
        bench::put(n + QLatin1String("_interrupted"), interrupted_);
    }

private:
    static long involuntarySwitches()
    {
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        return u.ru_nivcsw;
    }
    std::vector<double> all_, clean_;
    int interrupted_ = 0;
    long before_ = 0;
};

// Microseconds on a monotonic clock.
class Stopwatch
{
public:
    Stopwatch() { t_.start(); }
    double us() const { return static_cast<double>(t_.nsecsElapsed()) / 1000.0; }
    double ms() const { return static_cast<double>(t_.nsecsElapsed()) / 1e6; }

private:
    QElapsedTimer t_;
};

// The steps that timeSteps takes before it times any.
constexpr int kWarmUpSteps = 20;

// One step of the program followed by the window's pending repaint, repeated:
// kWarmUpSteps warm-up steps first, then `count` timed ones; `prepare(i)`, when
// given, runs before each step and is not timed. Prints <name>_p50_us and the rest
// (see Samples) and <name>_unpainted, the timed steps after which `painted` was not
// painted.
template <class Step, class Prepare = void (*)(int)>
void timeSteps(const char *name, int count, QWidget *window, const PaintCounter &painted, Step step,
               Prepare prepare = [](int) {})
{
    Samples samples;
    int unpainted = 0;
    for (int i = 0; i < kWarmUpSteps + count; ++i) {
        // What the step before posted besides its repaint, delivered as the event loop
        // would between two steps: left to pile up, every delivery of a repaint would
        // search a longer queue, and the later steps would cost more.
        QCoreApplication::sendPostedEvents();
        prepare(i);
        const int before = painted.count;
        samples.begin();
        Stopwatch sw;
        step(i);
        flushUpdates(window);
        const double t = sw.us();
        if (i < kWarmUpSteps)
            continue;
        samples.end(t);
        if (painted.count == before)
            ++unpainted;
    }
    samples.put(name);
    put(QLatin1String(name) + QLatin1String("_unpainted"), unpainted);
}

// Opens each window of the given names in turn (`show(name)` creates it the first
// time) until it has been painted, and hides it again; then shows each hidden window
// again until painted. Prints open_ms/<name>, open_median_ms, open_unpainted,
// reopen_median_ms and reopen_max_ms.
template <class Show, class Hide>
void timeOpenings(const QStringList &names, Show show, Hide hide)
{
    for (const bool again : {false, true}) {
        std::vector<double> ms;
        int unpainted = 0;
        for (const QString &name : names) {
            PaintCounter paints(name);
            Stopwatch sw;
            show(name);
            const bool ok = untilPainted(paints, 0);
            ms.push_back(sw.ms());
            unpainted += ok ? 0 : 1;
            if (!again)
                put(QStringLiteral("open_ms/") + name, ms.back());
            hide(name);
            settle(30);
        }
        if (again) {
            put("reopen_median_ms", percentile(ms, 50));
            put("reopen_max_ms", *std::max_element(ms.begin(), ms.end()));
        } else {
            put("open_median_ms", percentile(ms, 50));
            put("open_unpainted", unpainted);
        }
    }
}

} // namespace bench
