#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows test program under wine: the cross build's CMAKE_CROSSCOMPILING_EMULATOR.
# KODREL_WINE_DLL_PATH lists, separated by colons, the Linux folders that hold the DLLs the
# program loads (Qt's and MinGW's); wine finds them through WINEPATH.
#   wine_test.sh PROGRAM.exe ARGS...
set -euo pipefail
winepath=
IFS=: read -r -a folders <<<"${KODREL_WINE_DLL_PATH:-}"
for folder in "${folders[@]}"; do winepath+="${winepath:+;}Z:$folder"; done
export WINEPATH=$winepath
exec wine "$@"
