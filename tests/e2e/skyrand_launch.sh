#!/usr/bin/env bash
# Starts skyrand from a copy of the staged tree inside a temporary
# "DemoLessons" tree, checks that it shows the space flight, leaves its
# last-lesson file alone, then chooses lesson 05 in the selection dialog
# (Ctrl+L, Up from the current X4 line, Enter): the program found for it must start, and skyrand
# must end by itself with exit code 0.
set -euo pipefail
stage=$1
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT

tree=$work/DemoLessons
mkdir -p "$tree/skyrand/HelpText" "$tree/lesson05/bin"
cp "$stage/skyrand" "$tree/skyrand/"
ln -s "$stage/Data" "$tree/skyrand/Data"
cp "$stage/HelpText/05_GLhelp.txt" "$stage/HelpText/X4_GLhelp.txt" "$tree/skyrand/HelpText/"
echo "01. Remembered by another program" >"$tree/skyrand/LastNum.txt"
cat >"$tree/lesson05/bin/lesson05" <<SCRIPT
#!/bin/sh
pwd >"$work/started"
SCRIPT
chmod +x "$tree/lesson05/bin/lesson05"

cd "$tree/skyrand"
./skyrand >"$work/out.txt" 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 100); do
  wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window"; cat "$work/out.txt"; exit 1; }
sleep 1
# Without a window manager the keyboard follows the pointer.
xdotool mousemove --window "$wid" 200 200 2>/dev/null || true
xdotool windowfocus --sync "$wid" 2>/dev/null || true
title=$(xdotool getwindowname "$wid")
case "$title" in X4*) ;; *) echo "title is '$title', not the space flight"; exit 1;; esac

press() { xdotool keydown "$1"; sleep 0.3; xdotool keyup "$1"; sleep 0.4; }
# Held long enough for a slow frame of the flight to see it.
xdotool keydown ctrl; sleep 0.05; xdotool keydown l; sleep 0.5; xdotool keyup l; sleep 0.05; xdotool keyup ctrl
sleep 2  # the dialog opens in the next passes, slower on a busy machine
press Up
press Return

for _ in $(seq 1 80); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "skyrand did not end after the choice"; cat "$work/out.txt"; exit 1; fi
rc=0; wait "$pid" || rc=$?; pid=""
[ "$rc" -eq 0 ] || { echo "exit code $rc"; cat "$work/out.txt"; exit 1; }
for _ in $(seq 1 30); do [ -f "$work/started" ] && break; sleep 0.1; done
[ -f "$work/started" ] || { echo "lesson 05's program was not started"; cat "$work/out.txt"; exit 1; }
grep -q "lesson05" "$work/started" || { echo "started in $(cat "$work/started")"; exit 1; }
grep -q "Remembered by another program" LastNum.txt || { echo "LastNum.txt was changed"; exit 1; }
echo "skyrand shows X4 and hands over to lesson 05: ok"
