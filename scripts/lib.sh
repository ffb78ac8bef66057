# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the build and release scripts share; each sources it after `set -euo pipefail`:
#   source "$root/scripts/lib.sh"
#
# Sourcing it sets KODREL_CACHE_DIR, the cache of what the builds make once (the libraries Qt
# links, Qt for Windows, GoogleTest, Debian's source packages, the wine prefix), and exports it,
# so that the scripts a script starts use the same:
#   KODREL_CACHE_DIR   as set by the caller, else ${XDG_CACHE_HOME:-$HOME/.cache}/kodrel
# and sets kodrel_windows_hardening, the hardening flags that Qt for Windows and the libraries it
# links are compiled with (docs/windows.md says which of Debian's apply).
#
# Functions:
#   kodrel_version       Kodrel's version, as CMakeLists.txt's project() gives it
#   kodrel_changelog_date   the date of the latest entry of packaging/debian/changelog (Kodrel's
#                        own, not debian/changelog), in seconds since 1970, read as the build
#                        reads it (cmake/KodrelChangelogDate.cmake)
#   kodrel_release_tool TOOL ARG...   runs the release tool packaging/kodrel_release/TOOL.py
#                        (third_party, qt_build_record, reproducible_zip...) with Debian's Python
#   kodrel_cache_claim FOLDER LOCK   for a script that builds FOLDER of the cache once: when
#                        FOLDER is complete (it has its .complete mark), prints it and ends the
#                        script; otherwise takes the cache's lock file LOCK, waiting while
#                        another run holds it, and looks again, so that a run started beside
#                        another finds what that one built. The lock is held until the script
#                        ends.

kodrel_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

export KODREL_CACHE_DIR=${KODREL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kodrel}

# What Debian's dpkg-buildflags gives its own builds on bookworm with hardening=+all, as far as a
# Windows target takes it: the strong stack protector (which links MinGW's libssp), fortified C
# library calls (mingw-w64's headers route them to libssp's checked functions), and format
# strings checked. The ELF-only flags (relro, bindnow, PIE) have their PE counterparts in the
# linker's defaults: ASLR with high-entropy addresses and a non-executable stack and heap.
# shellcheck disable=SC2034
kodrel_windows_hardening="-fstack-protector-strong -D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security"

kodrel_version() {
  sed -n 's/^project(Kodrel VERSION \([0-9.]*\) .*/\1/p' "$kodrel_root/CMakeLists.txt"
}

kodrel_changelog_date() {
  cmake -P "$kodrel_root/cmake/KodrelChangelogDate.cmake"
}

kodrel_release_tool() {
  PYTHONPATH=$kodrel_root/packaging /usr/bin/python3 -P -m "kodrel_release.$1" "${@:2}"
}

kodrel_cache_claim() {
  local folder=$1 lock=$2 descriptor
  if [[ ! -f "$folder/.complete" ]]; then
    mkdir -p "$KODREL_CACHE_DIR"
    exec {descriptor}>"$KODREL_CACHE_DIR/$lock"
    flock "$descriptor"
  fi
  if [[ -f "$folder/.complete" ]]; then
    echo "$folder"
    exit 0
  fi
}
