#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer in a fresh wine prefix, as on a new Windows machine: a silent install (/S)
# gives the program folder under Program Files, the Start-menu shortcut and the Apps & features
# entry (name, version, publisher, icon); every installed PE file, the uninstaller the installer
# wrote included, has the loader's defences (check_pe_hardening.py); the installed program
# starts and Escape ends it with status 0; a silent uninstall removes all three and leaves the
# prefix's files and registry as they were before the install.
# Usage: installer_test.sh SETUP_EXE VERSION PUBLISHER
set -euo pipefail
setup=$1
version=$2
publisher=$3
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../support/xvfb_session.sh"
source "$here/wine_session.sh"
require_tools Xvfb xdotool wine wineboot wineserver
[[ -f "$setup" ]] || { echo "FAIL: $setup is missing (scripts/build-windows makes it)" >&2; exit 1; }
start_session
# Wine's desktop process starts with the prefix and keeps the display it found then.
start_xvfb 1024x768x24
export WINEPREFIX=$session_dir/prefix
stop_wine() { wineserver -k 2>/dev/null || true; session_end; }
trap stop_wine EXIT

wineboot -i >/dev/null 2>&1
wineserver -w
drive=$WINEPREFIX/drive_c
program_dir="$drive/Program Files/Kodrel"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Kodrel/Kodrel.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kodrel'

prefix_snapshot >"$session_dir/before"

wine "$setup" /S
wineserver -w
[[ -x "$program_dir/kodrel.exe" ]] || { echo "FAIL: no $program_dir/kodrel.exe after /S" >&2; exit 1; }
[[ -f "$shortcut" ]] || { echo "FAIL: no Start-menu shortcut $shortcut" >&2; exit 1; }
entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
for value in "DisplayName REG_SZ Kodrel" "DisplayVersion REG_SZ $version" \
  "Publisher REG_SZ $publisher" 'DisplayIcon REG_SZ C:\Program Files\Kodrel\kodrel.exe' \
  'UninstallString REG_SZ "C:\Program Files\Kodrel\Uninstall.exe"'; do
  name=${value%% *}
  got=$(sed -n "s/^ *$name *REG_SZ *//p" <<<"$entry")
  [[ "$name REG_SZ $got" == "$value" ]] ||
    { echo "FAIL: Apps & features entry $name is '$got', expected '${value#* REG_SZ }'" >&2; exit 1; }
done

/usr/bin/python3 "$here/check_pe_hardening.py" --folder "$program_dir" ||
  { echo "FAIL: the installed files lack a defence (above)" >&2; exit 1; }

start_wine_kodrel "$program_dir"
wait_for_window 60 "$session_dir/kodrel.log"
close_with_escape_and_wait "$kodrel_pid" 20 "$session_dir/kodrel.log"
wineserver -w

wine "$program_dir/Uninstall.exe" /S
wineserver -w
[[ ! -e "$program_dir" ]] || { echo "FAIL: $program_dir is left after uninstalling:" >&2; find "$program_dir" >&2; exit 1; }
[[ ! -e "$shortcut" ]] || { echo "FAIL: the shortcut is left after uninstalling" >&2; exit 1; }
if wine reg query "$uninstall_key" >/dev/null 2>&1; then
  echo "FAIL: the Apps & features entry is left after uninstalling" >&2
  exit 1
fi
prefix_snapshot >"$session_dir/after"
if ! diff -u "$session_dir/before" "$session_dir/after" >&2; then
  echo "FAIL: the prefix differs from before the install (above)" >&2
  exit 1
fi
echo "PASS: silent install gave the folder, the shortcut and the Apps & features entry;" \
  "the installed program started and closed with status 0; silent uninstall left the prefix as before"
