# Sourced by the scripts that run kodrel in a private X server (Xvfb): starts
# the server on a display it picks itself, waits for the Kodrel window, closes
# the program with Escape, and on exit stops what was started and removes the
# session's scratch directory.
#
# The caller sets session_tag (the word its messages start with, e.g. "FAIL"),
# checks its tools with require_tools, calls start_session, then start_xvfb;
# each program it starts in the background it hands to session_track so that
# session_end stops it.
# Failures print "$session_tag: ..." to stderr and return 1, which ends a
# script run with set -e.

session_tag=${session_tag:-FAIL}
session_dir=
session_pids=()

# require_tools TOOL...: fails unless every TOOL is on the PATH.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$session_tag: $tool is not installed" >&2; return 1; }
  done
}

# Makes the scratch directory ($session_dir) and stops everything on exit.
start_session() {
  session_dir=$(mktemp -d)
  trap session_end EXIT
}

# Stops every tracked program and removes $session_dir.
session_end() {
  local pid
  for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${session_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  session_pids=()
  [[ -z "$session_dir" ]] || rm -rf "$session_dir"
}

session_track() { session_pids+=("$1"); }

session_untrack() {
  local kept=() pid
  for pid in "${session_pids[@]}"; do [[ "$pid" == "$1" ]] || kept+=("$pid"); done
  session_pids=("${kept[@]}")
}

# start_xvfb WIDTHxHEIGHTxDEPTH: starts Xvfb on a free display (Xvfb picks it
# and writes its number through -displayfd), waits up to 10 s for it, then
# sets xvfb_display to that number and exports DISPLAY for the X clients.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$session_dir/display" \
    >/dev/null 2>"$session_dir/xvfb.log" &
  session_track $!
  local _
  for _ in $(seq 100); do
    [[ -s "$session_dir/display" ]] && break
    sleep 0.1
  done
  if [[ ! -s "$session_dir/display" ]]; then
    echo "$session_tag: Xvfb did not start" >&2
    cat "$session_dir/xvfb.log" >&2
    return 1
  fi
  xvfb_display=$(head -n1 "$session_dir/display")
  export DISPLAY=":$xvfb_display"
  unset WAYLAND_DISPLAY
}

# wait_for_window SECONDS LOG: waits that long for a visible window named
# "Kodrel", sets window to its id and gives it the keyboard focus. Without
# one, prints LOG (the program's own output) and fails.
wait_for_window() {
  window=$(timeout "$1" xdotool search --sync --onlyvisible --name '^Kodrel$' | head -n1) || true
  if [[ -z "$window" ]]; then
    echo "$session_tag: no Kodrel window appeared" >&2
    [[ ! -f "$2" ]] || cat "$2" >&2
    return 1
  fi
  xdotool windowfocus --sync "$window"
  sleep 0.3
}

# close_with_escape_and_wait PID SECONDS LOG: presses Escape and waits that
# long for the program PID to end; fails when it does not end or ends with a
# status other than 0 (then prints LOG).
close_with_escape_and_wait() {
  local pid=$1 tries=$(($2 * 10)) status=0 _
  xdotool key Escape
  for _ in $(seq "$tries"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "$session_tag: Escape did not close Kodrel" >&2
    return 1
  fi
  wait "$pid" || status=$?
  session_untrack "$pid"
  if ((status != 0)); then
    echo "$session_tag: kodrel exited with status $status" >&2
    [[ ! -f "$3" ]] || cat "$3" >&2
    return 1
  fi
}
