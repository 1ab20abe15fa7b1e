#!/usr/bin/env bash
# The trainer under a real window manager (openbox on a virtual X server), driven
# from outside as a child would drive it:
#   - the menus and the drill windows are offered no minimise, maximise, full screen
#     or close (_NET_WM_ALLOWED_ACTIONS), take no taskbar entry (a splash window
#     type) and stay transient for the main window;
#   - minimising the main window and restoring it leaves the window that takes
#     input shown and focused;
#   - the main window activated while a drill is in front hands the focus back;
#   - the window manager's close of the main window during a minute ends the
#     program with status 0.
# Usage: windowmanager.sh <path of the hoofdrekenen program>
set -uo pipefail
program="$1"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

for tool in Xvfb openbox xprop xwininfo xdotool wmctrl; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done

work="$(mktemp -d)"
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A free display of our own.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

"$program" >"$work/out" 2>&1 &
app=$!

# Waits until a window whose name matches appears; prints its id.
window() {
  for _ in $(seq 100); do
    local id
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# The window manager offers a window nothing but moving it, and keeps it in front
# of the main window.
check_controls() {
  local id="$1" what="$2" actions transient
  actions="$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)"
  for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT FULLSCREEN CLOSE; do
    if grep -q "_NET_WM_ACTION_$action" <<<"$actions"; then
      fail "$what is offered $action: $actions"
    fi
  done
  grep -q "_NET_WM_ACTION_MOVE" <<<"$actions" || fail "$what cannot even be moved: $actions"
  # A splash window: no decoration of the window manager's and, for taskbars and
  # Alt+Tab, no entry of its own.
  xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q "_NET_WM_WINDOW_TYPE_SPLASH" \
    || fail "$what is no splash window: $(xprop -id "$id" _NET_WM_WINDOW_TYPE)"
  transient="$(xprop -id "$id" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*')"
  [ "$((transient))" = "$((main))" ] || fail "$what is not kept in front of the main window ($transient)"
  pass "$what offers only: $(sed 's/.*= //' <<<"$actions")"
}

focused() { [ "$(($(xdotool getwindowfocus)))" = "$(($1))" ]; }
viewable() { xwininfo -id "$1" | grep -q "IsViewable"; }

main="$(window '^ Alle kinderen moeten alle kansen krijgen\.$')" || { fail "no main window"; exit 1; }
menu="$(window '^KIES OM DE OPTELLING TE OEFENEN$')" || { fail "no addition menu"; exit 1; }
check_controls "$menu" "the addition menu"

# Tab to "TE tot 80" and press it with the space bar: the drill window opens.
sleep 0.5
focused "$menu" || fail "the addition menu does not hold the focus at start"
xdotool key Tab space
drill=""
for _ in $(seq 50); do
  for id in $(xdotool search --onlyvisible --name '^ $' 2>/dev/null); do drill="$id"; done
  [ -n "$drill" ] && break
  sleep 0.1
done
[ -n "$drill" ] || { fail "no drill window opened"; exit 1; }
check_controls "$drill" "the drill window"

# Minimise the main window and bring it back: the drill still takes input.
xdotool windowminimize "$main"
sleep 0.5
wmctrl -i -a "$main"
sleep 0.8
viewable "$drill" && focused "$drill" && pass "after minimising and restoring the main window the drill takes input" \
  || fail "after minimising and restoring the main window the drill is not the window that takes input"

# Start a minute with the keyboard, then close the main window through the window
# manager: the program ends cleanly.
xdotool key space
sleep 0.5
wmctrl -i -c "$main"
status=""
for _ in $(seq 100); do
  if ! kill -0 "$app" 2>/dev/null; then wait "$app"; status=$?; break; fi
  sleep 0.1
done
if [ "$status" = "0" ]; then
  pass "closing the main window during a minute ends the program with status 0"
else
  fail "closing the main window during a minute: status ${status:-still running}"
  cat "$work/out"
fi
app=""

echo "window manager check: $failures failed"
[ "$failures" -eq 0 ]
