#!/usr/bin/env bash
# Runs that no person watches: the program alone in an empty folder ends at
# once with code 1 and says why on standard error; without a display an
# interactive run says so and ends, an unattended one still renders; the
# lesson list follows the registry; the all-lessons benchmark writes a
# well-formed file and gives a lesson that cannot start its error row; and
# --help and the README's option table name the same options.
set -euo pipefail
stage=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$1"; [ -f "$work/err.txt" ] && cat "$work/err.txt"; exit 1; }
# Ends a stuck program hard: SDL turns a polite signal into a quit message.
run() { timeout -s KILL 30 "$@" >"$work/out.txt" 2>"$work/err.txt"; }
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)

# The program alone in an empty folder.
mkdir "$work/lone"
cp "$stage/vistrel" "$work/lone/"
cd "$work/lone"
rc=0; run ./vistrel --lesson 07 --frames 10 || rc=$?
[ "$rc" -eq 1 ] || fail "lone run: exit code $rc, not 1"
grep -q "List Lessons Failed" "$work/err.txt" || fail "lone run: no catalogue message"
grep -q "No 'Data' Dir Exist" "$work/err.txt" || fail "lone run: no data message"
grep -q "Initialization Failed" "$work/err.txt" || fail "lone run: no start-up message"

# No display: an interactive run refuses in one line; an unattended one renders.
rc=0; run "${nodisplay[@]}" ./vistrel || rc=$?
[ "$rc" -eq 1 ] || fail "interactive run without display: exit code $rc, not 1"
[ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "interactive run without display: not one line"
grep -q "no display" "$work/err.txt" && grep -q -- "--frames" "$work/err.txt" ||
  fail "interactive run without display: the line does not say what is missing and what works"
cd "$stage"
rc=0; run "${nodisplay[@]}" ./vistrel --lesson 05 --frames 5 --screenshot "$work/05.png" || rc=$?
[ "$rc" -eq 0 ] || fail "unattended run without display: exit code $rc"
[ "$(head -c 4 "$work/05.png" | tail -c 3)" = "PNG" ] || fail "no screenshot without display"

# The lesson list: every compiled-in row of the registry, in its order.
expected=$(grep -o '{\.id = "[0-9A-Z]*", \.init' "$source_dir/host/registry_table_vistrel.cpp" |
  sed 's/{\.id = "\([0-9A-Z]*\)".*/\1/')
run ./vistrel --list-lessons || fail "--list-lessons failed"
[ "$(cut -f1 "$work/out.txt")" = "$expected" ] || {
  echo "listed:"; cut -f1 "$work/out.txt"; echo "registry:"; echo "$expected"; exit 1; }
awk -F'\t' 'NF != 3 || $2 == "" || $3 == "" || $2 ~ /Unknown/ { bad = 1 } END { exit bad }' \
  "$work/out.txt" || fail "a listed lesson lacks a name: $(cat "$work/out.txt")"
run DemoLessons/lessonX4/skyrand --list-lessons || fail "skyrand --list-lessons failed"
[ "$(cut -f1 "$work/out.txt")" = "X4" ] || fail "skyrand lists $(cat "$work/out.txt")"

# The benchmark file: header, one row per lesson, numbers that parse.
header="id,name,frames,median_ms,p95_ms,lesson_ms,host_ms,host_share,rss_growth_mib,error"
number='^[0-9]+(\.[0-9]+)?$'
check_row() {  # csv line number, id, "ok" or "failed"
  line=$(sed -n "$2p" "$1")
  IFS=, read -r id name frames median p95 lesson hostms share rss error <<<"$line"
  [ "$id" = "$3" ] || fail "row $2 is lesson '$id', not $3"
  [ -n "$name" ] || fail "row $2 has no name"
  [[ $rss =~ $number ]] || fail "row $2: memory growth '$rss'"
  if [ "$4" = ok ]; then
    [ "$frames" = 5 ] || fail "row $2: $frames frames"
    for v in "$median" "$p95" "$lesson" "$hostms" "$share"; do
      [[ $v =~ $number ]] || fail "row $2: '$v' is not a number: $line"
    done
    awk -v m="$median" -v p="$p95" -v s="$share" 'BEGIN { exit !(m > 0 && p >= m && s >= 0 && s <= 1) }' ||
      fail "row $2: figures do not add up: $line"
    [ -z "$error" ] || fail "row $2: error '$error'"
  else
    [ "$frames" = 0 ] && [ -z "$median" ] || fail "row $2: a failed lesson with figures: $line"
    case "$error" in *"Initialization Failed"*) ;; *) fail "row $2: error '$error'";; esac
  fi
}
rc=0; run ./vistrel --bench-all "$work/bench.csv" --bench-only 01,05 --bench-frames 5 || rc=$?
[ "$rc" -eq 0 ] || fail "--bench-all: exit code $rc"
[ "$(head -n 1 "$work/bench.csv")" = "$header" ] || fail "header: $(head -n 1 "$work/bench.csv")"
[ "$(wc -l <"$work/bench.csv")" -eq 3 ] || fail "not two rows: $(cat "$work/bench.csv")"
check_row "$work/bench.csv" 2 01 ok
check_row "$work/bench.csv" 3 05 ok
grep -q '^\[1/2\] 01 Empty Scene .* ms$' "$work/err.txt" || fail "no progress line"

cd "$work/lone"
rc=0; run ./vistrel --bench-all "$work/lone.csv" --bench-only 07,05 --bench-frames 5 || rc=$?
[ "$rc" -eq 1 ] || fail "--bench-all with a failing lesson: exit code $rc, not 1"
[ "$(wc -l <"$work/lone.csv")" -eq 3 ] || fail "not two rows: $(cat "$work/lone.csv")"
check_row "$work/lone.csv" 2 07 failed
check_row "$work/lone.csv" 3 05 ok

# --help and the README's option table.
cd "$stage"
from_readme=$(grep -o '^| `--[a-z-]*[^`]*`' "$source_dir/README.md" | sed 's/^| `//; s/`$//' | sort)
for program in ./vistrel DemoLessons/lessonX4/skyrand; do
  run $program --help || fail "$program --help failed"
  from_help=$(grep -o '^  --[a-z-]*\( [A-Z][A-Z.=]*\)*' "$work/out.txt" | sed 's/^  //; s/ *$//' | sort)
  [ "$from_help" = "$from_readme" ] || {
    echo "$program --help and the README differ:"; diff <(echo "$from_help") <(echo "$from_readme"); exit 1; }
done
echo "unattended runs, listing, benchmark file and option table: ok"
