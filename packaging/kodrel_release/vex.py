# SPDX-License-Identifier: GPL-3.0-or-later
"""The VEX document of Kodrel's Windows downloads (OpenVEX 0.2.0): each vulnerability that the
Debian source packages of the shipped components name as fixed, and Kodrel's answer to every
other known vulnerability of a shipped component, from the reviewed table
packaging/windows/vulnerabilities.json.

A scanner that matches a component of the SBOM by the CPE name of its upstream version
("libpng 1.6.39") reports every vulnerability known in that version, those that Debian's
patches fixed included. Debian records each fix in the package's debian/changelog with the
vulnerability's CVE name. For every Debian source package that components were built from, this
reads the debian/changelog of the shipped revision (in its .debian.tar.xz, or its .diff.gz for
the older source format) and states each CVE it names as "fixed" in the components built from
the whole package, identified as the SBOM identifies them: by package URL, and CPE name where
they have one.

Each row of the table states one vulnerability of one component: "fixed" (where no changelog
names it: Debian's security tracker records the fix in an earlier revision of the shipped one,
or the shipped upstream version comes after the fix), "not_affected" with its OpenVEX
justification and why, "under_investigation" with what cannot be read yet, or "affected" with
what to do. A row that a changelog already states
fixed adds nothing. The same components, changelogs and table give the same bytes.

Usage: python3 -m kodrel_release.vex --components JSON --sources DIR [--sources DIR...]
         --table TABLE --epoch EPOCH --version VERSION --supplier NAME --homepage URL
         --output VEX.json
(JSON: windows_notices.py's component list; DIR: a folder holding source packages, or folders
named PACKAGE_VERSION that hold them.)
"""
import gzip
import hashlib
import json
import os
import re
import tarfile

from kodrel_release.debian import without_epoch
from kodrel_release.documents import options, timestamp, write_json

# The name the document gives the tool that made it. It is part of every VEX document's bytes,
# so it stays as the published downloads have it, whatever module now holds the code.
TOOL = "Kodrel packaging/windows/vex.py"
CVE = re.compile(r"\bCVE-\d{4}-\d{4,}\b")


def source_file(folders, package, version, suffixes):
    """The file of a source package ending in one of `suffixes`, in the first folder that has
    it (names carry the version without its epoch)."""
    bare = without_epoch(version)
    for folder in folders:
        for suffix in suffixes:
            candidates = [os.path.join(folder, f"{package}_{bare}{suffix}")]
            # A package whose folder is named after it keeps its files inside.
            candidates.append(os.path.join(folder, f"{package}_{version}", f"{package}_{bare}{suffix}"))
            for path in candidates:
                if os.path.isfile(path):
                    return path
    return None


def changelog(folders, package, version):
    """The text of debian/changelog in the source package `package` `version`."""
    path = source_file(folders, package, version, [".debian.tar.xz", ".debian.tar.gz"])
    if path:
        with tarfile.open(path) as archive:
            return archive.extractfile("debian/changelog").read().decode("utf-8")
    path = source_file(folders, package, version, [".diff.gz"])
    if path:
        return changelog_from_diff(gzip.decompress(open(path, "rb").read()).decode("utf-8"))
    raise SystemExit(f"vex: no debian/changelog of {package} {version} in {folders}")


def changelog_from_diff(diff):
    """debian/changelog as a source diff creates it (a new file: every line added)."""
    lines, inside = [], False
    for line in diff.split("\n"):
        if line.startswith("+++ "):
            inside = line.split()[1].endswith("/debian/changelog")
        elif inside and line.startswith("+"):
            lines.append(line[1:])
        elif inside and not line.startswith("@@"):
            inside = False
    if not lines:
        raise SystemExit("vex: the source diff does not create debian/changelog")
    return "\n".join(lines) + "\n"


def product(component):
    """A component as an OpenVEX product: named by its package URL, and its CPE name if any."""
    identifiers = {"purl": component["purl"]}
    if component.get("cpe"):
        identifiers["cpe23"] = component["cpe"]
    return {"@id": component["purl"], "identifiers": identifiers}


def statements(components, folders):
    """(CVE, source package, version, products) for each CVE each package's changelog names."""
    by_package = {}
    for component in components:
        package, version = component["source_package"]
        # Only the components built from the whole package: a part of it (a folder of Qt's
        # source) is not what the package's changelog speaks of.
        if "#" in component["purl"]:
            continue
        by_package.setdefault((package, version), []).append(component)
    found = []
    for (package, version), built in sorted(by_package.items()):
        products = []
        # Components built from the whole package share its package URL (Qt and its
        # entry-point library): one product, with the CPE name that any of them has.
        for component in sorted(built, key=lambda c: (c["purl"], not c.get("cpe"), c["id"])):
            if all(p["@id"] != component["purl"] for p in products):
                products.append(product(component))
        for cve in sorted(set(CVE.findall(changelog(folders, package, version)))):
            found.append((cve, package, version, products))
    return found


# What each status of a table row carries into its statement.
ROW_FIELDS = {"fixed": {"notes": "status_notes"},
              "not_affected": {"justification": "justification", "impact": "impact_statement"},
              "under_investigation": {"notes": "status_notes"},
              "affected": {"action": "action_statement"}}


def table_statements(rows, components, stated):
    """The statements of the table's rows, but for those that `stated` (the set of (CVE,
    product id) the changelogs give) already holds."""
    by_id = {component["id"]: component for component in components}
    listed = []
    for row in rows:
        component = by_id.get(row["component"])
        if component is None:
            raise SystemExit(f"vex: {row['cve']} names {row['component']}, which the downloads "
                             "do not ship")
        if (row["cve"], component["purl"]) in stated:
            continue
        statement = {"vulnerability": {"name": row["cve"]}, "products": [product(component)],
                     "status": row["status"]}
        for field, name in ROW_FIELDS[row["status"]].items():
            statement[name] = row[field]
        listed.append(statement)
    return listed


def main():
    parser = options("components", "table", "epoch", "version", "supplier", "homepage", "output")
    parser.add_argument("--sources", action="append", required=True)
    args = parser.parse_args()
    with open(args.components, encoding="utf-8") as f:
        components = json.load(f)["components"]
    with open(args.table, encoding="utf-8") as f:
        rows = json.load(f)["vulnerabilities"]
    folders = args.sources
    created = timestamp(args.epoch)

    listed = [{
        "vulnerability": {"name": cve},
        "products": products,
        "status": "fixed",
        "status_notes": f"Named as fixed in debian/changelog of the Debian source package "
                        f"{package} {version}, which these components are built from.",
    } for cve, package, version, products in statements(components, folders)]
    stated = {(s["vulnerability"]["name"], p["@id"]) for s in listed for p in s["products"]}
    listed += table_statements(rows, components, stated)
    listed.sort(key=lambda s: (s["vulnerability"]["name"], s["products"][0]["@id"]))
    name = os.path.basename(args.output)[: -len(".openvex.json")]
    digest = hashlib.sha256(json.dumps(listed, sort_keys=True).encode("utf-8")).hexdigest()
    document = {
        "@context": "https://openvex.dev/ns/v0.2.0",
        "@id": f"{args.homepage.rstrip('/')}/vex/{name}-{digest}",
        "author": args.supplier,
        "role": "Publisher",
        "timestamp": created,
        "version": 1,
        "tooling": f"{TOOL} {args.version}, from the debian/changelog "
                   "of each shipped Debian source package and Kodrel's reviewed table of known "
                   "vulnerabilities",
        "statements": listed,
    }
    write_json(args.output, document)


if __name__ == "__main__":
    main()
