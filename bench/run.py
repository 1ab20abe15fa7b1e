#!/usr/bin/env python3
"""Runs the trainer and the bare Qt floor interleaved, several times, and prints one
table of medians over the runs with the trainer's ratio to the floor of the same
runs; every sample goes to a CSV file as well. Start-up is timed by hyperfine too
(process start to exit with the first-frame probe), and the means per step (one
answer, one fall tick, opening a window) by Qt Test's QBENCHMARK in the two
programs (their "qbench" figure); the percentiles, which QBENCHMARK does not give,
by the programs' own timing. scripts/bench.sh builds everything and calls it:

  run.py --build DIR --csv FILE [--runs N] [--display :N] [--idle-seconds S] [--no-minute]
         [--strict] [--startup-runs N]

Each run takes every figure in turn, the floor and the trainer one right after the
other (which goes first alternates from run to run), so that whatever else the
machine does at that moment weighs on both. Without --display only the offscreen
platform is measured. With --strict a doubtful figure fails the run too (the test
suite runs it so, once, with the shortest idling). The programs print their figures as "key value" lines
("key/item value" for one item of a series); other lines are not figures.
"""
import argparse
import csv
import json
import math
import os
import selectors
import statistics
import subprocess
import sys
import shlex
import tempfile
import time
import xml.etree.ElementTree as ElementTree

# label, figure, unit, scale (applied to the stored value), decimals
ROWS = [
    ("process start to first frame", "first_frame_ms", "ms", 1, 1),
    ("process start to exit after the first frame (hyperfine, teardown included)", "startup_exit_ms", "ms", 1, 1),
    ("RSS after start", "rss_start_kb", "MiB", 1 / 1024, 1),
    ("PSS after start", "pss_start_kb", "MiB", 1 / 1024, 1),
    ("RSS, every window opened once", "rss_all_kb", "MiB", 1 / 1024, 1),
    ("PSS, every window opened once", "pss_all_kb", "MiB", 1 / 1024, 1),
    ("of the RSS: shared memory (window buffers), every window", "shmem_all_kb", "MiB", 1 / 1024, 1),
    ("idle CPU, every window created", "idle_cpu_pct", "% of a core", 1, 3),
    ("idle wake-ups, every window created", "idle_wakeups_per_s", "/s", 1, 1),
    ("right answer to painted problem, mean, all its keys (QBENCHMARK)", "answer_mean_us", "us", 1, 0),
    ("right answer to painted problem, p50", "answer_p50_us", "us", 1, 0),
    ("right answer to painted problem, p99", "answer_p99_us", "us", 1, 0),
    ("right answer to painted problem, p99 not preempted", "answer_p99_clean_us", "us", 1, 0),
    ("fall tick with its repaint, mean (QBENCHMARK)", "tick_mean_us", "us", 1, 0),
    ("fall tick with its repaint, p50", "tick_p50_us", "us", 1, 0),
    ("fall tick with its repaint, p99", "tick_p99_us", "us", 1, 0),
    ("fall tick with its repaint, p99 not preempted", "tick_p99_clean_us", "us", 1, 0),
    ("first opening of a drill / floor window, closed again (mean of 24, QBENCHMARK)", "open_mean_ms", "ms", 1, 1),
    ("first opening of a drill / floor window (median of 24)", "open_median_ms", "ms", 1, 1),
    ("opening a closed drill / hidden floor window again, closed again (mean of 24, QBENCHMARK)",
     "reopen_mean_ms", "ms", 1, 1),
    ("showing a hidden drill / floor window again (median of 24)", "reopen_median_ms", "ms", 1, 1),
    ("showing a hidden drill / floor window again (slowest of 24)", "reopen_max_ms", "ms", 1, 1),
]

# The cost of keeping a judged minute: the trainer's alone (the floor keeps nothing).
RECORD_ROWS = [
    ("judging tick with its repaint, no record kept, p50", "judge_plain_p50_us", "us", 1, 0),
    ("judging tick with its repaint, minute handed to the record, p50", "judge_recorded_delayed_p50_us", "us", 1, 0),
    ("judging tick with its repaint, minute handed to the record, p99", "judge_recorded_delayed_p99_us", "us", 1, 0),
    ("judging tick with its repaint, the write begun at once, p50", "judge_recorded_p50_us", "us", 1, 0),
    ("first fall tick of a minute with its repaint, nothing written, p50", "tick_after_start_p50_us", "us", 1, 0),
    ("first fall tick of a minute with its repaint, nothing written, p99", "tick_after_start_p99_us", "us", 1, 0),
    ("fall tick with its repaint while the minute is written, p50", "tick_while_writing_p50_us", "us", 1, 0),
    ("fall tick with its repaint while the minute is written, p99", "tick_while_writing_p99_us", "us", 1, 0),
    ("one minute written (writing thread: transaction, synced), p50", "record_write_p50_us", "us", 1, 0),
    ("one minute written (writing thread: transaction, synced), p99", "record_write_p99_us", "us", 1, 0),
    ("first minute written (thread, SQLite driver, new file)", "record_first_ms", "ms", 1, 1),
]

