#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts kodrel with Qt's AT-SPI bridge in a private X server and D-Bus session and lets an
# AT-SPI client script (atspi_tree.py, atspi_press.py) work on it; kodrel must outlive the script.
# Usage: run_atspi.sh KODREL ATSPI_SCRIPT [escape]. With "escape", once the script has passed,
# Escape must close kodrel with exit status 0. Exit status 77 means the sandbox cannot run an
# accessibility bus at all (the test is then skipped, saying why).
set -euo pipefail

kodrel=$1
script=$2
ending=${3:-}
launcher=/usr/libexec/at-spi-bus-launcher
session_tag=run_atspi
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb_session.sh"
in_own_bus_session "$0" "$@"
require_tools Xvfb
[[ "$ending" != escape ]] || require_tools xdotool
start_session
start_xvfb 800x600x24

[[ -x "$launcher" ]] || { echo "run_atspi: $launcher missing (at-spi2-core)" >&2; exit 1; }
"$launcher" --launch-immediately >/dev/null 2>&1 &
session_track $!

XDG_RUNTIME_DIR=$session_dir QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$kodrel" &
kodrel_pid=$!
session_track "$kodrel_pid"

status=0
/usr/bin/python3 "$script" "$kodrel_pid" || status=$?
kill -0 "$kodrel_pid" 2>/dev/null || { echo "run_atspi: kodrel ended early" >&2; exit 1; }
if [[ "$ending" == escape && "$status" == 0 ]]; then
  wait_for_window 10 /dev/null
  close_with_escape_and_wait "$kodrel_pid" 10 /dev/null
  echo "run_atspi: Escape closed kodrel with status 0"
fi
exit "$status"
