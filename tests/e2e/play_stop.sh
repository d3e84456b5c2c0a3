#!/usr/bin/env bash
# Lesson 05 played back from recordings: the picture moves at the start,
# stands still after Ctrl+P and moves again after a second Ctrl+P. Replays
# give the same frames every run, so no timing of key presses is needed.
set -euo pipefail
stage=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$stage"
fail() { echo "play_stop: $*" >&2; exit 1; }
header='vistrel-recording 1
program vistrel
lesson 05
fixed-step 15
window 800 600'
ctrlP() {  # FRAME: Ctrl+P pressed and released from that frame on
  printf '%d key-down Ctrl ctrl\n%d key-down P ctrl\n%d key-up P ctrl\n%d key-up Ctrl -\n' \
    "$1" "$1" "$(($1 + 1))" "$(($1 + 1))"
}
shot() {  # NAME END [EVENTS]: the picture after END frames of the recording
  { echo "$header"; printf '%s' "${3:-}"; echo "end $2"; } >"$work/$1.txt"
  env -u DISPLAY timeout -s KILL 60 ./vistrel --replay "$work/$1.txt" --screenshot "$work/$1.png" \
    >"$work/$1.out" 2>&1 || { cat "$work/$1.out"; fail "replay $1 failed"; }
}
same() { cmp -s "$work/$1.png" "$work/$2.png"; }

shot running1 10
shot running2 30
same running1 running2 && fail "not animating at start"

shot paused1 40 "$(ctrlP 20)"$'\n'
shot paused2 70 "$(ctrlP 20)"$'\n'
same paused1 paused2 || fail "picture moved while paused"

shot resumed 100 "$(ctrlP 20)"$'\n'"$(ctrlP 75)"$'\n'
same paused2 resumed && fail "still paused after the second Ctrl+P"
echo "play/stop: ok"
