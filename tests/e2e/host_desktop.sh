#!/usr/bin/env bash
# Desktop conventions of the host, driven as a person would: a click opens
# View, Esc closes it and the program keeps running; lesson 21's screenshot
# shows its title row (the view lies between the bars); a relative
# --screenshot path is taken from the directory the program was started in.
set -euo pipefail
stage=$(cd "${1:?stage directory}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for f in "$stage"/*; do ln -s "$f" "$work/"; done
rm -f "$work/LastNum.txt"
here=$(cd "$(dirname "$0")" && pwd)
shots=${E2E_SHOTS:-$stage/../e2e_shots}
mkdir -p "$shots"
fail() {
  echo "host_desktop: $*" >&2
  cat "$work/stderr.txt" >&2 2>/dev/null || true
  exit 1
}
probe() { xwd -id "$wid" -silent | python3 "$here/lib/xwd2png.py" "$shots/$1.png" "$2" "$3"; }
press() {
  for k in "$@"; do xdotool keydown "$k"; done
  sleep 0.15
  for ((i = $#; i > 0; i--)); do xdotool keyup "${!i}"; done
  sleep 0.3
}

# A relative screenshot path, from a folder below the staged tree.
mkdir -p "$work/sub"
(cd "$work/sub" && timeout 60 ../vistrel --lesson 07 --frames 5 --screenshot out.png) \
  2>"$work/stderr.txt" || fail "the run with a relative screenshot path failed"
[ -s "$work/sub/out.png" ] || fail "out.png not written in the start directory"
[ ! -e "$work/out.png" ] || fail "out.png written where the Data search went"

# Lesson 21's title row is in its screenshot (the toolbar no longer covers it).
(cd "$work" && timeout 60 ./vistrel --lesson 21 --frames 10 --fixed-step 15 \
  --screenshot "$shots/lesson21_view.png") 2>"$work/stderr.txt" || fail "lesson 21 run failed"
title=$(python3 - "$shots/lesson21_view.png" <<'EOF'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat = 8, b""
while pos < len(data):
    n, = struct.unpack(">I", data[pos:pos + 4]); kind = data[pos + 4:pos + 8]
    if kind == b"IHDR": width, height = struct.unpack(">II", data[pos + 8:pos + 16])
    if kind == b"IDAT": idat += data[pos + 8:pos + 8 + n]
    pos += 12 + n
raw = zlib.decompress(idat); stride = width * 3
rows, prev, at = [], bytearray(stride), 0
for y in range(height):
    f = raw[at]; line = bytearray(raw[at + 1:at + 1 + stride]); at += 1 + stride
    for x in range(stride):
        a = line[x - 3] if x >= 3 else 0; b = prev[x]; c = prev[x - 3] if x >= 3 else 0
        if f == 1: line[x] = (line[x] + a) & 255
        elif f == 2: line[x] = (line[x] + b) & 255
        elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line); prev = line
# The title, level and lives are drawn in the top 60 rows: count lit pixels there.
lit = sum(1 for y in range(60) for x in range(width) if sum(rows[y][x * 3:x * 3 + 3]) > 200)
print(width, height, lit)
EOF
)
read -r w h lit <<<"$title"
[ "$w" = 800 ] && [ "$h" = 600 ] || fail "the view screenshot is ${w}x${h}, expected 800x600"
[ "$lit" -gt 300 ] || fail "lesson 21's title row is not in its screenshot ($lit lit pixels)"

# View opened with a click; Esc closes it and the program goes on.
cd "$work"
./vistrel --lesson 05 2>"$work/stderr.txt" &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^05\. ' | head -1) || fail "no window"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 62)) $((Y + 10)); sleep 0.2
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.5
read -r r _ _ <<<"$(probe view_menu_open 200 68)"
[ "$r" -gt 245 ] || fail "the View menu did not open (pixel $r)"
xdotool mousemove $((X + 400)) $((Y + 300)); sleep 0.3
press Escape
kill -0 "$pid" 2>/dev/null || fail "Esc with the View menu open ended the program"
read -r r _ _ <<<"$(probe view_menu_closed 200 68)"
[ "$r" -lt 200 ] || fail "the View menu is still open after Esc (pixel $r)"
press Escape
kill -0 "$pid" 2>/dev/null || fail "the second Esc ended the program"
press Escape
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Esc with nothing open did not end the program"
wait "$pid" || true
pid=
echo "host_desktop: ok"
