#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Preprocesses each source of the engine and of its tests as the portable build compiles them
# and fails when the project's own code (what the line markers place under the checkout) still
# holds `__int128` after preprocessing. System headers may mention the type: they are not ours.
#   no_int128.sh COMPILER CHECKOUT
set -euo pipefail
compiler=$1
root=$2
count=0
status=0
for source in "$root"/{runtime,digits,conversion}/*.cpp "$root"/tests/{runtime,digits,conversion}/*.cpp; do
  "$compiler" -E -std=c++20 -DKODREL_USE_INT128=0 -I"$root" "$source" |
    awk -v root="\"$root/" -v source="$source" '
      /^# [0-9]+ "/ { ours = index($3, root) == 1; next }
      ours && /__int128/ { print source ": " $0; found = 1 }
      END { exit found }' || status=1
  count=$((count + 1))
done
((status == 0)) || { echo "the portable build still compiles __int128 (above)" >&2; exit 1; }
echo "$count sources preprocessed: none reaches the compiler's 128-bit type"
