#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""No shipped file holds a path of the machine that built it: neither a file of the zip nor
the installer names (in UTF-8 or UTF-16) the checkout, the build folder, the cache that Qt was
built in, or the builder's home folder. Qt's DLLs do name their source files, as the compiler
writes them into assertions: under the fixed name qt6-base-<version>/, which shows that the
check reads such names.

Usage: check_build_paths.py ZIP INSTALLER PATH...
"""
import os
import sys
import zipfile

from verdict import verdict


def spellings(path):
    text = path.rstrip("/") + "/"
    return [text.encode("utf-8"), text.encode("utf-16-le")]


def main():
    archive_path, installer, paths = sys.argv[1], sys.argv[2], [p for p in sys.argv[3:] if p]
    paths.append(os.path.expanduser("~"))
    failures = []
    archive = zipfile.ZipFile(archive_path)
    shipped = [(info.filename, archive.read(info)) for info in archive.infolist()]
    with open(installer, "rb") as f:
        shipped.append((os.path.basename(installer), f.read()))
    for name, data in shipped:
        for path in paths:
            if any(spelling in data for spelling in spellings(path)):
                failures.append(f"{name} holds the build machine's path {path}")
    mapped = [name for name, data in shipped if b"qt6-base-" in data and name.endswith(".dll")]
    if not mapped:
        failures.append("no Qt DLL names its sources under qt6-base-<version>/: "
                        "the check reads nothing")
    return verdict(failures, lambda: f"{len(shipped)} files hold none of {paths}; "
                   f"{len(mapped)} name Qt's sources by their mapped path")


if __name__ == "__main__":
    sys.exit(main())
