#!/usr/bin/env bash
# Builds the trainer and takes screenshots of its windows under a virtual display,
# into shots/ (or the folder given).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" xvfb xauth
out="${1:-shots}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target screenshots
xvfb-run -a -s "-screen 0 1280x1024x24" build/tools/screenshots "$out"
