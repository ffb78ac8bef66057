# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the package checks: the sizes of the hicolor icons and the files that installing
# Kodrel under the prefix /usr puts there, as paths relative to the root.
icon_sizes=(16 24 32 48 64 128 256)
installed_files=(
  usr/bin/kodrel
  usr/share/man/man1/kodrel.1.gz
  usr/share/applications/org.kodrel.Kodrel.desktop
  usr/share/metainfo/org.kodrel.Kodrel.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/kodrel.svg
  usr/share/doc/kodrel/copyright
  usr/share/doc/kodrel/changelog.gz
)
for size in "${icon_sizes[@]}"; do
  installed_files+=("usr/share/icons/hicolor/${size}x${size}/apps/kodrel.png")
done
