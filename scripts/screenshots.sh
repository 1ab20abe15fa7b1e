#!/usr/bin/env bash
# Builds the trainer and takes screenshots of its windows on a virtual display
# under the openbox window manager, once at a device pixel ratio of 1 and once at
# 2 (a high-density screen), as on a Dutch school computer, into shots/dpr1 and
# shots/dpr2 (or the folder given), and on a small scaled screen into
# shots/1280x720x1.5; last the overview of a made-up record of two
# children, with its plots, of a damaged record and of a made-up class of 30,
# and the class list of a made-up class on a throwaway PostgreSQL of
# tests/classserver.sh, with the preview of a file from the school's
# administration. First of all "Wie ben jij?", the window in which a child of a
# school computer picks her name.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${CLASS_TEST_PACKAGES[@]}" xvfb xauth openbox
out="${1:-shots}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target screenshots
# shoot <folder> <scale factor> <screen>: every screenshot under openbox on a
# virtual screen of that size.
shoot() {
  mkdir -p "$out/$1"
  LANG=nl_NL.UTF-8 QT_SCALE_FACTOR="$2" xvfb-run -a -s "-screen 0 ${3}x24" \
    bash -c 'openbox >/dev/null 2>&1 & sleep 1; bash tests/classserver.sh build/tools/screenshots "$1"' \
    screenshots "$out/$1"
}
shoot dpr1 1 1280x1024
shoot dpr2 2 2560x2048
# A small, scaled screen (a school laptop at 1280 x 720 with a scale factor of 1.5):
# the whole layout drawn smaller so that it fits.
shoot 1280x720x1.5 1.5 1280x720
