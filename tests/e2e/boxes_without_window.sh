#!/usr/bin/env bash
# Boxes shown while the program has no window (the full-screen question
# between two windows, a start-up message) are the interface's own, as
# every other box: a dialog window with the program's icon and a clean
# title. No on the full-screen question shows exactly two boxes and ends.
set -euo pipefail
stage=$(cd "${1:?stage directory}" && pwd)
if [ "${2:-}" != inner ]; then
  # A bare server: it has no 800 x 600 mode, so full screen asks.
  exec env -u DISPLAY xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$stage" inner
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=lib/windows.sh
. "$here/lib/windows.sh"
fail() {
  echo "boxes_without_window: $*" >&2
  cat "$work/err.txt" >&2 2>/dev/null || true
  exit 1
}
# box TITLE: waits for the program's one window, which must be our box titled TITLE.
box() {
  local w=
  for _ in $(seq 50); do
    w=$(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null || true)
    [ -n "$w" ] && [ "$(wc -l <<<"$w")" -eq 1 ] && [ "$(xdotool getwindowname "$w")" = "$1" ] && break
    sleep 0.1
  done
  [ -n "$w" ] && [ "$(wc -l <<<"$w")" -eq 1 ] || fail "not one window for '$1': $(for v in $(visible); do xdotool getwindowname "$v"; done)"
  [ "$(xdotool getwindowname "$w")" = "$1" ] || fail "the box is titled '$(xdotool getwindowname "$w")', not '$1'"
  xprop -id "$w" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "'$1' has not the program's icon"
  xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q DIALOG || fail "'$1' is not the interface's box"
  xdotool mousemove --window "$w" 20 20  # the keyboard follows the pointer
  sleep 0.3
}
key() { xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"; sleep 0.3; }

for f in "$stage"/*; do ln -s "$f" "$work/"; done
rm -f "$work/LastNum.txt"
cd "$work"
./vistrel --lesson 05 2>"$work/err.txt" &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^05\. ' | head -1) || fail "no window"
sleep 1
xdotool mousemove --window "$wid" 400 300
sleep 0.3
xdotool keydown ctrl
sleep 0.05
key Return
xdotool keyup ctrl
box "Tavo GL"
key Escape  # No
box "ERROR"
key Return
for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after the two boxes: $(visible)"
rc=0
wait "$pid" || rc=$?
pid=
[ "$rc" -eq 1 ] || fail "exit code $rc after No, not 1"

# Started alone, with no lesson names: the catalogue's box, its caption's line break left out.
lone=$(mktemp -d)  # away from the staged tree's HelpText
trap 'cleanup; rm -rf "$lone"' EXIT
cp "$stage/vistrel" "$lone/"
(cd "$lone" && exec ./vistrel) 2>"$work/err.txt" &
pid=$!
box "List Lessons Failed:"
echo "boxes_without_window: ok"
