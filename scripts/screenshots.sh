#!/usr/bin/env bash
# Builds the trainer and takes screenshots of its windows on a virtual display
# under the openbox window manager, once at a device pixel ratio of 1 and once at
# 2 (a high-density screen), as on a Dutch school computer, into shots/dpr1 and
# shots/dpr2 (or the folder given), and on a small scaled screen into
# shots/1280x720x1.5; last the overview of a made-up record of two
# children, with its plots, and of a damaged record.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" xvfb xauth openbox
out="${1:-shots}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target screenshots
for dpr in 1 2; do
  mkdir -p "$out/dpr$dpr"
  LANG=nl_NL.UTF-8 QT_SCALE_FACTOR="$dpr" xvfb-run -a -s "-screen 0 $((1280 * dpr))x$((1024 * dpr))x24" \
    bash -c 'openbox >/dev/null 2>&1 & sleep 1; build/tools/screenshots "$1"' screenshots "$out/dpr$dpr"
done
# A small, scaled screen (a school laptop at 1280 x 720 with a scale factor of 1.5):
# the whole layout drawn smaller so that it fits.
mkdir -p "$out/1280x720x1.5"
LANG=nl_NL.UTF-8 QT_SCALE_FACTOR=1.5 xvfb-run -a -s "-screen 0 1280x720x24" \
  bash -c 'openbox >/dev/null 2>&1 & sleep 1; build/tools/screenshots "$1"' screenshots "$out/1280x720x1.5"