# Sums above 0 make a figure doubtful.
WARNINGS = [
    ("unpainted_windows", "windows not painted while opening them all"),
    ("answer_unpainted", "answers whose new problem was not painted"),
    ("answer_refused", "answers not taken as right"),
    ("tick_unpainted", "fall ticks without a paint of the problem"),
    ("open_unpainted", "openings without a paint"),
]

LEGEND = """\
first frame: wall clock in this process from spawning the real program (build/hoofdrekenen, or the floor)
  with HOOFDREKENEN_FIRST_FRAME=1 until its "first frame" line (printed once its first window painted) is read.
start to exit (hyperfine): the same two programs with the same probe under hyperfine -N (no shell), both in
  one hyperfine call per run (which goes first alternates), 2 warm-up starts and --startup-runs timed ones
  each; from spawning until the process has ended, so its teardown after the first frame counts too.
memory: /proc/self/smaps_rollup of a program that starts as the trainer's main does; after start = first frame
  + 0.3 s of events; every window = all 30 windows (main, welcome, choice, information, 2 menus, 24 drills)
  opened once and painted (unless wholly behind the window in front), drills and menus hidden again, the choice window showing (the floor: its one
  window, measured again at that moment). Under X the shared-memory window buffers count (PSS: half theirs).
idle: the same process, then 10 s (--idle-seconds) in the event loop with the real timers; CPU of all threads
  (CLOCK_PROCESS_CPUTIME_ID) per wall second; wake-ups = voluntary + involuntary context switches of all threads.
answer: train100 started; from the key event of the answer's last digit to the window's pending repaint done
  (update request delivered: dirty regions painted into the backing store and flushed); 1000 answers after
  20 warm-up. Floor: a new text in its label, then the same repaint. Timers held. Before each step the
  events the step before posted are delivered (untimed; in the QBENCHMARK loop timed), as the event loop would.
  The mean (QBENCHMARK, Qt Test's wall-time measurer, -minimumvalue 200: as many answers as take 200 ms at
  least) times whole answers, every key of each (a fresh process: answers then fall ticks).
fall tick: the fall-tick handler, then the same repaint (falling area around the old and new place of the
  problem); 2000 ticks. Floor: its label moved 2 px, repainted. "not preempted": over the steps during
  which this thread had no involuntary context switch.
first opening: Forms::drill(name).present() (creation, loading, showing) until the window painted; median of the
  24 drills. Floor: a new window like its own, shown and painted, 24 times.
showing again: each drill hidden and shown again until painted.
  The means (QBENCHMARK, -iterations 24, in a fresh process) time each opening with its closing as Stop
  does (the trainer: hidden and handed to deleteLater, the windows deleted after the loop, untimed; the floor: hidden); a closed drill is built again
  from its model at its second opening. Qt 6.4's wall-time measurer counts the whole loop in whole
  milliseconds: the floor's 24 openings, a few ms in all, come out coarse.
minute: the real timers, from the Start button's handler until the end of the minute; design 61000 ms.
record: train100 with held timers and a record in a scratch folder (the trainer only; the floor keeps
  nothing); 100 minutes after 5 warm-up. Judging tick: the 61st countdown tick (judgement, pencil, and the
  minute handed to the writing thread) with its repaint, without a recorder, with one (which writes 250 ms
  after the hand-over), and with one told to write at once. Fall tick while writing: writing at once, the
  next minute started at once and its first fall tick timed while the writing thread writes; compared with
  the first fall tick of a minute when nothing is written. Written: from the hand-over until the writing
  thread has committed it (BEGIN IMMEDIATE, INSERT, COMMIT, WAL synced with synchronous=FULL), including the
  hand-over itself. A frame is 16.7 ms.
"""

SUBJECTS = ("floor", "trainer")


def number(value, decimals):
    return "-" if math.isnan(value) else f"{value:.{decimals}f}"


def median(values):
    return statistics.median(values) if values else math.nan


