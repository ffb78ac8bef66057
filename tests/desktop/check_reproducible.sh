#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares one Debian package from two builds of the same source package (scripts/build-deb
# --reprotest: sbuild's, and reprotest's control build): they must be byte for byte the same.
# On a difference, names the files inside the package that differ.
# Usage: check_reproducible.sh DEB OTHER_DEB
set -euo pipefail
for deb in "$1" "$2"; do
  [[ -f "$deb" ]] || { echo "check_reproducible: no $deb" >&2; exit 1; }
done
if cmp -s "$1" "$2"; then
  echo "check_reproducible: ${1##*/} is the same in both builds ($(stat -c %s "$1") bytes)"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -R "$1" "$work/a"
dpkg-deb -R "$2" "$work/b"
diff -rq "$work/a" "$work/b" | sed "s|$work/||g" >&2 || true
echo "check_reproducible: ${1##*/} differs between $1 and $2" >&2
exit 1
