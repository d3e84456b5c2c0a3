#!/usr/bin/env python3
"""Renders the gallery: a still picture and a moving preview of every lesson
(Korvex's X5 included) and writes an index plus one page per lesson with its
keys, its readme and its source, highlighted when the page is made. Every
page works opened from disk: nothing is fetched from elsewhere.

Usage: gallery.py [BUILD_DIR]   (default: build)
Settings: GALLERY_FRAMES (still, default 90 frames of 15 ms),
GALLERY_PREVIEW_FRAMES (film, default 120 frames of 33 ms), GALLERY_JOBS
(runs at once, default: the number of processors), GALLERY_ONLY (IDs, such as
05,X5, for a quick look; the index then lists those alone), GALLERY_OUT (the
folder to write, default BUILD_DIR/gallery).
"""
import concurrent.futures
import html
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TOPICS_FILE = ROOT / "tools" / "gallery" / "topics.txt"
RUN_SECONDS = 300

try:
    from pygments import highlight
    from pygments.formatters import HtmlFormatter
    from pygments.lexers import CppLexer

    FORMATTER = HtmlFormatter(linenos="table", cssclass="code", style="monokai")
except ImportError:  # the pages still show the code, without colours
    FORMATTER = None


def say(text):
    print(f"gallery: {text}", file=sys.stderr, flush=True)


class Lesson:
    def __init__(self, ident, english, russian):
        self.id, self.english, self.russian = ident, english, russian
        self.keys, self.readme, self.sources, self.topics = [], "", [], []
        self.values = []  # (name, kind, range, start value, meaning)
        self.picture = self.film = False
        self.problem = ""


# --- what the tree says about each lesson ---------------------------------------------


def read_text(path):
    try:
        return path.read_text(encoding="utf-8", errors="replace").replace("\r\n", "\n")
    except OSError:
        return None


def help_lines(stage, ident):
    """The names (lines 1 and 2, "NN. Title") and the key lines of a help file."""
    text = read_text(stage / "HelpText" / f"{ident}_GLhelp.txt")
    if text is None:
        return None, None, []
    lines = text.split("\n")

    def title(line):
        return re.sub(r"^\s*\w+\.\s*", "", line).strip()

    keys = []
    for line in lines[2:]:
        if not line.strip():
            continue
        key, colon, meaning = line.partition(":")
        keys.append((key.strip(), meaning.strip() if colon else ""))
    english = title(lines[0]) if lines else None
    russian = title(lines[1]) if len(lines) > 1 else None
    return english, russian, keys


def lesson_list(stage):
    listed = subprocess.run(
        ["./vistrel", "--list-lessons"], cwd=stage, capture_output=True, text=True,
        timeout=RUN_SECONDS, check=True).stdout
    lessons = []
    for line in listed.splitlines():
        parts = line.split("\t")
        if len(parts) == 3:
            lessons.append(Lesson(*parts))
    if (stage / "DemoLessons" / "lessonX5" / "korvex").exists():
        english, russian, _ = help_lines(stage, "X5")
        lessons.append(Lesson("X5", english or "Boxing Figure", russian or ""))
    return lessons


def lesson_values(stage):
    """Each lesson's values as --list-values prints them, by lesson ID."""
    listed = subprocess.run(
        ["./vistrel", "--list-values"], cwd=stage, capture_output=True, text=True,
        timeout=RUN_SECONDS, check=True).stdout
    values = {}
    for line in listed.splitlines():
        parts = line.split("\t")
        if len(parts) == 6:
            values.setdefault(parts[0], []).append(tuple(parts[1:]))
    return values


