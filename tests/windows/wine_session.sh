# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced after tests/support/xvfb_session.sh by the scripts that run kodrel.exe under wine in
# Xvfb; they reach the boxes by keyboard, in the window's tab order, with its helpers. Beside
# those: a listing of the wine prefix, to compare before and after, and the About box's text.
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

# prefix_snapshot: what the wine prefix holds, one line each: every file and folder under C: but
# Windows' own folder and the temporary folders, and the machine's and the user's software keys
# but the display and font caches that Windows itself fills when a program first draws.
prefix_snapshot() {
  local drive=$WINEPREFIX/drive_c key
  (cd "$drive" && find . \( -path ./windows -o -path './users/*/Temp' \
    -o -path './users/*/AppData/Local/Temp' \) -prune -o -print | sort)
  for key in 'HKEY_LOCAL_MACHINE\Software' 'HKEY_CURRENT_USER\Software'; do
    wine regedit /E "$session_dir/export.reg" "$key" >/dev/null 2>&1
    wineserver -w
    iconv -f UTF-16 -t UTF-8 "$session_dir/export.reg" | tr -d '\r' | grep -v -e '^#time=' -e '^$' |
      awk '/^\[/ { cache = /\\Avalon\.Graphics(\\|\])|\\CurrentVersion\\Fonts\]/ } !cache'
  done
}

# about_text: with the keyboard focus in Kodrel's window ($window), opens the About box (F1),
# prints its text as the box copies it (Ctrl+C), and closes it. With no window manager the box
# gets the keyboard focus by hand, and wine drops the first key after such a focus change.
about_text() {
  local about _ try
  xdotool key F1
  about=$(timeout 20 xdotool search --sync --onlyvisible --name '^A propos de' | head -n1) ||
    { echo "$session_tag: F1 showed no About box" >&2; return 1; }
  xdotool windowfocus --sync "$about"
  sleep 0.5
  printf '' | xclip -i -selection clipboard
  for _ in 1 2 3; do
    xdotool key ctrl+c
    sleep 0.5
    timeout 5 xclip -o -selection clipboard 2>/dev/null | grep -q . && break
  done
  timeout 5 xclip -o -selection clipboard 2>/dev/null
  # Escape again only once the box has had time to close: another would close the window.
  for try in 1 2 3; do
    xdotool key Escape
    for _ in $(seq 15); do
      xdotool search --onlyvisible --name '^A propos de' >/dev/null 2>&1 || break 2
      sleep 0.2
    done
  done
  xdotool windowfocus --sync "$window"
  sleep 0.5
  xdotool key shift
  sleep 0.3
}
