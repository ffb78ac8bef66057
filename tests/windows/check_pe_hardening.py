#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads every PE file that the Windows downloads ship and checks the defences Windows' loader
takes from each: it may be loaded at a random address (ASLR), anywhere in the 64-bit address
space (high-entropy addresses), and its stack and heap do not execute (NX). What Kodrel compiles
itself, kodrel.exe, Qt's DLLs and Qt's plugins, must also carry the stack protector: it imports
__stack_chk_fail from libssp-0.dll. The GCC and MinGW-w64 run-time DLLs are Debian's prebuilt
files, and the installer, the uninstaller it writes and its plug-ins are NSIS's stubs, built
without the C run-time the protector needs: those are held to the loader's flags alone
(docs/windows.md says why).

The files are those of the portable zip, the installer itself, and its payload as 7-Zip
unpacks it (the program's files, the uninstaller and the plug-ins the installer runs); with
--folder, those of an installed folder.

Usage: check_pe_hardening.py ZIP SETUP_EXE
       check_pe_hardening.py --folder DIR
"""
import os
import subprocess
import sys
import tempfile

import pefile
from verdict import verdict
from zip_folder import zip_folder

FLAGS = {
    "ASLR": pefile.DLL_CHARACTERISTICS["IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE"],
    "high-entropy addresses": pefile.DLL_CHARACTERISTICS["IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA"],
    "NX": pefile.DLL_CHARACTERISTICS["IMAGE_DLLCHARACTERISTICS_NX_COMPAT"],
}
# Debian's builds of the GCC and MinGW-w64 run-time, shipped as they come.
PREBUILT = {"libgcc_s_seh-1.dll", "libstdc++-6.dll", "libssp-0.dll", "libwinpthread-1.dll"}


def built_by_kodrel(name):
    """Whether the file `name` (its path in the folder) is compiled by Kodrel's build: neither
    a prebuilt run-time DLL nor NSIS's code (the uninstaller and the plug-ins that the
    installer unpacks for its run)."""
    nsis = name == "Uninstall.exe" or name.startswith("$PLUGINSDIR/")
    return os.path.basename(name) not in PREBUILT and not nsis


def check(label, data, protected):
    """The failures of one PE file; `protected`: whether it must use the stack protector."""
    pe = pefile.PE(data=data, fast_load=True)
    characteristics = pe.OPTIONAL_HEADER.DllCharacteristics
    failures = [f"{label} lacks {flag} (DllCharacteristics {characteristics:#06x})"
                for flag, bit in FLAGS.items() if not characteristics & bit]
    if protected:
        pe.parse_data_directories(
            directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
        ssp = [entry for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])
               if entry.dll.decode().lower() == "libssp-0.dll"]
        if not any(i.name == b"__stack_chk_fail" for entry in ssp for i in entry.imports):
            failures.append(f"{label} does not use the stack protector (no __stack_chk_fail)")
    return failures


def pe_files_in(folder):
    """(path inside `folder`, bytes) of each PE file under it."""
    for top, _, names in os.walk(folder):
        for base in sorted(names):
            path = os.path.join(top, base)
            with open(path, "rb") as f:
                data = f.read()
            if data[:2] == b"MZ":
                yield os.path.relpath(path, folder).replace(os.sep, "/"), data


def main():
    # (label, bytes, whether the stack protector is required) of each file.
    found = []
    if sys.argv[1] == "--folder":
        found += [(f"installed {name}", data, built_by_kodrel(name))
                  for name, data in pe_files_in(sys.argv[2])]
    else:
        zip_path, setup = sys.argv[1], sys.argv[2]
        archive, _, files = zip_folder(zip_path)
        found += [(f"zip {name}", archive.read(entry), built_by_kodrel(name))
                  for name, entry in sorted(files.items()) if name.lower().endswith((".exe", ".dll"))]
        with open(setup, "rb") as f:
            found.append((os.path.basename(setup), f.read(), False))
        with tempfile.TemporaryDirectory() as payload:
            subprocess.run(["7z", "x", "-y", f"-o{payload}", setup], check=True,
                           stdout=subprocess.DEVNULL)
            found += [(f"installer payload {name}", data, built_by_kodrel(name))
                      for name, data in pe_files_in(payload)]
    failures, protected = [], 0
    for label, data, required in found:
        failures += check(label, data, required)
        protected += required
    if not any(label.endswith(" kodrel.exe") for label, _, _ in found):
        failures.append("no kodrel.exe among the files checked")
    return verdict(failures, lambda: f"{len(found)} PE files with ASLR, high-entropy addresses "
                   f"and NX; {protected} of them built by Kodrel with the stack protector")


if __name__ == "__main__":
    sys.exit(main())
