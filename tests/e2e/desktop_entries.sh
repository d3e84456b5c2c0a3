#!/usr/bin/env bash
# The installed tree carries desktop menu entries, icons and manual pages for
# the programs; the Debian package ships them with the tree and the /usr/bin
# links as its own files, passes lintian without errors, wakes the triggers
# of the desktop database, icon cache and manual index, and installed as a
# plain user meets it (started from the menu in the home folder) remembers
# the lesson chosen last without writing into the installed tree. Removing it
# leaves nothing behind.
set -euo pipefail
stage=$(cd "${1:?stage directory}" && pwd)
build=$(cd "$stage/.." && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fail() {
  echo "desktop_entries: $*" >&2
  exit 1
}
export SDL_AUDIODRIVER=dummy

cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install failed"
for program in vistrel skyrand korvex; do
  where=$program
  [ "$program" = skyrand ] && where=DemoLessons/lessonX4/skyrand
  [ "$program" = korvex ] && where=DemoLessons/lessonX5/korvex
  entry=$work/prefix/share/applications/$program.desktop
  [ -f "$entry" ] || fail "no $entry"
  desktop-file-validate --no-hints "$entry" || fail "$program.desktop is not valid"
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  [ "$exec_line" = "$work/prefix/$where" ] || fail "$program.desktop runs '$exec_line'"
  [ -x "$exec_line" ] || fail "$exec_line is not an installed program"
  # A menu start runs in the user's home, where the last lesson can be kept.
  grep -q "^Path=" "$entry" && fail "$program.desktop starts in a fixed folder"
  grep -qx "Icon=$program" "$entry" || fail "$program.desktop names no icon of its own"
  for size in 48 256; do
    icon=$work/prefix/share/icons/hicolor/${size}x${size}/apps/$program.png
    head -c 8 "$icon" 2>/dev/null | od -An -c | grep -q "P   N   G" || fail "no $size-pixel icon for $program"
  done
done
# Korvex's icon is its own, not the host's that vistrel and skyrand share.
cmp -s "$work/prefix/share/icons/hicolor/48x48/apps/korvex.png" \
  "$work/prefix/share/icons/hicolor/48x48/apps/vistrel.png" && fail "korvex shows the host's icon"

# The manual pages list the options --help lists, from the same table.
options_of_help() { grep -o '^  --[a-z-]*\( [A-Z][A-Z.=]*\)*' | sed 's/^  //; s/ *$//'; }
options_of_page() {
  sed -n 's/\\-/-/g; s/^\.B \(--[a-z-]*\)$/\1/p; s/^\.BI "\(--[a-z-]*\) " \([A-Z. =]*\)$/\1 \2/p' "$1"
}
for pair in vistrel:vistrel skyrand:DemoLessons/lessonX4/skyrand korvex:DemoLessons/lessonX5/korvex; do
  program=${pair%%:*}
  page=$work/prefix/share/man/man1/$program.1
  [ -f "$page" ] || fail "no manual page for $program"
  help=$("$stage/${pair#*:}" --help) || fail "$program --help failed"
  [ "$(options_of_help <<<"$help")" = "$(options_of_page "$page")" ] || {
    diff <(options_of_help <<<"$help") <(options_of_page "$page") >&2
    fail "the manual page of $program and its --help list different options"
  }
  for section in NAME SYNOPSIS OPTIONS KEYS FILES; do
    grep -qx "\.SH $section" "$page" || fail "the manual page of $program has no $section"
  done
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || true
  [ -z "$warnings" ] || fail "man warns about $program.1: $warnings"
done
grep -q "LastNum.txt" "$work/prefix/share/man/man1/vistrel.1" || fail "vistrel.1 does not name LastNum.txt"

# The package.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >"$work/cpack.txt" 2>&1) ||
  fail "cpack failed: $(cat "$work/cpack.txt")"
deb=$(ls "$work"/*.deb)
lint=$(lintian "$deb" 2>&1) || true
grep -q "^E: " <<<"$lint" && fail "lintian reports errors:
$(grep "^E: " <<<"$lint")"
grep -q "^W: " <<<"$lint" && fail "lintian reports warnings:
$(grep "^W: " <<<"$lint")"
# Read whole first: grep -q ending a pipe early would fail it under pipefail.
contents=$(dpkg-deb -c "$deb")
for f in ./usr/lib/vistrel/vistrel ./usr/lib/vistrel/DemoLessons/lessonX4/skyrand \
  ./usr/lib/vistrel/DemoLessons/lessonX5/korvex ./usr/lib/vistrel/Data/ \
  ./usr/share/applications/vistrel.desktop ./usr/share/applications/skyrand.desktop \
  ./usr/share/applications/korvex.desktop ./usr/share/icons/hicolor/256x256/apps/korvex.png \
  ./usr/share/icons/hicolor/48x48/apps/vistrel.png ./usr/share/icons/hicolor/256x256/apps/skyrand.png \
  ./usr/share/man/man1/vistrel.1.gz ./usr/share/man/man1/skyrand.1.gz ./usr/share/man/man1/korvex.1.gz \
  ./usr/share/doc/vistrel/copyright ./usr/share/doc/vistrel/changelog.gz; do
  grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
done
for link in "vistrel -> ../lib/vistrel/vistrel" "skyrand -> ../lib/vistrel/DemoLessons/lessonX4/skyrand" \
  "korvex -> ../lib/vistrel/DemoLessons/lessonX5/korvex"; do
  grep -q " ./usr/bin/$link\$" <<<"$contents" || fail "the package does not link /usr/bin/${link%% *}"
done
grep -q " ./opt/" <<<"$contents" && fail "the package installs under /opt"
grep -q "LastNum.txt" <<<"$contents" && fail "the package holds a last-lesson file"
grep -q "share/applications/\|share/icons/\|share/man/" <<<"$(grep " ./usr/lib/vistrel/" <<<"$contents")" &&
  fail "the tree keeps a second copy of the entries, icons or pages"
info=$(dpkg-deb -I "$deb")
grep -q "postinst\|prerm\|postrm" <<<"$info" && fail "the package has maintainer scripts"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libsdl2-2.0-0" <<<"$depends" || fail "the package does not depend on SDL"

# Installed into a root of its own: with dpkg's own database when we may,
# else unpacked. A plain user starts the menu entry's program in the home
# folder, picks lesson 05, and the next start opens it.
root=$work/root
home=$work/home
mkdir -p "$home"
if [ "$(id -u)" -eq 0 ]; then
  admin=$root/var/lib/dpkg
  mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
  # Stand-ins for the packages whose file triggers refresh the desktop
  # database, the icon cache and the manual index, as they register them.
  watched=(desktop-file-utils:/usr/share/applications hicolor-icon-theme:/usr/share/icons/hicolor
    man-db:/usr/share/man)
  for pair in "${watched[@]}"; do
    printf 'Package: %s\nStatus: install ok installed\nVersion: 1\nArchitecture: all\nMaintainer: none <none@none.invalid>\nDescription: stand-in\n\n' \
      "${pair%%:*}" >>"$admin/status"
    echo "${pair#*:} ${pair%%:*}/noawait" >>"$admin/triggers/File"
  done
  dpkg --root="$root" --force-depends --no-triggers -i "$deb" >/dev/null 2>&1 || fail "dpkg -i failed"
  for pair in "${watched[@]}"; do
    pending=$(dpkg-query --admindir="$admin" -W -f='${Triggers-Pending}' "${pair%%:*}")
    pending=${pending# }
    [ "$pending" = "${pair#*:}" ] || fail "installing does not trigger ${pair%%:*} (pending: '$pending')"
  done
  for program in vistrel skyrand korvex; do
    owner=$(dpkg --root="$root" -S "/usr/bin/$program" 2>/dev/null) || true
    [ "$owner" = "vistrel: /usr/bin/$program" ] || fail "dpkg does not know who owns /usr/bin/$program"
  done
  chown 65534:65534 "$home"
  as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups env -i HOME="$home" PATH=/usr/bin:/bin "$@"; }
else
  dpkg-deb -x "$deb" "$root"
  as_user() { env -i HOME="$home" PATH=/usr/bin:/bin "$@"; }
fi
before=$(cd "$root" && find usr | sort)
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/vistrel.desktop")
[ "$exec_line" = /usr/lib/vistrel/vistrel ] || fail "the packaged entry runs '$exec_line'"
cp "$here/recordings/choose_lesson_05.txt" "$work/choose.txt"
chmod 644 "$work/choose.txt"
(cd "$home" && as_user "$root$exec_line" --replay "$work/choose.txt") >"$work/out.txt" 2>&1 ||
  fail "choosing lesson 05 failed: $(cat "$work/out.txt")"
case "$(cat "$home/LastNum.txt" 2>/dev/null)" in
  05.*) ;;
  *) fail "the home folder holds no last lesson 05: '$(cat "$home/LastNum.txt" 2>/dev/null)'" ;;
esac
(cd "$home" && as_user "$root$exec_line" --frames 2 --record "$home/next.txt") >"$work/out.txt" 2>&1 ||
  fail "the next start failed: $(cat "$work/out.txt")"
grep -qx "lesson 05" "$home/next.txt" || fail "the next start opened $(grep '^lesson' "$home/next.txt")"
for program in skyrand korvex; do
  (cd "$home" && as_user "$root/usr/bin/$program" --frames 2 --screenshot "$home/$program.png") \
    >"$work/out.txt" 2>&1 || fail "$program from /usr/bin failed: $(cat "$work/out.txt")"
done
[ "$(cd "$root" && find usr | sort)" = "$before" ] || fail "the runs wrote into the installed tree"

if [ "$(id -u)" -eq 0 ]; then
  dpkg --root="$root" -r vistrel >/dev/null 2>&1 || fail "dpkg -r failed"
  left=$(cd "$root" && find usr opt -mindepth 0 2>/dev/null) || true
  [ -z "$left" ] || fail "removing the package left $left"
fi
echo "desktop_entries: ok"
