#!/usr/bin/env bash
# Skyrand in the staged tree as the build leaves it, started two ways: from
# the top of the tree by its path, and from its own folder. Each run shows the
# space flight, then chooses a lesson in the selection dialog (X5 the first
# time, 05 the second): the lesson's program must start (korvex, or vistrel
# on lesson 05) and skyrand must end by itself with exit code 0, leaving the
# last-lesson file of its start directory alone.
set -euo pipefail
stage=$(cd "${1:?stage directory}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
work=$(mktemp -d)
pids=()
planted=""
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  [ -n "$planted" ] && rm -f "$planted"
  rm -rf "$work"
}
trap cleanup EXIT
skyrand=$stage/DemoLessons/lessonX4/skyrand
[ -x "$skyrand" ] || { echo "skyrand is not staged at $skyrand"; exit 1; }

fail() { echo "skyrand_launch: $*"; cat "$work/out.txt" 2>/dev/null || true; exit 1; }
press() { xdotool keydown "$1"; sleep 0.3; xdotool keyup "$1"; sleep 0.3; }
window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -1; }

# run START-DIR PROGRAM KEYS... : starts skyrand, chooses with KEYS in its dialog.
run() {
  local dir=$1 program=$2; shift 2
  (cd "$dir" && exec "$program") >"$work/out.txt" 2>&1 &
  pid=$!
  pids+=("$pid")
  local wid=""
  for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window"
  sleep 1
  # Without a window manager the keyboard follows the pointer.
  xdotool mousemove --window "$wid" 200 200 2>/dev/null || true
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  local title
  title=$(xdotool getwindowname "$wid")
  case "$title" in X4*) ;; *) fail "title is '$title', not the space flight";; esac
  # Held long enough for a slow frame of the flight to see it.
  xdotool keydown ctrl; sleep 0.05; xdotool keydown l; sleep 0.5; xdotool keyup l; sleep 0.05
  xdotool keyup ctrl
  sleep 2  # the dialog opens in the next passes, slower on a busy machine
  for key in "$@"; do press "$key"; done
  press Return
  for _ in $(seq 1 80); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "skyrand did not end after the choice"
  rc=0; wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || fail "exit code $rc"
}

# started PATTERN PROGRAM: a window named PATTERN belongs to PROGRAM; closed.
started() {
  local wid spid
  wid=$(window "$1") || fail "no window '$1' after the choice"
  spid=$(xdotool getwindowpid "$wid")
  pids+=("$spid")
  [ "$(readlink -f /proc/"$spid"/exe)" = "$(readlink -f "$2")" ] ||
    fail "the program started is $(readlink -f /proc/"$spid"/exe), not $2"
  kill -9 "$spid"
  sleep 0.5
}

# From the top of the tree, by its path: X5 is the last line of the list.
run "$stage" "$skyrand" End
started ' - Korvex$' "$stage/DemoLessons/lessonX5/korvex"

# From its own folder (the README's way), with a last-lesson file there: 05
# is the fifth line.
planted=$stage/DemoLessons/lessonX4/LastNum.txt
[ -e "$planted" ] && fail "a LastNum.txt is already in $(dirname "$planted")"
echo "01. Remembered by another program" >"$planted"
run "$stage/DemoLessons/lessonX4" ./skyrand Home Down Down Down Down
started '^05\. ' "$stage/vistrel"
grep -q "Remembered by another program" "$planted" || fail "LastNum.txt was changed"
echo "skyrand hands over to X5 and to lesson 05 from the staged tree: ok"
