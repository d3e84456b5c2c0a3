#!/usr/bin/env bash
# Asked to end, the programs end soon and leave whole outputs: SIGTERM,
# SIGINT or SIGHUP while a message box waits for an answer closes it and
# shows no other; a box never outlives its program.
set -euo pipefail
stage=$(cd "${1:?stage directory}" && pwd)
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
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
echo "ending signals: ok"
