#!/usr/bin/env bash
# Measures the trainer against the floor, a bare Qt Widgets program (bench/floor.cpp):
# start-up to the first painted frame (and, by hyperfine, to the exit after it),
# memory, idling, one right answer, one fall tick (their means by Qt Test's
# QBENCHMARK, their percentiles by the programs' own timing), the first opening of a
# window, and one real minute. Installs what is missing,
# builds RelWithDebInfo, runs its own Xvfb for the figures under X, and has
# bench/run.py run the two programs interleaved [runs] times (default 9) and print a
# table of medians; the samples go to build/bench/results-<date>.csv.
#
#   bash scripts/bench.sh [runs] [--no-minute]
#   bash scripts/bench.sh --class [minutes]
#
# --class measures a class's server instead (bench/classbench.cpp), against a
# throwaway PostgreSQL on the loopback address that tests/classserver.sh starts and
# stops: from the pencil to the server's commit (p50, p99), the judging tick with a
# class delivering and at home, the class overview's opening with 10,000, 100,000
# and 1,000,000 minutes on the server with the server's summary for the overview's
# grid, and start-up with a class and without (0 minutes: only the overview and the
# summary). The figures go to build/bench/class-<date>.txt as well.
#
# The figures are printed, never judged: nothing here passes or fails on a time.
#
# Where the start-up goes (the program, offscreen, until its first frame):
#   QT_QPA_PLATFORM=offscreen HOOFDREKENEN_FIRST_FRAME=1 valgrind --tool=callgrind \
#       --callgrind-out-file=build/bench/callgrind.out build/hoofdrekenen
#   callgrind_annotate --inclusive=yes build/bench/callgrind.out | head -80
# callgrind counts instructions, not waiting; perf stat -e instructions needs hardware
# counters that a virtual machine may lack, and perf record -e cpu-clock gives call
# graphs through Qt (built without frame pointers) that are not to be trusted.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=9
minute=1
if [ "${1:-}" = --class ]; then
  minutes="${2:-50}"
  . scripts/packages.sh
  install_missing "${BUILD_PACKAGES[@]}" "${CLASS_TEST_PACKAGES[@]}"
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" --target hoofdrekenen bench_class
  mkdir -p build/bench
  QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 bash tests/classserver.sh build/bench/bench_class build/hoofdrekenen "$minutes" \
    2> >(grep -v -e XDG_RUNTIME_DIR -e propagateSizeHints >&2) | tee "build/bench/class-$(date +%Y%m%d-%H%M%S).txt"
  exit "${PIPESTATUS[0]}"
fi
for arg in "$@"; do
  case "$arg" in
    --no-minute) minute=0 ;;
    '' | *[!0-9]*) echo "usage: bash scripts/bench.sh [runs] [--no-minute]" >&2; exit 2 ;;
    *) runs="$arg" ;;
  esac
done

. scripts/packages.sh
# The package manager may be busy with another install on a shared machine: try again.
for attempt in 1 2 3 4 5 6; do
  install_missing "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" && break
  [ "$attempt" -eq 6 ] && exit 1
  echo "The package manager is busy; trying again in 20 s." >&2
  sleep 20
done

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target hoofdrekenen bench_trainer bench_floor

mkdir -p build/bench
stamp="$(date +%Y%m%d-%H%M%S)"
args=(--build build --runs "$runs" --csv "build/bench/results-$stamp.csv")
[ "$minute" -eq 0 ] && args+=(--no-minute)
# The figures under X on a virtual display of its own; offscreen ones beside them.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  bash -c 'python3 bench/run.py --display "$DISPLAY" "$@"' bench "${args[@]}" |
  tee "build/bench/results-$stamp.md"
