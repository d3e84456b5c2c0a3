# Sourced by the end-to-end scripts: the top-level windows on the display.
# visible: the IDs of the visible windows that have a name.
visible() { xdotool search --onlyvisible --name '.' 2>/dev/null | sort -u || true; }
# find_size W H: waits up to 5 s for a visible window whose client area is
# W x H (a dialog's own window); its ID in $found and its place in
# $found_x, $found_y. Fails (status 1) when none comes.
find_size() {
  local w geometry_line
  found=
  for _ in $(seq 50); do
    for w in $(visible); do
      geometry_line=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | tr '\n' ' ')
      if [[ "$geometry_line" == *"WIDTH=$1 HEIGHT=$2 "* ]]; then
        found=$w
        found_x=$(sed -n 's/.*X=\([-0-9]*\) .*/\1/p' <<<"$geometry_line")
        found_y=$(sed -n 's/.*Y=\([-0-9]*\) .*/\1/p' <<<"$geometry_line")
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}
# client WID: the client area's place and size on the screen in $cx, $cy,
# $cw, $ch (xdotool's geometry is off by the frame under a window manager).
client() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  cx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  cy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  cw=$(sed -n 's/^ *Width: *//p' <<<"$info")
  ch=$(sed -n 's/^ *Height: *//p' <<<"$info")
}
