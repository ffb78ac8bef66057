#!/usr/bin/env bash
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

for tool in Xvfb xdotool strace; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
traced_pid=
cleanup() {
  [[ -n "$traced_pid" ]] && kill "$traced_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  [[ -n "${KEEP_TRACE:-}" ]] && cp "$work/trace" "$KEEP_TRACE"
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || { echo "FAIL: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
display=$(head -n1 "$work/display")
export DISPLAY=":$display"
unset WAYLAND_DISPLAY SESSION_MANAGER
export QT_QPA_PLATFORM=xcb
export DBUS_SESSION_BUS_ADDRESS=disabled:
# LeakSanitizer (sanitizer builds) cannot trace the process that strace traces.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# A home of its own, so that anything written there would show, and nothing
# of the user's is touched. A desktop session always provides the runtime
# directory; without one Qt would create /tmp/runtime-<user> itself.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

strace -f -qq -o "$work/trace" -e trace=%file,%network,%desc -e signal=none \
  "$kodrel" 2>"$work/kodrel.log" &
traced_pid=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kodrel$' | head -n1) || true
[[ -n "$window" ]] || { echo "FAIL: no Kodrel window appeared" >&2; cat "$work/kodrel.log" >&2; exit 1; }
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool type --delay 40 'AB'
xdotool key Return
xdotool key Tab Tab Down Return
xdotool key Escape
for _ in $(seq 200); do
  kill -0 "$traced_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$traced_pid" 2>/dev/null; then
  echo "FAIL: Escape did not close Kodrel" >&2
  exit 1
fi
status=0
wait "$traced_pid" || status=$?
traced_pid=
if ((status != 0)); then
  echo "FAIL: kodrel under strace exited with status $status" >&2
  cat "$work/kodrel.log" >&2
  exit 1
fi

# Calls that open a path for writing or creating, whatever the outcome.
written=$(grep -E '\b(open|openat|openat2)\(' "$work/trace" |
  grep -E 'O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)' | grep -vE '"/dev/' || true)
# Calls that change the file system, also when they fail (an attempt shows
# what the program meant to do), except making a directory that exists (Qt
# makes sure of the runtime directory that way).
changed=$(grep -E '\b(creat|mkdir|mkdirat|unlink|unlinkat|rmdir|rename|renameat|renameat2|link|linkat|symlink|symlinkat|chmod|fchmodat|chown|fchownat|lchown|truncate|utimensat|mknod|mknodat)\(' \
  "$work/trace" | grep -vE 'mkdir(at)?\(.*= -1 EEXIST' || true)
# Connections and sockets other than the X server's Unix socket.
x_socket="/tmp/.X11-unix/X$display"
connects=$(grep -E '\bconnect\(' "$work/trace" | grep -vF "sun_path=\"$x_socket\"" |
  grep -vF "sun_path=@\"$x_socket\"" || true)
sockets=$(grep -E '\bsocket\((AF_INET|AF_INET6|AF_PACKET)' "$work/trace" || true)
listening=$(grep -E '\b(bind|listen|accept|accept4)\(' "$work/trace" || true)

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
grep -qE "\bconnect\(.*$x_socket" "$work/trace" || report "no connection to the X server seen" "(trace incomplete?)"
((failed == 0)) || exit 1
echo "PASS: no file created or written, connected to the X server only ($(wc -l <"$work/trace") calls traced)"
