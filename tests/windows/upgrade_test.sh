#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kodrel N upgraded to N+1 by the installer, under wine in Xvfb, as a user takes a new version:
#   - N installs silently (/S), and its About box shows N;
#   - while N runs, the installer of N+1 changes nothing: silent, it ends with exit code 2;
#     otherwise it asks, in French, to close Kodrel, asks again on Réessayer while Kodrel is
#     still open, and on Annuler ends with exit code 2; N still runs;
#   - N closed, N+1 installs silently over it: the installed files (and their bytes), the
#     Start-menu shortcut and the registry entries are those of a fresh N+1 install, made in a
#     second prefix; Apps & features has one Kodrel, showing N+1; the shortcut starts N+1;
#   - N+1's uninstaller leaves the prefix as it was before N.
# Usage: upgrade_test.sh SETUP VERSION VERSION_LINE NEXT_SETUP NEXT_VERSION NEXT_VERSION_LINE
# where a VERSION_LINE is the version as that build's About box writes it (the form's
# versionLine, in form-table.json).
set -euo pipefail
setup=$1
version=$2
version_line=$3
next_setup=$4
next_version=$5
next_version_line=$6
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../support/xvfb_session.sh"
source "$here/wine_session.sh"
require_tools Xvfb xdotool xclip wine wineboot wineserver
for file in "$setup" "$next_setup"; do
  [[ -f "$file" ]] || { echo "FAIL: $file is missing" >&2; exit 1; }
done
start_session
start_xvfb 1024x768x24
stop_wine() { wineserver -k 2>/dev/null || true; session_end; }
trap stop_wine EXIT

program_dir_in() { echo "$WINEPREFIX/drive_c/Program Files/Kodrel"; }
shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Kodrel\Kodrel.lnk'
uninstall_keys='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# new_prefix NAME: a fresh wine prefix, as on a new Windows machine, in WINEPREFIX.
new_prefix() {
  wineserver -k 2>/dev/null || true
  export WINEPREFIX=$session_dir/prefix-$1
  wineboot -i >/dev/null 2>&1
  wineserver -w
}

