# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Windows tests read of a PE file: its imports and its version properties."""
import pefile


def imports(data):
    """The lower-case names of the DLLs that the PE file `data` imports."""
    pe = pefile.PE(data=data, fast_load=True)
    pe.parse_data_directories(
        directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
    return [entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])]


def version_strings(pe):
    """The version properties of a parsed PE file, as a dict of its string table."""
    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for block in info:
            for table in getattr(block, "StringTable", []):
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return strings


def numeric_file_version(pe):
    """The four numbers of the fixed file version."""
    fixed = pe.VS_FIXEDFILEINFO[0]
    return [fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
            fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF]


def shipped_pe_files(files, read, start):
    """The PE files of a folder that Windows loads, from the programs and plugins `start`
    through their imports: `files` maps the folder's file names to entries, `read` reads one.
    Returns (loaded file names, imports of each, DLLs named but not in the folder)."""
    shipped = {name.lower(): name for name in files if "/" not in name and name.endswith(".dll")}
    loaded, pending, outside, graph = set(start), list(start), set(), {}
    while pending:
        current = pending.pop()
        if current not in files:
            continue
        graph[current] = imports(read(files[current]))
        for dll in graph[current]:
            if dll in shipped:
                if shipped[dll] not in loaded:
                    loaded.add(shipped[dll])
                    pending.append(shipped[dll])
            else:
                outside.add(dll)
    return loaded, graph, outside
