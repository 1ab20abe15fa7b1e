// Runs the trainer and the bare Qt floor interleaved, several times, and prints one
// table of medians over the runs with the trainer's ratio to the floor of the same
// runs; every sample goes to a CSV file as well. scripts/bench.sh builds everything
// and calls it:
//
//   bench_run --build DIR --csv FILE [--runs N] [--display :N] [--idle-seconds S]
//             [--no-minute]
//
// Each run takes every figure in turn, the floor and the trainer one right after the
// other (which goes first alternates from run to run), so that whatever else the
// machine does at that moment weighs on both. Without --display only the offscreen
// platform is measured.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

// The parent's environment, which each child gets too, with the platform's variables put over it.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
using Env = std::vector<std::pair<std::string, std::string>>;

// Settings parsed from the command line; the defaults hold when an option is not given.
struct Options
{
    // Folder holding bench/bench_floor, bench/bench_trainer and hoofdrekenen; program paths are
    // built under it.
    std::string build = "build";
    std::string csv;
    std::string display;
    // Number of counted runs; the medians in the table are taken over this many samples per
    // figure.
    int runs = 9;
    // Passed to each program's "state" figure, and added to that figure's timeout.
    int idleSeconds = 10;
    // Cleared by --no-minute, which skips the single real-minute measurement at the end.
    bool minute = true;
};

// ---- Child processes ------------------------------------------------------------

struct Outcome
{
    // Set once posix_spawn succeeded; false means nothing ran and err holds the reason.
    bool started = false;
    bool timedOut = false;
    int status = -1;       // exit status, or -1
    double lineMs = -1;    // spawn until the awaited line was read, or -1
    std::string out, err;
};

// Builds the child's environment: every inherited entry whose key is not in `set`, then each pair
// of `set` as "key=value". For example, with QT_QPA_PLATFORM=xcb inherited and set =
// {QT_QPA_PLATFORM, offscreen}, the child sees only QT_QPA_PLATFORM=offscreen. An inherited entry
// without '=' is taken whole as its key.
std::vector<std::string> environment(const Env &set)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string key = entry.substr(0, entry.find('='));
        if (std::none_of(set.begin(), set.end(), [&](const auto &kv) { return kv.first == key; }))
            env.push_back(entry);
    }
    for (const auto &[k, v] : set)
        env.push_back(k + "=" + v);
    return env;
}