def source_files(ident):
    """The files a learner reads for a lesson, relative to the tree's top."""
    if ident == "X4":
        return sorted(str(p.relative_to(ROOT)) for p in (ROOT / "flight").glob("*.[ch]*")
                      if p.suffix in (".cpp", ".h"))
    if ident == "X5":
        found = []
        for part in ("scene", "app"):
            found += sorted(str(p.relative_to(ROOT)) for p in (ROOT / "korvex" / part).iterdir()
                            if p.suffix in (".cpp", ".h"))
        return found
    files = []
    for name in (f"lessons/lesson{ident}.cpp", f"lessons/lesson{ident}.h"):
        if (ROOT / name).exists():
            files.append(name)
    if not files:
        return []
    body = read_text(ROOT / files[0]) or ""
    for header in re.findall(r'#include\s+"(lessons/common/[\w.]+\.h)"', body):
        if header not in files and (ROOT / header).exists():
            files.append(header)
        unit = header[:-2] + ".cpp"
        # The kit's body is the host's plumbing, not part of any lesson.
        if not header.endswith("lesson_kit.h") and (ROOT / unit).exists() and unit not in files:
            files.append(unit)
    return files


def topics_table():
    table = {}
    for line in (read_text(TOPICS_FILE) or "").split("\n"):
        if not line.strip() or line.startswith("#"):
            continue
        ident, _, topics = line.partition("\t")
        table[ident.strip()] = [t.strip() for t in topics.split(",") if t.strip()]
    return table


# --- rendering ------------------------------------------------------------------------


def render(stage, out, lesson, still_frames, film_frames):
    """The still picture (the poster) and the film of one lesson."""
    if lesson.id == "X5":
        folder, program = stage / "DemoLessons" / "lessonX5", ["./korvex"]
    else:
        folder, program = stage, ["./vistrel", "--lesson", lesson.id]
    runs = [
        (out / f"{lesson.id}.png", ["--frames", str(still_frames), "--fixed-step", "15"] +
         ([] if lesson.id == "X5" else ["--inspect", str(out / f"{lesson.id}.calls.txt")]) +
         ["--screenshot"]),
        (out / f"{lesson.id}.webm", ["--frames", str(film_frames), "--fixed-step", "33",
                                     "--preview"]),
    ]
    problems = []
    for target, options in runs:
        target.unlink(missing_ok=True)
        try:
            done = subprocess.run(program + options + [str(target)], cwd=folder,
                                  capture_output=True, text=True, timeout=RUN_SECONDS)
            if done.returncode != 0 or not target.exists():
                problems.append(" ".join(done.stderr.split()) or f"exit {done.returncode}")
        except subprocess.TimeoutExpired:
            problems.append(f"no end after {RUN_SECONDS} s")
    lesson.calls = read_calls(out / f"{lesson.id}.calls.txt")
    lesson.picture = (out / f"{lesson.id}.png").exists()
    lesson.film = (out / f"{lesson.id}.webm").exists()
    lesson.problem = "; ".join(problems)


# --- pages ----------------------------------------------------------------------------

