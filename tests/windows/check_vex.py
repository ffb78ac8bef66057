#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the VEX document beside the zip's SBOM, and holds the release to it. It fails when

  - the document is not valid against OpenVEX's published JSON schema (kept beside the tests,
    tests/release/openvex-schema-0.2.0.json, with a note of its origin), or not issued at EPOCH;
  - a statement names a product that is no component of the SBOM, or names it with other
    identifiers (package URL, CPE name) than the SBOM does;
  - a vulnerability of the reviewed table (packaging/windows/vulnerabilities.json) has no
    statement for its component, or one of another status than the table's;
  - a "not_affected" statement lacks its justification or its impact statement;
  - a "component_not_present" or "vulnerable_code_not_present" row names a DLL that the zip
    holds: the code it says is absent would be there;
  - a "fixed" row stands on nothing that the shipped version shows: its fix must be named in a
    changelog (a statement the changelogs give), or come in a Debian revision at or before the
    shipped one, or in an upstream version at or before the shipped one;
  - any statement is "affected": Kodrel releases with no known hole left open;
  - the fixes that Debian's security updates brought to the libraries are not stated for them
    (these come from Debian's security advisories, not from the document's generator);
  - an identifier that a recorded source lists (packaging/windows/vulnerability_sources.json: the
    release notes, CVE records, tracker entries and changelogs the review read) has no row of the
    table, no "fixed" statement from a changelog and no entry of the table's "not_concerning"
    saying why it does not concern the downloads; a row or entry that no source lists; a source
    without its address, its commit or date, or what of it was read; an entry of "not_concerning"
    without a known reason or its notes.

A row "under_investigation" (what cannot be read yet) is named in a warning, and fails nothing.

Usage: check_vex.py VEX SBOM SCHEMA EPOCH TABLE ZIP SOURCES
"""
import json
import re
import subprocess
import sys
import time

import jsonschema
from verdict import verdict
from zip_folder import zip_folder

KNOWN_FIXES = {
    "libpng": ["CVE-2025-64720", "CVE-2025-65018", "CVE-2026-33416", "CVE-2026-34757",
               "CVE-2026-46675"],
    "freetype": ["CVE-2023-2004", "CVE-2025-27363"],
    "zlib": ["CVE-2026-27171", "CVE-2026-85091"],
    "pcre2": ["CVE-2026-103111"],
}
ABSENT = ("component_not_present", "vulnerable_code_not_present")
REASONS = ("version_range", "other_product")
CHANGELOG_FIX = "Named as fixed in debian/changelog"


def spdx_name(component_id):
    """A component id as the SBOM's SPDX identifiers spell it (letters, digits, "." and "-")."""
    return re.sub(r"[^A-Za-z0-9.-]", "-", component_id)


def sbom_components(sbom):
    """{component id as the SBOM spells it: (package URL, [CPE names])} of its components."""
    found = {}
    for package in sbom["packages"]:
        if not package["SPDXID"].startswith("SPDXRef-Component-"):
            continue
        refs = package.get("externalRefs", [])
        locator = next((r["referenceLocator"] for r in refs if r["referenceType"] == "purl"), None)
        cpes = [r["referenceLocator"] for r in refs if r["referenceType"] == "cpe23Type"]
        found[package["SPDXID"][len("SPDXRef-Component-"):]] = (locator, cpes)
    return found


def version_at_most(first, second, debian):
    """Whether version `first` comes at or before `second` (Debian's ordering with `debian`,
    else dotted numbers)."""
    if debian:
        return subprocess.run(["dpkg", "--compare-versions", first, "le", second]).returncode == 0
    return [int(n) for n in first.split(".")] <= [int(n) for n in second.split(".")]


def shipped_versions(sbom, component_id):
    """(upstream version, Debian source version) of a component, as the SBOM records them."""
    packages = {p["SPDXID"]: p for p in sbom["packages"]}
    component = packages.get(f"SPDXRef-Component-{component_id}", {})
    source = next((packages[r["relatedSpdxElement"]] for r in sbom["relationships"]
                   if r["spdxElementId"] == component.get("SPDXID")
                   and r["relationshipType"] == "GENERATED_FROM"), {})
    return component.get("versionInfo"), source.get("versionInfo")


