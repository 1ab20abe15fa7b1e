#!/usr/bin/env bash
# The trainer on the desktops that families and schools run, driven from outside as
# a child would drive it:
#   - openbox, fluxbox and kwin_x11 (KDE's X11 window manager), each on its own virtual X
#     server: the menu and a drill are opened by mouse and by keyboard, their bare
#     background is clicked, and then everything a child or the desktop may do to the
#     window in front is tried (the ACTIONS table). After each, the child gets back
#     as a child does: the main window is activated (its taskbar entry,
#     _NET_ACTIVE_WINDOW) and clicked. Then the menu or drill must be back as it was:
#     the keyboard in the program's window, that window shown and not minimised,
#     and the screen's middle as it looked before, pixel for pixel (so the same
#     size, not greyed out, and the focus ring where it was; moved whole only where
#     the desktop moved the main window, as kwin's Super+Down tiles it). Only the
#     close actions may end the program instead, with status 0; it is then started
#     again for the next case.
#   - weston and mutter (GNOME's compositor), headless, with the Qt Wayland plugin:
#     in a Wayland session (which offers an X server too) the program starts
#     natively on Wayland, prints no warning, shows nothing on the X server and
#     ends cleanly on SIGTERM.
#   - the in-process test of the one native window (its path the second argument,
#     when given) on each of these displays: xcb under openbox, fluxbox and kwin_x11,
#     wayland under weston and mutter (there a menu or drill must lie within 2
#     pixels of the main window's middle).
#   - the X server stopped under the running program, three times: the program
#     ends with status 1, not by a signal, with one sentence on standard error;
#     and with the test writer of the record (progress_writer, the third argument,
#     or found beside tst_onewindow) a minute judged 50 ms before the X server
#     stops is in the record; so is one judged 50 ms before SIGTERM (status 0).
# Usage: windowmanager.sh <hoofdrekenen program> [<tst_onewindow program> [<progress_writer program>]]
set -uo pipefail
program="$(realpath "$1")"
onewindow="${2:+$(realpath "$2")}"
writer="${3:-${onewindow:+$(dirname "$onewindow")/progress_writer}}"
[ -n "$writer" ] && [ -x "$writer" ] && writer="$(realpath "$writer")" || writer=""
here="$(cd "$(dirname "$0")" && pwd)"
failures=0
passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }

for tool in Xvfb openbox fluxbox kwin_x11 dbus-daemon weston mutter xprop xwininfo xdotool wmctrl import python3 setsid; do
  command -v "$tool" >/dev/null || { echo "FAIL: missing $tool (scripts/packages.sh, WM_TEST_PACKAGES)"; exit 1; }
done

# Everything the desktops write goes to a scratch folder, never to the user's home.
work="$(mktemp -d)"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
       XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE XDG_CURRENT_DESKTOP DBUS_SESSION_BUS_ADDRESS

