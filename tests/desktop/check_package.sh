#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a configured build directory, lets lintian check it (warnings
# are printed, errors fail), unpacks it into a throw-away root and checks what it holds and
# what it depends on.
# Usage: check_package.sh BUILD_DIR WORK_DIR VERSION
set -euo pipefail
build=$1
work=$2
version=$3

fail() {
  echo "check_package: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/kodrel_"$version"_*.deb)
[[ -f "${debs[0]}" ]] || fail "no kodrel_${version}_*.deb in $work"
deb=${debs[0]}
echo "package: $deb"

status=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
if ((status != 0)) || grep -q '^E: ' "$work/lintian.log"; then
  fail "lintian reports errors (status $status)"
fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
    fail "Depends lacks $library"
done

recommends=$(dpkg-deb -f "$deb" Recommends)
[[ "$recommends" == *qt6-translations-l10n* ]] || fail "Recommends lacks qt6-translations-l10n"

root=$work/root
dpkg -x "$deb" "$root"
source "$(dirname "${BASH_SOURCE[0]}")/installed_files.sh"
for path in "${installed_files[@]}"; do
  [[ -f "$root/$path" ]] || fail "missing /$path"
done
for size in "${icon_sizes[@]}"; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/kodrel.png" |
    grep -q "PNG image data, $size x $size," || fail "the ${size}x${size} icon is not $size pixels"
done
[[ -x "$root/usr/bin/kodrel" ]] || fail "/usr/bin/kodrel is not executable"
file "$root/usr/bin/kodrel" | grep -q 'ELF.*, stripped' || fail "/usr/bin/kodrel is not a stripped ELF"

desktop_entry=$root/usr/share/applications/org.kodrel.Kodrel.desktop
grep -qx 'Exec=kodrel' "$desktop_entry" || fail "the desktop entry does not start kodrel"
grep -qx 'Icon=kodrel' "$desktop_entry" || fail "the desktop entry does not name the kodrel icon"

# The unpacked program must start and wait for events (timeout ends it with 124), not fail on a
# missing library or a stripped-away piece.
status=0
mkdir -m 700 "$work/runtime"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime timeout 3 "$root/usr/bin/kodrel" || status=$?
((status == 124)) || fail "the unpacked kodrel ended with status $status instead of running"

unexpected=$(cd "$root" && find . -type f | sed 's|^\./||' | sort |
  grep -vxF -f <(printf '%s\n' "${installed_files[@]}") || true)
[[ -z "$unexpected" ]] || fail "unexpected files in the package: $unexpected"
echo "check_package: $deb builds, passes lintian and holds the ${#installed_files[@]} expected files"
