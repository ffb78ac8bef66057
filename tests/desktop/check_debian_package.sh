#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what a built Debian package of Kodrel holds (scripts/build-deb runs it on each build of
# the source package): its dependencies on the C++ run-time and Qt, its recommendations,
# exactly the expected files (installed_files.sh and the FILEs named), icons of their stated
# sizes, a stripped program without compiler version notes, a desktop entry that starts it, and
# a program that starts and waits for events (a package of this machine's architecture;
# scripts/build-deb starts the foreign ones under qemu).
# Usage: check_debian_package.sh DEB [FILE...]
#   FILE   a further path that the package holds, such as debhelper's
#          usr/share/doc/kodrel/changelog.Debian.gz
set -euo pipefail
deb=$1
shift

fail() {
  echo "check_debian_package: $*" >&2
  exit 1
}

[[ -f "$deb" ]] || fail "no $deb"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
    fail "Depends lacks $library: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in qt6-translations-l10n qt6-wayland; do
  [[ "$recommends" == *"$package"* ]] || fail "Recommends lacks $package: $recommends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
source "$(dirname "${BASH_SOURCE[0]}")/installed_files.sh"
expected=("${installed_files[@]}" "$@")
actual=$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)
if ! diff <(printf '%s\n' "${expected[@]}" | sort) <(echo "$actual") >"$work/files.diff"; then
  cat "$work/files.diff" >&2
  fail "the package does not hold exactly the expected files (< missing, > unexpected)"
fi
for size in "${icon_sizes[@]}"; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/kodrel.png" |
    grep -q "PNG image data, $size x $size," || fail "the ${size}x${size} icon is not $size pixels"
done

program=$root/usr/bin/kodrel
[[ -x "$program" ]] || fail "/usr/bin/kodrel is not executable"
file "$program" | grep -q 'ELF.*, stripped' || fail "/usr/bin/kodrel is not a stripped ELF"
if readelf -SW "$program" | grep -qE '\] \.comment '; then
  fail "/usr/bin/kodrel keeps its .comment section"
fi
desktop_entry=$root/usr/share/applications/org.kodrel.Kodrel.desktop
grep -qx 'Exec=kodrel' "$desktop_entry" || fail "the desktop entry does not start kodrel"
grep -qx 'Icon=kodrel' "$desktop_entry" || fail "the desktop entry does not name the kodrel icon"

# The unpacked program must start and wait for events (timeout ends it with 124), not fail on a
# missing library or a stripped-away piece.
architecture=$(dpkg-deb -f "$deb" Architecture)
if [[ $architecture == "$(dpkg --print-architecture)" ]]; then
  status=0
  mkdir -m 700 "$work/runtime"
  QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime timeout 5 "$program" || status=$?
  ((status == 124)) || fail "the unpacked kodrel ended with status $status instead of running"
fi
echo "check_debian_package: ${deb##*/} holds the ${#expected[@]} expected files and its program runs"
