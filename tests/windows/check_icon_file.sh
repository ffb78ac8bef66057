#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the Windows icon file from the application icon's PNG images and reads it back with
# ImageMagick: one image per PNG, in the same order, each the same size and the same pixels
# (transparency included) as its PNG.
# Usage: check_icon_file.sh ICON_FILE_TOOL PNG...
set -euo pipefail
tool=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$tool" "$scratch/kodrel.ico" "$@"
count=$(identify "$scratch/kodrel.ico" | wc -l)
[[ "$count" == $# ]] || { echo "FAIL: the icon file holds $count images, expected $#" >&2; exit 1; }
index=0
for png in "$@"; do
  expected=$(identify -format '%wx%h' "$png")
  got=$(identify -format '%wx%h' "$scratch/kodrel.ico[$index]")
  [[ "$got" == "$expected" ]] || { echo "FAIL: image $index is $got, expected $expected" >&2; exit 1; }
  differing=$(compare -metric AE "$scratch/kodrel.ico[$index]" "$png" null: 2>&1 || true)
  [[ "$differing" == 0 ]] ||
    { echo "FAIL: image $index ($got) differs from $png in $differing pixels" >&2; exit 1; }
  index=$((index + 1))
done
echo "PASS: $# images, each equal to its PNG"
