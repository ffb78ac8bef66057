#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every edition of Kodrel upgrades cleanly to the next version: scripts/next-version makes
# Kodrel N+1 in a clone of this checkout's commit, both versions are built (sharing the cache,
# so that Qt, NSIS, the libraries and the chroots are built once), then
#   - Windows, under wine: N+1's installer over N (tests/windows/upgrade_test.sh);
#   - the web app, in Chromium and Firefox: N+1's site deployed where N's was
#     (tests/web/upgrade.mjs);
#   - Debian: piuparts installs N's package, upgrades it to N+1's and purges it
#     (scripts/build-deb --upgrade-from).
# Runs as root (the Debian packages); installs what the three builds need.
#   tests/release/upgrade.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source scripts/lib.sh
log() { echo "upgrade: $*" >&2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kodrel-upgrade.XXXXXX")
trap 'rm -rf "$work"' EXIT
next=$(scripts/next-version "$work/kodrel")
version=$(kodrel_version)
next_version=$(sed -n 's/^project(Kodrel VERSION \([0-9.]*\) .*/\1/p' "$next/CMakeLists.txt")
log "Kodrel $version and $next_version ($next)"

log "the Windows installers"
scripts/build-windows
(cd "$next" && scripts/build-windows)
tests/windows/upgrade_test.sh build/windows/kodrel-"$version"-win64-setup.exe "$version" \
  "$next/build/windows/kodrel-$next_version-win64-setup.exe" "$next_version"

log "the web app"
scripts/build-web
(cd "$next" && scripts/build-web)
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
for browser in chromium firefox; do
  KODREL_FORM_TABLE=$root/build/web/form-table.json NODE_PATH=/usr/share/nodejs \
    node tests/web/upgrade.mjs "$browser" build/web/site "$version" "$next/build/web/site" "$next_version"
done

log "the Debian package"
scripts/build-deb
(cd "$next" && scripts/build-deb --upgrade-from "$(ls "$root"/build/deb/amd64/kodrel_*_amd64.deb)")
log "every edition upgrades from $version to $next_version"
