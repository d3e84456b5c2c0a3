#!/usr/bin/env bash
# What the command line promises a new user: a run that cannot write its
# output fails with exit 1 and a message, and never blocks on a FIFO or a
# device; a signal gives 128 + its number; mistakes in options say what is
# wrong; a run without a display prints only the program's own lines; and
# the programs find their tree when started by their path from elsewhere.
set -euo pipefail
stage=$(cd "${1:?stage directory}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "command_line: $1"; cat "$work/err.txt" 2>/dev/null || true; exit 1; }
# Ends a stuck program hard: SDL turns a polite signal into a quit message.
run() { rc=0; timeout -s KILL 30 "$@" >"$work/out.txt" 2>"$work/err.txt" || rc=$?; }
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER)
korvex=$stage/DemoLessons/lessonX5/korvex
cd "$stage"

# Outputs that cannot be written whole: exit 1, one line naming the file.
mkfifo "$work/fifo"
for out in /nonexistent/x.png /dev/full "$work/fifo" "$work"; do
  for program in ./vistrel "$korvex"; do
    run "$program" --frames 3 --screenshot "$out"
    [ "$rc" -eq 1 ] || fail "$program --screenshot $out: exit code $rc, not 1"
    grep -q "could not write $out" "$work/err.txt" || fail "$program --screenshot $out: not said"
  done
done
run ./vistrel --bench-all "$work/fifo" --bench-only 05 --bench-frames 3
[ "$rc" -eq 1 ] || fail "--bench-all to a FIFO: exit code $rc, not 1"
grep -q "cannot write $work/fifo: not a regular file" "$work/err.txt" || fail "--bench-all FIFO not said"
run ./vistrel --lesson 05 --frames 3 --screenshot "$work/05.png"
[ "$rc" -eq 0 ] && [ -s "$work/05.png" ] || fail "a good screenshot: exit code $rc"

# A full disk (a file size limit of 0 fails the same writes): each output is
# refused with its reason, the file there before is kept, no partial is left.
mkdir "$work/full"
full() {  # the run's standard error goes to a pipe, which no limit stops
  set +e +o pipefail
  (ulimit -f 0; trap '' XFSZ; exec timeout -s KILL 30 "$@") 2>&1 >/dev/null | cat >"$work/err.txt"
  rc=${PIPESTATUS[0]}
  set -e -o pipefail
}
for program in ./vistrel "$korvex"; do
  for output in screenshot preview; do
    file=$work/full/out.$output
    echo old >"$file"
    full "$program" --frames 3 --"$output" "$file"
    [ "$rc" -eq 1 ] || fail "$program --$output on a full disk: exit code $rc, not 1"
    grep -q "could not write $file: File too large" "$work/err.txt" ||
      fail "$program --$output on a full disk: the reason was not said"
    [ "$(cat "$file")" = old ] || fail "$program --$output on a full disk: the old file is gone"
  done
done
full ./vistrel --bench-all "$work/full/table.csv" --bench-only 05 --bench-frames 3
[ "$rc" -eq 1 ] || fail "--bench-all on a full disk: exit code $rc, not 1"
grep -q "cannot write $work/full/table.csv: File too large" "$work/err.txt" ||
  fail "--bench-all on a full disk: the reason was not said"
[ "$(ls "$work/full")" = "$(printf 'out.preview\nout.screenshot')" ] ||
  fail "a full disk left files: $(ls "$work/full")"

# A signal ends the run with 128 + its number, and soon.
for program in ./vistrel "$korvex"; do
  timeout -s KILL 30 "$program" --frames 100000000 2>/dev/null &
  pid=$!
  sleep 2
  kill -TERM "$pid"
  start=$SECONDS
  rc=0; wait "$pid" || rc=$?
  [ "$rc" -eq 143 ] || fail "$program after SIGTERM: exit code $rc, not 143"
  [ $((SECONDS - start)) -le 1 ] || fail "$program took $((SECONDS - start)) s to end"
done

# Option mistakes say what is wrong, with exit code 2.
expect_error() {  # text, then the arguments
  local text=$1; shift
  run ./vistrel "$@"
  [ "$rc" -eq 2 ] || fail "vistrel $*: exit code $rc, not 2"
  grep -qF -- "$text" "$work/err.txt" || fail "vistrel $*: '$text' not said"
}
expect_error "no compiled-in lesson ZZ" --lesson ZZ --frames 3
for id in 43 47 X5; do
  expect_error "no compiled-in lesson $id: it is a program of its own under DemoLessons" \
    --lesson $id --frames 3
