#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the portable zip: one folder named after it holding the program, the platform and
style plugins, Qt's French translation and the licence; every DLL that the program and its
plugins import, directly or through each other, either in that folder or part of Windows (a
DLL of the system folder of a wine prefix, or an API set); no DLL that nothing imports; and the
whole at most MAX_MB megabytes.

Usage: check_zip.py ZIP SYSTEM32_FOLDER MAX_MB
"""
import os
import sys
import zipfile

import pefile
from verdict import verdict

REQUIRED = ["kodrel.exe", "LICENSE", "qt.conf", "translations/qtbase_fr.qm",
            "platforms/qwindows.dll", "styles/qwindowsvistastyle.dll"]
PLUGINS = ["platforms/qwindows.dll", "styles/qwindowsvistastyle.dll"]
# API sets: names that Windows' loader maps onto its own DLLs, with no file of their own.
API_SETS = ("api-ms-win-", "ext-ms-win-")


def imports(data):
    pe = pefile.PE(data=data, fast_load=True)
    pe.parse_data_directories(
        directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
    return [entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])]


def main():
    archive_path, system32, max_mb = sys.argv[1], sys.argv[2], float(sys.argv[3])
    top = os.path.basename(archive_path)[: -len(".zip")] + "/"
    failures = []
    archive = zipfile.ZipFile(archive_path)
    names = [n for n in archive.namelist() if not n.endswith("/")]
    outside = [n for n in names if not n.startswith(top)]
    if outside:
        failures.append(f"files outside the folder {top}: {outside}")
    files = {n[len(top):]: n for n in names if n.startswith(top)}
    for required in REQUIRED:
        if required not in files:
            failures.append(f"{required} is missing")

    windows_dlls = {name.lower() for name in os.listdir(system32)}
    shipped = {name.lower(): name for name in files if "/" not in name and name.endswith(".dll")}
    # Follow the imports from the program and its plugins.
    loaded, pending, from_windows = set(), ["kodrel.exe"] + PLUGINS, set()
    while pending:
        current = pending.pop()
        if current not in files:
            continue
        for dll in imports(archive.read(files[current])):
            if dll in shipped:
                if dll not in loaded:
                    loaded.add(dll)
                    pending.append(shipped[dll])
            elif dll in windows_dlls or dll.startswith(API_SETS):
                from_windows.add(dll)
            else:
                failures.append(f"{current} imports {dll}, which is neither shipped nor Windows'")
    unused = sorted(set(shipped) - loaded)
    if unused:
        failures.append(f"DLLs that nothing imports: {unused}")

    unpacked = sum(info.file_size for info in archive.infolist())
    size_mb = os.path.getsize(archive_path) / 1e6
    if size_mb > max_mb:
        failures.append(f"the zip takes {size_mb:.1f} MB, more than {max_mb} MB")

    return verdict(failures, lambda: f"{len(files)} files in {top}, {size_mb:.1f} MB "
                   f"({unpacked / 1e6:.1f} MB unpacked); shipped DLLs {sorted(shipped.values())}; "
                   f"from Windows {sorted(from_windows)}")


if __name__ == "__main__":
    sys.exit(main())