# Every process is started in a process group of its own, so that ending it ends
# what it started too (kwin's helpers, weston's shell).
groups=()
launch() { setsid "$@" & last=$!; groups+=("$last"); }
end() {
  local pid
  for pid in "$@"; do kill -TERM -- "-$pid" 2>/dev/null; done
  sleep 0.3
  for pid in "$@"; do kill -KILL -- "-$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
}
cleanup() {
  [ ${#groups[@]} -gt 0 ] && end "${groups[@]}"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Polls a command until it succeeds, for up to $1 tenths of a second.
now() { echo "${EPOCHREALTIME/./}"; }
poll() {
  local until=$(($(now) + $1 * 100000)); shift
  until "$@"; do
    [ "$(now)" -lt "$until" ] || return 1
    sleep 0.1
  done
}

# A virtual X server of its own, 1280 x 1024 like a school's screen.
start_x() {
  local file="$work/display.$1"
  launch Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$file" >/dev/null 2>"$work/xvfb.$1.log"
  poll 100 test -s "$file" || { fail "$1: the X server does not start"; cat "$work/xvfb.$1.log"; return 1; }
  export DISPLAY=":$(cat "$file")"
}
window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The in-process test of the one native window, on the platform given.
in_process() {
  [ -n "$onewindow" ] || return 0
  if QT_QPA_PLATFORM="$2" "$onewindow" >"$work/onewindow.out" 2>&1; then
    pass "$1: tst_onewindow on $2"
  else
    fail "$1: tst_onewindow on $2"
    cat "$work/onewindow.out"
  fi
}

# ---- The screen ------------------------------------------------------------------
# The menus and drills are centred on the screen, so they are found at fixed places:
# a point of the menu's red heading, of the drill's purple Start button, a point of
# bare background of each, the menu's Einde button and "TE tot 80", the choice
# window's "plus", and a point on the main window that nothing covers.
screen() { python3 "$here/desktops/screen.py" "$@"; }
shot() { import -window root "xwd:$work/$1.xwd"; }
declare -A SEEN=([menu]="345 312" [drill]="627 640")
declare -A COLOUR=([menu]="192 0 0" [drill]="192 0 192")
declare -A BACKGROUND=([menu]="329 470" [drill]="366 658")
EINDE="893 661" TE80="785 467" PLUS="474 544" MAIN="40 980"
# The middle of the screen, which every menu and drill covers whole.
MIDDLE="312 307 656 415"

showing() { # <menu|drill>: it is what the screen shows in front
  shot seen && [ "$(screen colour "$work/seen.xwd" ${SEEN[$1]})" = "${COLOUR[$1]}" ]
}
click() { xdotool mousemove "$1" "$2" click 1; }

# Remembers how the menu or drill in front looks, and where it changes by itself
# (the drill's clock, widened to the whole time and date).
remember() {
  shot reference
  sleep 1.1
  shot reference2
  local changed
  changed="$(screen changed "$work/reference.xwd" "$work/reference2.xwd" $MIDDLE)"
  if [ -n "$changed" ]; then
    read -r x y w h <<<"$changed"
    mask="$((x - 100)) $((y - 30)) $((w + 104)) $((h + 34))"
  else
    mask=""
  fi
}
# The menu or drill looks as remembered, though the desktop may have moved it whole
# (with the main window); sets where.
same_as_remembered() {
  local dx dy count
  shot now && read -r dx dy count < <(screen differ "$work/reference.xwd" "$work/now.xwd" $MIDDLE $mask)
  where=""
  [ "$dx $dy" = "0 0" ] || where=" (moved by $dx,$dy with the main window)"
  [ "$count" = 0 ]
}

# ---- The program -----------------------------------------------------------------
start_program() {
  launch "$program" >"$work/program.out" 2>&1
  app=$last
  main="$(poll 100 xdotool search --all --onlyvisible --pid "$app" --name '^ Alle kinderen moeten alle kansen krijgen\.$' | head -1)"
  [ -n "$main" ] && poll 30 showing menu
}
ended() { ! kill -0 "$app" 2>/dev/null; }
# Ends the program if it still runs; sets status to how it ended.
stop_program() {
  kill -TERM "$app" 2>/dev/null
  poll 50 ended || kill -KILL -- "-$app" 2>/dev/null
  wait "$app" 2>/dev/null
  status=$?
}
# Starts the program afresh with the given window in front, opened by keyboard.
fresh() {
  stop_program
  start_program || return 1
  [ "$1" = menu ] || { xdotool key Tab space; poll 30 showing drill; }
}

# What a child does to get back: the main window's taskbar entry, then a click on it.
come_back() {
  wmctrl -i -a "$main"
  sleep 0.3
  click $MAIN
}

# What tells that the menu or drill is back as it was; prints what is wrong.
check_back() {
  local what="$1" undo="${2:-}" focus state
  kill -0 "$app" 2>/dev/null || { echo "the program ended"; return 1; }
  poll 10 same_as_remembered && { echo "$where"; return 0; }
  if [ -n "$undo" ]; then
    eval "$undo"
    poll 10 same_as_remembered && { echo "$where"; return 0; }
  fi
  focus="$(xdotool getwindowfocus 2>/dev/null)"
  if [ "$(xdotool getwindowpid "$focus" 2>/dev/null)" != "$app" ]; then
    echo "the keyboard is not in a window of the program"
  else
    state="$(xprop -id "$focus" _NET_WM_STATE)"
    grep -q HIDDEN <<<"$state" && echo "its window is minimised"
    xwininfo -id "$focus" | grep -q IsViewable || echo "its window is not shown"
  fi
  if ! showing "$what"; then
    echo "no $what in the middle of the screen"
  else
    echo "the $what looks different ($(screen differ "$work/reference.xwd" "$work/now.xwd" $MIDDLE $mask | cut -d' ' -f3) pixels: resized, greyed, cut off or the focus elsewhere)"
  fi
  return 1
}

# The program's windows the window manager can see: one, the main window.
one_window() {
  local shown
  shown="$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l)"
  [ "$shown" = 1 ] && pass "$1: one native window while the $2 is in front" \
    || fail "$1: $shown native windows while the $2 is in front"
}

# What a child or the desktop may do to the window in front: a name, whether it may
# end the program (the close actions), the command ($front: the window that holds
# the keyboard), and where a desktop leaves a key to the program, what undoes the
# program's own answer to it (Down moves the focus on, as Tab does).
ACTIONS=(
  "Alt+F4                    | ends | xdotool key alt+F4"
  "Alt+F9                    |      | xdotool key alt+F9"
  "Alt+F10                   |      | xdotool key alt+F10"
  "Alt+F11                   |      | xdotool key alt+F11"
  "F11                       |      | xdotool key F11"
  "Super+Down                |      | xdotool key super+Down      | xdotool key shift+Tab"
  "Ctrl+Alt+D                |      | xdotool key ctrl+alt+d"
  "the message 'hidden'      |      | wmctrl -i -r \$front -b add,hidden"
  "the message 'minimised'   |      | xdotool windowminimize \$front"
  "the message 'below'       |      | wmctrl -i -r \$front -b add,below"
  "the message 'shaded'      |      | wmctrl -i -r \$front -b add,shaded"
  "the message 'full screen' |      | wmctrl -i -r \$front -b add,fullscreen"
  "the message 'close'       | ends | wmctrl -i -c \$front"
)

# The actions a desktop leaves without a way back that reaches the program. A
# shaded window asks to be unshaded when it is activated (tst_onewindow checks
# that on each of these desktops); openbox and kwin_x11 unshade it on activation
# themselves. Fluxbox keeps the keyboard in the shaded window and on activation
# only restacks it: the program hears of no activation, so only the child's own
# unshading (a double click on the title bar) brings it back.
declare -A NO_WAY_BACK=(["fluxbox: the message shaded"]=1)

# Tries every action on the menu or drill in front, which has been remembered.
try_actions() {
  local desktop="$1" what="$2" row name ends command undo front problem
  for row in "${ACTIONS[@]}"; do
    IFS='|' read -r name ends command undo <<<"$row"
    name="$(xargs <<<"$name")"
    if [ -n "${NO_WAY_BACK["$desktop: $name"]:-}" ]; then
      echo "skip: $desktop: $name (no way back reaches the program)"
      continue
    fi
    front="$(xdotool getwindowfocus)"
    eval "$command" >/dev/null 2>&1
    sleep 0.4
    if [ -n "$(xargs <<<"$ends")" ] && poll 10 ended; then
      stop_program
      if [ "$status" = 0 ]; then
        pass "$desktop: $name on the $what ends the program with status 0"
      else
        fail "$desktop: $name on the $what ends the program with status $status"
        cat "$work/program.out"
      fi
      fresh "$what" || fail "$desktop: the program does not start again with the $what"
      continue
    fi
    come_back
    if problem="$(check_back "$what" "$undo")"; then
      pass "$desktop: $name on the $what, then back: the $what as it was$problem"
    else
      fail "$desktop: $name on the $what, then back: $(tr '\n' ';' <<<"$problem" | sed 's/;$//')"
      # The next case starts from a sound program.
      fresh "$what" || fail "$desktop: the program does not start again with the $what"
    fi
    # ... and from a maximised main window (a desktop may have tiled it).
    wmctrl -i -r "$main" -b remove,fullscreen,below
    wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
  done
}

# The menu or drill in front keeps its look when its bare background is clicked,
# and takes the keyboard: Tab moves the focus ring and Shift+Tab brings it back.
background_and_keyboard() {
  local desktop="$1" what="$2" problem
  # The menu's description follows the mouse: it is emptied over the bare background.
  xdotool mousemove ${BACKGROUND[$what]}
  come_back
  if ! showing "$what"; then
    fail "$desktop: the $what is not in front after coming back"
    fresh "$what"
    come_back
  fi
  remember
  click ${BACKGROUND[$what]}
  if problem="$(check_back "$what")"; then
    pass "$desktop: a click on the $what's bare background leaves it as it was$problem"
  else
    fail "$desktop: a click on the $what's bare background: $problem"
    fresh "$what"; come_back; remember
  fi
  xdotool key Tab
  sleep 0.3
  if same_as_remembered; then
    fail "$desktop: Tab does not move the focus in the $what"
  else
    xdotool key shift+Tab
    poll 10 same_as_remembered && pass "$desktop: the $what takes the keyboard" \
      || fail "$desktop: Shift+Tab does not bring the focus back in the $what"
  fi
}

# The whole round under one X window manager.
drive() {
  local desktop="$1"
  start_program || { fail "$desktop: the program shows no main window and menu"; return; }
  one_window "$desktop" menu

  # The menu by keyboard (Einde holds the focus, then "plus" on the choice window)
  # and by mouse.
  xdotool key space && sleep 0.5 && xdotool key space
  poll 30 showing menu && pass "$desktop: the menu opens by keyboard" || fail "$desktop: the menu does not open by keyboard"
  fresh menu
  click $EINDE && sleep 0.5 && click $PLUS
  poll 30 showing menu && pass "$desktop: the menu opens by mouse" || fail "$desktop: the menu does not open by mouse"
  background_and_keyboard "$desktop" menu
  try_actions "$desktop" menu

  # "TE tot 80" by keyboard (Tab from Einde, then the space bar) and by mouse.
  fresh menu
  xdotool key Tab space
  poll 30 showing drill && pass "$desktop: the drill opens by keyboard" || fail "$desktop: the drill does not open by keyboard"
  one_window "$desktop" drill
  fresh menu
  click $TE80
  poll 30 showing drill && pass "$desktop: the drill opens by mouse" || fail "$desktop: the drill does not open by mouse"
  background_and_keyboard "$desktop" drill
  try_actions "$desktop" drill
  stop_program
}

# ---- The desktops ----------------------------------------------------------------
# A window manager that needs nothing but its X server: openbox, fluxbox.
plain_window_manager_on_x() {
  local started=${#groups[@]}
  start_x "$1" || return
  # At its first start fluxbox sets a wallpaper and, without an image viewer, says
  # in a window of its own that it could not: no wallpaper, no such window.
  [ "$1" = fluxbox ] && mkdir -p "$HOME/.fluxbox" && echo "background: none" >"$HOME/.fluxbox/overlay"
  launch "$1" >"$work/$1.out" 2>&1
  if ! poll 100 window_manager_ready; then
    # Once, on a loaded machine, the window manager found no X server behind a
    # display that had just said it was ready: a second X server, and what the
    # first one said.
    echo "note: $1 did not start on $DISPLAY; once more on a new X server:"
    cat "$work/$1.out" "$work/xvfb.$1.log"
    start_x "$1-again" || return
    launch "$1" >"$work/$1.out" 2>&1
    poll 100 window_manager_ready || { fail "$1 does not start"; cat "$work/$1.out" "$work/xvfb.$1-again.log"; return; }
  fi
  in_process "$1" xcb
  drive "$1"
  end "${groups[@]:$started}"
}

kwin_on_x() {
  local started=${#groups[@]}
  start_x kwin_x11 || return
  # KWin's keyboard shortcuts go through kglobalaccel, which the session bus starts.
  launch dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" >/dev/null 2>&1
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
  poll 50 test -S "$work/bus"
  # Without compositing: the same window rules, less work for two cores.
  KWIN_COMPOSE=N launch kwin_x11 >"$work/kwin.out" 2>&1
  poll 100 window_manager_ready || { fail "kwin_x11 does not start"; cat "$work/kwin.out"; return; }
  in_process kwin_x11 xcb
  drive kwin_x11
  end "${groups[@]:$started}"
  unset DBUS_SESSION_BUS_ADDRESS
}

# The program natively on the Wayland display set: it runs on Wayland, prints no
# warning, shows nothing on the session's X server and ends cleanly on SIGTERM.
native_on_wayland() {
  local desktop="$1"
  launch "$program" >"$work/program.out" 2>&1
  app=$last
  sleep 3
  if ! kill -0 "$app" 2>/dev/null; then
    fail "$desktop: the program ended at start"; cat "$work/program.out"
  else
    grep -q 'platforms/libqwayland' "/proc/$app/maps" && pass "$desktop: the program runs natively on Wayland" \
      || fail "$desktop: the program does not run on Wayland"
    [ -z "$(xdotool search --pid "$app" 2>/dev/null)" ] && pass "$desktop: the program shows nothing on the X server" \
      || fail "$desktop: the program has windows on the X server"
    [ -s "$work/program.out" ] && { fail "$desktop: the program prints at start:"; cat "$work/program.out"; } \
      || pass "$desktop: the program prints no warning at start"
    stop_program
    [ "$status" = 0 ] && pass "$desktop: SIGTERM ends the program with status 0" || fail "$desktop: SIGTERM: status $status"
  fi
}

# Under a headless Wayland compositor: the in-process test and the program run
# natively. $1 names the compositor, $2 is its socket, the rest starts it.
on_wayland() {
  local name=$1 socket=$2
  shift 2
  launch "$@" >"$work/$name.out" 2>&1
  poll 100 test -S "$XDG_RUNTIME_DIR/$socket" || { fail "$name does not start"; cat "$work/$name.out"; return 1; }
  export WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland
  in_process "$name" wayland
  native_on_wayland "$name"
  unset WAYLAND_DISPLAY XDG_SESSION_TYPE
}

# Weston headless without Xwayland: the session's X server is an Xvfb of our own,
# so no display number (Xwayland always takes :0) is shared with anything else.
weston_headless() {
  local started=${#groups[@]}
  start_x weston || return
  on_wayland weston hoofdrekenen-wayland weston --backend=headless-backend.so --no-config \
    --socket=hoofdrekenen-wayland --width=1280 --height=1024 --idle-time=0 || return
  end "${groups[@]:$started}"
}

# Mutter (GNOME's compositor) headless on a virtual monitor, without Xwayland, on a
# session bus of its own; the session's X server is again an Xvfb of our own. The
# in-process test checks there that menus and drills lie in the middle of the
# main window.
mutter_headless() {
  local started=${#groups[@]}
  start_x mutter || return
  launch dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/mutter-bus" >/dev/null 2>&1
  poll 50 test -S "$work/mutter-bus"
  on_wayland mutter hoofdrekenen-mutter env DBUS_SESSION_BUS_ADDRESS="unix:path=$work/mutter-bus" mutter \
    --headless --wayland --no-x11 --virtual-monitor 1280x1024 --wayland-display=hoofdrekenen-mutter || return
  end "${groups[@]:$started}"
}

# ---- The display goes away --------------------------------------------------------
# Sets problem to what is wrong with how the process $1 ended (its standard error
# in $2): empty when it ended with status 1, not by a signal, and said the one
# sentence.
ended_for_lost_display() {
  local pid="$1" errors="$2" status
  problem=""
  poll 100 eval '! kill -0 "$pid" 2>/dev/null' || { problem="it still runs; "; kill -KILL "$pid"; }
  wait "$pid" 2>/dev/null
  status=$?
  if [ "$status" -gt 128 ]; then
    problem+="it ended by signal $((status - 128)); "
  elif [ "$status" != 1 ]; then
    problem+="it ended with status $status; "
  fi
  if [ "$(wc -l <"$errors")" != 1 ] || ! grep -q '^hoofdrekenen ends because its display (:[0-9]*) went away' "$errors"; then
    problem+="its standard error is not the one sentence: $(head -c 600 "$errors"); "
  fi
  problem="${problem%; }"
}

# How many minutes the record of the test writer holds.
record="$work/display-record.sqlite"
minutes_in_record() {
  python3 - "$record" <<'COUNT'
import sqlite3, sys
try:
    print(sqlite3.connect(sys.argv[1]).execute("SELECT count(*) FROM minute").fetchone()[0])
except sqlite3.Error:
    print(0)
COUNT
}

# Starts the test writer of the record on an X server of its own and, 50 ms after
# it has judged a minute, sends SIGTERM to the X server ($1 = server) or to the
# writer ($1 = writer). Sets server and app; fails when no minute was judged.
writer_judges_then_stop() {
  local line judged
  start_x display-gone || return 1
  server=$last
  # The writer's first line comes when its minute is judged. Opened for reading
  # and writing, so that opening it waits for no one, and held open until the
  # writer has ended, so that it never writes into a closed pipe.
  rm -f "$work/judged" && mkfifo "$work/judged"
  exec {judged}<>"$work/judged"
  launch "$writer" --judge-and-run "$record" >"$work/judged" 2>"$work/program.err"
  app=$last
  line=""
  read -r -t 30 -u "$judged" line
  sleep 0.05
  if [ "$1" = server ]; then kill -TERM "$server"; else kill -TERM "$app"; fi
  poll 100 ended
  exec {judged}<&-
  [ "$line" = judged ]
}

# The X server stops under the running program, three times: the trainer with its
# menu, and the test writer of the record with a minute judged 50 ms before. Then
# SIGTERM 50 ms after a minute: the same last work, status 0.
display_goes_away() {
  local round kept judged=0
  for round in 1 2 3; do
    start_x display-gone || return
    server=$last
    launch "$program" 2>"$work/program.err" >/dev/null
    app=$last
    # A generous wait: the first start on a busy machine may take a while.
    if ! poll 300 xdotool search --onlyvisible --pid "$app" --name '^ Alle kinderen moeten alle kansen krijgen\.$' >/dev/null; then
      fail "display gone $round: the program shows no main window"; end "$app" "$server"; continue
    fi
    sleep 0.5
    kill -TERM "$server"
    ended_for_lost_display "$app" "$work/program.err"
    [ -z "$problem" ] && pass "display gone $round: the trainer ends with status 1 and one sentence" \
      || fail "display gone $round: the trainer: $problem"
    end "$server"

    [ -n "$writer" ] || continue
    if ! writer_judges_then_stop server; then
      fail "display gone $round: the writer did not judge a minute"; end "$app" "$server"; continue
    fi
    judged=$((judged + 1))
    ended_for_lost_display "$app" "$work/program.err"
    kept="$(minutes_in_record)"
    [ "$kept" = "$judged" ] || problem+="${problem:+; }$kept minute(s) in the record after $judged judged"
    [ -z "$problem" ] && pass "display gone $round: a minute judged 50 ms before is in the record; status 1 and one sentence" \
      || fail "display gone $round: the writer: $problem"
    end "$server"
  done

  [ -n "$writer" ] || return
  if writer_judges_then_stop writer; then
    wait "$app" 2>/dev/null
    status=$?
    kept="$(minutes_in_record)"
    judged=$((judged + 1))
    [ "$status" = 0 ] && [ "$kept" = "$judged" ] && pass "SIGTERM 50 ms after a minute: status 0, the minute in the record" \
      || fail "SIGTERM 50 ms after a minute: status $status, $kept of $judged minutes in the record; $(head -c 300 "$work/program.err")"
  else
    fail "SIGTERM after a minute: the writer did not judge a minute"
  fi
  end "$app" "$server"
}

display_goes_away
plain_window_manager_on_x openbox
plain_window_manager_on_x fluxbox
kwin_on_x
weston_headless
mutter_headless

echo "window manager check: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
