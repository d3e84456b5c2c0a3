#!/usr/bin/env bash
# Asked to end, the programs end soon and leave whole outputs: SIGTERM,
# SIGINT or SIGHUP while a message box waits for an answer closes it and
# shows no other; a box never outlives its program. After SIGHUP or a lost X
# server a recording has its end line and a film is whole; a screenshot the
# run never reached is said to be missing.
set -euo pipefail
stage=$(cd "${1:?stage directory}" && pwd)
work=$(mktemp -d)
pid=""
xvfb=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; [ -n "$xvfb" ] && kill -9 "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "ending_signals: $*" >&2; cat "$work/err.txt" 2>/dev/null || true; exit 1; }
export SDL_AUDIODRIVER=dummy

# A tree of links with an empty star picture: lesson 09 stops on a box.
mkdir -p "$work/tree/Data" "$work/tree/HelpText"
cp "$stage/vistrel" "$work/tree/"
for f in "$stage"/Data/*; do ln -s "$f" "$work/tree/Data/"; done
for f in "$stage"/HelpText/*_GLhelp.txt; do ln -s "$f" "$work/tree/HelpText/"; done
rm "$work/tree/Data/Star.bmp"
: >"$work/tree/Data/Star.bmp"
boxes() { xwininfo -root -tree 2>/dev/null | grep -F '"Error:"' || true; }
wait_box() {
  for _ in $(seq 100); do [ -n "$(boxes)" ] && return 0; sleep 0.1; done
  fail "$1: no message box"
}
# Waits up to a second for the program to end; its exit code in $rc.
ends_soon() {
  for _ in $(seq 10); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "$1: still running a second later"
  rc=0; wait "$pid" || rc=$?; pid=""
}

for case in TERM:143 INT:130 HUP:129; do
  sig=${case%%:*}
  (cd "$work/tree" && exec timeout -s KILL 30 ./vistrel --lesson 09) 2>"$work/err.txt" &
  pid=$!
  wait_box "SIG$sig"
  kill -"$sig" "$pid"
  ends_soon "SIG$sig during a box"
  [ "$rc" -eq "${case#*:}" ] || fail "SIG$sig during a box: exit code $rc, not ${case#*:}"
  [ -z "$(boxes)" ] || fail "SIG$sig: a box is left on screen"
  grep -q "Initialization Failed." "$work/err.txt" || fail "SIG$sig: the next message was not said"
done

# Killed outright, the program takes its box with it.
(cd "$work/tree" && exec ./vistrel --lesson 09) 2>"$work/err.txt" &
pid=$!
wait_box "SIGKILL"
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=""
for _ in $(seq 10); do [ -z "$(boxes)" ] && break; sleep 0.1; done
[ -z "$(boxes)" ] || fail "the box outlived its killed program"
# A film is whole when it begins as WebM and ends with its index.
whole_film() {
  [ "$(head -c 4 "$1" | od -An -tx1 | tr -d ' \n')" = "1a45dfa3" ] || return 1
  # The cues come last: their ID (1C 53 BB 6B) lies in the file's tail.
  tail -c 4096 "$1" | od -An -tx1 | tr -d ' \n' | grep -q "1c53bb6b"
}
korvex=$stage/DemoLessons/lessonX5/korvex
outputs=(--record "$work/run.txt" --preview "$work/run.webm" --screenshot "$work/run.png")
# ends_outputs WHAT: the outputs of a run that did not reach its last frame.
check_outputs() {
  grep -q "^end [0-9]*$" "$work/run.txt" || fail "$1: the recording has no end line"
  whole_film "$work/run.webm" || fail "$1: the film is not whole"
  [ ! -e "$work/run.png" ] || fail "$1: a screenshot of a frame never reached"
  grep -q "could not write $work/run.png: the run was ended before its last frame" \
    "$work/err.txt" || fail "$1: the missing screenshot was not said"
  [ "$(ls "$work" | grep -c partial)" -eq 0 ] || fail "$1: a partial file is left"
}

for program in "$stage/vistrel" "$korvex"; do
  rm -f "$work"/run.*
  timeout -s KILL 30 "$program" --frames 100000000 "${outputs[@]}" 2>"$work/err.txt" &
  pid=$!
  sleep 2
  kill -HUP "$pid"
  ends_soon "$program after SIGHUP"
  [ "$rc" -eq 129 ] || fail "$program after SIGHUP: exit code $rc, not 129"
  check_outputs "$program after SIGHUP"
done

# The X server goes away under a running program (and a benchmark table,
# whose rows so far are kept).
for program in "$stage/vistrel" "$korvex" bench; do
  rm -f "$work"/run.* "$work"/table.csv
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 >/dev/null 2>&1 &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  args=(--frames 100000000 "${outputs[@]}")
  if [ "$program" = bench ]; then
    program=$stage/vistrel
    args=(--bench-all "$work/table.csv" --bench-frames 100000 --bench-only 05,06)
  fi
  DISPLAY=:$(head -n 1 "$work/display") timeout -s KILL 30 "$program" "${args[@]}" \
    2>"$work/err.txt" &
  pid=$!
  sleep 2
  kill -9 "$xvfb"
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
  ends_soon "$program without its X server"
  [ "$rc" -eq 1 ] || fail "$program without its X server: exit code $rc, not 1"
  grep -q "^the connection to the X display was lost: the run ends$" "$work/err.txt" ||
    fail "$program without its X server: not said"
  [ "$(ls "$work" | grep -c partial)" -eq 0 ] || fail "$program without its X server: a partial file"
  if [ "${args[0]}" = --bench-all ]; then
    head -n 1 "$work/table.csv" | grep -q "^id,name," || fail "the benchmark table was not kept"
  else
    grep -q "^end [0-9]*$" "$work/run.txt" || fail "$program without its X server: no end line"
    whole_film "$work/run.webm" || fail "$program without its X server: the film is not whole"
  fi
done
echo "ending signals and a lost display: ok"
