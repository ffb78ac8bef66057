#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built kodrel in a private X server like a user would: types "AB"
# and Enter, goes with Tab from the character box to the decimal box, copies
# it through the clipboard, expects "16706", then closes the window with
# Escape and expects exit status 0.
# Usage: x11_session_test.sh path/to/kodrel
set -euo pipefail
kodrel=$1

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb_session.sh"
require_tools Xvfb xdotool xclip
start_session
start_xvfb 1024x768x24
export QT_QPA_PLATFORM=xcb

start_kodrel "$kodrel"
wait_for_window 30 "$session_dir/kodrel.log"

xdotool type --delay 40 AB
xdotool key Return
tab_from character decimal
decimal=$(focused_text)
if [[ "$decimal" != 16706 ]]; then
  echo "FAIL: the decimal box held '$decimal', expected '16706'" >&2
  exit 1
fi

close_with_escape_and_wait "$kodrel_pid" 10 "$session_dir/kodrel.log"
echo "PASS: typed AB, copied 16706 from the decimal box, Escape closed with status 0"