STYLE = """
body { margin: 0; padding: 24px; background: #1d2026; color: #e6e6e6;
       font: 15px/1.45 "DejaVu Sans", sans-serif; }
a { color: #f0b050; }
header h1 { margin: 0 0 4px; font-size: 26px; }
header p { margin: 0 0 14px; color: #a8adb7; max-width: 70em; }
.tools { display: flex; flex-wrap: wrap; gap: 8px; align-items: center; margin: 0 0 18px; }
.tools input { flex: 0 1 22em; padding: 6px 10px; border-radius: 6px; border: 1px solid #555b66;
               background: #2a2e36; color: inherit; font: inherit; }
.topic { padding: 3px 10px; border-radius: 14px; border: 1px solid #555b66; background: #2a2e36;
         color: #c8ccd4; font: 13px "DejaVu Sans", sans-serif; cursor: pointer; }
.topic[aria-pressed="true"] { background: #f0a030; border-color: #f0a030; color: #1d2026; }
#count { color: #a8adb7; font-size: 13px; margin-left: 6px; }
main.grid { display: grid; grid-template-columns: repeat(auto-fill, minmax(300px, 1fr));
            gap: 18px; align-items: start; }
article.tile { background: #2a2e36; border-radius: 8px; overflow: hidden;
               box-shadow: 0 2px 6px rgba(0, 0, 0, 0.4); }
article.tile[hidden] { display: none; }
.shot { display: block; position: relative; aspect-ratio: 4 / 3; background: #000; }
.shot img, .shot video { position: absolute; inset: 0; width: 100%; height: 100%;
                         object-fit: cover; display: block; }
.shot video { opacity: 0; transition: opacity 0.15s; }
.shot.playing video { opacity: 1; }
a.shot:hover { outline: 3px solid #f0a030; outline-offset: -3px; }
.missing { aspect-ratio: 4 / 3; display: flex; align-items: center; justify-content: center;
           background: #000; color: #888; }
h2 { margin: 10px 12px 0; font-size: 17px; }
h2 a { color: inherit; text-decoration: none; }
.id { display: inline-block; min-width: 2.2em; padding: 0 4px; margin-right: 4px;
      border-radius: 4px; background: #f0a030; color: #1d2026; text-align: center; }
.ru { margin: 2px 12px 6px; color: #a8adb7; }
.tags { margin: 0 12px 6px; font-size: 12px; color: #8fb0d8; }
ul.keys { margin: 0 12px 12px; padding: 0; list-style: none; font-size: 13px; }
ul.keys li { margin: 2px 0; }
table.values { border-collapse: collapse; font-size: 13px; width: 100%; }
table.values th { text-align: left; color: #a8adb7; font-weight: normal; padding: 2px 8px 2px 0; }
table.values td { padding: 2px 8px 2px 0; vertical-align: top; }
table.values code { font: 12px "DejaVu Sans Mono", monospace; color: #f0b050; }
kbd { display: inline-block; min-width: 1.4em; padding: 0 5px; margin-right: 4px;
      border: 1px solid #555b66; border-radius: 3px; background: #353a44;
      font: 12px "DejaVu Sans Mono", monospace; text-align: center; }
.none { color: #888; }
#nothing { color: #a8adb7; }
/* a lesson's page */
nav.pager { display: flex; gap: 18px; margin: 0 0 14px; }
.lesson { display: grid; grid-template-columns: minmax(320px, 42%) 1fr; gap: 24px;
          align-items: start; }
.lesson .side { position: sticky; top: 12px; }
.lesson video, .lesson .side img { width: 100%; border-radius: 6px; background: #000;
                                   display: block; }
.lesson h3 { margin: 18px 0 6px; font-size: 16px; }
.lesson .side ul.keys { margin: 0; }
.readme p { margin: 0 0 8px; color: #d0d3d9; }
.readme pre.plain { margin: 0 0 8px; color: #d0d3d9; font: 13px/1.45 "DejaVu Sans Mono", monospace;
                    white-space: pre-wrap; }
.source h3 { font: 14px "DejaVu Sans Mono", monospace; color: #f0b050; }
.code { background: #272822; border-radius: 6px; overflow: auto; max-height: 80vh; }
.code table { border-spacing: 0; }
.code pre { margin: 0; padding: 8px 10px; font: 13px/1.45 "DejaVu Sans Mono", monospace; }
.code .linenos pre, .code .linenos { color: #75715e; text-align: right; user-select: none; }
.code .linenos { border-right: 1px solid #3e3d32; }
.code-side { display: flex; gap: 16px; align-items: flex-start; }
.code-side .calls { flex: 0 0 24em; position: sticky; top: 12px; max-height: 92vh;
                    overflow: auto; font: 12px/1.5 "DejaVu Sans Mono", monospace; }
.calls ol { list-style: none; margin: 0; padding: 0; }
.calls li { white-space: nowrap; }
.calls a { color: #e6e6e6; text-decoration: none; display: block; }
.calls a:hover { background: #3a3f4a; }
.calls .n { color: #8a909b; display: inline-block; min-width: 3.5em; text-align: right; }
.code-side > .sources { flex: 1; min-width: 0; }
@media (max-width: 900px) { .lesson { grid-template-columns: 1fr; }
                            .lesson .side { position: static; } }
"""

