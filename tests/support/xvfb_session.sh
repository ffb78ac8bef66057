# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run kodrel in a private session: on exit it
# stops what the script started and removes the session's scratch directory.
# For an X session it starts the server (Xvfb) on a display it picks itself,
# waits for the Kodrel window and closes the program with Escape.
#
# The caller sets session_tag (the word its messages start with, e.g. "FAIL"),
# checks its tools with require_tools, may run itself again in a D-Bus session
# of its own (in_own_bus_session), calls start_session, then start_xvfb (and
# start_mutter for GNOME's window manager); each program it starts in the
# background it hands to session_track so that session_end stops it.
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

# in_own_bus_session SCRIPT ARGS...: unless this already runs in the D-Bus
# session it made, runs SCRIPT ARGS again inside a session bus of its own
# (dbus-run-session), in place of this process.
in_own_bus_session() {
  [[ "${KODREL_OWN_BUS:-}" != 1 ]] || return 0
  export KODREL_OWN_BUS=1
  exec dbus-run-session -- "$@"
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
# Where xdpyinfo is installed, the display must also answer a client: a server
# that named its display and then took no connection is stopped and another
# started, up to three times, since tests that run at once start servers at
# once.
start_xvfb() {
  local attempt _ pid
  for attempt in 1 2 3; do
    rm -f "$session_dir/display"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$session_dir/display" \
      >/dev/null 2>"$session_dir/xvfb.log" &
    pid=$!
    session_track "$pid"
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
    command -v xdpyinfo >/dev/null || return 0
    for _ in $(seq 20); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    echo "$session_tag: Xvfb named display $DISPLAY but takes no connection (try $attempt)" >&2
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    session_untrack "$pid"
  done
  return 1
}

# start_mutter SECONDS: starts GNOME's window manager on $DISPLAY and waits
# that long for it to own the screen, that is for the root's
# _NET_SUPPORTING_WM_CHECK to name a window that names itself (as a window
# manager announces itself). Mutter wants a session bus (run the caller under
# dbus-run-session) and a private XDG_RUNTIME_DIR, which this makes in
# $session_dir. Its output goes to $session_dir/mutter.log, printed when it
# fails.
start_mutter() {
  export XDG_RUNTIME_DIR=$session_dir/runtime GSETTINGS_BACKEND=memory
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mutter --x11 --replace --sm-disable >"$session_dir/mutter.log" 2>&1 &
  local pid=$! tries=$(($1 * 10)) check _
  session_track "$pid"
  for _ in $(seq "$tries"); do
    check=$(window_property root _NET_SUPPORTING_WM_CHECK)
    if [[ -n "$check" && "$(window_property "$check" _NET_SUPPORTING_WM_CHECK)" == "$check" ]]; then
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "$session_tag: mutter did not take the screen within $1 s" >&2
  else
    echo "$session_tag: mutter ended before it took the screen" >&2
  fi
  cat "$session_dir/mutter.log" >&2
  return 1
}

# window_property WINDOW PROPERTY: prints the value of an X property of
# WINDOW (an id, or "root" for the root window) as xprop shows it after "= "
# or "# " (atoms and strings separated by ", "), or nothing when the window
# does not have it.
window_property() {
  local target=(-id "$1")
  [[ "$1" != root ]] || target=(-root)
  xprop "${target[@]}" "$2" 2>/dev/null | sed -n 's/^[^=#]*[=#] //p'
}

# find_window SECONDS LOG: waits that long for a visible window named
# "Kodrel" and sets window to its id. Without one, prints LOG (the program's
# own output) and fails.
find_window() {
  window=$(timeout "$1" xdotool search --sync --onlyvisible --name '^Kodrel$' | head -n1) || true
  if [[ -z "$window" ]]; then
    echo "$session_tag: no Kodrel window appeared" >&2
    [[ ! -f "$2" ]] || cat "$2" >&2
    return 1
  fi
}

# start_kodrel KODREL: starts the program KODREL in the background, its
# output in $session_dir/kodrel.log, and sets kodrel_pid.
start_kodrel() {
  "$1" 2>"$session_dir/kodrel.log" &
  kodrel_pid=$!
  session_track "$kodrel_pid"
}

# Kodrel's window is reached by keyboard, as a user without a mouse reaches it, not by where
# it draws its boxes. Tab moves the focus in the order of the window's table of controls
# (form/controls.h): the character box; the option group, one stop (the checked option), where
# Up and Down choose the previous or next notation and the window then moves the focus into
# that notation's box; the decimal, hexadecimal and binary boxes; the mask box; the list of
# character sets, from which Tab goes round to the character box. The label-buttons and the
# frame take no focus. At start-up
# and after every command that converts (Enter, Alt+C, Alt+N, Alt+O, ...) the focus is in the
# source box, the box of the checked option (at start-up the character box); an invalid mask
# leaves it in the mask box, and the About box gives it back to the control that had it.
tab_stops=(character option decimal hexadecimal binary mask characterSet)
value_boxes=(character decimal hexadecimal binary)

# tab_from FROM TO: with the keyboard focus on the tab stop FROM (a name in tab_stops), presses
# Tab until the focus is on TO.
tab_from() {
  local from='' to='' i
  for i in "${!tab_stops[@]}"; do
    [[ "${tab_stops[$i]}" != "$1" ]] || from=$i
    [[ "${tab_stops[$i]}" != "$2" ]] || to=$i
  done
  if [[ -z "$from" || -z "$to" ]]; then
    echo "$session_tag: tab_from $1 $2: not both are tab stops (${tab_stops[*]})" >&2
    return 1
  fi
  for ((i = from; i != to; i = (i + 1) % ${#tab_stops[@]})); do xdotool key Tab; done
}

# focused_text: selects the text of the box that has the keyboard focus, copies it and prints
# what the clipboard then holds.
focused_text() {
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  timeout 10 xclip -o -selection clipboard || true
}

# boxes_from BOX: with the keyboard focus in the value box BOX (a name in value_boxes), prints
# the text of BOX and of each value box after it in tab order, one a line, moving the focus
# on with Tab; the focus ends in the binary box.
boxes_from() {
  local box previous=''
  for box in "${value_boxes[@]}"; do
    [[ -n "$previous" || "$box" == "$1" ]] || continue
    [[ -z "$previous" ]] || tab_from "$previous" "$box" || return 1
    printf '%s\n' "$(focused_text)"
    previous=$box
  done
  if [[ -z "$previous" ]]; then
    echo "$session_tag: boxes_from $1: not a value box (${value_boxes[*]})" >&2
    return 1
  fi
}

# wait_for_window SECONDS LOG: find_window, then gives the window the
# keyboard focus (in a bare X server, with no window manager to do it).
wait_for_window() {
  find_window "$1" "$2" || return 1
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
