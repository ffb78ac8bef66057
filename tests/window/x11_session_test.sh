#!/usr/bin/env bash
# Runs the built kodrel in a private X server like a user would: types "AB"
# and Enter, copies the decimal box through the clipboard, expects "16706",
# then closes the window with Escape and expects exit status 0.
# Usage: x11_session_test.sh path/to/kodrel
set -euo pipefail
kodrel=$1

for tool in Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
kodrel_pid=
cleanup() {
  [[ -n "$kodrel_pid" ]] && kill "$kodrel_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the given fd.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || { echo "FAIL: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

"$kodrel" 2>"$work/kodrel.log" &
kodrel_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kodrel$' | head -n1) || true
[[ -n "$window" ]] || { echo "FAIL: no Kodrel window appeared" >&2; cat "$work/kodrel.log" >&2; exit 1; }
xdotool windowfocus --sync "$window"
sleep 0.3

xdotool type --delay 40 AB
xdotool key Return
# Into the decimal box (client coordinates of its middle), select all, copy.
xdotool mousemove --window "$window" 196 41 click 1
xdotool key ctrl+a ctrl+c
sleep 0.3
decimal=$(timeout 10 xclip -o -selection clipboard || true)
if [[ "$decimal" != 16706 ]]; then
  echo "FAIL: the decimal box held '$decimal', expected '16706'" >&2
  exit 1
fi

xdotool key Escape
for _ in $(seq 100); do
  kill -0 "$kodrel_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$kodrel_pid" 2>/dev/null; then
  echo "FAIL: Escape did not close Kodrel" >&2
  exit 1
fi
status=0
wait "$kodrel_pid" || status=$?
kodrel_pid=
if ((status != 0)); then
  echo "FAIL: kodrel exited with status $status" >&2
  cat "$work/kodrel.log" >&2
  exit 1
fi
echo "PASS: typed AB, copied 16706 from the decimal box, Escape closed with status 0"
