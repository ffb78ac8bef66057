#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that check_package.sh built: hardening-check must find a position
# independent executable, a stack protector, read-only relocations and immediate binding in
# /usr/bin/kodrel (it prints what it finds of the rest), the program must hold no compiler
# version notes, and lintian must report no tag at all, pedantic, informational and
# experimental ones included.
# Usage: check_hardened.sh PACKAGE_DIR VERSION
set -euo pipefail
work=$1
version=$2

fail() {
  echo "check_hardened: $*" >&2
  exit 1
}

debs=("$work"/kodrel_"$version"_*.deb)
[[ -f "${debs[0]}" ]] || fail "no kodrel_${version}_*.deb in $work"
deb=${debs[0]}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
program=$root/usr/bin/kodrel

report=$(hardening-check "$program" 2>&1 || true)
echo "$report"
for feature in "Position Independent Executable" "Stack protected" "Read-only relocations" \
  "Immediate binding"; do
  grep -q "^ $feature: yes" <<<"$report" || fail "hardening-check does not find: $feature"
done

sections=$(readelf -SW "$program")
grep -qE '\] \.comment ' <<<"$sections" && fail "/usr/bin/kodrel keeps its .comment section"

tags=$(lintian --pedantic --display-info --display-experimental --tag-display-limit 0 "$deb" 2>&1 |
  grep -E '^[EWIPXOCM]: ' || true)
[[ -z "$tags" ]] || fail "lintian reports tags:"$'\n'"$tags"
echo "check_hardened: $deb is hardened and lintian reports no tag"