done
expect_error "--bench-only needs --bench-all" --bench-only 05 --frames 3
# A screenshot option takes its own file, and is refused where it would do nothing.
skyrand=$stage/DemoLessons/lessonX4/skyrand
for program in ./vistrel "$skyrand" "$korvex"; do
  run "$program" --frames 3 --screenshot-window
  [ "$rc" -eq 2 ] && grep -qF -- "--screenshot-window needs a file name" "$work/err.txt" ||
    fail "$program --screenshot-window without a file: exit code $rc"
  for option in --screenshot --screenshot-window; do
    run "$program" "$option" "$work/never.png"
    [ "$rc" -eq 2 ] && grep -qF -- "need --frames N, --bench-frames N or --replay FILE" \
      "$work/err.txt" || fail "$program $option without --frames: exit code $rc"
  done
  run "$program" --frames 3 --screenshot-window "$work/window.png"
  [ "$rc" -eq 0 ] && [ -s "$work/window.png" ] || fail "$program --screenshot-window FILE: exit code $rc"
  rm -f "$work/window.png"
done
# The options are checked before the display: the same answer with one or without.
for env in "" "${nodisplay[*]}"; do
  # shellcheck disable=SC2086
  run $env ./vistrel --lesson 99
  [ "$rc" -eq 2 ] || fail "vistrel --lesson 99 (${env:-a display}): exit code $rc, not 2"
  grep -qF "no compiled-in lesson 99" "$work/err.txt" || fail "vistrel --lesson 99 (${env:-a display}): not said"
  # shellcheck disable=SC2086
  run $env ./vistrel --list-lessons
  [ "$rc" -eq 0 ] && grep -q "^05	" "$work/out.txt" || fail "--list-lessons (${env:-a display}): exit code $rc"
done
expect_error "--frames is too large" --frames 99999999999999
expect_error "--bench-frames is too large" --bench-frames 100000001

# Without a display or a sound device: the program's own lines only.
for id in 05 30; do
  run "${nodisplay[@]}" ./vistrel --lesson $id --frames 3
  [ "$rc" -eq 0 ] || fail "lesson $id without a display: exit code $rc"
  ! grep -Eq "XDG_RUNTIME_DIR|ALSA" "$work/err.txt" || fail "lesson $id: library noise"
done
run "${nodisplay[@]}" "$korvex" --frames 3
! grep -Eq "XDG_RUNTIME_DIR|ALSA" "$work/err.txt" || fail "korvex: library noise"
# Captions that end in a colon get no second one.
mkdir "$work/lone"
cp "$stage/vistrel" "$work/lone/"
(cd "$work/lone" && run ./vistrel --lesson 07 --frames 3)
grep -q "::" "$work/err.txt" && fail "a doubled colon"
grep -q "^Error: No 'Data' Dir Exist$" "$work/err.txt" || fail "the data message is not one clean line"
grep -q "^List Lessons Failed: /" "$work/err.txt" || fail "the catalogue message is not one clean line"

# Started by its path from another folder: the same picture as from its own.
run ./vistrel --lesson 06 --frames 30 --fixed-step 15 --screenshot "$work/06-stage.png"
[ "$rc" -eq 0 ] || fail "lesson 06 from the stage: exit code $rc"
mkdir "$work/home"
(cd "$work/home" && run "$stage/vistrel" --lesson 06 --frames 30 --fixed-step 15 \
  --screenshot "$work/06-elsewhere.png")
[ "$rc" -eq 0 ] || fail "lesson 06 from another folder: exit code $rc"
[ -s "$work/err.txt" ] && fail "lesson 06 from another folder said something"
cmp -s "$work/06-stage.png" "$work/06-elsewhere.png" ||
  fail "lesson 06 from another folder differs from the staged run (untextured?)"
[ ! -e "$work/home/LastNum.txt" ] && [ -z "$(ls "$work/home")" ] || fail "files left in the start folder"
(cd "$work/home" && run "$korvex" --frames 3 --screenshot "$work/x5.png")
[ "$rc" -eq 0 ] && [ -s "$work/x5.png" ] || fail "korvex from another folder: exit code $rc"
echo "outputs, signals, option errors, quiet runs and runs from elsewhere: ok"