INDEX_SCRIPT = """
const search = document.getElementById('search');
const tiles = Array.from(document.querySelectorAll('article.tile'));
const chips = Array.from(document.querySelectorAll('.topic'));
const count = document.getElementById('count');
const nothing = document.getElementById('nothing');
let topic = '';
function filter() {
  const words = search.value.toLowerCase().trim().split(/\\s+/).filter(Boolean);
  let shown = 0;
  for (const tile of tiles) {
    const text = tile.dataset.search;
    const fits = words.every(w => text.includes(w)) &&
        (!topic || tile.dataset.topics.split('|').includes(topic));
    tile.hidden = !fits;
    if (fits) shown++;
  }
  count.textContent = shown + ' of ' + tiles.length;
  nothing.hidden = shown > 0;
  document.body.dataset.shown = String(shown);
}
search.addEventListener('input', filter);
for (const chip of chips) {
  chip.addEventListener('click', () => {
    topic = topic === chip.dataset.topic ? '' : chip.dataset.topic;
    for (const c of chips) c.setAttribute('aria-pressed', String(c.dataset.topic === topic));
    filter();
  });
}
for (const shot of document.querySelectorAll('.shot')) {
  const film = shot.querySelector('video');
  if (!film) continue;
  shot.addEventListener('mouseenter', () => {
    film.play().then(() => shot.classList.add('playing')).catch(() => {});
  });
  shot.addEventListener('mouseleave', () => {
    shot.classList.remove('playing');
    film.pause();
    film.currentTime = 0;
  });
}
// A link may carry a search (index.html?q=fog) or a topic (?topic=physics).
const asked = new URLSearchParams(location.search);
if (asked.get('q')) search.value = asked.get('q');
for (const chip of chips)
  if (chip.dataset.topic === asked.get('topic')) chip.click();
filter();
document.body.dataset.tiles = String(tiles.filter(t => t.getBoundingClientRect().width > 0).length);
"""


def esc(text):
    return html.escape(text, quote=True)


def key_list(lesson):
    if not lesson.keys:
        return '<ul class="keys"><li class="none">no keys of its own</li></ul>'
    items = "".join(f"<li><kbd>{esc(k)}</kbd> {esc(m)}</li>" for k, m in lesson.keys)
    return f'<ul class="keys">{items}</ul>'


def value_table(lesson):
    if not lesson.values:
        return '<p class="values none">no values to change</p>'
    rows = "".join(
        f"<tr><td><code>{esc(name)}</code></td><td>{esc(kind)}</td><td>{esc(span)}</td>"
        f"<td>{esc(start)}</td><td>{esc(meaning)}</td></tr>"
        for name, kind, span, start, meaning in lesson.values)
    return ('<table class="values"><tr><th>value</th><th>kind</th><th>range</th>'
            f'<th>start</th><th>meaning</th></tr>{rows}</table>')


def page(title, body, script=""):
    tail = f"<script>{script}</script>" if script else ""
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            f"<title>{esc(title)}</title>\n<link rel=\"stylesheet\" href=\"gallery.css\">\n"
            f"</head>\n<body>\n{body}\n{tail}\n</body>\n</html>\n")


def tile(lesson):
    name = f"Lesson {lesson.id}: {lesson.english}"
    if lesson.picture:
        film = (f'<video muted loop playsinline preload="none" src="{lesson.id}.webm"></video>'
                if lesson.film else "")
        shot = (f'<a class="shot" href="{lesson.id}.html"><img src="{lesson.id}.png" '
                f'alt="{esc(name)}" loading="lazy">{film}</a>')
    else:
        shot = '<div class="missing">no picture</div>'
    search = " ".join([lesson.id, lesson.english, lesson.russian] + lesson.topics).lower()
    return (f'<article class="tile" id="lesson-{lesson.id}" data-search="{esc(search)}" '
            f'data-topics="{esc("|".join(lesson.topics))}">{shot}'
            f'<h2><a href="{lesson.id}.html"><span class="id">{lesson.id}</span> '
            f'{esc(lesson.english)}</a></h2>'
            f'<p class="ru" lang="ru">{esc(lesson.russian)}</p>'
            f'<p class="tags">{esc(", ".join(lesson.topics))}</p>{key_list(lesson)}</article>')


