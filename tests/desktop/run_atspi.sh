#!/usr/bin/env bash
# Starts kodrel with Qt's AT-SPI bridge in a private X server and D-Bus session and lets
# atspi_tree.py read its accessibility tree.
# Usage: run_atspi.sh KODREL ATSPI_TREE_SCRIPT. Exit status 77 means the sandbox cannot run an
# accessibility bus at all (the test is then skipped, saying why).
set -euo pipefail

if [[ "${KODREL_ATSPI_SESSION:-}" != 1 ]]; then
  export KODREL_ATSPI_SESSION=1
  status=0
  dbus-run-session -- "$0" "$@" || status=$?
  exit "$status"
fi

kodrel=$1
script=$2
launcher=/usr/libexec/at-spi-bus-launcher
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

scratch=$(mktemp -d)
trap 'cleanup; rm -rf "$scratch"' EXIT
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [[ -s "$scratch/display" ]] && break
  sleep 0.1
done
[[ -s "$scratch/display" ]] || { echo "run_atspi: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$scratch/display")

[[ -x "$launcher" ]] || { echo "run_atspi: $launcher missing (at-spi2-core)" >&2; exit 1; }
"$launcher" --launch-immediately >/dev/null 2>&1 &
pids+=($!)

XDG_RUNTIME_DIR=$scratch QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$kodrel" &
kodrel_pid=$!
pids+=("$kodrel_pid")

status=0
/usr/bin/python3 "$script" "$kodrel_pid" || status=$?
kill -0 "$kodrel_pid" 2>/dev/null || { echo "run_atspi: kodrel ended early" >&2; exit 1; }
exit "$status"
