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
next_version=$(kodrel_root=$next kodrel_version)
log "Kodrel $version and $next_version ($next)"

log "building both versions"
scripts/build-windows
(cd "$next" && scripts/build-windows)
scripts/build-web
(cd "$next" && scripts/build-web)
# Each version as its About box writes it, from the table its form wrote.
version_line_of() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["versionLine"])' "$1"; }
version_line=$(version_line_of build/web/form-table.json)
next_version_line=$(version_line_of "$next/build/web/form-table.json")
[[ -n $version_line && $version_line != "$next_version_line" ]] ||
  { log "FAIL: the two About boxes would read the same ('$version_line', '$next_version_line')"; exit 1; }

log "the Windows installers"
tests/windows/upgrade_test.sh build/windows/kodrel-"$version"-win64-setup.exe "$version" "$version_line" \
  "$next/build/windows/kodrel-$next_version-win64-setup.exe" "$next_version" "$next_version_line"

log "the web app"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
for browser in chromium firefox; do
  KODREL_FORM_TABLE=$root/build/web/form-table.json NODE_PATH=/usr/share/nodejs \
    node tests/web/upgrade.mjs "$browser" build/web/site "$version" "$version_line" \
    "$next/build/web/site" "$next_version" "$next_version_line"
done

log "the Debian package"
scripts/build-deb
(cd "$next" && scripts/build-deb --upgrade-from "$(ls "$root"/build/deb/amd64/kodrel_*_amd64.deb)")
log "every edition upgrades from $version to $next_version"
