#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice: once
# plain, once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${PACKAGE_CHECK_PACKAGES[@]}" \
                "${FUZZ_PACKAGES[@]}" "${WM_TEST_PACKAGES[@]}" "${ORCA_TEST_PACKAGES[@]}" \
                "${CLASS_TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
jobs="$(nproc)"

echo "== plain build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOOFDREKENEN_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHOOFDREKENEN_SANITIZE=ON -DHOOFDREKENEN_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs")

# The answer path under libFuzzer for 45 seconds, on one core (fuzz/run.sh).
echo "== fuzzing the answer path"
bash fuzz/run.sh 45
