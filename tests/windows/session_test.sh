#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs kodrel.exe from the unpacked portable zip under wine in Xvfb, as a user would on a
# Windows machine without Qt: the window "Kodrel" shows, with a close box and a resizing
# border but neither minimise nor maximise box; "AB" typed then Enter fills 16706,
# 4142 and 0100000101000010; Alt+N turns the bits over; F1 opens the About box; "Café €" pasted
# through the clipboard converts as on Linux; with the user's decimal symbol set to a comma in
# the regional settings, "5,0" typed as the decimal source gives 101; Escape ends the program
# with status 0. It also asks wine which DLLs the program loaded: every DLL of the folder is
# loaded and every DLL loaded from outside Windows' own comes from the folder, even with a
# platform plugin planted in a plugins folder beside it.
# Usage: session_test.sh ZIP   (with WINEPREFIX set)
set -euo pipefail
zip=$1
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../support/xvfb_session.sh"
source "$here/wine_session.sh"
require_tools Xvfb xdotool xclip xprop wine unzip
[[ -f "$zip" ]] || { echo "FAIL: $zip is missing (scripts/build-windows makes it)" >&2; exit 1; }
start_session
start_xvfb 1024x768x24
unzip -q "$zip" -d "$session_dir/unpacked"
folder=$(find "$session_dir/unpacked" -mindepth 1 -maxdepth 1 -type d)
# Beside the unpacked folder, as in a downloads folder that others can write to, what would
# make Qt take that folder for its installation (lib/libQt6Core.a) and a platform plugin in
# its plugins folder: Kodrel must load its plugins from its own folder alone.
mkdir -p "$session_dir/unpacked/lib" "$session_dir/unpacked/plugins/platforms"
touch "$session_dir/unpacked/lib/libQt6Core.a"
cp "$folder/platforms/qwindows.dll" "$session_dir/unpacked/plugins/platforms/"

# The user's decimal symbol, as the regional settings keep it; put back on exit.
international='HKCU\Control Panel\International'
old_decimal=$(wine reg query "$international" /v sDecimal 2>/dev/null | tr -d '\r' |
  sed -n 's/^ *sDecimal *REG_SZ *//p')
restore_decimal() {
  wine reg add "$international" /v sDecimal /d "${old_decimal:-.}" /f >/dev/null 2>&1 || true
  session_end
}
trap restore_decimal EXIT
wine reg add "$international" /v sDecimal /d , /f >/dev/null 2>&1
wineserver -w

export WINEDEBUG=+loaddll
start_wine_kodrel "$folder"
wait_for_window 60 "$session_dir/kodrel.log"

# The window's Windows styles, as wine hands them to X: a caption with the system menu (icon
# and close box) and a border that resizes, but no minimise or maximise box (Motif's functions
# 2 resize, 8 minimise, 16 maximise; decorations 8 title, 16 menu, 32 minimise, 64 maximise).
read -r _ functions decorations _ < <(window_property "$window" _MOTIF_WM_HINTS | tr -d ,)
if (((functions & 0x1A) != 0x2 || (decorations & 0x60) != 0 || (decorations & 0x18) != 0x18)); then
  echo "FAIL: window functions $functions and decorations $decorations: expected a caption" \
    "with a system menu, resizing, and no minimise or maximise" >&2
  exit 1
fi

xdotool type --delay 60 AB
xdotool key Return
expect_boxes AB 16706 4142 0100000101000010
xdotool key alt+n
sleep 0.3
expect_boxes '¾½' 48829 BEBD 1011111010111101

# The About box is a window of its own; with no window manager it gets the keyboard focus by
# hand, and wine drops the first key after such a focus change, so Escape is pressed until the
# box closes. The main window then gets the focus back, and a harmless key is spent the same way.
xdotool key F1
about=$(timeout 20 xdotool search --sync --onlyvisible --name '^A propos de' | head -n1) ||
  { echo "FAIL: F1 showed no About box" >&2; exit 1; }
about_open() { xdotool search --onlyvisible --name '^A propos de' >/dev/null 2>&1; }
xdotool windowfocus --sync "$about"
sleep 0.5
for _ in 1 2 3; do
  xdotool key Escape
  for _ in $(seq 15); do
    about_open || break
    sleep 0.2
  done
  about_open || break
done
if about_open; then
  echo "FAIL: the About box did not close" >&2
  exit 1
fi
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key shift
sleep 0.3

# Paste into the character box, over its selected text. Enter, wherever the focus came back
# to, converts the character box again and puts the focus there, the source box.
printf 'Café €' | xclip -i -selection clipboard &
session_track $!
xdotool key Return
sleep 0.3
xdotool key ctrl+a ctrl+v Return
sleep 0.3
expect_boxes 'Café €' 74085617442944 436166E92080 010000110110000101100110111010010010000010000000

# "Code Ascii" becomes the source: Tab takes the focus on from the binary box, where reading
# the boxes left it, round past the character box to the option group; Down checks
# "Code Ascii" and the window moves the focus into the decimal box. A decimal written with the
# user's comma converts.
tab_from binary option
xdotool key Down
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 60 '5,0'
xdotool key Return
sleep 0.3
tab_from decimal binary
binary=$(focused_text)
[[ "$binary" == 101 ]] ||
  { echo "FAIL: '5,0' with the decimal symbol ',' gave '$binary', expected '101'" >&2; exit 1; }

close_with_escape_and_wait "$kodrel_pid" 20 "$session_dir/kodrel.log"

# Wine's loader log: "Loaded L"C:\...\x.dll" at ...: native" for each DLL loaded from a file.
native=$(grep -o 'Loaded L"[^"]*" at [0-9a-fA-F]*: native' "$session_dir/kodrel.log" |
  sed 's/^Loaded L"\(.*\)" at .*/\1/' | tr 'A-Z\\' 'a-z/' | tr -s / | sort -u)
status=0
while read -r dll; do
  [[ -n "$dll" ]] || continue
  name=${dll##*/}
  grep -qx "z:.*/${name}" <<<"$native" ||
    { echo "FAIL: $name is shipped but kodrel.exe never loaded it" >&2; status=1; }
done < <(cd "$folder" && ls *.dll platforms/*.dll styles/*.dll | tr 'A-Z' 'a-z' | sed 's|^|/|')
while read -r dll; do
  [[ -n "$dll" && "$dll" != c:/windows/* ]] || continue
  [[ "$dll" == "$(tr 'A-Z' 'a-z' <<<"z:$folder")"/* ]] ||
    { echo "FAIL: kodrel.exe loaded $dll from outside its folder" >&2; status=1; }
done <<<"$native"
((status == 0)) || exit 1
echo "PASS: window shown; AB, NOT, 'Café €' and '5,0' converted; About box opened and closed;" \
  "Escape closed with status 0;" \
  "$(grep -c . <<<"$native") DLLs loaded from files, each shipped one among them"