// Makes the null-terminated char* array that posix_spawn wants. The pointers point into `strings`,
// so that vector must stay alive and unchanged until the spawn has been made.
std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> p;
    for (std::string &s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// Starts the program and collects its output until it ends. When `awaited` is given,
// notes the wall-clock time from just before the spawn until a line that starts with
// it has been read from the program's standard output.
Outcome runProgram(std::vector<std::string> argv, const Env &set, const std::string &awaited, int timeoutS)
{
    Outcome o;
    int out[2], err[2];
    // Both pipes are close-on-exec, so the child keeps only the copies that dup2 puts on its
    // descriptors 1 and 2, and no stray pipe end keeps a stream open after the child ends.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        return o;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<std::string> envStrings = environment(set);
    std::vector<char *> args = pointers(argv), env = pointers(envStrings);

    pid_t pid = -1;
    // Taken before the spawn, so lineMs and the deadline include the time to start the process.
    const Clock::time_point t0 = Clock::now();
    // posix_spawn does not search PATH; args[0] must be a path such as those that Bench::program
    // builds.
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write ends. Otherwise read would never return 0 when the child exits,
    // and the loop would run until the timeout.
    close(out[1]);
    close(err[1]);
    if (rc != 0) {
        close(out[0]);
        close(err[0]);
        o.err = std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
        return o;
    }
    o.started = true;

    // The timeout counts from the spawn, not from the last output, so a child that keeps printing
    // is still stopped after timeoutS seconds.
    const Clock::time_point deadline = t0 + std::chrono::seconds(timeoutS);
    // A closed stream's fd is set to -1 below, which poll skips; `open` counts the streams still
    // being read.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    // Offset in o.out of the first line not yet compared with `awaited`, so each line is compared
    // only once.
    std::size_t scanned = 0;
    char buf[4096];
    while (open > 0) {
        // Recomputed on every pass, so a poll interrupted by a signal waits only for the time that
        // is left.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            o.timedOut = true;
            break;
        }
        if (poll(fds, 2, static_cast<int>(left)) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // POLLHUP and POLLERR are read too: the read that follows returns 0 or -1, and that
            // closes the stream.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
                continue;
            }
            (i == 0 ? o.out : o.err).append(buf, static_cast<std::size_t>(n));
            // Scanning stops once the line has been found (lineMs is no longer negative); only
            // stdout is scanned.
            if (i == 0 && !awaited.empty() && o.lineMs < 0) {
                const Clock::time_point now = Clock::now();
                // Only complete lines, ended by '\n', are compared. The time is the moment the
                // chunk that completed the line was read, not when the child wrote it.
                for (std::size_t nl; (nl = o.out.find('\n', scanned)) != std::string::npos; scanned = nl + 1) {
                    // A prefix match at the start of the line: "first frame " matches the line
                    // "first frame 123.4".
                    if (o.out.compare(scanned, awaited.size(), awaited) == 0) {
                        o.lineMs = std::chrono::duration<double, std::milli>(now - t0).count();
                        break;
                    }
                }
            }
        }
    }
    for (pollfd &f : fds)
        if (f.fd >= 0)
            close(f.fd);
    // Only a child that ran out of time is killed. Otherwise waitpid waits for it, since its
    // output streams have already ended.
    if (o.timedOut)
        kill(pid, SIGKILL);
    int status = 0;
    // A child killed by a signal, the timeout's SIGKILL included, leaves status at -1, which
    // callers treat as a failure.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        o.status = WEXITSTATUS(status);
    return o;
}

// ---- Samples --------------------------------------------------------------------

struct Sample
{
    // Zero is the uncounted warm-up run, which never gets here; counted runs are 1 to N.
    int run;
    std::string subject, platform, figure, item;
    double value;
};

// Keeps every sample in memory for the table and writes each one at once to the CSV file, each row
// stamped with the date of the whole bench run.
class Results
{
public:
    explicit Results(const std::string &csvPath, const std::string &date) : csv_(csvPath), date_(date)
    {
        csv_ << "date,run,subject,platform,figure,item,value\n";
    }

    void add(int run, const std::string &subject, const std::string &platform, const std::string &figure,
             const std::string &item, double value)
    {
        samples_.push_back({run, subject, platform, figure, item, value});
        csv_ << date_ << ',' << run << ',' << subject << ',' << platform << ',' << figure << ',' << item << ','
             << value << '\n';
        // Flushed after every row, so the samples already taken stay on disk if the bench is
        // stopped part-way.
        csv_.flush();
    }

    // The "key value" lines of a benchmark program; "key/item value" for one item of
    // a series. Other lines are not figures.
    void addOutput(int run, const std::string &subject, const std::string &platform, const std::string &out)
    {
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string key, value, extra;
            // Only lines of exactly two words count; a line with a third word is skipped.
            if (!(words >> key >> value) || (words >> extra))
                continue;
            // The "qt" line carries the Qt version for the heading, not a figure.
            if (key == "qt") {
                qtVersion = value;
                continue;
            }
            char *end = nullptr;
            const double v = std::strtod(value.c_str(), &end);
            // The whole value must parse as a number. "12.5" is kept; "12.5ms" and "abc" are
            // skipped.
            if (end == value.c_str() || *end != '\0')
                continue;
            // "open_ms/train100 12.5" becomes figure "open_ms", item "train100"; a key without '/'
            // gets an empty item.
            const std::size_t slash = key.find('/');
            add(run, subject, platform, key.substr(0, slash),
                slash == std::string::npos ? std::string() : key.substr(slash + 1), v);
        }
    }

    // Only samples without an item, the figure's totals, are returned; per-item samples go to the
    // CSV file only. NaN values, which strtod gives for "nan", are left out.
    std::vector<double> values(const std::string &subject, const std::string &platform,
                               const std::string &figure) const
    {
        std::vector<double> v;
        for (const Sample &s : samples_)
            if (s.subject == subject && s.platform == platform && s.figure == figure && s.item.empty()
                && !std::isnan(s.value))
                v.push_back(s.value);
        return v;
    }

    std::string qtVersion = "?";

