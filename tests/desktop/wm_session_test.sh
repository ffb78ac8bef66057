#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built kodrel under GNOME's window manager (mutter) in a private X
# server and D-Bus session, and checks that the window manager treats it as a
# normal application window: listed for the taskbar and the pager, focused
# when it appears so that "AB" typed straight away (no focusing by this
# script) converts to 16706, closable and resizable but neither maximisable nor
# minimisable, widening to 1000 pixels and refusing to become narrower than it
# opens, with the X11 window class the desktop entry names; Escape then ends
# kodrel with status 0.
# Usage: wm_session_test.sh KODREL DESKTOP_ENTRY. Exit status 77 means mutter
# itself could not take the screen here (the test is then skipped, saying why).
set -euo pipefail

kodrel=$1
desktop_entry=$2
session_tag=FAIL
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb_session.sh"
in_own_bus_session "$0" "$@"
require_tools Xvfb mutter xprop xwininfo xdotool xclip
start_session
start_xvfb 1024x768x24
if ! start_mutter 20; then
  echo "SKIP: GNOME's window manager cannot run in this environment (see its output above)"
  exit 77
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# has ATOM LIST: true when the ", "-separated LIST holds ATOM.
has() { [[ ", $2, " == *", $1, "* ]]; }

export QT_QPA_PLATFORM=xcb
start_kodrel "$kodrel"
find_window 30 "$session_dir/kodrel.log"

# The window manager sets _NET_ACTIVE_WINDOW to the client window it
# focuses; a frame-level value counts as well.
frame=$(xwininfo -id "$window" -tree | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
active=
for _ in $(seq 50); do
  active=$(window_property root _NET_ACTIVE_WINDOW)
  [[ -n "$active" ]] && (((active) == window || (active) == (frame))) && break
  sleep 0.1
done
(((${active:-0}) == window || (${active:-0}) == (frame))) ||
  fail "the Kodrel window $(printf 0x%x "$window") is not active after start-up (_NET_ACTIVE_WINDOW is ${active:-unset})"

xdotool type --delay 40 AB
xdotool key Return
tab_from character decimal
decimal=$(focused_text)
[[ "$decimal" == 16706 ]] ||
  fail "typing AB and Enter straight after start-up left '$decimal' in the decimal box, expected '16706'"

clients=$(window_property root _NET_CLIENT_LIST)
listed=false
for client in ${clients//,/ }; do (((client) == window)) && listed=true; done
[[ "$listed" == true ]] || fail "the window is not in _NET_CLIENT_LIST ($clients)"

type=$(window_property "$window" _NET_WM_WINDOW_TYPE)
[[ "$type" == _NET_WM_WINDOW_TYPE_NORMAL ]] || fail "_NET_WM_WINDOW_TYPE is '$type', expected only NORMAL"

state=$(window_property "$window" _NET_WM_STATE)
for atom in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
  has "$atom" "$state" && fail "the window manager set $atom ($state)"
done

actions=$(window_property "$window" _NET_WM_ALLOWED_ACTIONS)
for atom in _NET_WM_ACTION_CLOSE _NET_WM_ACTION_RESIZE; do
  has "$atom" "$actions" || fail "_NET_WM_ALLOWED_ACTIONS lacks $atom ($actions)"
done
for atom in _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT _NET_WM_ACTION_MINIMIZE; do
  has "$atom" "$actions" && fail "_NET_WM_ALLOWED_ACTIONS holds $atom ($actions)"
done

# The window manager keeps the window's hints: it widens, keeps its height, and refuses to
# become smaller than it opens.
opened=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
xdotool windowsize --sync "$window" 1000 "${opened#*x}"
widened=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[[ "$widened" == "1000x${opened#*x}" ]] || fail "widened to 1000 pixels, the window is $widened"
xdotool windowsize "$window" 100 100
sleep 0.5
narrowed=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[[ "$narrowed" == "$opened" ]] ||
  fail "made 100x100, the window is $narrowed; it opened at $opened, its least size"

# GNOME Shell ties a window to the desktop entry whose StartupWMClass equals
# the instance or the class part of WM_CLASS.
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
[[ -n "$startup_class" ]] || fail "$desktop_entry has no StartupWMClass"
wm_class=$(window_property "$window" WM_CLASS)
has "\"$startup_class\"" "$wm_class" ||
  fail "WM_CLASS is $wm_class, the desktop entry's StartupWMClass is '$startup_class'"

close_with_escape_and_wait "$kodrel_pid" 10 "$session_dir/kodrel.log"
echo "PASS: under mutter the window is NORMAL, listed, active at start ($type; state '$state';" \
  "actions '$actions'; WM_CLASS $wm_class), AB converted to 16706, it opened at $opened," \
  "widened to $widened and refused $narrowed's lesser size, Escape ended it with status 0"
