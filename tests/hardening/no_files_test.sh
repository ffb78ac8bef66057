#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built kodrel in a private X server under strace, uses it (types a
# value, Enter, a few more keys), closes it with Escape, then reads the trace:
# the program must create, change or remove no file (opening only for
# reading, /dev aside) and connect to nothing but the X server's socket.
#
# The session bus is switched off (DBUS_SESSION_BUS_ADDRESS=disabled:): with a
# session bus Qt's accessibility bridge connects to it so that screen readers
# see the window; that is the desktop's own plumbing, not a file or a network
# connection of Kodrel's, and a test machine may have no bus at all.
# Usage: no_files_test.sh path/to/kodrel
set -euo pipefail
kodrel=$1

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb_session.sh"
require_tools Xvfb xdotool strace
start_session
keep_trace() {
  [[ -z "${KEEP_TRACE:-}" || ! -f "$session_dir/trace" ]] || cp "$session_dir/trace" "$KEEP_TRACE"
  session_end
}
trap keep_trace EXIT
start_xvfb 1024x768x24
unset SESSION_MANAGER
export QT_QPA_PLATFORM=xcb
export DBUS_SESSION_BUS_ADDRESS=disabled:
# LeakSanitizer (sanitizer builds) cannot trace the process that strace traces.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# A home of its own, so that anything written there would show, and nothing
# of the user's is touched. A desktop session always provides the runtime
# directory; without one Qt would create /tmp/runtime-<user> itself.
export HOME="$session_dir/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$session_dir/runtime"
mkdir -p "$HOME" "$session_dir/traces"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# One trace file per thread (-ff), so that no call is split into an unfinished and a resumed
# line when threads interleave; they are read as one afterwards.
strace -ff -qq -o "$session_dir/traces/trace" -e trace=%file,%network,%desc -e signal=none \
  "$kodrel" 2>"$session_dir/kodrel.log" &
traced_pid=$!
session_track "$traced_pid"
wait_for_window 60 "$session_dir/kodrel.log"
xdotool type --delay 40 'AB'
xdotool key Return
xdotool key Tab Tab Down Return
close_with_escape_and_wait "$traced_pid" 20 "$session_dir/kodrel.log"
cat "$session_dir"/traces/trace.* >"$session_dir/trace"

# Calls that open a path for writing or creating, whatever the outcome.
written=$(grep -E '\b(open|openat|openat2)\(' "$session_dir/trace" |
  grep -E 'O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)' | grep -vE '"/dev/' || true)
# Calls that change the file system, also when they fail (an attempt shows
# what the program meant to do), except making a directory that exists (Qt
# makes sure of the runtime directory that way).
changed=$(grep -E '\b(creat|mkdir|mkdirat|unlink|unlinkat|rmdir|rename|renameat|renameat2|link|linkat|symlink|symlinkat|chmod|fchmodat|chown|fchownat|lchown|truncate|utimensat|mknod|mknodat)\(' \
  "$session_dir/trace" | grep -vE 'mkdir(at)?\(.*= -1 EEXIST' || true)
# Connections and sockets other than the X server's Unix socket.
x_socket="/tmp/.X11-unix/X$xvfb_display"
connects=$(grep -E '\bconnect\(' "$session_dir/trace" | grep -vF "sun_path=\"$x_socket\"" |
  grep -vF "sun_path=@\"$x_socket\"" || true)
sockets=$(grep -E '\bsocket\((AF_INET|AF_INET6|AF_PACKET)' "$session_dir/trace" || true)
listening=$(grep -E '\b(bind|listen|accept|accept4)\(' "$session_dir/trace" || true)

failed=0
report() {
  if [[ -n "$2" ]]; then
    echo "FAIL: $1:" >&2
    echo "$2" | head -n 20 >&2
    failed=1
  fi
}
report "opened files for writing" "$written"
report "changed the file system" "$changed"
report "connected elsewhere than the X server" "$connects"
report "opened network sockets" "$sockets"
report "listened on sockets" "$listening"
grep -qE "\bconnect\(.*$x_socket" "$session_dir/trace" || report "no connection to the X server seen" "(trace incomplete?)"
((failed == 0)) || exit 1
echo "PASS: no file created or written, connected to the X server only ($(wc -l <"$session_dir/trace") calls traced)"
