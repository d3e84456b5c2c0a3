#!/usr/bin/env bash
# The gallery as a learner opens it: every lesson and Korvex with a picture,
# a film and a page holding its keys and its own source, nothing fetched
# from elsewhere, and the index drawing its tiles in a real browser.
set -euo pipefail
stage=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/gallery
# Short runs: the point is the shape of the output, not the pictures.
if ! GALLERY_OUT=$out GALLERY_FRAMES=4 GALLERY_PREVIEW_FRAMES=6 \
    timeout -s KILL 900 python3 "$source_dir/tools/gallery/gallery.py" "$(dirname "$stage")" \
    2>"$work/log.txt"; then
  cat "$work/log.txt"
  echo "the gallery did not render every lesson"
  exit 1
fi
ids=$(cd "$stage" && ./vistrel --list-lessons 2>/dev/null | cut -f1)
python3 - "$out" "$source_dir" $ids X5 <<'PY'
import html, re, sys
from pathlib import Path
out, source, ids = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3:]
problems = []
index = (out / "index.html").read_text(encoding="utf-8")
for ident in ids:
    if f'id="lesson-{ident}"' not in index:
        problems.append(f"{ident}: no tile in the index")
    film = out / f"{ident}.webm"
    if not film.exists() or film.read_bytes()[:4] != b"\x1a\x45\xdf\xa3":
        problems.append(f"{ident}: no WebM film")
    if not (out / f"{ident}.png").exists():
        problems.append(f"{ident}: no picture")
    page_file = out / f"{ident}.html"
    if not page_file.exists():
        problems.append(f"{ident}: no page")
        continue
    page = page_file.read_text(encoding="utf-8")
    if f'src="{ident}.webm"' not in page:
        problems.append(f"{ident}: the page shows no film")
    main = {"X4": "flight/flight_world.cpp", "X5": "korvex/scene/figure.cpp"}.get(
        ident, f"lessons/lesson{ident}.cpp")
    if f"<h3>{main}</h3>" not in page:
        problems.append(f"{ident}: the page does not hold {main}")
    # A line of the file itself, as the page shows it once the colours are taken off.
    first = (source / main).read_text(encoding="utf-8").split("\n")[0].strip()
    shown = html.unescape(re.sub(r"<[^>]+>", "", page))
    if first not in shown:
        problems.append(f"{ident}: the source text is not on the page")
    if 'class="keys"' not in page or 'class="readme"' not in page:
        problems.append(f"{ident}: the page lacks its keys or its notes")
    if 'class="values' not in page:
        problems.append(f"{ident}: the page lacks its values")
if "<code>xSpeed</code></td><td>number</td><td>-2..2</td>" not in (out / "07.html").read_text(
        encoding="utf-8"):
    problems.append("07: the page does not list xSpeed with its range")
    # Beside the source, the still frame's calls, each linking to a line shown on the page.
    if ident != "X5":
        links = re.findall(r'<li><a href="#([\w-]+-(\d+))"[^>]*><span class="n">\d+</span> (gl\w+)', page)
        if not links:
            problems.append(f"{ident}: no call of the still frame links to its source")
        for target, line, name in links[:200]:
            if f'id="{target}"' not in page and f'name="{target}"' not in page:
                problems.append(f"{ident}: call {name} links to {target}, which is not on the page")
                break
for page_file in [out / "index.html", out / "gallery.css"] + sorted(out.glob("*.html")):
    text = page_file.read_text(encoding="utf-8")
    for link in re.findall(r'(?:src|href)\s*=\s*"([^"]*)"|url\(([^)]*)\)', text):
        target = link[0] or link[1]
        if re.match(r"^\s*['\"]?([a-z][a-z0-9+.-]*:|//)", target, re.I):
            problems.append(f"{page_file.name}: reaches outside the gallery ({target})")
if problems:
    print("\n".join(problems))
    sys.exit(1)
PY

# The index in a browser: every tile is laid out (the page counts them).
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "no chromium: scripts/install-deps installs it for this test"
  exit 1
fi
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/browser")
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)  # the browser will not start as root without it
timeout -s KILL 120 "$browser" "${flags[@]}" --virtual-time-budget=3000 --dump-dom \
  "file://$out/index.html" >"$work/dom.html" 2>"$work/browser.log" || true
want=$(printf '%s\n' $ids X5 | wc -l)
if ! grep -q "data-tiles=\"$want\"" "$work/dom.html"; then
  echo "the browser did not lay out $want tiles: $(grep -o 'data-tiles="[0-9]*"' "$work/dom.html")"
  tail -5 "$work/browser.log"
  exit 1
fi
# The search runs in the page, in either language, and so does the topic filter.
for query in "q=fog:2" "q=%D1%82%D1%83%D0%BC%D0%B0%D0%BD:2" "q=41:1" "topic=physics:3"; do
  timeout -s KILL 120 "$browser" "${flags[@]}" --virtual-time-budget=2000 --dump-dom \
    "file://$out/index.html?${query%:*}" >"$work/dom.html" 2>>"$work/browser.log" || true
  grep -q "data-shown=\"${query##*:}\"" "$work/dom.html" ||
    { echo "search ${query%:*}: not ${query##*:} tiles ($(grep -o 'data-shown="[0-9]*"' "$work/dom.html"))"; exit 1; }
done
echo "gallery: $want lessons checked"
