#!/usr/bin/env bash
# The host's interface driven as a person would: Ctrl+L, arrows and Enter
# switch lessons; F1 shows the lesson's keys with "Ctrl + L" selected and its
# Ok button acts on it; About... shows the readme; File > Exit ends the program.
set -euo pipefail
stage=$(cd "${1:?stage directory}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for f in "$stage"/*; do ln -s "$f" "$work/"; done
rm -f "$work/LastNum.txt"
shots=${E2E_SHOTS:-$stage/../e2e_shots}
mkdir -p "$shots"

fail() {
  echo "host_ui: $*" >&2
  cat "$work/stderr.txt" >&2 || true
  exit 1
}
press() {  # keys held ~100 ms, released in reverse order
  for k in "$@"; do xdotool keydown "$k"; done
  sleep 0.1
  for ((i = $#; i > 0; i--)); do xdotool keyup "${!i}"; done
  sleep 0.3
}
here=$(cd "$(dirname "$0")" && pwd)
shot() { xwd -id "$wid" -silent | python3 "$here/lib/xwd2png.py" "$shots/$1.png" "${@:2}"; }
double_click() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool click --repeat 2 --delay 80 1; sleep 0.4; }
window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -1; }
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
# shellcheck source=lib/windows.sh
. "$here/lib/windows.sh"
# A dialog's own window, found by its client size: left and top of its client area.
dialog_origin() {
  find_size "$1" "$2" || fail "no $1 x $2 dialog window"
  left=$found_x top=$found_y
  geometry "$wid"  # X, Y and the size: the main window's
}
click() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.4; }
expect_last() {
  for _ in $(seq 50); do
    [ "$(cat "$work/LastNum.txt" 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "LastNum.txt holds '$(cat "$work/LastNum.txt" 2>/dev/null)', expected '$1'"
}

cd "$work"
./vistrel --lesson 01 2>"$work/stderr.txt" &
pid=$!
wid=$(window '^01\. ') || fail "no window for lesson 01"
sleep 0.5

press ctrl l
shot select_dialog
press Down
press Down
press Return
expect_last "03. Colour"
wid=$(window '^03\. ') || fail "no window for lesson 03"
sleep 0.5

press F1
shot help_dialog
# The help dialog (480 x 404) opens in a window of its own.
help_origin() { dialog_origin 480 404; }
help_origin
click $((left + 318)) $((top + 379))        # "Ok" on the preselected "Ctrl + L" line
shot help_ok_opens_selection
press Down
press Return
expect_last "04. Rotation"
wid=$(window '^04\. ') || fail "no window for lesson 04"
sleep 0.5

press F1
help_origin
# Performing "Ctrl + P" from the help dialog pauses the spinning shapes.
shot spin_a
sleep 0.3
shot spin_b
cmp -s "$shots/spin_a.png" "$shots/spin_b.png" && fail "lesson 04 does not move before the pause"
press Up
press Up                                     # from "Ctrl + L" up to "Ctrl + P"
click $((left + 318)) $((top + 379))        # "Ok"
sleep 0.3
shot paused_a
sleep 0.3
shot paused_b
cmp -s "$shots/paused_a.png" "$shots/paused_b.png" || fail "Ctrl + P from the help dialog did not pause"
click $((left + 422)) $((top + 379))        # "About..."
shot readme_dialog
press Escape
kill -0 "$pid" 2>/dev/null || fail "Esc in the readme dialog ended the program"

# By mouse, in Russian: the radio button, then a double-click on lesson 02.
click $((X + 100)) $((Y + 540))              # on the picture: keys go to the lesson again
press ctrl l
dialog_origin 464 360
click $((left + 366)) $((top + 98))         # "Russian"
shot select_dialog_russian
double_click $((left + 80)) $((top + 40))   # the second line
expect_last "02. Треугольник и квадрат"
wid=$(window '^02\. ') || fail "no window for lesson 02"
sleep 0.5
geometry "$wid"

# View > Toolbar hides the toolbar, and it stays hidden after a switch.
click $((X + 66)) $((Y + 10))
click $((X + 90)) $((Y + 82))
press ctrl l
press Up
press Return
expect_last "01. Пустая сцена"
wid=$(window '^01\. ') || fail "no window for lesson 01"
sleep 0.5
geometry "$wid"
face=$(shot toolbar_hidden 15 36)
[ "$face" = "0 0 0" ] || fail "toolbar still shown after the switch (pixel $face)"

click $((X + 22)) $((Y + 10))                # File
shot file_menu
click $((X + 40)) $((Y + 88))                # Exit
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then fail "File > Exit did not end the program"; fi
wait "$pid" || fail "exit code $?"
pid=
echo "host_ui: ok"
