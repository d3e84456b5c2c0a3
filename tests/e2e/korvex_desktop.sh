#!/usr/bin/env bash
# Korvex on a desktop, with and without a window manager, on a screen with no
# room beside its window: its window shows its own icon; eleven Ctrl+Enter round trips leave the window
# where it started, and full screen covers the whole screen; F1's keys
# dialog keeps off the menu and the toolbar; a click on the window brings it
# in front of the dialog.
set -euo pipefail
stage=$(cd "${1:?stage directory}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib/desktop_run.sh
. "$here/lib/desktop_run.sh"
each_desktop korvex_desktop 1600x1200x24 "$stage" "${2:-}"
wm=$3
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
shots=${E2E_SHOTS:-$stage/../e2e_shots}
mkdir -p "$shots"
fail() {
  echo "korvex_desktop ($wm): $*" >&2
  cat "$work"/*.txt >&2 2>/dev/null || true
  exit 1
}
tap() {  # keys held ~100 ms, released in reverse order
  for k in "$@"; do xdotool keydown "$k"; done
  sleep 0.1
  for ((i = $#; i > 0; i--)); do xdotool keyup "${!i}"; done
}
# shellcheck source=lib/windows.sh
. "$here/lib/windows.sh"
place() { xdotool getwindowgeometry "$wid" | tr -s ' \n' ' ' | sed 's/.*Position: \([-0-9]*\),\([-0-9]*\) .*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2 \3 \4/'; }
wait_place() {  # waits up to 3 s for the window's place to be "$1"
  for _ in $(seq 60); do
    [ "$(place)" = "$1" ] && return 0
    sleep 0.05
  done
  return 1
}
probe() { xwd "$@" -silent | python3 "$here/lib/xwd2png.py" "$work/probe.png" "$px" "$py"; }

if [ "$wm" = openbox ]; then
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
fi
(cd "$stage/DemoLessons/lessonX5" && exec ./korvex) 2>"$work/korvex.txt" &
pid=$!
pids+=("$pid")
wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -1) || fail "no window"
sleep 0.8
start=$(place)
read -r X Y W H <<<"$start"
# Its own window icon: the red glove, not the host's orange cube.
red=$(xprop -id "$wid" -f _NET_WM_ICON 32c ' = $0+\n' _NET_WM_ICON | python3 -c '
import re, sys
values = [int(v) for v in re.findall(r"\d+", sys.stdin.read().split("=", 1)[-1])]
pixels = values[2:2 + values[0] * values[1]] if len(values) > 2 else []
print(sum(1 for v in pixels if (v >> 16 & 255) > 150 and (v >> 8 & 255) < 60))')
[ "$red" -gt 100 ] || fail "the window icon is not Korvex's glove ($red red pixels)"
xdotool mousemove $((X + W / 2)) $((Y + H / 2))
sleep 0.2

for trip in $(seq 11); do
  tap ctrl Return
  wait_place "0 0 1600 1200" || fail "round trip $trip: full screen is at $(place)"
  tap ctrl Return
  wait_place "$start" || fail "round trip $trip: back at $(place), it started at $start"
done

# No room beside the window: the dialog covers a strip of the window's right
# edge rather than the menu and the toolbar at its left.
tap F1
find_size 460 386 || fail "no window for the keys dialog"
keys=$found
[ "$found_x" -ge $((X + 200)) ] || [ $((found_x + 460)) -le "$X" ] ||
  [ "$found_y" -ge $((Y + 60)) ] || [ $((found_y + 386)) -le "$Y" ] ||
  fail "the keys dialog at $found_x,$found_y covers the menu or the toolbar of the window at $X,$Y"
xwd -root -silent | python3 "$here/lib/xwd2png.py" "$shots/korvex_keys_beside_$wm.png"

# A click on the window's picture brings it in front of the dialog: where both
# lie (the dark sky above the ring), the screen then shows the window.
px=$((found_x + 3))
py=$((Y + H / 4))
[ "$px" -lt $((X + W)) ] || fail "the keys dialog does not overlap the window here"
read -r r g b <<<"$(probe -root)"
[ "$r" -gt 200 ] || fail "the keys dialog is not in front when it opens ($r $g $b)"
xdotool mousemove $((X + W / 2)) $((Y + H / 2))
sleep 0.2
xdotool click 1
sleep 0.6
read -r r g b <<<"$(probe -root)"
[ "$r" -lt 100 ] || fail "after a click on the window the dialog is still in front ($r $g $b)"
visible | grep -qx "$keys" || fail "the click closed the keys dialog"
echo "korvex_desktop ($wm): ok"