class Bench:
    def __init__(self, options):
        self.options = options
        self.platforms = [("offscreen", {"QT_QPA_PLATFORM": "offscreen"})]
        if options.display:
            self.platforms.append(("xcb", {"QT_QPA_PLATFORM": "xcb", "DISPLAY": options.display}))
        self.date = time.strftime("%Y-%m-%d %H:%M")
        self.samples = []  # (run, subject, platform, figure, item, value)
        self.qt_version = "?"
        self.failures = 0
        self.csv_file = open(options.csv, "w", newline="")
        self.csv = csv.writer(self.csv_file, lineterminator="\n")
        self.csv.writerow(["date", "run", "subject", "platform", "figure", "item", "value"])

    def add(self, run, subject, platform, figure, item, value):
        self.samples.append((run, subject, platform, figure, item, value))
        self.csv.writerow([self.date, run, subject, platform, figure, item, f"{value:g}"])
        self.csv_file.flush()

    def values(self, subject, platform, figure):
        return [s[5] for s in self.samples
                if s[1:5] == (subject, platform, figure, "") and not math.isnan(s[5])]

    def program(self, subject):
        return os.path.join(self.options.build, "bench", "bench_" + subject)

    def complain(self, subject, platform, what, status, timed_out, err):
        self.failures += 1
        print(f"  {subject}, {platform}, {what}: failed ({'timed out' if timed_out else 'ended'}, "
              f"status {status})\n{err}", file=sys.stderr)

    def first_frame(self, run, subject, platform):
        """The real program (the trainer's own binary, or the floor without arguments)
        from spawn until its "first frame" line has been read."""
        name, env = platform
        path = self.program(subject) if subject == "floor" else os.path.join(self.options.build, "hoofdrekenen")
        env = dict(os.environ, **env, HOOFDREKENEN_FIRST_FRAME="1")
        line_ms, out, timed_out = None, b"", False
        with tempfile.TemporaryFile() as err:
            start = time.perf_counter()
            child = subprocess.Popen([path], env=env, stdout=subprocess.PIPE, stderr=err)
            deadline = start + 60
            with selectors.DefaultSelector() as selector:
                selector.register(child.stdout, selectors.EVENT_READ)
                while True:
                    left = deadline - time.perf_counter()
                    if left <= 0:
                        timed_out = True
                        child.kill()
                        break
                    if not selector.select(left):
                        continue
                    chunk = os.read(child.stdout.fileno(), 4096)
                    if not chunk:
                        break
                    out += chunk
                    if line_ms is None and any(l.startswith(b"first frame ") for l in out.split(b"\n")[:-1]):
                        line_ms = (time.perf_counter() - start) * 1000
            status = child.wait()
            child.stdout.close()
            err.seek(0)
            error = err.read().decode(errors="replace")
        if line_ms is None or status != 0:
            self.complain(subject, name, "first frame", status, timed_out, error)
            return
        if run > 0:
            self.add(run, subject, name, "first_frame_ms", "", line_ms)
            # The program's own count, from its application object to the frame.
            in_process = out.split(b"first frame ", 1)[1].split()[0]
            self.add(run, subject, name, "first_frame_in_process_ms", "", float(in_process))

    def startup(self, run, order, platform):
        """Both real programs with the first-frame probe under one hyperfine call:
        from spawn to exit, per start."""
        name, env = platform
        paths = {"floor": self.program("floor"), "trainer": os.path.join(self.options.build, "hoofdrekenen")}
        env = dict(os.environ, **env, HOOFDREKENEN_FIRST_FRAME="1")
        with tempfile.TemporaryDirectory() as scratch:
            exported = os.path.join(scratch, "hyperfine.json")
            command = ["hyperfine", "-N", "--style", "none", "--warmup", "2",
                       "--runs", str(self.options.startup_runs), "--export-json", exported]
            for subject in order:
                command += ["-n", subject, shlex.quote(paths[subject])]
            try:
                done = subprocess.run(command, env=env, capture_output=True, timeout=600)
            except (OSError, subprocess.TimeoutExpired) as e:
                self.complain("both", name, "hyperfine", -1, isinstance(e, subprocess.TimeoutExpired), str(e))
                return
            if done.returncode != 0:
                self.complain("both", name, "hyperfine", done.returncode, False,
                              (done.stdout + done.stderr).decode(errors="replace"))
                return
            with open(exported) as f:
                results = json.load(f)["results"]
        for result in results:
            for seconds in result["times"]:
                self.add(run, result["command"], name, "startup_exit_ms", "", seconds * 1000)

    def qbench(self, run, subject, platform, args, timeout):
        """The program's QBENCHMARK functions (bench_<subject> qbench): each
        function's mean per iteration, from Qt Test's XML."""
        name, env = platform
        units = {"WalltimeMilliseconds": 1e-3, "WalltimeNanoseconds": 1e-9}  # in seconds
        figures = {"answer": ("answer_mean_us", 1e6), "tick": ("tick_mean_us", 1e6),
                   "open": ("open_mean_ms", 1e3), "reopen": ("reopen_mean_ms", 1e3)}
        with tempfile.TemporaryDirectory() as scratch:
            xml = os.path.join(scratch, "qbench.xml")
            try:
                done = subprocess.run([self.program(subject), "qbench", "-o", xml + ",xml", *args],
                                      env=dict(os.environ, **env), capture_output=True, timeout=timeout)
            except subprocess.TimeoutExpired as e:
                self.complain(subject, name, "qbench " + " ".join(args), -1, True,
                              (e.stderr or b"").decode(errors="replace"))
                return
            report = open(xml).read() if os.path.exists(xml) else ""
            if done.returncode != 0:
                self.complain(subject, name, "qbench " + " ".join(args), done.returncode, False,
                              done.stderr.decode(errors="replace") + report)
                return
        for function in ElementTree.fromstring(report).iter("TestFunction"):
            figure = figures.get(function.get("name"))
            for result in function.iter("BenchmarkResult"):
                if figure and result.get("metric") in units:
                    key, scale = figure
                    self.add(run, subject, name, key, "", float(result.get("value")) * units[result.get("metric")] * scale)

    def figure(self, run, subject, platform, args, timeout):
        name, env = platform
        try:
            done = subprocess.run([self.program(subject), *args], env=dict(os.environ, **env),
                                  capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired as e:
            self.complain(subject, name, args[0], -1, True, (e.stderr or b"").decode(errors="replace"))
            return
        if done.returncode != 0:
            self.complain(subject, name, args[0], done.returncode, False, done.stderr.decode(errors="replace"))
            return
        for line in done.stdout.decode(errors="replace").splitlines():
            words = line.split()
            if len(words) != 2:
                continue
            key, value = words
            if key == "qt":
                self.qt_version = value
                continue
            try:
                value = float(value)
            except ValueError:
                continue
            figure, _, item = key.partition("/")
            self.add(run, subject, name, figure, item, value)

    def table(self):
        lines = ["| figure | floor | trainer | ratio |", "|---|---:|---:|---:|"]
        for label, figure, unit, scale, decimals in ROWS:
            for platform, _ in self.platforms:
                floor = median(self.values("floor", platform, figure)) * scale
                trainer = median(self.values("trainer", platform, figure)) * scale
                if all(math.isnan(v) or v == 0 for v in (floor, trainer)):
                    continue
                ratio = trainer / floor if floor > 0 else math.nan
                lines.append(f"| {label}, {platform} ({unit}) | {number(floor, decimals)} | "
                             f"{number(trainer, decimals)} | {number(ratio, 2)} |")
        for label, figure, unit, scale, decimals in RECORD_ROWS:
            for platform, _ in self.platforms:
                trainer = median(self.values("trainer", platform, figure)) * scale
                if not math.isnan(trainer):
                    lines.append(f"| {label}, {platform} ({unit}) | - | {number(trainer, decimals)} | - |")
        for platform, _ in self.platforms:
            minute = median(self.values("trainer", platform, "minute_ms"))
            if not math.isnan(minute):
                lines.append(f"| one real minute, Start to judgement, {platform} (ms) | 61000 (design) | "
                             f"{number(minute, 0)} | {number(minute / 61000, 4)} |")
        return "\n".join(lines) + "\n"

    def notes(self):
        """What the figures rest on: how many windows existed when "every window opened
        once" was measured, and how many of the timed steps the scheduler interrupted."""
        lines = []
        for platform, _ in self.platforms:
            windows = median(self.values("trainer", platform, "windows_created"))
            if not math.isnan(windows):
                lines.append(f"windows of the trainer when measured with every window opened, {platform}: "
                             f"{number(windows, 0)}")
        for platform, _ in self.platforms:
            for subject in SUBJECTS:
                answers = median(self.values(subject, platform, "answer_interrupted"))
                ticks = median(self.values(subject, platform, "tick_interrupted"))
                if not (math.isnan(answers) and math.isnan(ticks)):
                    lines.append(f"preempted steps (median per run), {subject}, {platform}: "
                                 f"{number(answers, 0)} of 1000 answers, {number(ticks, 0)} of 2000 fall ticks")
        return "".join(line + "\n" for line in lines)

    def warnings(self):
        """Anything that makes a figure doubtful: a window never painted, a right
        answer not taken, a row of the table that no program measured."""
        lines = []
        for rows, subjects in ((ROWS, SUBJECTS), (RECORD_ROWS, ("trainer",))):
            for label, figure, *_ in rows:
                for platform, _ in self.platforms:
                    for subject in subjects:
                        if not self.values(subject, platform, figure):
                            lines.append(f"warning: {subject}, {platform}: no figure for \"{label}\"")
        for platform, _ in self.platforms:
            for subject in SUBJECTS:
                for figure, what in WARNINGS:
                    total = sum(self.values(subject, platform, figure))
                    if total > 0:
                        lines.append(f"warning: {subject}, {platform}: {number(total, 0)} {what}")
        return "".join(line + "\n" for line in lines)


def load_average():
    with open("/proc/loadavg") as f:
        one, five = f.read().split()[:2]
    return f"{one} (1 min), {five} (5 min)"


def main():
    parser = argparse.ArgumentParser(description="The trainer against the bare Qt floor.")
    parser.add_argument("--build", default="build")
    parser.add_argument("--csv", required=True)
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--display", default="")
    parser.add_argument("--idle-seconds", type=int, default=10)
    parser.add_argument("--no-minute", dest="minute", action="store_false")
    parser.add_argument("--strict", action="store_true", help="fail on a warning too (for the test suite)")
    parser.add_argument("--startup-runs", type=int, default=5, help="timed starts of each program per hyperfine call")
    options = parser.parse_args()
    if options.runs < 1 or options.idle_seconds < 1 or options.startup_runs < 2:
        parser.error("--runs and --idle-seconds must be at least 1, --startup-runs at least 2")

    load_before = load_average()
    bench = Bench(options)
    idle = str(options.idle_seconds)

    # One start of each, not counted: the first start after a build reads the
    # libraries and fonts from disk.
    print("warming up", file=sys.stderr)
    for platform in bench.platforms:
        for subject in SUBJECTS:
            bench.first_frame(0, subject, platform)

    for run in range(1, options.runs + 1):
        print(f"run {run} of {options.runs}", file=sys.stderr)
        order = SUBJECTS if run % 2 else SUBJECTS[::-1]
        for platform in bench.platforms:
            for subject in order:
                bench.first_frame(run, subject, platform)
        for platform in bench.platforms:
            bench.startup(run, order, platform)
        for platform in bench.platforms:
            for subject in order:
                bench.figure(run, subject, platform, ["state", idle], 120 + options.idle_seconds)
        for figure in ("answer", "tick", "open"):
            for platform in bench.platforms:
                for subject in order:
                    bench.figure(run, subject, platform, [figure], 300)
        # QBENCHMARK's means: the steps in one process, the openings in another
        # (every drill opened once, then each again).
        for args in (["-minimumvalue", "200", "answer", "tick"], ["-iterations", "24", "open", "reopen"]):
            for platform in bench.platforms:
                for subject in order:
                    bench.qbench(run, subject, platform, args, 300)
        for platform in bench.platforms:
            bench.figure(run, "trainer", platform, ["record"], 300)
    if options.minute:
        # Once: it takes a minute. On the real platform where there is one.
        platform = bench.platforms[-1]
        print(f"one real minute ({platform[0]})", file=sys.stderr)
        bench.figure(1, "trainer", platform, ["minute"], 240)

    xcb = f", xcb (Xvfb {options.display}, 1280x1024x24)" if options.display else " (no X display)"
    print(f"\nhoofdrekenen benchmark, {bench.date}; Qt {bench.qt_version}, RelWithDebInfo, Fusion style")
    print(f"{options.runs} run{'' if options.runs == 1 else 's'}, figures are medians over the runs "
          "(the floor and the trainer interleaved in each run);")
    print(f"platforms: offscreen{xcb}")
    print(f"machine: {os.cpu_count()} cores, load average {load_before} before, {load_average()} after\n")
    print(bench.table())
    print(LEGEND)
    print(bench.notes())
    warnings = bench.warnings()
    if warnings:
        print(warnings)
    if bench.failures:
        print(f"{bench.failures} measurement{'' if bench.failures == 1 else 's'} failed; see above.\n")
    print(f"samples: {options.csv}")
    return 1 if bench.failures or (options.strict and warnings) else 0


if __name__ == "__main__":
    sys.exit(main())
