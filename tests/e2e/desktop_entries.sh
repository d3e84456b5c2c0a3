#!/usr/bin/env bash
# The installed tree carries desktop menu entries and icons for vistrel and
# skyrand that desktop-file-validate accepts and that name programs there;
# the Debian package holds the same tree with its link scripts.
set -euo pipefail
stage=$(cd "${1:?stage directory}" && pwd)
build=$(cd "$stage/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "desktop_entries: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install failed"
for program in vistrel skyrand; do
  where=$program
  [ "$program" = skyrand ] && where=DemoLessons/lessonX4/skyrand
  entry=$work/prefix/share/applications/$program.desktop
  [ -f "$entry" ] || fail "no $entry"
  desktop-file-validate --no-hints "$entry" || fail "$program.desktop is not valid"
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  [ "$exec_line" = "$work/prefix/$where" ] || fail "$program.desktop runs '$exec_line'"
  [ -x "$exec_line" ] || fail "$exec_line is not an installed program"
  grep -qx "Icon=$program" "$entry" || fail "$program.desktop names no icon of its own"
  for size in 48 256; do
    icon=$work/prefix/share/icons/hicolor/${size}x${size}/apps/$program.png
    head -c 8 "$icon" 2>/dev/null | od -An -c | grep -q "P   N   G" || fail "no $size-pixel icon for $program"
  done
done

# The package: the tree under /opt/vistrel, the entries, and the scripts that link them.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null) || fail "cpack failed"
deb=$(ls "$work"/*.deb)
contents=$(dpkg-deb -c "$deb")
for f in ./opt/vistrel/vistrel ./opt/vistrel/DemoLessons/lessonX4/skyrand ./opt/vistrel/Data/ \
  ./opt/vistrel/share/applications/vistrel.desktop ./opt/vistrel/share/applications/skyrand.desktop; do
  grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
done
grep -q "LastNum.txt" <<<"$contents" && fail "the package holds a last-lesson file"
# Read whole first: grep -q ending a pipe early would fail it under pipefail.
info=$(dpkg-deb -I "$deb")
grep -q "postinst" <<<"$info" || fail "the package has no postinst"
grep -q "prerm" <<<"$info" || fail "the package has no prerm"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libsdl2-2.0-0" <<<"$depends" || fail "the package does not depend on SDL"
echo "desktop_entries: ok"
