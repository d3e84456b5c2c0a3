# Sourced by the end-to-end scripts that start programs on X servers of their own.

# each_desktop NAME SCREEN STAGE MODE: unless MODE is "inner", runs the script
# again under an X server of its own (SCREEN, such as 1600x1200x24), once
# without a window manager and once with openbox (its arguments then are
# STAGE inner none, STAGE inner openbox), and ends.
each_desktop() {
  [ "$4" = inner ] && return 0
  local wm
  for wm in none openbox; do
    env -u DISPLAY xvfb-run -a -s "-screen 0 $2" bash "$0" "$3" inner "$wm"
  done
  echo "$1: ok"
  exit 0
}

# work_tree: $work, a new folder of links to $stage without LastNum.txt; at
# the end every process whose ID is in pids is killed and the folder removed.
work_tree() {
  work=$(mktemp -d)
  pids=()
  trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
  local f
  for f in "$stage"/*; do ln -s "$f" "$work/"; done
  rm -f "$work/LastNum.txt"
}
