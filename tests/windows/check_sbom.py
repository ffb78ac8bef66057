#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the zip's SBOM: valid against the official SPDX 2.3 JSON schema (kept beside the
tests, tests/release/spdx-schema-2.3.json, with its prose left out and a note of its origin);
one package for each file of the zip whose SHA-256 is that file's; one package for each
component of the zip's notices and none other; every relationship between elements the
document holds, the components generated from Debian source packages named by their package
URLs; every LicenseRef defined in the document; created at EPOCH. So that scanners can match
them: the product and every component have a package URL, and every component has the CPE name
of the vendor and product that TABLE (third_party.json) gives it, at its version, unless the
table says why the NVD has no product for it; a component the table does not name fails.

Usage: check_sbom.py SBOM ZIP SCHEMA EPOCH TABLE
"""
import hashlib
import json
import re
import sys
import time

import jsonschema
from verdict import verdict
from zip_folder import zip_folder


def notice_ids(text):
    return {m.group(1) for m in re.finditer(r"^    Id: (\S+)$", text.split("Licence texts")[0], re.M)}


def main():
    sbom_path, archive_path, schema_path, epoch = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    with open(sys.argv[5], encoding="utf-8") as f:
        table = json.load(f)
    with open(sbom_path, encoding="utf-8") as f:
        document = json.load(f)
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    failures = []
    errors = sorted(jsonschema.Draft7Validator(schema).iter_errors(document), key=str)
    failures += [f"schema: {error.message} at {list(error.path)}" for error in errors[:10]]

    if document.get("spdxVersion") != "SPDX-2.3":
        failures.append(f"spdxVersion {document.get('spdxVersion')}")
    created = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(epoch))
    if document["creationInfo"]["created"] != created:
        failures.append(f"created {document['creationInfo']['created']}, not {created}")

    packages = {p["SPDXID"]: p for p in document["packages"]}
    archive, top, files = zip_folder(archive_path)
    by_file = {p.get("packageFileName"): p for p in packages.values()
               if p["SPDXID"].startswith("SPDXRef-File-")}
    for file, entry in sorted(files.items()):
        package = by_file.get(file)
        if package is None:
            failures.append(f"no package for {file}")
            continue
        digest = hashlib.sha256(archive.read(entry)).hexdigest()
        sums = {c["algorithm"]: c["checksumValue"] for c in package.get("checksums", [])}
        if sums.get("SHA256") != digest:
            failures.append(f"{file}: SHA-256 {sums.get('SHA256')}, the zip's is {digest}")
    for file in sorted(set(by_file) - set(files)):
        failures.append(f"a package for {file}, which the zip does not hold")

    components = {i[len("SPDXRef-Component-"):] for i in packages if i.startswith("SPDXRef-Component-")}
    noticed = notice_ids(archive.read(files["THIRD-PARTY-NOTICES.txt"]).decode("utf-8"))
    # The SPDX identifiers spell each id with letters, digits, "." and "-" only.
    spelled = {re.sub(r"[^A-Za-z0-9.-]", "-", i) for i in noticed}
    if components != spelled:
        failures.append(f"components {sorted(components ^ spelled)} are in only one of the SBOM "
                        "and the notices")

    def refs(package, kind):
        return [r["referenceLocator"] for r in package.get("externalRefs", [])
                if r.get("referenceType") == kind]

    for spdx_id, package in sorted(packages.items()):
        if (spdx_id.startswith("SPDXRef-Component-") or spdx_id == "SPDXRef-Package-Kodrel") \
                and not any(p.startswith("pkg:") for p in refs(package, "purl")):
            failures.append(f"{spdx_id} has no package URL")
    # What the table says of each component's NVD product: a library's, NSIS's, or another's.
    products = {entry["id"]: entry for entry in table["libraries"] + [table["installer"]]}
    for entry in table["identifiers"]["components"]:
        products.update({cid: entry for cid in entry["ids"]})
    products = {re.sub(r"[^A-Za-z0-9.-]", "-", cid): entry for cid, entry in products.items()}
    for component_id in sorted(components):
        package = packages[f"SPDXRef-Component-{component_id}"]
        entry = products.get(component_id)
        cpes = refs(package, "cpe23Type")
        if entry is None:
            failures.append(f"{component_id}: the table does not say whether the NVD has a "
                            "product for it")
        elif entry["cpe"] is None:
            if cpes:
                failures.append(f"{component_id} has the CPE {cpes}, the table says the NVD "
                                "has none")
            elif not entry.get("cpe_note"):
                failures.append(f"{component_id} has no CPE and the table gives no reason")
        else:
            wanted = f"cpe:2.3:a:{entry['cpe']}:{package['versionInfo']}:*:*:*:*:*:*:*"
            if cpes != [wanted]:
                failures.append(f"{component_id} has the CPE {cpes}, not {wanted}")

    known = set(packages) | {"SPDXRef-DOCUMENT"}
    kinds = set()
    for relation in document["relationships"]:
        kinds.add(relation["relationshipType"])
        for end in (relation["spdxElementId"], relation["relatedSpdxElement"]):
            if end not in known:
                failures.append(f"a relationship names {end}, which the document lacks")
        if relation["relationshipType"] == "GENERATED_FROM":
            source = packages.get(relation["relatedSpdxElement"], {})
            purls = [r["referenceLocator"] for r in source.get("externalRefs", [])
                     if r.get("referenceType") == "purl"]
            if not purls or not purls[0].startswith("pkg:deb/debian/"):
                failures.append(f"{relation['relatedSpdxElement']} has no Debian package URL")
    for kind in ("DESCRIBES", "CONTAINS", "DYNAMIC_LINK", "STATIC_LINK", "GENERATED_FROM"):
        if kind not in kinds:
            failures.append(f"no {kind} relationship")

    defined = {e["licenseId"] for e in document.get("hasExtractedLicensingInfos", [])}
    used = set()
    for package in packages.values():
        for field in ("licenseConcluded", "licenseDeclared"):
            used |= set(re.findall(r"LicenseRef-[A-Za-z0-9.-]+", package.get(field, "")))
    if used - defined:
        failures.append(f"LicenseRefs without their text: {sorted(used - defined)}")

    return verdict(failures, lambda: f"valid SPDX 2.3; {len(files)} files with their SHA-256, "
                   f"{len(components)} components as in the notices, {len(document['relationships'])} "
                   f"relationships ({', '.join(sorted(kinds))}), {sorted(defined)} defined")


if __name__ == "__main__":
    sys.exit(main())
