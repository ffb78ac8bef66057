#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the installer as Windows reads it: a 64-bit program whose version properties, in
French, name the product, its version, the publisher and the copyright, from the values the
program's own properties come from.

Usage: check_installer.py SETUP_EXE TITLE VERSION PUBLISHER COPYRIGHT
"""
import sys

import pefile
from pe_info import numeric_file_version, version_strings
from verdict import verdict


def main():
    setup, title, version, publisher, copyright_text = sys.argv[1:6]
    pe = pefile.PE(setup)
    failures = []
    if pe.FILE_HEADER.Machine != pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"]:
        failures.append(f"machine {pe.FILE_HEADER.Machine:#x}, not x64")
    strings = version_strings(pe)
    expected = {"ProductName": title, "ProductVersion": version, "FileVersion": version,
                "CompanyName": publisher, "LegalCopyright": copyright_text,
                "FileDescription": f"Installation de {title} {version}"}
    # French (040c), in UTF-16 (04b0).
    languages = [table.LangID for info in getattr(pe, "FileInfo", []) for block in info
                 for table in getattr(block, "StringTable", [])]
    if languages != [b"040c04b0"]:
        failures.append(f"version properties in {languages}, not in French alone (040c04b0)")
    for key, value in expected.items():
        if strings.get(key) != value:
            failures.append(f"{key} is {strings.get(key)!r}, expected {value!r}")
    if not hasattr(pe, "VS_FIXEDFILEINFO"):
        failures.append("no fixed version")
    elif numeric_file_version(pe) != [int(n) for n in version.split(".")] + [0]:
        failures.append(f"numeric file version {numeric_file_version(pe)}, expected {version}.0")
    return verdict(failures, lambda: "x64 installer, its properties in French; " +
                   ", ".join(f"{k} {strings[k]!r}" for k in expected))


if __name__ == "__main__":
    sys.exit(main())
