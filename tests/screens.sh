#!/usr/bin/env bash
# The layout on small and scaled X screens, as school laptops, netbooks and
# projectors have them: the in-process screen test under Xvfb at 1280 x 720 with a
# scale factor of 1.5, and at 1024 x 600.
# Usage: screens.sh <path of tst_screens>
set -uo pipefail
test_program="$1"
command -v xvfb-run >/dev/null || { echo "missing xvfb-run"; exit 1; }
unset WAYLAND_DISPLAY
status=0
for screen in "1280x720 1.5" "1024x600 1"; do
  set -- $screen
  echo "== Xvfb $1, scale factor $2"
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$2" xvfb-run -a -s "-screen 0 ${1}x24 -nolisten tcp" "$test_program" \
    || status=1
done
exit $status
