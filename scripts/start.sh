#!/usr/bin/env bash
# Installs what is missing, builds the trainer and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target hoofdrekenen
exec build/hoofdrekenen