def failures_of(vex, sbom, schema, epoch, table, shipped, sources, known=None):
    """Every rule above that the documents break: `shipped` is the set of the zip's file names
    in lower case; `sources`, the recorded sources; `known`, Debian's security fixes by component
    (KNOWN_FIXES)."""
    failures = [f"schema: {error.message} at {list(error.path)}" for error in
                sorted(jsonschema.Draft202012Validator(schema).iter_errors(vex), key=str)[:10]]
    issued = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(epoch))
    if vex.get("timestamp") != issued:
        failures.append(f"issued {vex.get('timestamp')}, not {issued}")

    components = sbom_components(sbom)
    # Components built from one whole source package share its package URL (Qt and its
    # entry-point library): a product so named carries the CPE names any of them has.
    by_purl = {}
    for locator, cpes in components.values():
        by_purl[locator] = sorted(set(by_purl.get(locator, [])) | set(cpes))
    stated = {}  # (CVE, package URL): statement
    for statement in vex.get("statements", []):
        cve = statement["vulnerability"]["name"]
        if statement["status"] == "affected":
            failures.append(f"{cve} is stated affected: {statement.get('action_statement')}")
        if statement["status"] == "not_affected" and not (
                statement.get("justification") and statement.get("impact_statement")):
            failures.append(f"{cve} is not_affected without both a justification and an impact")
        for product in statement.get("products", []):
            identifiers = product.get("identifiers", {})
            locator = identifiers.get("purl")
            if product.get("@id") != locator or locator not in by_purl:
                failures.append(f"{cve} names {product.get('@id')}, which is no component of "
                                "the SBOM")
                continue
            cpes = [identifiers["cpe23"]] if "cpe23" in identifiers else []
            if cpes != by_purl[locator]:
                failures.append(f"{cve}: {locator} has the CPE names {cpes} here, "
                                f"{by_purl[locator]} in the SBOM")
            stated[(cve, locator)] = statement

    for row in table["vulnerabilities"]:
        cve, component = row["cve"], spdx_name(row["component"])
        if component not in components:
            failures.append(f"{cve}: the table names {component}, which the SBOM lacks")
            continue
        statement = stated.get((cve, components[component][0]))
        if statement is None:
            failures.append(f"{cve} of {component} has no statement")
            continue
        if statement["status"] != row["status"]:
            failures.append(f"{cve} of {component} is stated {statement['status']}, the table "
                            f"says {row['status']}")
        if row["status"] == "not_affected" and row.get("justification") in ABSENT \
                and row.get("dll") and row["dll"].lower() in shipped:
            failures.append(f"{cve}: {row['justification']}, but the zip holds {row['dll']}")
        if row["status"] == "fixed":
            failures += unfounded_fix(row, statement, sbom)

    for component, cves in (KNOWN_FIXES if known is None else known).items():
        locator = components.get(component, (None,))[0]
        missing = [cve for cve in cves if stated.get((cve, locator), {}).get("status") != "fixed"]
        if missing:
            failures.append(f"{component} ({locator}) lacks the fixes {missing}")
    failures += unanswered(sources, table, vex)
    return failures


def unanswered(sources, table, vex):
    """The failures of the rules on the recorded sources: what they list and the table leaves
    unanswered, what the table answers that no source lists, and sources or entries that do not
    say enough to be read again."""
    failures = []
    listed = {}  # CVE: the addresses of the sources that list it
    for source in sources["sources"]:
        address = source.get("address")
        if not address or not (source.get("commit") or source.get("date")) or not source.get("read"):
            failures.append(f"the source {address} does not give its address, its commit or date, "
                            "and what of it was read")
        for found in source.get("cves", []):
            listed.setdefault(found["cve"], []).append(address)
    rows = {row["cve"] for row in table["vulnerabilities"]}
    not_concerning = {}
    for entry in table.get("not_concerning", []):
        not_concerning[entry["cve"]] = entry
        if entry.get("reason") not in REASONS or not entry.get("notes"):
            failures.append(f"{entry['cve']} does not concern the downloads for no reason the "
                            f"table gives (reason {entry.get('reason')}, one of {list(REASONS)})")
    from_changelogs = {s["vulnerability"]["name"] for s in vex.get("statements", [])
                       if s.get("status_notes", "").startswith(CHANGELOG_FIX)}
    for cve, addresses in sorted(listed.items()):
        if cve not in rows and cve not in not_concerning and cve not in from_changelogs:
            failures.append(f"{cve}, which {addresses[0]} lists, has no row, no statement from a "
                            "changelog and no entry saying why it does not concern the downloads")
    for cve in sorted((rows | set(not_concerning)) - set(listed)):
        failures.append(f"{cve} is answered by the table, but no recorded source lists it")
    return failures


def investigations(table):
    """The warnings of the rows still under investigation, with what cannot be read yet."""
    return [f"{row['cve']} of {row['component']} is under investigation: {row.get('notes')}"
            for row in table["vulnerabilities"] if row["status"] == "under_investigation"]


def unfounded_fix(row, statement, sbom):
    """The failure of a "fixed" row that nothing of the shipped version bears out."""
    cve, component = row["cve"], spdx_name(row["component"])
    upstream, debian = shipped_versions(sbom, component)
    fixed_by = row.get("fixed_by", {})
    if fixed_by.get("changelog"):
        if not statement.get("status_notes", "").startswith(CHANGELOG_FIX):
            return [f"{cve} of {component}: the table says a changelog names the fix; none does"]
    elif fixed_by.get("debian"):
        if not debian or not version_at_most(fixed_by["debian"], debian, True):
            return [f"{cve} of {component}: fixed in Debian's {fixed_by['debian']}, but "
                    f"{debian} ships"]
    elif fixed_by.get("upstream"):
        if not upstream or not version_at_most(fixed_by["upstream"], upstream, False):
            return [f"{cve} of {component}: fixed in {fixed_by['upstream']}, but {upstream} ships"]
    else:
        return [f"{cve} of {component} is fixed by nothing the table names"]
    return []


def main():
    documents = []
    for path in sys.argv[1:4] + [sys.argv[5], sys.argv[7]]:
        with open(path, encoding="utf-8") as f:
            documents.append(json.load(f))
    vex, sbom, schema, table, sources = documents
    _, _, files = zip_folder(sys.argv[6])
    shipped = {name.lower().rsplit("/", 1)[-1] for name in files}
    failures = failures_of(vex, sbom, schema, int(sys.argv[4]), table, shipped, sources)
    for warning in investigations(table):
        print(f"WARNING: {warning}", file=sys.stderr)
    statuses = {}
    for statement in vex.get("statements", []):
        statuses[statement["status"]] = statuses.get(statement["status"], 0) + 1
    return verdict(failures, lambda: f"valid OpenVEX; {len(vex['statements'])} statements ("
                   + ", ".join(f"{n} {s}" for s, n in sorted(statuses.items()))
                   + f"), each of the table's {len(table['vulnerabilities'])} vulnerabilities "
                   "answered, Debian's security fixes of the libraries among them, and each "
                   f"identifier of the {len(sources['sources'])} recorded sources answered")


if __name__ == "__main__":
    sys.exit(main())
