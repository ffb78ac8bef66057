#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads kodrel.exe as Windows reads it and checks what the program carries: a GUI program (no
console); the icon in every size from 16 to 256 pixels; a manifest declaring per-monitor DPI
awareness (v2); and version properties equal to the values the About box is built from.

Usage: check_resources.py KODREL_EXE TITLE VERSION COPYRIGHT TRADEMARKS
"""
import sys
import xml.etree.ElementTree as ElementTree

import pefile
from pe_info import numeric_file_version, version_strings
from verdict import verdict

RT_ICON = 3
RT_GROUP_ICON = 14
RT_MANIFEST = 24
ICON_SIZES = {16, 24, 32, 48, 64, 128, 256}


def resources(pe, kind):
    """The data of every resource of one type, whatever its name and language."""
    found = []
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != kind:
            continue
        for name in entry.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                found.append(pe.get_data(data.OffsetToData, data.Size))
    return found


def icon_sizes(group):
    """The square sizes a group-icon directory lists (a width byte of 0 stands for 256)."""
    count = int.from_bytes(group[4:6], "little")
    sizes = set()
    for i in range(count):
        entry = group[6 + 14 * i : 6 + 14 * (i + 1)]
        width, height = entry[0] or 256, entry[1] or 256
        if width != height:
            raise ValueError(f"icon entry of {width}x{height} pixels")
        sizes.add(width)
    return sizes


def main():
    exe, title, version, copyright_text, trademarks = sys.argv[1:6]
    pe = pefile.PE(exe)
    failures = []

    def check(ok, message):
        if not ok:
            failures.append(message)

    header = pe.OPTIONAL_HEADER
    check(header.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"],
          f"subsystem {header.Subsystem}, not the Windows GUI (2): a console would open")

    groups = resources(pe, RT_GROUP_ICON)
    check(len(groups) == 1, f"{len(groups)} group icons, expected one")
    if groups:
        sizes = icon_sizes(groups[0])
        check(sizes == ICON_SIZES, f"icon sizes {sorted(sizes)}, expected {sorted(ICON_SIZES)}")
        check(len(resources(pe, RT_ICON)) == len(ICON_SIZES), "icon images missing")

    manifests = resources(pe, RT_MANIFEST)
    check(len(manifests) == 1, f"{len(manifests)} manifests, expected one")
    if manifests:
        root = ElementTree.fromstring(manifests[0])
        awareness = [e.text for e in root.iter() if e.tag.endswith("}dpiAwareness")]
        check(awareness == ["PerMonitorV2"], f"DPI awareness {awareness}, expected PerMonitorV2")

    strings = version_strings(pe)
    expected = {"ProductName": title, "FileVersion": version, "ProductVersion": version,
                "LegalCopyright": copyright_text, "LegalTrademarks": trademarks,
                "OriginalFilename": "kodrel.exe"}
    for key, value in expected.items():
        check(strings.get(key) == value, f"{key} is {strings.get(key)!r}, expected {value!r}")
    numbers = numeric_file_version(pe)
    check(numbers == [int(n) for n in version.split(".")] + [0],
          f"numeric file version {numbers}, expected {version}.0")

    return verdict(failures, lambda: f"GUI program; icon {sorted(ICON_SIZES)}; PerMonitorV2; "
                   f"{', '.join(f'{k} {strings[k]!r}' for k in expected)}")


if __name__ == "__main__":
    sys.exit(main())
