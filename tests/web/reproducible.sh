#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two clean builds of the web page from two copies of the checkout give the same bytes: one
# copy in the system's temporary folder, the other deeper in /dev/shm, built with another
# umask and another time zone.
#   reproducible.sh SOURCE_DIR
# Needs KODREL_WEB_GTEST and KODREL_WEB_LICENCES, as the web preset does.
set -euo pipefail
source_dir=$1
first=$(mktemp -d)
second=$(mktemp -d /dev/shm/kodrel-web-XXXXXX)
trap 'rm -rf "$first" "$second"' EXIT

copy() {
  mkdir -p "$2"
  (cd "$1" && git ls-files -z | xargs -0 cp --parents -t "$2")
}

build() {
  (cd "$1" && cmake --preset web -DBUILD_TESTING=OFF >/dev/null &&
    cmake --build --preset web -j 2 >"$1/build.log" 2>&1) ||
    { tail -n 30 "$1/build.log" >&2; echo "FAIL: the build in $1 failed" >&2; exit 1; }
}

copy "$source_dir" "$first/kodrel"
copy "$source_dir" "$second/a/b/kodrel"
build "$first/kodrel"
(umask 077 && TZ=Pacific/Kiritimati build "$second/a/b/kodrel")

status=0
compared=0
for file in kodrel.html $(cd "$first/kodrel/build/web" && find site -type f | sort); do
  compared=$((compared + 1))
  if ! cmp -s "$first/kodrel/build/web/$file" "$second/a/b/kodrel/build/web/$file"; then
    echo "FAIL: $file differs between the two builds" >&2
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "PASS: $compared files of the web build are the same bytes from both copies"
exit $status
