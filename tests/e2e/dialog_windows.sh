#!/usr/bin/env bash
# Dialogs as windows of their own, with and without a window manager, on a
# screen with room beside the window: Ctrl+L adds a top-level window; F1's
# help opens beside the window, not over its view; after the window is moved
# a lesson switch opens the new one where it was; the status bar's size grip
# resizes it; Enter and Esc answer a message box without a click.
set -euo pipefail
stage=$(cd "${1:?stage directory}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib/desktop_run.sh
. "$here/lib/desktop_run.sh"
each_desktop dialog_windows 1920x1080x24 "$stage" "${2:-}"
wm=$3
work_tree
shots=${E2E_SHOTS:-$stage/../e2e_shots}
mkdir -p "$shots"

fail() {
  echo "dialog_windows ($wm): $*" >&2
  cat "$work"/*.txt >&2 2>/dev/null || true
  for w in $(visible); do echo "window $w: $(xdotool getwindowname "$w")" >&2; done
  exit 1
}
press() {
  for k in "$@"; do xdotool keydown "$k"; done
  sleep 0.15
  for ((i = $#; i > 0; i--)); do xdotool keyup "${!i}"; done
  sleep 0.5
}
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
# shellcheck source=lib/windows.sh
. "$here/lib/windows.sh"
gone() {  # waits for window $1 to go
  for _ in $(seq 50); do
    visible | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}
desktop() { xwd -root -silent | python3 "$here/lib/xwd2png.py" "$shots/desktop_${wm}_$1.png"; }

if [ "$wm" = openbox ]; then
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
fi

cd "$work"
./vistrel --lesson 05 2>"$work/vistrel.txt" &
pid=$!
pids+=("$pid")
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^05\. ' | head -1) || fail "no window"
sleep 1
geometry "$wid"
xdotool mousemove $((X + 400)) $((Y + 300))
sleep 0.3

# Ctrl+L: one more top-level window, the lesson dialog; Esc closes it.
before=$(visible | wc -l)
press ctrl l
find_size 464 360 || fail "Ctrl+L opened no dialog window"
dialog=$found
[ "$(visible | wc -l)" -eq $((before + 1)) ] || fail "Ctrl+L did not add exactly one window"
desktop lesson_dialog
press Escape
gone "$dialog" || fail "Esc left the lesson dialog open"
kill -0 "$pid" 2>/dev/null || fail "Esc in the lesson dialog ended the program"

# F1: the help beside the window, clear of its view.
press F1
find_size 480 404 || fail "F1 opened no help window"
help=$found
geometry "$help"
hx=$X hy=$Y hw=$WIDTH hh=$HEIGHT
geometry "$wid"
if [ $((hx + hw)) -gt "$X" ] && [ "$hx" -lt $((X + WIDTH)) ] &&
  [ $((hy + hh)) -gt "$Y" ] && [ "$hy" -lt $((Y + HEIGHT)) ]; then
  fail "the help ($hx,$hy ${hw}x$hh) covers the view ($X,$Y ${WIDTH}x$HEIGHT)"
fi
[ $((hx + hw)) -le 1920 ] && [ $((hy + hh)) -le 1080 ] || fail "the help reaches past the screen"
desktop help_beside
# Fixed in size, the help's and a question's frames offer moving and closing
# alone, and a question is a dialog to the window manager; the program's
# window, with its size grip, can be resized.
fixed_dialog() {  # window, what it is, modal
  local h
  h=$(xprop -id "$1" _NET_WM_WINDOW_TYPE _MOTIF_WM_HINTS _NET_WM_ALLOWED_ACTIONS 2>&1)
  if [ -n "${3:-}" ]; then
    grep -q "= _NET_WM_WINDOW_TYPE_DIALOG" <<<"$h" || fail "$2 is no dialog to the window manager: $h"
  fi
  grep -q "_MOTIF_WM_HINTS) = 0x3, 0x24, 0x1a" <<<"$h" || fail "$2's frame offers more than move and close: $h"
  if [ "$wm" = openbox ]; then
    ! grep -Eq "ACTION_(RESIZE|MAXIMIZE)" <<<"$h" || fail "openbox lets $2 be resized: $h"
  fi
}
fixed_dialog "$help" "the help"
if [ "$wm" = openbox ]; then
  main_actions=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS)
  grep -q "ACTION_RESIZE" <<<"$main_actions" && grep -q "ACTION_MAXIMIZE_HORZ" <<<"$main_actions" ||
    fail "the program's window cannot be resized: $main_actions"
fi

# Moved, then switched: the new lesson's window is where the old one was.
xdotool windowmove "$wid" 60 90
sleep 1
geometry "$wid"
movedX=$X movedY=$Y movedW=$WIDTH movedH=$HEIGHT
xdotool mousemove $((X + 400)) $((Y + 300))
xdotool click 1  # the keyboard back to the window
sleep 0.3
press ctrl l
find_size 464 360 || fail "no lesson dialog after the move"
press Down
press Return
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^06\. ' | head -1) || fail "no window for lesson 06"
sleep 1
geometry "$wid"
[ "$X,$Y ${WIDTH}x$HEIGHT" = "$movedX,$movedY ${movedW}x$movedH" ] ||
  fail "lesson 06 opened at $X,$Y ${WIDTH}x$HEIGHT, not $movedX,$movedY ${movedW}x$movedH"

# The status bar's size grip, dragged, makes the window larger.
startW=$WIDTH startH=$HEIGHT
# (Relative to the window: a window manager's frame skews absolute positions.)
xdotool mousemove --window "$wid" $((WIDTH - 5)) $((HEIGHT - 5))
sleep 0.3
xdotool mousedown 1
sleep 0.2
for step in 1 2 3 4 5; do
  xdotool mousemove --window "$wid" $((startW - 5 + 20 * step)) $((startH - 5 + 12 * step))
  sleep 0.15
done
sleep 0.3
xdotool mouseup 1
sleep 0.5
geometry "$wid"
[ $((WIDTH - startW)) -ge 95 ] && [ $((WIDTH - startW)) -le 105 ] &&
  [ $((HEIGHT - startH)) -ge 55 ] && [ $((HEIGHT - startH)) -le 65 ] ||
  fail "the size grip made ${startW}x$startH into ${WIDTH}x$HEIGHT, not 100 x 60 larger"
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
sleep 0.5

# A message box answers Esc (No) and Enter (Yes) without a click.
lessonDir=$stage/DemoLessons/lessonX5
(cd "$lessonDir" && exec ./korvex) 2>"$work/korvex.txt" &
kpid=$!
pids+=("$kpid")
kwid=$(timeout 20 xdotool search --sync --onlyvisible --name ' - Korvex$' | head -1) || fail "no korvex window"
sleep 1
geometry "$kwid"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
xdotool click 1
sleep 0.3
before=$(visible | wc -l)
press Escape
for _ in $(seq 50); do [ "$(visible | wc -l)" -gt "$before" ] && break; sleep 0.1; done
[ "$(visible | wc -l)" -gt "$before" ] || fail "Esc asked no question"
for w in $(visible); do [ "$w" = "$kwid" ] || fixed_dialog "$w" "the question" modal; done
desktop message_box
press Escape
sleep 0.5
kill -0 "$kpid" 2>/dev/null || fail "Esc in the question ended korvex"
press Escape
sleep 0.5
press Return
for _ in $(seq 50); do kill -0 "$kpid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$kpid" 2>/dev/null && fail "Enter in the question did not end korvex"
exit 0
