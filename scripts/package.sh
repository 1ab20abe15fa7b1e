#!/usr/bin/env bash
# Builds the trainer's Debian package (installing the Debian packages that are
# missing first) and says where it is. Install it with `apt install ./<file>.deb`;
# `bash packaging/check-package.sh <file>.deb` checks it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target hoofdrekenen app_icons package_docs
log="$(cd build && cpack 2>&1)" || { echo "$log" >&2; exit 1; }
deb="$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$log")"
[ -f "$deb" ] || { echo "$log" >&2; echo "cpack made no .deb" >&2; exit 1; }
echo "Package: $deb ($(du -k "$deb" | cut -f1) KiB)"
