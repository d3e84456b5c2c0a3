#!/usr/bin/env bash
# Records a short session of lesson 07 under X (Page Up held, L pressed, Esc),
# plays it back twice off screen: the last frames are the same picture, and
# not the picture of the same run without input. A recorded game of lesson 21
# plays back to the same end every time; a bad recording plays nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
stage=$1
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$stage"
fail() { echo "record_replay: $*" >&2; exit 1; }
# Off screen: no display at all, as an unattended run on a server.
replay() {  # FILE PNG: plays FILE back, writes its last frame
  env -u DISPLAY -u WAYLAND_DISPLAY timeout -s KILL 120 ./vistrel --replay "$1" --screenshot "$2" \
    >"$work/replay.txt" 2>&1 || { cat "$work/replay.txt"; fail "replay of $1 failed"; }
  [ -s "$2" ] || fail "replay of $1 wrote no picture"
}

# 1. A session recorded from the keyboard.
./vistrel --lesson 07 --record "$work/session.txt" >"$work/out.txt" 2>&1 &
pid=$!
# Up to 30 s: on a loaded machine the first window has taken over 10.
wid=""
for _ in $(seq 1 300); do
  wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "no window"
sleep 0.3
xdotool mousemove --window "$wid" 200 200 2>/dev/null || true  # the keyboard follows the pointer
xdotool keydown Prior; sleep 0.8; xdotool keyup Prior; sleep 0.2
xdotool keydown l; sleep 0.1; xdotool keyup l; sleep 0.3
xdotool keydown Escape; sleep 0.1; xdotool keyup Escape
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "did not end on Esc"
rc=0; wait "$pid" || rc=$?; pid=""
[ "$rc" -eq 0 ] || { cat "$work/out.txt"; fail "the recorded run ended with $rc"; }
head -n 1 "$work/session.txt" | grep -qx "vistrel-recording 1" || fail "no header line"
grep -q "^[0-9]* key-down PageUp -$" "$work/session.txt" || fail "Page Up not recorded"
grep -q "^[0-9]* key-up L -$" "$work/session.txt" || fail "L not recorded"
grep -q "^end [0-9]*$" "$work/session.txt" || fail "no end line"

replay "$work/session.txt" "$work/first.png"
replay "$work/session.txt" "$work/second.png"
cmp -s "$work/first.png" "$work/second.png" || fail "two replays of one recording differ"
# The same frames without the input.
{ sed -n 1,5p "$work/session.txt"; grep "^end " "$work/session.txt"; } >"$work/still.txt"
replay "$work/still.txt" "$work/still.png"
cmp -s "$work/first.png" "$work/still.png" && fail "the input made no difference"

# 2. A recorded game of lesson 21 ends the same way every time.
replay "$here/recordings/lesson21_game.txt" "$work/game1.png"
replay "$here/recordings/lesson21_game.txt" "$work/game2.png"
cmp -s "$work/game1.png" "$work/game2.png" || fail "the lesson 21 game ended differently"
{ sed -n 1,5p "$here/recordings/lesson21_game.txt"; grep "^end " "$here/recordings/lesson21_game.txt"; } \
  >"$work/idle21.txt"
replay "$work/idle21.txt" "$work/idle21.png"
cmp -s "$work/game1.png" "$work/idle21.png" && fail "the lesson 21 game was not played"

# Lessons that seed their random numbers from the clock replay the same too.
for lesson in 32 42; do
  printf 'vistrel-recording 1\nprogram vistrel\nlesson %s\nfixed-step 15\nwindow 800 600\nend 60\n' \
    "$lesson" >"$work/seeded$lesson.txt"
  replay "$work/seeded$lesson.txt" "$work/seeded${lesson}a.png"
  sleep 1.1  # a wall-clock seed would change by now
  replay "$work/seeded$lesson.txt" "$work/seeded${lesson}b.png"
  cmp -s "$work/seeded${lesson}a.png" "$work/seeded${lesson}b.png" ||
    fail "two replays of lesson $lesson differ"
done

# 3. A bad recording: one line naming the line, exit 1, no picture.
sed 's/key-up L -/key-up L sideways/' "$work/session.txt" >"$work/bad.txt"
rc=0
env -u DISPLAY ./vistrel --replay "$work/bad.txt" --screenshot "$work/bad.png" \
  >"$work/bad_out.txt" 2>&1 || rc=$?
[ "$rc" -eq 1 ] || fail "a bad recording gave exit code $rc"
grep -q "bad.txt: line [0-9]*: modifiers \"sideways\"" "$work/bad_out.txt" ||
  { cat "$work/bad_out.txt"; fail "no line-naming message"; }
[ -e "$work/bad.png" ] && fail "a bad recording was played"
echo "record and replay: ok"
