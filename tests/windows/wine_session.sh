# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced after tests/support/xvfb_session.sh by the scripts that run kodrel.exe under wine in
# Xvfb; they reach the boxes by keyboard, in the window's tab order, with its helpers.
#
# The caller exports WINEPREFIX. Qt's windows platform is used, with the FreeType font engine,
# which draws the boxes' text under wine.

export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
export WINEQT_QPA_PLATFORM=windows:fontengine=freetype
unset WINEPATH

# start_wine_kodrel FOLDER: starts FOLDER/kodrel.exe from FOLDER under wine, in the
# background, its output in $session_dir/kodrel.log, and sets kodrel_pid.
start_wine_kodrel() {
  (cd "$1" && exec wine ./kodrel.exe) 2>"$session_dir/kodrel.log" &
  kodrel_pid=$!
  session_track "$kodrel_pid"
}

# expect_boxes CHARACTERS DECIMAL HEX BINARY: with the keyboard focus in the character box (the
# source box after a conversion), fails unless the four value boxes, read in tab order, hold
# these texts; the focus is then in the binary box.
expect_boxes() {
  local expected=("$@") got=() i
  mapfile -t got < <(boxes_from character)
  for i in 0 1 2 3; do
    if [[ "${got[$i]:-}" != "${expected[$i]}" ]]; then
      echo "$session_tag: the ${value_boxes[$i]} box held '${got[$i]:-}'," \
        "expected '${expected[$i]}'" >&2
      return 1
    fi
  done
}
