#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gives every PE file (.exe, .dll) under FOLDER the same time stamps from SOURCE_DATE_EPOCH,
so that a rebuild gives the same bytes:
  - the COFF header's TimeDateStamp: EPOCH;
  - the export directory's TimeDateStamp, where a DLL has one that is not 0: EPOCH;
  - the optional header's CheckSum: the PE checksum of the file so stamped, as Windows' own
    tools compute it.
The linker writes no time stamp (--no-insert-timestamp) and stripping writes the time of the
strip; this sets the one value for all.

Usage: stamp_pe.py EPOCH FOLDER
"""
import os
import sys

import pefile


def stamp(path, epoch):
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_EXPORT"]])
    pe.FILE_HEADER.TimeDateStamp = epoch
    exports = getattr(pe, "DIRECTORY_ENTRY_EXPORT", None)
    if exports is not None and exports.struct.TimeDateStamp != 0:
        exports.struct.TimeDateStamp = epoch
    data = pe.write()
    pe.close()
    pe = pefile.PE(data=bytes(data), fast_load=True)
    pe.OPTIONAL_HEADER.CheckSum = pe.generate_checksum()
    data = pe.write()
    with open(path, "wb") as f:
        f.write(data)


def main():
    epoch, folder = int(sys.argv[1]), sys.argv[2]
    count = 0
    for directory, _, names in sorted(os.walk(folder)):
        for name in sorted(names):
            if name.lower().endswith((".exe", ".dll")):
                stamp(os.path.join(directory, name), epoch)
                count += 1
    print(f"stamp_pe: {count} PE files stamped with {epoch}")


if __name__ == "__main__":
    main()
