#!/usr/bin/env bash
# A still scene gives the same picture in consecutive frames: lesson 34's
# terrain, screenshots of frames 20, 21 and 22 under a fixed step.
set -euo pipefail
stage=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$stage"
for n in 20 21 22; do
  ./vistrel --lesson 34 --frames "$n" --fixed-step 15 --screenshot "$work/$n.png" \
    >"$work/out$n.txt" 2>&1 || { echo "frame $n: run failed"; cat "$work/out$n.txt"; exit 1; }
  [ -s "$work/$n.png" ] || { echo "frame $n: no screenshot"; exit 1; }
done
# The encoder is deterministic, so equal pictures give equal files.
cmp -s "$work/20.png" "$work/21.png" || { echo "frames 20 and 21 differ"; exit 1; }
cmp -s "$work/21.png" "$work/22.png" || { echo "frames 21 and 22 differ"; exit 1; }
echo ok
