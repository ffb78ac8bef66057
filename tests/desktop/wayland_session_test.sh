#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs Kodrel in a Wayland session with no X server: a headless weston on a
# socket of its own, DISPLAY unset.
#  1. The built kodrel, with QT_QPA_PLATFORM unset as in a user's session,
#     must pick Qt's Wayland platform itself, give its toplevel the app id of
#     its desktop entry and hand weston a drawn buffer for it (read from
#     weston's protocol log), and keep running.
#  2. WAYLAND_WINDOW_TEST, a Qt Test program on the Wayland platform, then
#     shows the window against the same weston and converts typed text in it.
# Usage: wayland_session_test.sh KODREL WAYLAND_WINDOW_TEST DESKTOP_ENTRY.
# Exit status 77 means weston itself could not start here (the test is then
# skipped, saying why).
set -euo pipefail
kodrel=$1
window_test=$2
app_id=$(basename "$3" .desktop)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb_session.sh"
require_tools weston
start_session
dir=$session_dir

unset DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$dir/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=kodrel-test-$$

weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 \
  --logger-scopes=log,proto --log="$dir/weston.log" >"$dir/weston.out" 2>&1 &
weston_pid=$!
session_track "$weston_pid"
for _ in $(seq 100); do
  [[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ ! -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]]; then
  cat "$dir/weston.out" "$dir/weston.log" 2>/dev/null | tail -n 40 >&2
  echo "SKIP: weston did not open its socket $WAYLAND_DISPLAY (its output is above)"
  exit 77
fi

QT_LOGGING_RULES=qt.qpa.plugin=true "$kodrel" >"$dir/kodrel.log" 2>&1 &
kodrel_pid=$!
session_track "$kodrel_pid"

# weston logs each request as "[time][proto] client 0x... rq interface@id.request(args)".
# wait_for_request PATTERN: waits up to 15 s from kodrel's start for a line of that log matching
# the extended regular expression and prints the first one; prints nothing when kodrel ends first
# or the time runs out.
deadline=$((SECONDS + 15))
wait_for_request() {
  local line
  while ((SECONDS < deadline)) && kill -0 "$kodrel_pid" 2>/dev/null; do
    line=$(grep -m1 -E "$1" "$dir/weston.log" || true)
    [[ -n "$line" ]] && { echo "$line"; return; }
    sleep 0.1
  done
}

ended() {
  cat "$dir/kodrel.log" >&2
  fail "kodrel $1"
}

app_id_line=$(wait_for_request " rq xdg_toplevel@[0-9]+\.set_app_id\(\"$app_id\"\)")
[[ -n "$app_id_line" ]] || ended "gave weston no toplevel with the app id $app_id"
client=$(sed -nE 's/.* client (0x[0-9a-f]+) rq .*/\1/p' <<<"$app_id_line")
toplevel=$(sed -nE 's/.* rq (xdg_toplevel@[0-9]+)\..*/\1/p' <<<"$app_id_line")
# The toplevel's xdg_surface, then the wl_surface under it: the surface the window is drawn on.
xdg_surface=$(grep -m1 -E "client $client rq xdg_surface@[0-9]+\.get_toplevel\(new id $toplevel\)" \
  "$dir/weston.log" | sed -nE 's/.* rq (xdg_surface@[0-9]+)\..*/\1/p')
surface=$(grep -m1 -E "client $client rq xdg_wm_base@[0-9]+\.get_xdg_surface\(new id $xdg_surface," \
  "$dir/weston.log" | sed -nE 's/.*, (wl_surface@[0-9]+)\).*/\1/p')
[[ -n "$surface" ]] || fail "weston's log does not show the surface of $toplevel"
[[ -n "$(wait_for_request "client $client rq $surface\.attach\(wl_buffer@")" ]] ||
  ended "never gave weston a buffer for its window ($toplevel on $surface)"
kill -0 "$kodrel_pid" 2>/dev/null || ended "ended instead of running under weston"
grep -q 'Successfully loaded Qt platform plugin "wayland"' "$dir/kodrel.log" ||
  ended "did not load Qt's wayland platform"
echo "kodrel runs natively: app id $app_id on $toplevel, drawn into $surface"
kill "$kodrel_pid"

# Qt's Wayland input context looks for the seat's text input on every key and crashes without a
# seat; a headless weston has none, so the program runs without an input method. The window
# draws into shared memory and needs no EGL: where Mesa's EGL is installed, Qt would otherwise
# load it for nothing, and Mesa's driver, unloaded at exit, leaves LeakSanitizer a leak it
# cannot name.
QT_IM_MODULE=none QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none "$window_test" -platform wayland ||
  fail "$(basename "$window_test") failed on the wayland platform"
echo "PASS: kodrel on the wayland platform under a headless weston, app id $app_id, converts"
