#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built kodrel in a private X server and drives every command by its
# key: Alt+N, Alt+O, Alt+A, Alt+X and Alt+C, reaching the boxes with Tab and
# reading them back through the clipboard; F1 opens the About box, which
# Return and then Escape close without ending Kodrel; an invalid mask under
# Alt+O brings the message box and leaves the focus in the mask box. Escape
# finally closes the window, which must end with status 0.
# Usage: x11_shortcuts_test.sh path/to/kodrel
set -euo pipefail
kodrel=$1

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb_session.sh"
require_tools Xvfb xdotool xclip
start_session
start_xvfb 1024x768x24
export QT_QPA_PLATFORM=xcb

start_kodrel "$kodrel"
wait_for_window 30 "$session_dir/kodrel.log"

# The tab stop that has the keyboard focus: at start-up and after every
# conversion the source box, which stays the character box here.
focus=character

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

press() {
  xdotool key "$@"
  sleep 0.3
}

# convert_with KEY: presses KEY, whose command converts; the window then puts
# the focus into the source box.
convert_with() {
  press "$1"
  focus=character
}

# go_to BOX: moves the focus on to BOX with Tab.
go_to() {
  tab_from "$focus" "$1"
  focus=$1
}

# expect_box BOX TEXT WHAT: goes to BOX, copies it through the clipboard and
# fails unless it holds TEXT; WHAT names the step.
expect_box() {
  local text
  go_to "$1"
  text=$(focused_text)
  [[ "$text" == "$2" ]] || fail "after $3 the $1 box held '$text', expected '$2'"
}

# type_into BOX TEXT: goes to BOX and replaces its text by TEXT.
type_into() {
  go_to "$1"
  press ctrl+a
  xdotool type --delay 40 "$2"
}

# dialogs TITLE: lists the visible windows titled TITLE (a regular
# expression) other than the Kodrel window.
dialogs() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$window" || true
}

# expect_dialog TITLE: waits for a visible window titled TITLE, gives it the
# keyboard focus and sets dialog to its id.
expect_dialog() {
  local _
  dialog=
  for _ in $(seq 100); do
    dialog=$(dialogs "$1" | head -n1)
    [[ -z "$dialog" ]] || break
    sleep 0.1
  done
  [[ -n "$dialog" ]] || fail "no window titled '$1' appeared"
  dialog_title=$1
  xdotool windowfocus --sync "$dialog"
  sleep 0.3
}

# close_dialog KEY: closes the dialog with KEY, expects Kodrel to be still
# running and gives the keyboard focus back to its window.
close_dialog() {
  local _
  press "$1"
  for _ in $(seq 50); do
    dialogs "$dialog_title" | grep -qx "$dialog" || break
    sleep 0.1
  done
  ! dialogs "$dialog_title" | grep -qx "$dialog" || fail "$1 did not close '$dialog_title'"
  kill -0 "$kodrel_pid" 2>/dev/null || fail "Kodrel ended when $1 closed '$dialog_title'"
  xdotool windowfocus --sync "$window"
  sleep 0.3
}

# The character box has the focus at start-up.
xdotool type --delay 40 AB
convert_with alt+n
expect_box binary 1011111010111101 "AB and Alt+N"

type_into character AB
type_into mask FF
convert_with alt+o
expect_box hexadecimal 41FF "AB, mask FF and Alt+O"
convert_with alt+a
expect_box hexadecimal 00FF "Alt+A"
convert_with alt+x
expect_box hexadecimal 0000 "Alt+X"
expect_box mask FF "Alt+O, Alt+A and Alt+X"

type_into character AB
convert_with alt+c
expect_box decimal 16706 "AB and Alt+C"
expect_box character AB "Alt+C"

# The About box gives the focus back to the box that had it.
press F1
expect_dialog 'A propos de \.\.\.'
close_dialog Return
press F1
expect_dialog 'A propos de \.\.\.'
close_dialog Escape

# An invalid mask leaves the focus in the mask box: what is typed after the
# message goes there.
type_into mask G
press alt+o
expect_dialog Kodrel
close_dialog Return
xdotool type --delay 40 0F
expect_box mask G0F "the invalid-mask message"

close_with_escape_and_wait "$kodrel_pid" 10 "$session_dir/kodrel.log"
echo "PASS: Alt+N, Alt+O, Alt+A, Alt+X and Alt+C changed the boxes as clicks do; F1 opened" \
  "the About box, which Return and Escape closed; Alt+O refused an invalid mask"