def index_page(lessons, still_frames):
    topics = sorted({t for lesson in lessons for t in lesson.topics})
    chips = "".join(f'<button class="topic" type="button" data-topic="{esc(t)}" '
                    f'aria-pressed="false">{esc(t)}</button>' for t in topics)
    tiles = "\n".join(tile(lesson) for lesson in lessons)
    body = (
        "<header><h1>Vistrel lessons</h1>"
        f"<p>Every lesson after {still_frames} frames of 15 ms; point at a picture to see it "
        "move, click it for the lesson's keys, its notes and its code. Every lesson also knows "
        "Ctrl+L (another lesson), F1 (its keys), Ctrl+P (stop or play), Ctrl+Enter (full "
        "screen) and Esc (leave).</p></header>\n"
        '<div class="tools"><input id="search" type="search" '
        'placeholder="Search by name or number, in English or Russian" '
        f'aria-label="Search lessons">{chips}<span id="count"></span></div>\n'
        f'<main class="grid">\n{tiles}\n</main>\n'
        '<p id="nothing" hidden>No lesson matches.</p>')
    return page("Vistrel lessons", body, INDEX_SCRIPT)


def anchor(relative):
    """The id prefix of a source file's lines: "lessons-lesson05-cpp" (its lines -N)."""
    return re.sub(r"[^A-Za-z0-9]+", "-", relative)


def code_block(relative):
    text = read_text(ROOT / relative) or ""
    if FORMATTER:
        return highlight(text, CppLexer(), HtmlFormatter(
            linenos="table", cssclass="code", style="monokai", lineanchors=anchor(relative)))
    numbers = "\n".join(f'<a id="{anchor(relative)}-{n}">{n}</a>'
                        for n in range(1, text.count("\n") + 2))
    return (f'<div class="code"><table><tr><td class="linenos"><pre>{numbers}</pre></td>'
            f'<td><pre>{esc(text)}</pre></td></tr></table></div>')


def readme_html(text):
    """Prose paragraphs flow; a block laid out in columns (a key list) keeps its lines."""
    blocks = [b.strip("\n") for b in re.split(r"\n\s*\n", text or "") if b.strip()]
    parts = []
    for block in blocks:
        if any("  " in line.strip() for line in block.split("\n")):
            parts.append(f'<pre class="plain">{esc(block)}</pre>')
        else:
            parts.append(f"<p>{esc(' '.join(block.split()))}</p>")
    return "".join(parts)


CALL_LINE = re.compile(r"^(\d+)  (.*)  ([\w/.]+):(\d+)$")
# Rows a page lists at most: the rest is counted.
MAX_CALL_ROWS = 3000


def read_calls(path):
    """(number, call, file, line) of each call --inspect wrote; [] without the file."""
    calls = []
    for line in (read_text(path) or "").splitlines():
        m = CALL_LINE.match(line)
        if m:
            calls.append((int(m.group(1)), m.group(2), m.group(3), int(m.group(4))))
    return calls


def calls_panel(lesson):
    """The still frame's calls, each linked to the line of the page's source that made it."""
    calls = getattr(lesson, "calls", [])
    if not calls:
        return ""
    rows = []
    for number, call, file, line in calls[:MAX_CALL_ROWS]:
        where = f"{file}:{line}"
        text = f'<span class="n">{number}</span> {esc(call)}'
        if file in lesson.sources:
            rows.append(f'<li><a href="#{anchor(file)}-{line}" title="{esc(where)}">{text}</a></li>')
        else:
            rows.append(f'<li title="{esc(where)}">{text}</li>')
    more = (f'<p class="none">and {len(calls) - MAX_CALL_ROWS} more calls</p>'
            if len(calls) > MAX_CALL_ROWS else "")
    return (f'<section class="calls"><h3>GL calls of the still frame ({len(calls)})</h3>'
            f'<ol>{"".join(rows)}</ol>{more}</section>')


