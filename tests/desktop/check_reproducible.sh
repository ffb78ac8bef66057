#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares the Debian packages of two builds of the same source package (scripts/build-deb
# --twice): they must be byte for byte the same. On a difference, names the files of the packages that differ.
# Usage: check_reproducible.sh PACKAGE_DIR OTHER_PACKAGE_DIR VERSION
set -euo pipefail
version=$3
debs=("$1"/kodrel_"$version"_*.deb "$2"/kodrel_"$version"_*.deb)
for deb in "${debs[@]}"; do
  [[ -f "$deb" ]] || { echo "check_reproducible: no $deb" >&2; exit 1; }
done
if cmp -s "${debs[0]}" "${debs[1]}"; then
  echo "check_reproducible: ${debs[0]} and ${debs[1]} are the same ($(stat -c %s "${debs[0]}") bytes)"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -R "${debs[0]}" "$work/a"
dpkg-deb -R "${debs[1]}" "$work/b"
diff -rq "$work/a" "$work/b" | sed "s|$work/||g" >&2 || true
echo "check_reproducible: ${debs[0]} and ${debs[1]} differ" >&2
exit 1
