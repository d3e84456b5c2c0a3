#!/usr/bin/env bash
# The lessons' values from outside: --list-values lists every compiled-in
# lesson but 01; --set refuses what a lesson does not have; --set lighting=1
# gives lesson 07 the picture L gives; F9 opens the panel beside the window
# while the lesson's keys still work on the picture, and what its keys change
# is recorded and replays to the same picture; every lesson runs 100 frames at
# each end of every value's range.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
stage=$(cd "${1:?stage directory}" && pwd)
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$stage"
fail() { echo "values_panel: $*" >&2; exit 1; }
offscreen=(env -u DISPLAY -u WAYLAND_DISPLAY timeout -s KILL 60)
replay() {  # FILE PNG
  "${offscreen[@]}" ./vistrel --replay "$1" --screenshot "$2" >"$work/replay.txt" 2>&1 ||
    { cat "$work/replay.txt"; fail "replay of $1 failed"; }
}
press() { xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"; sleep 0.15; }
# shellcheck source=lib/windows.sh
. "$here/lib/windows.sh"

# 1. The listing: every compiled-in lesson but 01, six fields a row.
./vistrel --list-values >"$work/values.txt" || fail "--list-values failed"
awk -F'\t' 'NF != 6 { bad = 1 } END { exit bad }' "$work/values.txt" || fail "a row without six fields"
expected=$(./vistrel --list-lessons | cut -f1 | grep -vx 01)
[ "$(cut -f1 "$work/values.txt" | uniq)" = "$expected" ] || fail "--list-values does not list every lesson but 01"
DemoLessons/lessonX4/skyrand --list-values | cut -f1 | sort -u | grep -qx X4 || fail "skyrand lists no values"

# 2. Refusals: one line, exit code 2, before any window.
for bad in "colour=1" "xSpeed=9" "xSpeed=fast" "filter=1.5" "lighting=2"; do
  rc=0
  "${offscreen[@]}" ./vistrel --lesson 07 --set "$bad" --frames 1 --screenshot "$work/bad.png" \
    >"$work/out.txt" 2>"$work/err.txt" || rc=$?
  [ "$rc" -eq 2 ] || fail "--set $bad gave exit code $rc"
  [ "$(wc -l <"$work/err.txt")" -eq 1 ] || { cat "$work/err.txt"; fail "--set $bad: not one line"; }
  [ -e "$work/bad.png" ] && fail "--set $bad ran the lesson"
done

rc=0
./vistrel --lesson 07 --set xSpeed --frames 1 >/dev/null 2>&1 || rc=$?
[ "$rc" -eq 2 ] || fail "--set without a value gave exit code $rc"

# 3. --set lighting=1 is the picture L gives.
"${offscreen[@]}" ./vistrel --lesson 07 --set lighting=1 --frames 30 --fixed-step 15 \
  --screenshot "$work/set.png" || fail "--set lighting=1 failed"
printf 'vistrel-recording 1\nprogram vistrel\nlesson 07\nfixed-step 15\nwindow 800 600\n0 key-down L -\n1 key-up L -\nend 30\n' \
  >"$work/key.txt"
replay "$work/key.txt" "$work/key.png"
cmp -s "$work/set.png" "$work/key.png" || fail "--set lighting=1 and L give different pictures"
"${offscreen[@]}" ./vistrel --lesson 07 --frames 30 --fixed-step 15 --screenshot "$work/unlit.png"
cmp -s "$work/set.png" "$work/unlit.png" && fail "--set lighting=1 changed nothing"

# 4. The panel, recorded: F9, End on the first slider, the lesson's key on the picture.
./vistrel --lesson 07 --record "$work/session.txt" >"$work/out.txt" 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 100); do
  wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "no window"
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 200)) $((Y + 200))
press F9
find_size 520 290 || fail "F9 opened no panel"
xdotool mousemove $((found_x + 300)) $((found_y + 10))  # over the first slider
sleep 0.2
press End  # xSpeed to the end of its range
press l      # a letter the panel has no use for is the lesson's
# A click on the picture gives it the keyboard back.
xdotool mousemove $((X + 200)) $((Y + 200)) click 1
sleep 0.3
press Escape
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "did not end on Esc"
rc=0; wait "$pid" || rc=$?; pid=""
[ "$rc" -eq 0 ] || { cat "$work/out.txt"; fail "the recorded run ended with $rc"; }
grep -q "^[0-9]* value xSpeed 2$" "$work/session.txt" || { cat "$work/session.txt"; fail "the slider's change was not recorded"; }
grep -q "^[0-9]* key-down L -$" "$work/session.txt" || fail "L did not reach the lesson"
replay "$work/session.txt" "$work/first.png"
replay "$work/session.txt" "$work/second.png"
cmp -s "$work/first.png" "$work/second.png" || fail "two replays of the panel's session differ"
grep -v " value " "$work/session.txt" >"$work/without.txt"
replay "$work/without.txt" "$work/without.png"
cmp -s "$work/first.png" "$work/without.png" && fail "the replayed slider made no difference"

# 5. Every value at each end of its range, 100 frames each, every lesson.
"$here/../../scripts/value-sweep-recordings" . "$work/sweep" >"$work/sweep.txt"
xargs -P "$(nproc)" -I{} bash -c \
  'env -u DISPLAY -u WAYLAND_DISPLAY timeout -s KILL 120 ./vistrel --replay {} >{}.log 2>&1 || echo "failed: {}"' \
  <"$work/sweep.txt" >"$work/failed.txt"
[ -s "$work/failed.txt" ] && { cat "$work/failed.txt"; for f in $(cut -d' ' -f2 "$work/failed.txt"); do tail -5 "$f.log"; done; fail "a lesson failed at the ends of its values"; }
[ "$(wc -l <"$work/sweep.txt")" -eq "$(echo "$expected" | wc -l)" ] || fail "the sweep missed lessons"
echo "values panel, --set, --list-values, recording and the ends of every range: ok"