def lesson_page(lesson, before, after):
    pager = ['<a href="index.html">&larr; All lessons</a>']
    if before:
        pager.append(f'<a href="{before.id}.html">&lsaquo; {before.id} {esc(before.english)}</a>')
    if after:
        pager.append(f'<a href="{after.id}.html">{after.id} {esc(after.english)} &rsaquo;</a>')
    if lesson.film:
        picture = (f'<video autoplay muted loop playsinline controls poster="{lesson.id}.png" '
                   f'src="{lesson.id}.webm"></video>')
    elif lesson.picture:
        picture = f'<img src="{lesson.id}.png" alt="Lesson {lesson.id}">'
    else:
        picture = '<div class="missing">no picture</div>'
    readme = readme_html(lesson.readme) or '<p class="none">no notes</p>'
    sources = "".join(f'<section class="source"><h3>{esc(name)}</h3>{code_block(name)}</section>'
                      for name in lesson.sources) or '<p class="none">no source found</p>'
    body = (f'<nav class="pager">{" ".join(pager)}</nav>'
            f'<header><h1><span class="id">{lesson.id}</span> {esc(lesson.english)}</h1>'
            f'<p class="ru" lang="ru">{esc(lesson.russian)}</p>'
            f'<p class="tags">{esc(", ".join(lesson.topics))}</p></header>'
            f'<div class="lesson"><div class="side">{picture}<h3>Keys</h3>{key_list(lesson)}'
            f'<h3>Values (F9)</h3>{value_table(lesson)}'
            f'<h3>About this lesson</h3><div class="readme">{readme}</div></div>'
            f'<div class="code-side">{calls_panel(lesson)}<div class="sources">{sources}</div>'
            '</div></div>')
    return page(f"Lesson {lesson.id}: {lesson.english}", body)


# --- the whole gallery ----------------------------------------------------------------


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build")
    if not build.is_absolute():
        build = ROOT / build
    stage = build / "stage"
    out = Path(os.environ.get("GALLERY_OUT") or build / "gallery").resolve()
    if not (stage / "vistrel").exists():
        say(f"no {stage}/vistrel; run scripts/build first")
        return 1
    out.mkdir(parents=True, exist_ok=True)
    still_frames = int(os.environ.get("GALLERY_FRAMES", "90"))
    film_frames = int(os.environ.get("GALLERY_PREVIEW_FRAMES", "120"))
    jobs = int(os.environ.get("GALLERY_JOBS", str(os.cpu_count() or 2)))
    only = [i for i in os.environ.get("GALLERY_ONLY", "").replace(" ", "").split(",") if i]

    lessons = lesson_list(stage)
    if only:
        lessons = [lesson for lesson in lessons if lesson.id in only]
    topics = topics_table()
    values = lesson_values(stage)
    for lesson in lessons:
        lesson.values = values.get(lesson.id, [])
        _, _, lesson.keys = help_lines(stage, lesson.id)
        lesson.readme = read_text(stage / "HelpText" / "ReadMe" / f"Readme_{lesson.id}.txt") or ""
        lesson.sources = source_files(lesson.id)
        lesson.topics = topics.get(lesson.id, [])

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        runs = {pool.submit(render, stage, out, lesson, still_frames, film_frames): lesson
                for lesson in lessons}
        for n, done in enumerate(concurrent.futures.as_completed(runs), 1):
            lesson = runs[done]
            done.result()
            say(f"[{n}/{len(lessons)}] {lesson.id} {lesson.english}" +
                (f": did not run: {lesson.problem}" if lesson.problem else ""))

    css = STYLE + (FORMATTER.get_style_defs(".code") if FORMATTER else "")
    (out / "gallery.css").write_text(css, encoding="utf-8")
    (out / "index.html").write_text(index_page(lessons, still_frames), encoding="utf-8")
    for n, lesson in enumerate(lessons):
        before = lessons[n - 1] if n > 0 else None
        after = lessons[n + 1] if n + 1 < len(lessons) else None
        (out / f"{lesson.id}.html").write_text(lesson_page(lesson, before, after),
                                               encoding="utf-8")
    say(f"{out / 'index.html'}")
    return 1 if any(lesson.problem for lesson in lessons) else 0


if __name__ == "__main__":
    sys.exit(main())