# installed: what an install leaves: each installed file with its SHA-256, the shortcut, and the
# registry entries under the uninstall and the publisher's keys.
installed() {
  (cd "$(program_dir_in)" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
  [[ -f "$(winepath -u "$shortcut")" ]] && echo "shortcut $shortcut"
  local entry publisher
  entry=$(wine reg query "$uninstall_keys\\Kodrel" 2>/dev/null | tr -d '\r' | grep -v '^$' | sort)
  echo "$entry"
  # The publisher's key, where the installer keeps the program's folder.
  publisher=$(sed -n 's/^ *Publisher *REG_SZ *//p' <<<"$entry")
  [[ -z $publisher ]] ||
    wine reg query "HKLM\\Software\\$publisher" /s 2>/dev/null | tr -d '\r' | grep -v '^$' | sort
}

# kodrel_entries: how many entries of Apps & features name Kodrel.
kodrel_entries() {
  wine reg query "$uninstall_keys" /s 2>/dev/null | tr -d '\r' | grep -c 'DisplayName *REG_SZ *Kodrel$' || true
}

# run_setup FILE ARG...: runs an installer and echoes its exit code. (wineserver -w would wait
# for a running Kodrel too.)
run_setup() {
  local status=0
  wine "$@" >/dev/null 2>&1 || status=$?
  echo "$status"
}

# expect_about VERSION LINE: Kodrel's About box (the window $window) shows VERSION, as LINE.
expect_about() {
  local text
  text=$(about_text)
  grep -qF "$2" <<<"$text" ||
    { echo "FAIL: the About box shows '$text', not version $1 ($2)" >&2; exit 1; }
}

# The reference: N+1 installed in a fresh prefix.
new_prefix fresh
[[ $(run_setup "$next_setup" /S) == 0 ]] || { echo "FAIL: N+1 does not install in a fresh prefix" >&2; exit 1; }
installed >"$session_dir/fresh"

new_prefix upgraded
program_dir=$(program_dir_in)
prefix_snapshot >"$session_dir/before"
[[ $(run_setup "$setup" /S) == 0 ]] || { echo "FAIL: $version does not install" >&2; exit 1; }
start_wine_kodrel "$program_dir"
wait_for_window 60 "$session_dir/kodrel.log"
expect_about "$version" "$version_line"
installed >"$session_dir/with-n"

# N runs: the silent installer of N+1 stops and changes nothing.
status=$(run_setup "$next_setup" /S)
[[ $status == 2 ]] || { echo "FAIL: with Kodrel open, the silent installer ended with $status, not 2" >&2; exit 1; }
installed | diff -u "$session_dir/with-n" - >&2 ||
  { echo "FAIL: with Kodrel open, the silent installer changed the install (above)" >&2; exit 1; }

# Interactively it asks to close Kodrel: Réessayer (Return) while Kodrel is open asks again,
# Annuler (Escape) ends it. Wine's trace of message boxes gives their texts.
WINEDEBUG=+msgbox wine "$next_setup" >"$session_dir/setup.log" 2>&1 &
setup_pid=$!
session_track "$setup_pid"
asked() {
  grep -acF "L\"Kodrel est ouvert. Fermez-le, puis r\\00e9essayez ; ou annulez l'installation.\"" \
    "$session_dir/setup.log" || true
}
# answer KEY COUNT: waits for the COUNTth question, then gives it KEY until the installer asks
# again or ends (wine drops the first key after a focus change).
answer() {
  local box _ try
  for _ in $(seq 300); do (($(asked) >= $2)) && break; sleep 0.2; done
  (($(asked) >= $2)) ||
    { echo "FAIL: the installer did not ask to close Kodrel (question $2)" >&2; cat "$session_dir/setup.log" >&2; exit 1; }
  box=$(xdotool search --onlyvisible --name '^Installation de Kodrel' | tail -n1)
  xdotool windowfocus --sync "$box"
  sleep 0.5
  for try in 1 2 3; do
    xdotool key "$1"
    for _ in $(seq 15); do
      { (($(asked) > $2)) || ! kill -0 "$setup_pid" 2>/dev/null; } && return 0
      sleep 0.2
    done
  done
}
answer Return 1
answer Escape 2
status=0
wait "$setup_pid" || status=$?
session_untrack "$setup_pid"
[[ $status == 2 ]] || { echo "FAIL: Annuler ended the installer with $status, not 2" >&2; exit 1; }
(($(asked) >= 2)) || { echo "FAIL: Réessayer with Kodrel open did not ask again" >&2; exit 1; }
installed | diff -u "$session_dir/with-n" - >&2 ||
  { echo "FAIL: the cancelled installer changed the install (above)" >&2; exit 1; }
kill -0 "$kodrel_pid" 2>/dev/null || { echo "FAIL: Kodrel $version no longer runs" >&2; exit 1; }
find_window 10 "$session_dir/kodrel.log"
xdotool windowfocus --sync "$window"
sleep 0.5
close_with_escape_and_wait "$kodrel_pid" 20 "$session_dir/kodrel.log"
wineserver -w

# N closed, N+1 over it.
[[ $(run_setup "$next_setup" /S) == 0 ]] || { echo "FAIL: N+1 does not install over N" >&2; exit 1; }
installed | diff -u "$session_dir/fresh" - >&2 ||
  { echo "FAIL: N+1 over N differs from a fresh N+1 install (above)" >&2; exit 1; }
entries=$(kodrel_entries)
[[ $entries == 1 ]] || { echo "FAIL: Apps & features has $entries Kodrel entries" >&2; exit 1; }
grep -q "DisplayVersion *REG_SZ *$next_version$" "$session_dir/fresh" ||
  { echo "FAIL: Apps & features does not show $next_version" >&2; exit 1; }

# The Start-menu shortcut starts N+1.
wine start "$shortcut" >/dev/null 2>&1
wait_for_window 60 "$session_dir/kodrel.log"
expect_about "$next_version" "$next_version_line"
xdotool key Escape
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^Kodrel$' >/dev/null 2>&1 || break
  sleep 0.2
done
wineserver -w

# The uninstaller runs a copy of itself and ends at once: wineserver -w waits for the copy.
[[ $(run_setup "$program_dir/Uninstall.exe" /S) == 0 ]] || { echo "FAIL: the uninstaller failed" >&2; exit 1; }
wineserver -w
prefix_snapshot >"$session_dir/after"
diff -u "$session_dir/before" "$session_dir/after" >&2 ||
  { echo "FAIL: uninstalling N+1 left the prefix otherwise than before N (above)" >&2; exit 1; }
echo "PASS: $version installed; with it open the installer of $next_version changed nothing" \
  "(silent: exit 2; asked in French, again on Réessayer, exit 2 on Annuler); $next_version over" \
  "$version equals a fresh install, one Apps & features entry, its shortcut starts $next_version;" \
  "uninstalled, the prefix is as before $version"
