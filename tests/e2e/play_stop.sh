#!/usr/bin/env bash
# Starts vistrel on lesson 05, pauses it with Ctrl+P, checks that the picture
# stands still while paused and moves again after a second Ctrl+P, then ends
# it with Esc and expects exit code 0.
set -euo pipefail
stage=$1
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$stage"
./vistrel --lesson 05 >"$work/out.txt" 2>&1 &
pid=$!

wid=""
for _ in $(seq 1 100); do
  wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window"; exit 1; }
sleep 0.5
# Without a window manager the keyboard follows the pointer.
xdotool mousemove --window "$wid" 200 200 2>/dev/null || true
xdotool windowfocus --sync "$wid" 2>/dev/null || true

press() {  # held for a moment, as a person would
  xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"; sleep 0.1
}
combo() {
  xdotool keydown ctrl; sleep 0.05
  xdotool keydown "$1"; sleep 0.1
  xdotool keyup "$1"; sleep 0.05
  xdotool keyup ctrl; sleep 0.2
}
shot() { xwd -silent -id "$wid" >"$1"; }

command -v xwd >/dev/null || { echo "xwd missing"; exit 1; }
shot "$work/running1.xwd"; sleep 0.3; shot "$work/running2.xwd"
cmp -s "$work/running1.xwd" "$work/running2.xwd" && { echo "not animating at start"; exit 1; }

combo p
sleep 0.3
shot "$work/paused1.xwd"; sleep 0.5; shot "$work/paused2.xwd"
cmp -s "$work/paused1.xwd" "$work/paused2.xwd" || { echo "picture moved while paused"; exit 1; }

combo p
sleep 0.3
shot "$work/resumed.xwd"
cmp -s "$work/paused2.xwd" "$work/resumed.xwd" && { echo "still paused after the second Ctrl+P"; exit 1; }

press Escape
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "did not end on Esc"; exit 1; fi
rc=0; wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || { echo "exit code $rc"; cat "$work/out.txt"; exit 1; }
echo "play/stop and Esc: ok"
