# SPDX-License-Identifier: GPL-3.0-or-later
"""THIRD-PARTY-NOTICES.txt for Kodrel's Windows folder, and the component list the SBOM is
made from.

What each file of the folder holds is worked out from the build, not kept by hand:
  - the Qt DLLs and plugins: Qt itself, the libraries built from Debian's source packages and
    the code bundled in Qt's source that Qt's build record says went into each
    (scripts/build-qt-windows records it from Qt's build tree), with the licence files of those
    source packages and of Qt's own attribution records;
  - the GCC and MinGW-w64 DLLs: the Debian package that installed the file (dpkg -S) and the
    source package it comes from (gcc-12 through gcc-mingw-w64's Built-Using);
  - every program and DLL: the MinGW-w64 C run-time and GCC's libgcc, which the compiler links
    into each; kodrel.exe also Qt's entry-point library;
  - the installer: the NSIS stub it is made from, built from the Debian source package that
    third_party.json names (scripts/build-nsis).
Licence texts come from the source packages (scripts/fetch-sources) and Qt's tree. Qt is
taken under GPL-3.0-only, so that the whole stays GPL-3.0-or-later compatible; where another
component offers a choice, the table CONCLUDED says which licence the downloads take.

Usage: python3 -m kodrel_release.windows_notices --folder FOLDER --qt QT_PREFIX
         --sources SOURCES --nsis NSIS_PREFIX --search DIR;DIR --product TEXT --version VERSION
         --installer NAME
         [--entry-point LIB] --components OUT.json
(OUT.json: the components, and who built each program and DLL from which source package. Each
component carries the package URL of what it was built from, and the CPE name of its upstream
version where third_party.json names an NVD product for it; the table must name every
component, with a product or the reason it has none.)
"""
import json
import os
import re

from kodrel_release import third_party
from kodrel_release.debian import dpkg_query, package_of, purl, source_of, upstream_version
from kodrel_release.documents import options, write_json
from kodrel_release.notices import notices_text
from kodrel_release.pe import pe_files
from kodrel_release.third_party import cpe23

QT_OFFERED = "LicenseRef-Qt-Commercial OR LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only"
# The licence the downloads take where a component offers several.
CONCLUDED = {
    QT_OFFERED: "GPL-3.0-only",
    "LicenseRef-Qt-Commercial OR BSD-3-Clause": "BSD-3-Clause",
    "FTL OR GPL-2.0": "FTL",
    "(FTL OR GPL-2.0-or-later) AND MIT AND MIT-open-group": "FTL AND MIT AND MIT-open-group",
    "CC0-1.0 OR Apache-2.0": "CC0-1.0",
}
PUBLIC_DOMAIN = "LicenseRef-public-domain"
# The GCC and MinGW-w64 DLLs, by file name: the component each is.
RUNTIME_DLLS = {
    "libstdc++-6.dll": ("libstdc++", "GNU C++ library (libstdc++)",
                        "GPL-3.0-or-later WITH GCC-exception-3.1"),
    "libgcc_s_seh-1.dll": ("libgcc", "GCC low-level run-time library (libgcc)",
                           "GPL-3.0-or-later WITH GCC-exception-3.1"),
    "libssp-0.dll": ("libssp", "GCC stack protector library (libssp)",
                     "GPL-3.0-or-later WITH GCC-exception-3.1"),
    "libwinpthread-1.dll": ("winpthreads", "MinGW-w64 POSIX threads (winpthreads)",
                            "MIT AND BSD-3-Clause"),
}


def find_in(search, name):
    for directory in search:
        candidate = os.path.join(directory, name)
        if os.path.isfile(candidate):
            return candidate
    raise SystemExit(f"windows_notices: {name} is in none of {search}")


def source_folder(sources, package, version):
    folder = os.path.join(sources, f"{package}_{version}")
    if not os.path.isfile(os.path.join(folder, ".complete")):
        raise SystemExit(f"windows_notices: no licence texts of {package} {version} in {sources} "
                         "(scripts/fetch-sources fetches them)")
    return os.path.join(folder, "licences")


