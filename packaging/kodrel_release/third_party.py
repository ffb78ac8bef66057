# SPDX-License-Identifier: GPL-3.0-or-later
"""The table of the Windows downloads' third-party libraries (packaging/windows/third_party.json),
and the names the notices and the SBOM give them.

A library of the table is built from its Debian source package, at the version and with the
files the table pins (scripts/build-windows-libraries); so is NSIS, which makes the installer
(its "installer" entry, scripts/build-nsis). The table also names what Kodrel's Qt leaves out
and the code bundled in Qt's source that Debian's own Qt compiles as well.

As a program (python3 -m kodrel_release.third_party COMMAND), it answers the build scripts:
  libraries            one line per library: ID PACKAGE VERSION
  installer            the same line for NSIS
  files ID             one line per file of its source package (a library's, or NSIS's): NAME
                       SHA256
  installed ID         the static libraries it installs, one per line
  licence-files ID     its licence files, at their paths in its source tree, one per line
  qt-options           Qt's configure options for the table: each library's system feature
                       on, each left-out feature off
  build-key            what of the table the libraries' build depends on, for the name of its
                       cache folder
"""
import json
import os
import sys

TABLE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "windows",
                     "third_party.json")


def load(path=TABLE):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def cpe23(vendor_product, version):
    """The CPE 2.3 name of an application ("freetype:freetype") at an upstream version."""
    vendor, product = vendor_product.split(":")
    return f"cpe:2.3:a:{vendor}:{product}:{version}:*:*:*:*:*:*:*"


def identifier(table, component_id):
    """The table's entry that names the component `component_id` with its NVD product: a
    library, NSIS, or an entry of "identifiers"; None when the table names it nowhere."""
    if component_id in by_id(table):
        return by_id(table)[component_id]
    return next((entry for entry in table["identifiers"]["components"]
                 if component_id in entry["ids"]), None)


def by_id(table):
    """The libraries and NSIS by their ids."""
    entries = table["libraries"] + [table["installer"]]
    return {entry["id"]: entry for entry in entries}


def main(argv):
    table = load()
    command = argv[1] if len(argv) > 1 else ""
    if command == "libraries":
        for library in table["libraries"]:
            print(library["id"], library["package"], library["version"])
    elif command == "installer":
        installer = table["installer"]
        print(installer["id"], installer["package"], installer["version"])
    elif command in ("files", "installed", "licence-files") and len(argv) == 3:
        library = by_id(table)[argv[2]]
        if command == "files":
            lines = [f"{name} {digest}" for name, digest in library["files"].items()]
        else:
            lines = library["libraries" if command == "installed" else "licence_files"]
        for line in lines:
            print(line)
    elif command == "build-key":
        built = ("id", "package", "version", "files", "libraries", "licence_files")
        print(json.dumps([{field: library[field] for field in built}
                          for library in table["libraries"]], sort_keys=True))
    elif command == "qt-options":
        for library in table["libraries"]:
            print(f"-DFEATURE_{library['qt_feature']}=ON")
        for left in table["left_out"]:
            print(f"-DFEATURE_{left['qt_feature']}=OFF")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
