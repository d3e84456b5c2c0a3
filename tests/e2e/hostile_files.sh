#!/usr/bin/env bash
# Files that are not what they seem, in a copy of the staged tree: a FIFO or
# an endless device in place of a picture, a height map, a sound, a help file
# or the last-lesson file, and a folder in place of a picture. Every run ends
# by itself with code 0 or 1 and, where the lesson cannot start, says why.
set -euo pipefail
stage=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# A tree of links to the staged files, so single entries can be replaced.
fresh() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/Data" "$work/tree/HelpText/ReadMe"
  cp "$stage/vistrel" "$work/tree/"
  for f in "$stage"/Data/*; do ln -s "$f" "$work/tree/Data/"; done
  for f in "$stage"/HelpText/*_GLhelp.txt; do ln -s "$f" "$work/tree/HelpText/"; done
  for f in "$stage"/HelpText/ReadMe/*; do ln -s "$f" "$work/tree/HelpText/ReadMe/"; done
}

# kind path lesson expected-text: replaces path, runs the lesson unattended.
check() {
  local kind=$1 path=$2 lesson=$3 expected=$4
  fresh
  rm -rf "$work/tree/$path"
  case $kind in
    fifo) mkfifo "$work/tree/$path" ;;
    endless) ln -s /dev/zero "$work/tree/$path" ;;
    folder) mkdir "$work/tree/$path" ;;
  esac
  local rc=0 args=(--frames 5 --fixed-step 15)
  [ -n "$lesson" ] && args+=(--lesson "$lesson")
  (cd "$work/tree" && timeout -s KILL 30 ./vistrel "${args[@]}") \
    >"$work/out.txt" 2>"$work/err.txt" || rc=$?
  if [ "$rc" -ne 0 ] && [ "$rc" -ne 1 ]; then
    echo "$kind $path (lesson $lesson): exit code $rc"; cat "$work/err.txt"; exit 1
  fi
  if [ -n "$expected" ] && ! grep -q "$expected" "$work/err.txt"; then
    echo "$kind $path (lesson $lesson): no '$expected' on standard error"; cat "$work/err.txt"; exit 1
  fi
}

check fifo Data/Crate.bmp 07 "No File exist"
check folder Data/Crate.bmp 07 "folder"
check fifo Data/Terrain.raw 34 "Height Map"
check fifo Data/sky_01.jpg X4 ""
check fifo Data/Die.wav 21 ""
check endless Data/Die.wav 21 ""
check endless Data/Explode.wav 30 ""
check fifo HelpText/07_GLhelp.txt 07 ""
check endless HelpText/07_GLhelp.txt 07 ""
check fifo LastNum.txt "" ""
check endless LastNum.txt "" ""
echo "hostile files end cleanly: ok"
