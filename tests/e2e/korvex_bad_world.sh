#!/usr/bin/env bash
# Korvex over a Ring.txt of 40,000 bad lines: the scene is read in a moment
# and the report names the first few problems and one "more problems follow",
# not one line for each bad line.
set -euo pipefail
stage=$(cd "${1:?stage directory}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree/Data/BoxData" "$work/tree/HelpText"
for f in "$stage"/Data/*; do [ "${f##*/}" = BoxData ] || ln -s "$f" "$work/tree/Data/"; done
for f in "$stage"/Data/BoxData/*; do ln -s "$f" "$work/tree/Data/BoxData/"; done
for f in "$stage"/HelpText/*; do ln -s "$f" "$work/tree/HelpText/"; done
cp "$stage/DemoLessons/lessonX5/korvex" "$work/tree/"
rm "$work/tree/Data/BoxData/Ring.txt"
{
  echo "<GLObject>"
  awk 'BEGIN { for (i = 0; i < 40000; i++) print "<pos> x" }'
  echo "</GLObject>"
} >"$work/tree/Data/BoxData/Ring.txt"

start=$(date +%s%N)
rc=0
(cd "$work/tree" && timeout -s KILL 60 ./korvex --frames 2 --fixed-step 15) \
  2>"$work/err.txt" || rc=$?
ms=$((($(date +%s%N) - start) / 1000000))
[ "$rc" -eq 0 ] || { echo "korvex ended with code $rc"; cat "$work/err.txt"; exit 1; }
report=$(grep '^Error: ' "$work/err.txt") || { echo "no report"; cat "$work/err.txt"; exit 1; }
problems=$(grep -o 'holds no number' <<<"$report" | wc -l)
more=$(grep -o 'more problems follow' <<<"$report" | wc -l)
[ "$problems" -eq 8 ] && [ "$more" -eq 1 ] ||
  { echo "expected 8 problems and one 'more problems follow', saw $problems and $more"; exit 1; }
# The time is told, not judged (the unbounded report took tens of seconds
# here; the kill above ends a run that hangs).
echo "korvex reads a 40,000-bad-line Ring.txt in a run of $ms ms: ok"
