#!/usr/bin/env bash
# A child who cannot see plays one minute of "TE tot 40" under the real Orca screen
# reader, headless: a virtual X server, a private session bus with the
# accessibility bus, speech-dispatcher speaking to a null sound device, Orca and
# the trainer in Dutch. The keys come from xdotool; what the child hears is read
# from the spoken lines of Orca's debug log:
#   - Start: the problem;
#   - the right answer: the point and the next problem;
#   - a letter: the message, read as an alert;
#   - F2: the time left;
#   - the end of the minute (waited for in real time): the judgement, and Start.
# Usage: orca.sh <path of the hoofdrekenen program> [folder to keep the logs in]
# Needs the Debian packages of ORCA_TEST_PACKAGES (scripts/packages.sh) and the
# nl_NL.UTF-8 locale, which it generates when it may (as root, or with sudo -n).
set -uo pipefail

if [ "${1:-}" = "--session" ]; then
  inside=1
  shift
fi
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"

# ---- Outside: the locale, a scratch folder, and one process group to end --------

if [ -z "${inside:-}" ]; then
  for tool in Xvfb xdotool dbus-run-session orca speech-dispatcher /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "FAIL: missing $tool (install ORCA_TEST_PACKAGES of scripts/packages.sh)"; exit 1; }
  done
  if ! locale -a 2>/dev/null | grep -qix 'nl_NL.utf8'; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo -n"
    echo "generating the nl_NL.UTF-8 locale"
    if ! { $sudo sed -i 's/^# *\(nl_NL.UTF-8 UTF-8\)/\1/' /etc/locale.gen \
             && { grep -q '^nl_NL.UTF-8 UTF-8' /etc/locale.gen || echo 'nl_NL.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null; } \
             && $sudo locale-gen --keep-existing >/dev/null; } \
       || ! locale -a 2>/dev/null | grep -qix 'nl_NL.utf8'; then
      echo "FAIL: no nl_NL.UTF-8 locale and none could be generated (package locales, /etc/locale.gen, locale-gen)"
      exit 1
    fi
  fi

  work="$(mktemp -d)"
  keep="${2:-}"
  session=""
  cleanup() {
    trap - EXIT INT TERM HUP
    if [ -n "$session" ]; then
      # Everything of the session runs in one process group; speech-dispatcher
      # leaves it and is ended by the process id it wrote down.
      kill -TERM -- "-$session" 2>/dev/null
      sleep 0.5
      kill -KILL -- "-$session" 2>/dev/null
    fi
    # What the session bus started on demand (speech-dispatcher, the registry)
    # left the group; it still carries the session's mark in its environment.
    for environ in /proc/[0-9]*/environ; do
      grep -qaz "^WORK=$work\$" "$environ" 2>/dev/null || continue
      pid="${environ#/proc/}"
      kill -KILL "${pid%/environ}" 2>/dev/null
    done
    [ -n "$keep" ] && { mkdir -p "$keep"; cp "$work"/*.log "$keep"/ 2>/dev/null; }
    rm -rf "$work"
  }
  trap cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM HUP

  # A home of its own: Orca's and speech-dispatcher's settings, and no sound card.
  mkdir -p "$work/home/.config/speech-dispatcher" "$work/run" "$work/home/.local/share/orca"
  chmod 700 "$work/run"
  printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$work/home/.asoundrc"
  cat >"$work/home/.config/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
DefaultModule espeak-ng
DefaultLanguage "nl"
Timeout 0
EOF
  setsid env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    LANG=nl_NL.UTF-8 LC_ALL=nl_NL.UTF-8 LANGUAGE=nl WORK="$work" WATCH="$$" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    dbus-run-session -- bash "$0" --session "$program" >"$work/session.log" 2>&1 &
  session=$!
  wait "$session"
  status=$?
  session_done="$session"
  session=""
  # Whatever the session left behind goes with it.
  kill -KILL -- "-$session_done" 2>/dev/null
  cat "$work/session.log"
  exit "$status"
fi

# ---- Inside the private session bus ------------------------------------------------

failures=0
passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }
log="$WORK/orca.log"

# Ends with the outer script, even when that one is killed outright, with all of
# the session. What the session bus started on demand left the group, and is found by its mark.
(
  while kill -0 "$WATCH" 2>/dev/null; do sleep 1; done
  for environ in /proc/[0-9]*/environ; do
    pid="${environ#/proc/}"
    pid="${pid%/environ}"
    [ "$pid" != "$BASHPID" ] && grep -qaz "^WORK=$WORK\$" "$environ" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
  done
  rm -rf "$WORK"
  kill -KILL 0
) &

exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$WORK/display")"
[ "$DISPLAY" != ":" ] || { fail "the virtual X server did not start"; exit 1; }

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/atspi.log" 2>&1 &
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done

# The spoken lines of Orca's log since line $1.
spoken() { tail -n +"${1:-1}" "$log" 2>/dev/null | grep -a 'SPEECH OUTPUT:' | sed 's/^.*SPEECH OUTPUT: //'; }
lines() { wc -l <"$log" 2>/dev/null || echo 0; }
# Waits up to $2 seconds for a spoken line after line $3 that matches $1 (a
# grep -E pattern); prints it.
hear() {
  local pattern="$1" seconds="$2" from="${3:-1}" line
  for _ in $(seq $((seconds * 10))); do
    line="$(spoken "$from" | grep -aE -- "$pattern" | head -1)"
    [ -n "$line" ] && { echo "$line"; return 0; }
    sleep 0.1
  done
  return 1
}

# Orca, started again when it does not speak within its first seconds.
started=""
for attempt in 1 2 3; do
  orca --replace --debug-file="$log" >"$WORK/orca-out.log" 2>&1 &
  orca=$!
  if hear "." 30 >/dev/null; then started=1; break; fi
  echo "Orca did not speak (attempt $attempt)"
  kill -KILL "$orca" 2>/dev/null
done
[ -n "$started" ] || { fail "Orca did not start"; tail -20 "$WORK/orca-out.log"; exit 1; }

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$WORK/program.log" 2>&1 &
app=$!

key() { xdotool key --delay 150 "$@"; sleep 0.3; }

# Each step: the keys, then the spoken line that must follow them.
step() { from="$(lines)"; }
expect() {
  local what="$1" pattern="$2" seconds="${3:-10}" line
  if line="$(hear "$pattern" "$seconds" "$from")"; then
    pass "$what: $line"
  else
    fail "$what: Orca did not say /$pattern/ within $seconds s; it said:"
    spoken "$from" | sed 's/^/    /' | tail -15
  fi
}

# The addition menu is read when the program shows (retried: the first window can
# come before Orca has taken up the program).
if ! hear "Einde drukknop" 30 >/dev/null; then
  fail "Orca did not read the addition menu"
  spoken | tail -10 | sed 's/^/    /'
  exit 1
fi

# Shift+Tab goes back from "Einde" to "TE tot 40"; Enter opens it, the focus on Start.
step; key shift+Tab; key Return
expect "the drill opens" "start drukknop" 10

step; key space
expect "Start says the problem" "^'[0-9]+ plus [0-9]+\.'" 10
problem="$(spoken "$from" | grep -aoE "^'[0-9]+ plus [0-9]+\.'" | head -1 | tr -d "'.")"
started_at=$SECONDS
if [ -n "$problem" ]; then
  answer=$(( ${problem% plus *} + ${problem#* plus } ))
  step; xdotool type --delay 150 "$answer"
  expect "the right answer $answer says the point and the next problem" "^'goed, 1 juist\. [0-9]+ plus [0-9]+\.'" 10
fi

step; key F2
expect "F2 says the time left and the score" "^'nog [0-9]+ seconden, [01] juist\. [0-9]+ plus [0-9]+\.'" 10

step; key a
expect "a letter brings the message, read as an alert" "^'alarm Let eens op !!'" 10
expect "the alert's text" "^'Je mag alleen cijfers invoegen'" 10
step; key Return
expect "back in the answer box, its key made known" "^'Druk op F2 voor de tijd\.'" 10

# The rest of the minute, in real time: once "nog 10 seconden", then the judgement
# with Start, where the focus lands; the seconds are never spoken one by one.
step
expect "10 seconds before the end" "^'nog 10 seconden\. " $((90 - (SECONDS - started_at)))
expect "the judgement with Start" "^'start drukknop" $((100 - (SECONDS - started_at)))
expect "the judgement" "Dat is " 5
warnings="$(spoken | grep -acE "^'nog [0-9]+ seconden\. ")"
if [ "$warnings" = 1 ]; then
  pass "the time was said by itself once, at 10 seconds"
else
  fail "the time was said by itself $warnings times"
fi
kill -0 "$app" 2>/dev/null || fail "the program ended by itself: $(tail -5 "$WORK/program.log")"

echo "Orca heard:"
spoken | sed 's/^/    /'
echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
