#!/usr/bin/env bash
# The status bar's size grip dragged in one quick motion (press, one move,
# release) leaves vistrel, Skyrand and Korvex running at the new size, with
# a window manager and without: the frames after the size change present
# whole until the driver's buffer has the new size.
set -euo pipefail
stage=$(cd "${1:?stage directory}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib/desktop_run.sh
. "$here/lib/desktop_run.sh"
each_desktop size_grip 1600x1200x24 "$stage" "${2:-}"
wm=$3
work_tree
# shellcheck source=lib/windows.sh
. "$here/lib/windows.sh"
fail() {
  echo "size_grip ($wm): $*" >&2
  cat "$work/err.txt" >&2 2>/dev/null || true
  exit 1
}
if [ "$wm" = openbox ]; then
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
fi

# drag DX DY: the grip (the client's bottom right corner) pressed, moved
# once, released; the window must take the new size and the program live.
drag() {
  client "$wid" || fail "$name: no window"
  local want_w=$((cw + $1)) want_h=$((ch + $2)) gx=$((cx + cw - 5)) gy=$((cy + ch - 5))
  xdotool mousemove "$gx" "$gy"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.1
  xdotool mousemove "$((gx + $1))" "$((gy + $2))"
  sleep 0.05
  xdotool mouseup 1
  for _ in $(seq 30); do
    kill -0 "$pid" 2>/dev/null || fail "$name ended after a grip drag of +$1,+$2"
    client "$wid" && [ "$cw" = "$want_w" ] && [ "$ch" = "$want_h" ] && break
    sleep 0.1
  done
  [ "$cw" = "$want_w" ] && [ "$ch" = "$want_h" ] ||
    fail "$name is ${cw}x$ch after a grip drag of +$1,+$2, not ${want_w}x$want_h"
  sleep 0.5  # frames at the new size
  kill -0 "$pid" 2>/dev/null || fail "$name ended after a grip drag of +$1,+$2"
}

cd "$work"
for program in "vistrel --lesson 07" DemoLessons/lessonX4/skyrand DemoLessons/lessonX5/korvex; do
  name=${program%% *}
  name=${name##*/}
  # shellcheck disable=SC2086
  ./$program 2>"$work/err.txt" &
  pid=$!
  pids+=("$pid")
  wid=
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "$name: no window"
  xdotool windowmove "$wid" 0 0
  sleep 1
  drag 0 150
  drag 150 150
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
done