def normalised(expression):
    return re.sub(r"\s+or\s+", " OR ", expression or "")


class Components:
    def __init__(self):
        self.by_id = {}

    def add(self, component_id, file, **fields):
        package, version = fields["source_package"]
        fields.setdefault("purl", purl(package, version))
        component = self.by_id.setdefault(component_id, dict(id=component_id, files=[], **fields))
        if file not in component["files"]:
            component["files"].append(file)


def main():
    parser = options("folder", "qt", "sources", "nsis", "search", "product", "version", "installer",
                     "components")
    parser.add_argument("--entry-point", default="")
    args = parser.parse_args()
    search = [d for d in args.search.split(";") if d]

    with open(os.path.join(args.qt, "build-record.json"), encoding="utf-8") as f:
        record = json.load(f)
    table = third_party.load()
    libraries = third_party.by_id(table)
    attribution = os.path.join(args.qt, "attribution")
    qt_source = dpkg_query("-W", "-f=${Version}", "qt6-base-dev")
    qt_version = upstream_version(qt_source)
    qt_from = f"Debian source package qt6-base {qt_source}, built for Windows with Kodrel"

    mingw_package, mingw_version = source_of("mingw-w64-x86-64-dev")
    gcc_package, gcc_version = source_of("gcc-mingw-w64-x86-64-posix-runtime")
    mingw_texts = source_folder(args.sources, mingw_package, mingw_version)
    gcc_texts = source_folder(args.sources, gcc_package, gcc_version)
    gcc_licence = [("COPYING3", os.path.join(gcc_texts, "COPYING3")),
                   ("COPYING.RUNTIME", os.path.join(gcc_texts, "COPYING.RUNTIME"))]

    components = Components()

    def add_runtime(file):
        components.add("mingw-w64-runtime", file, name="MinGW-w64 C run-time",
                       version=upstream_version(mingw_version),
                       license="LicenseRef-MinGW-w64-runtime", supplier="Debian",
                       source_package=[mingw_package, mingw_version],
                       source=f"Debian source package {mingw_package} {mingw_version}",
                       licence_files=[("COPYING.MinGW-w64-runtime.txt",
                                       os.path.join(mingw_texts, "COPYING.MinGW-w64-runtime.txt"))])
        name, title, licence = RUNTIME_DLLS["libgcc_s_seh-1.dll"]
        components.add(name, file, name=title, version=upstream_version(gcc_version),
                       license=licence, supplier="Debian",
                       source_package=[gcc_package, gcc_version],
                       source=f"Debian source package {gcc_package} {gcc_version}",
                       licence_files=gcc_licence)

    def add_qt_record(file, record_path):
        entry = record["files"].get(record_path)
        if entry is None:
            raise SystemExit(f"windows_notices: Qt's build record has no {record_path}")
        offered = sorted(set(entry["qt_licenses"]))
        declared = " AND ".join(f"({e})" if " OR " in e and len(offered) > 1 else e for e in offered)
        component_id = "qt-entry-point" if record_path.endswith("EntryPoint.a") else "qt6-base"
        if component_id == "qt6-base":
            components.add("qt6-base", file, name="Qt (qtbase)", version=qt_version,
                           declared=declared, license=CONCLUDED[declared], supplier="Kodrel",
                           copyright="Copyright (C) The Qt Company Ltd. and other contributors",
                           source_package=["qt6-base", qt_source], source=qt_from,
                           licence_files=[("LICENSES/GPL-3.0-only.txt",
                                           os.path.join(attribution, "LICENSES", "GPL-3.0-only.txt"))])
        else:
            components.add("qt-entry-point", file, name="Qt entry-point library (Qt6EntryPoint)",
                           version=qt_version, declared=declared, license=CONCLUDED[declared],
                           supplier="Kodrel",
                           copyright="Copyright (C) The Qt Company Ltd.",
                           source_package=["qt6-base", qt_source], source=qt_from,
                           licence_files=[("LICENSES/BSD-3-Clause.txt",
                                           os.path.join(attribution, "LICENSES", "BSD-3-Clause.txt"))])
        for rid in entry["attributions"]:
            third = record["attributions"][rid]
            declared = normalised(third.get("LicenseId")) or PUBLIC_DOMAIN
            folder = os.path.dirname(rid.split("#")[0])
            components.add(third["Id"], file, name=third["Name"], version=third.get("Version"),
                           declared=declared, license=CONCLUDED.get(declared, declared),
                           copyright=third.get("Copyright", ""), supplier="Kodrel",
                           source_package=["qt6-base", qt_source], source=f"{qt_from} ({folder})",
                           purl=purl("qt6-base", qt_source, folder),
                           licence_files=[(path, os.path.join(attribution, path))
                                          for path in third["LicenseFiles"]])
        for library_id in entry.get("libraries", []):
            add_library(file, libraries[library_id])

    def add_library(file, library):
        package, version = library["package"], library["version"]
        texts = os.path.join(args.qt, "libraries", "licences", package)
        declared = library["license"]
        upstream = upstream_version(version)
        components.add(library["id"], file, name=library["name"], version=upstream,
                       declared=declared, license=CONCLUDED.get(declared, declared),
                       copyright=library["copyright"], supplier="Kodrel",
                       source_package=[package, version],
                       source=f"Debian source package {package} {version}, built for Windows "
                              "with Kodrel",
                       licence_files=[(path, os.path.join(texts, path))
                                      for path in library["licence_files"]])

    # Who built each program and DLL, and from which Debian source package, for the SBOM.
    files = {}
    for file in pe_files(args.folder):
        name = os.path.basename(file)
        add_runtime(file)
        if file == "kodrel.exe":
            files[file] = {"supplier": "Kodrel", "version": args.version, "generated_from": None}
            if args.entry_point:
                add_qt_record(file, "lib/" + os.path.basename(args.entry_point))
        elif name in RUNTIME_DLLS:
            package, version = source_of(package_of(find_in(search, name)))
            files[file] = {"supplier": "Debian", "version": upstream_version(version),
                           "generated_from": [package, version]}
            component_id, title, licence = RUNTIME_DLLS[name]
            texts = gcc_licence if package.startswith("gcc") else [
                ("mingw-w64-libraries/winpthreads/COPYING",
                 os.path.join(mingw_texts, "winpthreads-COPYING"))]
            components.add(component_id, file, name=title, version=upstream_version(version),
                           license=licence, supplier="Debian", source_package=[package, version],
                           source=f"Debian source package {package} {version}",
                           licence_files=texts)
        else:
            files[file] = {"supplier": "Kodrel", "version": qt_version,
                           "generated_from": ["qt6-base", qt_source]}
            add_qt_record(file, ("plugins/" if "/" in file else "bin/") + file)

    installer = args.installer
    add_runtime(installer)
    nsis = libraries["nsis"]
    upstream = upstream_version(nsis["version"])
    components.add("nsis", installer, name=nsis["name"], version=upstream,
                   license=nsis["license"], supplier="Kodrel",
                   source_package=[nsis["package"], nsis["version"]],
                   source=f"Debian source package {nsis['package']} {nsis['version']}, built "
                          "with Kodrel",
                   licence_files=[(path, os.path.join(args.nsis, "licences", path))
                                  for path in nsis["licence_files"]])

    listed = sorted(components.by_id.values(), key=lambda c: c["id"])
    for component in listed:
        component["files"] = sorted(set(component["files"]))
        # The CPE name the table gives the component, at its upstream version.
        entry = third_party.identifier(table, component["id"])
        if entry is None:
            raise SystemExit(f"windows_notices: packaging/windows/third_party.json does not say "
                             f"whether the NVD has a product for {component['id']}")
        if entry["cpe"] and component.get("version"):
            component["cpe"] = cpe23(entry["cpe"], component["version"])
    text = notices_text(args.product, listed)
    with open(os.path.join(args.folder, "THIRD-PARTY-NOTICES.txt"), "wb") as f:
        f.write(text)
    write_json(args.components, {"product": args.product, "components": listed, "files": files},
               sort_keys=True)


if __name__ == "__main__":
    main()
