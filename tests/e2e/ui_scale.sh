#!/usr/bin/env bash
# The interface follows the desktop's scale (GDK_SCALE, else Xft.dpi) and
# --ui-scale overrides it: menus, bars and dialogs grow, the lesson's view
# stays 800 x 600 pixels.
set -euo pipefail
stage=$(cd "${1:?stage directory}" && pwd)
if [ "${2:-}" != inner ]; then
  # A server of its own, kept as it is between clients: the test sets its X resources.
  exec env -u DISPLAY xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$0" "$stage" inner
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "ui_scale: $*" >&2; cat "$work/err.txt" >&2 2>/dev/null || true; exit 1; }
size() {  # a PNG's width and height
  python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$1"
}
# shot NAME ARGS...: a screenshot of the whole window; its size in $w x $h.
shot() {
  local name=$1
  shift
  (cd "$stage" && timeout 60 "$@" --frames 3 --fixed-step 15 \
    --screenshot-window "$work/$name.png") 2>"$work/err.txt" || fail "$name: the run failed"
  read -r w h <<<"$(size "$work/$name.png")"
}
shot plain ./vistrel --lesson 05
[ "$w" = 800 ] || fail "the window is $w wide at scale 1"
bars=$((h - 600))
shot twice ./vistrel --ui-scale 2 --lesson 05
[ "$w" = 800 ] && [ $((h - 600)) -ge $((2 * bars - 2)) ] && [ $((h - 600)) -le $((2 * bars + 2)) ] ||
  fail "--ui-scale 2 gives ${w}x$h, not bars twice as tall (${bars} at 1) over an 800 x 600 view"
twice=$h
(cd "$stage" && ./vistrel --lesson 05 --ui-scale 2 --frames 3 --screenshot "$work/view.png") ||
  fail "the view run failed"
[ "$(size "$work/view.png")" = "800 600" ] || fail "the view is $(size "$work/view.png") at scale 2"
shot gdk env GDK_SCALE=2 ./vistrel --lesson 05
[ "$h" = "$twice" ] || fail "GDK_SCALE=2 gives a window $h tall, not $twice"
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192"
shot dpi ./vistrel --lesson 05
[ "$h" = "$twice" ] || fail "Xft.dpi 192 gives a window $h tall, not $twice"
shot override ./vistrel --ui-scale 1 --lesson 05
[ "$h" = $((600 + bars)) ] || fail "--ui-scale 1 does not override the desktop's scale ($h tall)"
shot korvex ./DemoLessons/lessonX5/korvex
[ "$w" = 800 ] || fail "korvex at the desktop's scale is $w wide"
"$stage/vistrel" --help | grep -q -- "--ui-scale F" || fail "--help does not list --ui-scale"
rc=0
"$stage/vistrel" --ui-scale 9 --frames 1 2>"$work/err.txt" || rc=$?
[ "$rc" = 2 ] && grep -q "needs a scale from 0.5 to 4" "$work/err.txt" || fail "--ui-scale 9: exit code $rc"
echo "ui_scale: ok"
