#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every download is the same bytes from two clean builds: scripts/release in this checkout,
# then in a clone of its commit under /dev/shm, built with another umask and another time zone;
# their SHA256SUMS and every file must be the same. Both use the same cache (the Qt for Windows
# built once). Leaves this checkout's downloads in dist/.
#   tests/release/reproducible.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

scripts/release
other=$(mktemp -d /dev/shm/kodrel-release-XXXXXX)
trap 'rm -rf "$other"' EXIT
git clone -q --no-hardlinks "$root" "$other/another/kodrel"
(cd "$other/another/kodrel" && umask 077 && TZ=America/St_Johns scripts/release) >"$other/release.log" 2>&1 ||
  { tail -n 40 "$other/release.log" >&2; echo "FAIL: the release in the clone failed" >&2; exit 1; }

status=0
if ! cmp -s dist/SHA256SUMS "$other/another/kodrel/dist/SHA256SUMS"; then
  echo "FAIL: the two releases give different SHA256SUMS:" >&2
  diff dist/SHA256SUMS "$other/another/kodrel/dist/SHA256SUMS" >&2 || true
  status=1
fi
files=$(cd dist && ls | wc -l)
for file in dist/*; do
  cmp -s "$file" "$other/another/kodrel/$file" || { echo "FAIL: $file differs" >&2; status=1; }
done
[[ $status -eq 0 ]] && echo "PASS: both releases give the same $files files, SHA256SUMS included"
exit $status
