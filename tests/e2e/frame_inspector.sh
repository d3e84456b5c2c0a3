#!/usr/bin/env bash
# The frame inspector: every compiled-in lesson (and Skyrand's X4) writes
# its call list and the picture after a call unattended; in a few lessons
# F12 opens the inspector window, the keys step through the calls, Esc
# goes back to the live lesson, which plays again.
set -euo pipefail
stage=$(cd "${1:?stage directory}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib/desktop_run.sh
. "$here/lib/desktop_run.sh"
if [ "${2:-}" != inner ]; then
  env -u DISPLAY xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$stage" inner
  echo "frame_inspector: ok"
  exit 0
fi
work_tree
shots=${E2E_SHOTS:-$stage/../e2e_shots}
mkdir -p "$shots"
fail() {
  echo "frame_inspector: $*" >&2
  exit 1
}
cd "$work"

# Unattended, every lesson: one line a call (number, call, file:line), a picture.
inspect_one() {  # program id
  local out="$work/inspect_$2"
  if ! "$1" --lesson "$2" --frames 2 --fixed-step 15 --inspect "$out.txt" \
    --inspect-picture 25 "$out.png" >"$out.log" 2>&1; then
    echo "$2: exit code not 0: $(tail -n 3 "$out.log")"
    return 0
  fi
  [ -s "$out.png" ] || echo "$2: no picture"
  [ -s "$out.txt" ] || { echo "$2: no calls"; return 0; }
  grep -vqE '^[0-9]+  gl[A-Za-z0-9]+\(.*\)( = .*)?  (lessons|flight|images)/[a-z0-9_/]+\.(cpp|h):[0-9]+$|^# ' \
    "$out.txt" && echo "$2: a line not as written: $(grep -vE '^[0-9]+  gl' "$out.txt" | head -n 1)"
  return 0
}
export -f inspect_one
export work
ids=$(./vistrel --list-lessons | cut -f 1 | grep -v X4)
problems=$( (printf './vistrel %s\n' $ids; echo DemoLessons/lessonX4/skyrand X4) |
  xargs -P 4 -L 1 bash -c 'inspect_one "$0" "$1"')
[ -z "$problems" ] || fail "$problems"

# Interactive: F12 opens the window, Up/Down/Page keys step, Esc closes.
press() {
  for k in "$@"; do xdotool keydown "$k"; done
  sleep 0.12
  for ((i = $#; i > 0; i--)); do xdotool keyup "${!i}"; done
  sleep 0.3
}
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
# shellcheck source=lib/windows.sh
. "$here/lib/windows.sh"
desktop() { xwd -root -silent | python3 "$here/lib/xwd2png.py" "$shots/inspector_$1.png"; }
interactive() {  # program id title-pattern
  "$1" --lesson "$2" 2>"$work/run_$2.txt" &
  local pid=$!
  pids+=("$pid")
  local wid
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name "$3" | head -1) || fail "$2: no window"
  sleep 1
  geometry "$wid"
  xdotool mousemove $((X + 300)) $((Y + 300))
  sleep 0.3
  press F12
  find_size 1000 660 || fail "$2: F12 opened no inspector"
  local inspector=$found
  xdotool mousemove $((found_x + 500)) $((found_y + 300))
  sleep 0.3
  for k in Up Up Up Prior Down Next Up; do press "$k"; done
  desktop "$2"
  kill -0 "$pid" 2>/dev/null || fail "$2: stepping ended the program"
  press Escape
  for _ in $(seq 30); do visible | grep -qx "$inspector" || break; sleep 0.1; done
  visible | grep -qx "$inspector" && fail "$2: Esc left the inspector open"
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "$2: closing the inspector ended the program"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
interactive ./vistrel 07 '^07\. '
interactive ./vistrel 05 '^05\. '
interactive DemoLessons/lessonX4/skyrand X4 'X4'