private:
    std::ofstream csv_;
    std::string date_;
    std::vector<Sample> samples_;
};

// Takes its copy by value so that sorting leaves the caller's vector alone. {3,1,2} gives 2;
// {4,1,3,2} gives (2+3)/2 = 2.5; an empty vector gives NaN, which number() prints as "-".
double median(std::vector<double> v)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// ---- The runs -------------------------------------------------------------------

struct Platform
{
    std::string name;
    Env env;
};

// Local time in the strftime format given, used for the CSV's date column and the heading.
std::string now(const char *format)
{
    const std::time_t t = std::time(nullptr);
    char buf[64];
    std::strftime(buf, sizeof buf, format, std::localtime(&t));
    return buf;
}

// The first two fields of /proc/loadavg, the 1- and 5-minute averages; if the file cannot be read,
// both are empty.
std::string loadAverage()
{
    std::ifstream f("/proc/loadavg");
    std::string one, five;
    f >> one >> five;
    return one + " (1 min), " + five + " (5 min)";
}

// Runs single measurements of one subject on one platform and passes their output to Results; it
// counts the failed ones, which decide main's exit status.
class Bench
{
public:
    // offscreen is always first; xcb comes second only with --display, so platforms().back() is
    // xcb whenever there is an X display.
    Bench(const Options &o, Results &r) : o_(o), r_(r)
    {
        platforms_.push_back({"offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}});
        if (!o.display.empty())
            platforms_.push_back({"xcb", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", o.display}}});
    }

    const std::vector<Platform> &platforms() const { return platforms_; }

    // Any subject other than "floor" gets the trainer's bench binary.
    std::string program(const std::string &subject) const
    {
        return subject == "floor" ? o_.build + "/bench/bench_floor" : o_.build + "/bench/bench_trainer";
    }

    // The real program (the trainer's own binary, or the floor without arguments)
    // from spawn to its "first frame" line.
    void firstFrame(int run, const std::string &subject, const Platform &p)
    {
        // The trainer's first frame is measured on the program itself, not on bench_trainer; the
        // floor's bench binary run without arguments is its real program.
        const std::string path = subject == "floor" ? program(subject) : o_.build + "/hoofdrekenen";
        Env env = p.env;
        // Appended after the platform's variables, so the child sees it on every platform.
        env.push_back({"HOOFDREKENEN_FIRST_FRAME", "1"});
        const Outcome o = runProgram({path}, env, "first frame ", 60);
        if (o.lineMs < 0 || o.status != 0) {
            complain(subject, p, "first frame", o);
            return;
        }
        // Run 0 is the warm-up: the program starts, but nothing is recorded.
        if (run > 0) {
            r_.add(run, subject, p.name, "first_frame_ms", "", o.lineMs);
            // The program's own count, from its application object to the frame.
            const std::size_t at = o.out.find("first frame ");
            // lineMs being set means a line starting with "first frame " was read, so `at` is
            // valid, and the program's own count begins 12 characters on, just past that prefix.
            r_.add(run, subject, p.name, "first_frame_in_process_ms", "",
                   std::strtod(o.out.c_str() + at + 12, nullptr));
        }
    }

    // args[0] names the figure for the benchmark program, such as "state" or "answer", and labels
    // a failure.
    void figure(int run, const std::string &subject, const Platform &p, const std::vector<std::string> &args,
                int timeoutS)
    {
        std::vector<std::string> argv{program(subject)};
        argv.insert(argv.end(), args.begin(), args.end());
        const Outcome o = runProgram(argv, p.env, "", timeoutS);
        // A program that did not start, timed out or was killed also has status -1, so this
        // catches every such case too; its output is then not read at all.
        if (o.status != 0) {
            complain(subject, p, args[0], o);
            return;
        }
        r_.addOutput(run, subject, p.name, o.out);
    }

    int failures = 0;

private:
    // Prints the subject, platform, figure, how the child ended and its stderr, so a failure can
    // be traced after the table.
    void complain(const std::string &subject, const Platform &p, const std::string &what, const Outcome &o)
    {
        ++failures;
        std::fprintf(stderr, "  %s, %s, %s: failed (%s, status %d)\n%s\n", subject.c_str(), p.name.c_str(),
                     what.c_str(), o.timedOut ? "timed out" : "ended", o.status, o.err.c_str());
    }

    const Options &o_;
    Results &r_;
    std::vector<Platform> platforms_;
};

// ---- The table --------------------------------------------------------------------

struct Row
{
    const char *label;
    const char *figure;
    const char *unit;
    // A stored 204800 kB times 1/1024 shows as 200.0 MiB.
    double scale; // applied to the stored value
    int decimals;
};

// Rows the floor and the trainer both report, in table order. Each is printed once per platform.
const Row kRows[] = {
    {"process start to first frame", "first_frame_ms", "ms", 1, 1},
    {"RSS after start", "rss_start_kb", "MiB", 1.0 / 1024, 1},
    {"PSS after start", "pss_start_kb", "MiB", 1.0 / 1024, 1},
    {"RSS, every window opened once", "rss_all_kb", "MiB", 1.0 / 1024, 1},
    {"PSS, every window opened once", "pss_all_kb", "MiB", 1.0 / 1024, 1},
    {"of the RSS: shared memory (window buffers), every window", "shmem_all_kb", "MiB", 1.0 / 1024, 1},
    {"idle CPU, every window created", "idle_cpu_pct", "% of a core", 1, 3},
    {"idle wake-ups, every window created", "idle_wakeups_per_s", "/s", 1, 1},
    {"right answer to painted problem, p50", "answer_p50_us", "us", 1, 0},
    {"right answer to painted problem, p99", "answer_p99_us", "us", 1, 0},
    {"right answer to painted problem, p99 not preempted", "answer_p99_clean_us", "us", 1, 0},
    {"fall tick with its repaint, p50", "tick_p50_us", "us", 1, 0},
    {"fall tick with its repaint, p99", "tick_p99_us", "us", 1, 0},
    {"fall tick with its repaint, p99 not preempted", "tick_p99_clean_us", "us", 1, 0},
    {"first opening of a drill / floor window (median of 24)", "open_median_ms", "ms", 1, 1},
    {"showing a hidden drill / floor window again (median of 24)", "reopen_median_ms", "ms", 1, 1},
    {"showing a hidden drill / floor window again (slowest of 24)", "reopen_max_ms", "ms", 1, 1},
};

// The cost of keeping a judged minute: the trainer's alone (the floor keeps nothing).
const Row kRecordRows[] = {
    {"judging tick with its repaint, no record kept, p50", "judge_plain_p50_us", "us", 1, 0},
    {"judging tick with its repaint, minute handed to the record, p50", "judge_recorded_delayed_p50_us", "us", 1, 0},
    {"judging tick with its repaint, minute handed to the record, p99", "judge_recorded_delayed_p99_us", "us", 1, 0},
    {"judging tick with its repaint, the write begun at once, p50", "judge_recorded_p50_us", "us", 1, 0},
    {"first fall tick of a minute with its repaint, nothing written, p50", "tick_after_start_p50_us", "us", 1, 0},
    {"first fall tick of a minute with its repaint, nothing written, p99", "tick_after_start_p99_us", "us", 1, 0},
    {"fall tick with its repaint while the minute is written, p50", "tick_while_writing_p50_us", "us", 1, 0},
    {"fall tick with its repaint while the minute is written, p99", "tick_while_writing_p99_us", "us", 1, 0},
    {"one minute written (writing thread: transaction, synced), p50", "record_write_p50_us", "us", 1, 0},
    {"one minute written (writing thread: transaction, synced), p99", "record_write_p99_us", "us", 1, 0},
    {"first minute written (thread, SQLite driver, new file)", "record_first_ms", "ms", 1, 1},
};

// Printed under the table and explains how each figure is taken; it describes the child programs'
// measurements.
const char *const kLegend =
    "first frame: wall clock in this process from spawning the real program (build/hoofdrekenen, or the floor)\n"
    "  with HOOFDREKENEN_FIRST_FRAME=1 until its \"first frame\" line (printed once its first window painted) is read.\n"
    "memory: /proc/self/smaps_rollup of a program that starts as the trainer's main does; after start = first frame\n"
    "  + 0.3 s of events; every window = all 30 windows (main, welcome, choice, information, 2 menus, 24 drills)\n"
    "  opened and painted once, drills and menus hidden again, the choice window showing (the floor: its one\n"
    "  window, measured again at that moment). Under X the shared-memory window buffers count (PSS: half theirs).\n"
    "idle: the same process, then 10 s (--idle-seconds) in the event loop with the real timers; CPU of all threads\n"
    "  (CLOCK_PROCESS_CPUTIME_ID) per wall second; wake-ups = voluntary + involuntary context switches of all threads.\n"
    "answer: train100 started; from the key event of the answer's last digit to the window's pending repaint done\n"
    "  (update request delivered: dirty regions painted into the backing store and flushed); 1000 answers after\n"
    "  20 warm-up. Floor: a new text in its label, then the same repaint. Timers held.\n"
    "fall tick: the fall-tick handler, then the same repaint (falling area around the old and new place of the\n"
    "  problem); 2000 ticks. Floor: its label moved 2 px, repainted. \"not preempted\": over the steps during\n"
    "  which this thread had no involuntary context switch.\n"
    "first opening: Forms::drill(name).present() (creation, loading, showing) until the window painted; median of the\n"
    "  24 drills. Floor: a new window like its own, shown and painted, 24 times.\n"
    "showing again: each drill hidden and shown again until painted.\n"
    "minute: the real timers, from the Start button's handler until the end of the minute; design 61000 ms.\n"
    "record: train100 with held timers and a record in a scratch folder (the trainer only; the floor keeps\n"
    "  nothing); 100 minutes after 5 warm-up. Judging tick: the 61st countdown tick (judgement, pencil, and the\n"
    "  minute handed to the writing thread) with its repaint, without a recorder, with one (which writes 250 ms\n"
    "  after the hand-over), and with one told to write at once. Fall tick while writing: writing at once, the\n"
    "  next minute started at once and its first fall tick timed while the writing thread writes; compared with\n"
    "  the first fall tick of a minute when nothing is written. Written: from the hand-over until the writing thread has committed it (BEGIN IMMEDIATE, INSERT,\n"
    "  COMMIT, WAL synced with synchronous=FULL), including the hand-over itself. A frame is 16.7 ms.\n";

// NaN becomes "-", so absent figures and ratios show as a dash in the table.
std::string number(double v, int decimals)
{
    if (std::isnan(v))
        return "-";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Builds a Markdown table: for each row, then each platform, the median of the floor's and the
// trainer's samples, and the trainer's ratio to the floor.
std::string table(const Results &r, const Bench &b)
{
    std::string t = "| figure | floor | trainer | ratio |\n|---|---:|---:|---:|\n";
    for (const Row &row : kRows) {
        for (const Platform &p : b.platforms()) {
            const double floor = median(r.values("floor", p.name, row.figure)) * row.scale;
            const double trainer = median(r.values("trainer", p.name, row.figure)) * row.scale;
            // A row is left out on a platform where neither subject gave a nonzero figure, as with
            // figures one side does not report.
            if ((std::isnan(floor) || floor == 0) && (std::isnan(trainer) || trainer == 0))
                continue;
            // For example, floor 10.0 ms and trainer 25.0 ms give 2.50. With no floor figure, or a
            // floor of zero, the ratio is NaN and shows as "-".
            const double ratio = floor > 0 ? trainer / floor : NAN;
            t += std::string("| ") + row.label + ", " + p.name + " (" + row.unit + ") | " + number(floor, row.decimals)
                + " | " + number(trainer, row.decimals) + " | " + number(ratio, 2) + " |\n";
        }
    }
    // These rows show only the trainer, with "-" for the floor and the ratio.
    for (const Row &row : kRecordRows)
        for (const Platform &p : b.platforms()) {
            const double trainer = median(r.values("trainer", p.name, row.figure)) * row.scale;
            if (!std::isnan(trainer))
                t += std::string("| ") + row.label + ", " + p.name + " (" + row.unit + ") | - | "
                    + number(trainer, row.decimals) + " | - |\n";
        }
    // Every sample of the minute is kept. A median of 61012 ms against the design's 61000 gives a
    // ratio of 1.0002.
    for (const Platform &p : b.platforms()) {
        const std::vector<double> minute = r.values("trainer", p.name, "minute_ms");
        if (!minute.empty())
            t += "| one real minute, Start to judgement, " + p.name + " (ms) | 61000 (design) | "
                + number(median(minute), 0) + " | " + number(median(minute) / 61000.0, 4) + " |\n";
    }
    return t;
}

// Anything that makes a figure doubtful: a window never painted, a right answer not
// taken, fewer windows than the program has.
std::string warnings(const Results &r, const Bench &b)
{
    // Count figures that should stay zero. Each is summed over all runs rather than taken as a
    // median, so a single bad run already raises a warning.
    std::string w;
    const std::pair<const char *, const char *> checks[] = {
        {"unpainted_windows", "windows not painted while opening them all"},
        {"answer_unpainted", "answers whose new problem was not painted"},
        {"answer_refused", "answers not taken as right"},
        {"tick_unpainted", "fall ticks without a paint of the problem"},
        {"open_unpainted", "openings without a paint"},
    };
    for (const Platform &p : b.platforms())
        for (const char *subject : {"floor", "trainer"}) {
            for (const auto &[figure, what] : checks) {
                double sum = 0;
                for (double v : r.values(subject, p.name, figure))
                    sum += v;
                if (sum > 0)
                    w += std::string("warning: ") + subject + ", " + p.name + ": " + number(sum, 0) + " " + what
                        + "\n";
            }
        }
    return w;
}

// What the figures rest on: how many windows existed when "every window opened once"
// was measured, and how many of the timed steps the scheduler interrupted.
std::string notes(const Results &r, const Bench &b)
{
    std::string n;
    // The median count of Form widgets at the "every window" measurement, to check against the 30
    // windows the legend names.
    for (const Platform &p : b.platforms()) {
        const double windows = median(r.values("trainer", p.name, "windows_created"));
        if (!std::isnan(windows))
            n += "windows of the trainer when measured with every window opened, " + p.name + ": "
                + number(windows, 0) + "\n";
    }
    for (const Platform &p : b.platforms())
        for (const char *subject : {"floor", "trainer"}) {
            // The medians of steps with an involuntary context switch, put against the default
            // counts of 1000 answers and 2000 fall ticks. A subject missing one of them shows "-"
            // for it.
            const double answers = median(r.values(subject, p.name, "answer_interrupted"));
            const double ticks = median(r.values(subject, p.name, "tick_interrupted"));
            if (!std::isnan(answers) || !std::isnan(ticks))
                n += std::string("preempted steps (median per run), ") + subject + ", " + p.name + ": "
                    + number(answers, 0) + " of 1000 answers, " + number(ticks, 0) + " of 2000 fall ticks\n";
        }
    return n;
}

// Exit status 2 for a wrong command line, distinct from 1 for failed measurements.
int usage()
{
    std::fprintf(stderr, "usage: bench_run --build DIR --csv FILE [--runs N] [--display :N] [--idle-seconds S] "
                         "[--no-minute]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last without its value gets an empty string. For --runs and
        // --idle-seconds, atoi makes that 0, which the check below refuses.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--build")
            o.build = next();
        else if (a == "--csv")
            o.csv = next();
        else if (a == "--runs")
            o.runs = std::atoi(next().c_str());
        else if (a == "--display")
            o.display = next();
        else if (a == "--idle-seconds")
            o.idleSeconds = std::atoi(next().c_str());
        else if (a == "--no-minute")
            o.minute = false;
        else
            return usage();
    }
    // The CSV path is required; zero or negative runs or idle seconds are refused.
    if (o.csv.empty() || o.runs < 1 || o.idleSeconds < 1)
        return usage();

    const std::string date = now("%Y-%m-%d %H:%M");
    const std::string loadBefore = loadAverage();
    Results r(o.csv, date);
    Bench b(o, r);
    const std::string idle = std::to_string(o.idleSeconds);

    // One start of each, not counted: the first start after a build reads the
    // libraries and fonts from disk.
    std::fprintf(stderr, "warming up\n");
    // Warm-up: one uncounted first-frame start of each subject on each platform.
    for (const Platform &p : b.platforms())
        for (const char *subject : {"floor", "trainer"})
            b.firstFrame(0, subject, p);

    // The first-frame starts come first in each run, then each figure for both subjects before the
    // next figure, so the floor's and the trainer's samples of one figure are taken close together
    // in time.
    for (int run = 1; run <= o.runs; ++run) {
        std::fprintf(stderr, "run %d of %d\n", run, o.runs);
        // Odd runs start with the floor and even runs with the trainer, so neither always has the
        // first turn.
        const std::vector<std::string> order =
            run % 2 ? std::vector<std::string>{"floor", "trainer"} : std::vector<std::string>{"trainer", "floor"};
        for (const Platform &p : b.platforms())
            for (const std::string &s : order)
                b.firstFrame(run, s, p);
        // The state figure's timeout is its idle time plus 120 seconds for the rest of its work.
        for (const Platform &p : b.platforms())
            for (const std::string &s : order)
                b.figure(run, s, p, {"state", idle}, 120 + o.idleSeconds);
        for (const char *figure : {"answer", "tick", "open"})
            for (const Platform &p : b.platforms())
                for (const std::string &s : order)
                    b.figure(run, s, p, {figure}, 300);
        // The record figure is the trainer's alone; the floor keeps no record.
        for (const Platform &p : b.platforms())
            b.figure(run, "trainer", p, {"record"}, 300);
    }
    if (o.minute) {
        // Once: it takes a minute. On the real platform where there is one.
        const Platform &p = b.platforms().back();
        std::fprintf(stderr, "one real minute (%s)\n", p.name.c_str());
        b.figure(1, "trainer", p, {"minute"}, 240);
    }

    std::printf("\nhoofdrekenen benchmark, %s; Qt %s, RelWithDebInfo, Fusion style\n", date.c_str(),
                r.qtVersion.c_str());
    std::printf("%d run%s, figures are medians over the runs (the floor and the trainer interleaved in each run);\n",
                o.runs, o.runs == 1 ? "" : "s");
    std::printf("platforms: offscreen%s\n",
                o.display.empty() ? " (no X display)" : (", xcb (Xvfb " + o.display + ", 1280x1024x24)").c_str());
    // The load is read again after the runs, so a busy machine during the bench shows in the
    // heading.
    std::printf("machine: %ld cores, load average %s before, %s after\n\n", sysconf(_SC_NPROCESSORS_ONLN),
                loadBefore.c_str(), loadAverage().c_str());
    std::printf("%s", table(r, b).c_str());
    std::printf("\n%s", kLegend);
    std::printf("\n%s", notes(r, b).c_str());
    const std::string w = warnings(r, b);
    if (!w.empty())
        std::printf("\n%s", w.c_str());
    // Failures were printed to stderr as they happened; here only their number is given.
    if (b.failures > 0)
        std::printf("\n%d measurement%s failed; see above.\n", b.failures, b.failures == 1 ? "" : "s");
    std::printf("\nsamples: %s\n", o.csv.c_str());
    // Exits with 1 if any measurement failed, even though the table was printed.
    return b.failures > 0 ? 1 : 0;
}
