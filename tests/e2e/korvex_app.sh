#!/usr/bin/env bash
# Korvex three ways: unattended (a screenshot and exit code 0); started by
# vistrel's selection dialog for X5 from the staged tree; and as a person
# uses it: F1 shows its keys with "Ctrl + L" selected, Esc asks
# "Completed ?" and Yes ends it with exit code 0.
set -euo pipefail
stage=$(cd "${1:?stage directory}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
shots=${E2E_SHOTS:-$stage/../e2e_shots}
mkdir -p "$shots"
here=$(cd "$(dirname "$0")" && pwd)
lessonDir=$stage/DemoLessons/lessonX5

fail() {
  echo "korvex_app: $*" >&2
  cat "$work"/*.txt >&2 2>/dev/null || true
  exit 1
}
press() {  # keys held ~150 ms, released in reverse order
  for k in "$@"; do xdotool keydown "$k"; done
  sleep 0.15
  for ((i = $#; i > 0; i--)); do xdotool keyup "${!i}"; done
  sleep 0.4
}
window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -1; }
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
shot() { xwd -id "$1" -silent | python3 "$here/lib/xwd2png.py" "$shots/$2.png" "${@:3}"; }
ended() {  # waits up to 5 s for the process to end; its exit code in $rc
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && return 1
  rc=0; wait "$1" || rc=$?
  return 0
}

# 1. Unattended: 120 frames at a fixed step, the last one written as a PNG.
rm -f "$shots/korvex_frame.png"
(cd "$lessonDir" && ./korvex --frames 120 --fixed-step 15 --screenshot "$shots/korvex_frame.png") \
  2>"$work/unattended.txt" || fail "the unattended run ended with code $?"
head -c 8 "$shots/korvex_frame.png" | od -An -c | grep -q "P   N   G" || fail "no PNG written"

# 2. vistrel's selection dialog starts korvex for X5 (the last line of the sorted list).
mkdir "$work/tree"
for f in "$stage"/*; do ln -s "$f" "$work/tree/"; done
rm -f "$work/tree/LastNum.txt"
(cd "$work/tree" && exec ./vistrel --lesson 01) 2>"$work/vistrel.txt" &
pids+=($!)
wid=$(window '^01\. ') || fail "no vistrel window"
sleep 0.5
geometry "$wid"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
press ctrl l
press End
shot "$wid" korvex_from_vistrel_dialog
press Return
kwid=$(window ' - Korvex$') || fail "vistrel did not start korvex"
kpid=$(xdotool getwindowpid "$kwid")
pids+=("$kpid")
[ "$(readlink -f /proc/"$kpid"/exe)" = "$(readlink -f "$lessonDir/korvex")" ] ||
  fail "the program started is $(readlink -f /proc/"$kpid"/exe)"
kill -9 "$kpid" "${pids[0]}"
wait "${pids[0]}" 2>/dev/null || true
pids=()
sleep 0.5

# 3. As a person: the keys dialog, then Esc twice (the dialog, then the question).
(cd "$lessonDir" && exec ./korvex) 2>"$work/korvex.txt" &
pid=$!
pids+=("$pid")
wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -1) || fail "no korvex window"
sleep 0.8
[ "$(xdotool getwindowname "$wid")" = "X5. Boxing Figure - Korvex" ] ||
  fail "the title is '$(xdotool getwindowname "$wid")'"
geometry "$wid"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 80))
sleep 0.2
press F1
sleep 0.3
# The keys dialog is a window of its own (460 x 386); "Ctrl + L" is its fifth row.
# shellcheck source=lib/windows.sh
. "$here/lib/windows.sh"
find_size 460 386 || fail "no window for the keys dialog"
row=$(shot "$found" korvex_keys 130 164)
read -r r g b <<<"$row"
[ "$b" -gt 230 ] && [ "$r" -lt 200 ] || fail "the fifth key row is not selected (pixel $row)"
press Escape
kill -0 "$pid" 2>/dev/null || fail "Esc in the keys dialog ended korvex"
press Escape
# The question is asked in the window's own box and waits for an answer.
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "Esc ended korvex without asking"
shot "$wid" korvex_question >/dev/null
press Return                                     # "Yes", the default button
ended "$pid" || fail "Yes did not end korvex"
pids=()
[ "$rc" -eq 0 ] || fail "korvex ended with code $rc"
if grep -q "Sure ?: Completed ?" "$work/korvex.txt"; then fail "the question went to standard error"; fi
echo "korvex_app: ok"
