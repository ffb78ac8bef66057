# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced after tests/support/xvfb_session.sh by the scripts that run kodrel.exe under wine in
# Xvfb. Wine draws no caption there, having no window manager: the X window named "Kodrel" is
# the client area, so the box positions are those of the window's own layout.
#
# The caller exports WINEPREFIX. Qt's windows platform is used, with the FreeType font engine,
# which draws the boxes' text under wine.

export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
export WINEQT_QPA_PLATFORM=windows:fontengine=freetype
unset WINEPATH

# Middles of the four value boxes, in window coordinates.
box_x=196
box_y=(17 41 65 89)

# start_wine_kodrel FOLDER: starts FOLDER/kodrel.exe from FOLDER under wine, in the
# background, its output in $session_dir/kodrel.log, and sets kodrel_pid.
start_wine_kodrel() {
  (cd "$1" && exec wine ./kodrel.exe) 2>"$session_dir/kodrel.log" &
  kodrel_pid=$!
  session_track "$kodrel_pid"
}

# value_box N: prints the text of value box N (0 character, 1 decimal, 2 hexadecimal,
# 3 binary), copied through the clipboard.
value_box() { box_text "$box_x" "${box_y[$1]}"; }

# expect_boxes CHARACTERS DECIMAL HEX BINARY: fails unless the boxes hold these texts.
expect_boxes() {
  local expected=("$@") i got
  for i in 0 1 2 3; do
    got=$(value_box "$i")
    if [[ "$got" != "${expected[$i]}" ]]; then
      echo "$session_tag: box $i held '$got', expected '${expected[$i]}'" >&2
      return 1
    fi
  done
}
