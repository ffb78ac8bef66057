#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The rules of the VEX gate (check_vex.py), each broken once on a small SBOM, VEX document and
table that pass as they stand: the gate must name the fault.

Usage: check_vex_test.py OPENVEX_SCHEMA
"""
import copy
import json
import sys
import unittest

from check_vex import failures_of, investigations

EPOCH = 1797152400
ZLIB = "pkg:deb/debian/zlib@1%3A1.2.13.dfsg-1%2Bdeb12u1?arch=source"
ZLIB_CPE = "cpe:2.3:a:zlib:zlib:1.2.13:*:*:*:*:*:*:*"
QT = "pkg:deb/debian/qt6-base@6.4.2%2Bdfsg-10?arch=source"
NSIS = "pkg:deb/debian/nsis@3.12-1?arch=source"


def component(cid, version, locator, source, cpe=None):
    refs = [{"referenceType": "purl", "referenceLocator": locator}]
    if cpe:
        refs.append({"referenceType": "cpe23Type", "referenceLocator": cpe})
    return [{"SPDXID": f"SPDXRef-Component-{cid}", "versionInfo": version, "externalRefs": refs},
            {"SPDXID": f"SPDXRef-Source-{cid}", "versionInfo": source}]


SBOM = {
    "packages": component("zlib", "1.2.13", ZLIB, "1:1.2.13.dfsg-1+deb12u1", ZLIB_CPE)
    + component("qt6-base", "6.4.2", QT, "6.4.2+dfsg-10")
    + component("nsis", "3.12", NSIS, "3.12-1"),
    "relationships": [{"spdxElementId": f"SPDXRef-Component-{c}", "relationshipType": "GENERATED_FROM",
                       "relatedSpdxElement": f"SPDXRef-Source-{c}"} for c in ("zlib", "qt6-base", "nsis")],
}


def product(locator, cpe=None):
    identifiers = {"purl": locator}
    if cpe:
        identifiers["cpe23"] = cpe
    return {"@id": locator, "identifiers": identifiers}


VEX = {
    "@context": "https://openvex.dev/ns/v0.2.0",
    "@id": "https://example.org/vex/1",
    "author": "Kodrel",
    "timestamp": "2026-12-13T09:00:00Z",
    "version": 1,
    "statements": [
        {"vulnerability": {"name": "CVE-2026-85091"}, "products": [product(ZLIB, ZLIB_CPE)],
         "status": "fixed", "status_notes": "Named as fixed in debian/changelog of zlib."},
        {"vulnerability": {"name": "CVE-2025-30348"}, "products": [product(QT)],
         "status": "not_affected", "justification": "component_not_present",
         "impact_statement": "No Qt6Xml.dll ships."},
        {"vulnerability": {"name": "CVE-2025-5455"}, "products": [product(QT)],
         "status": "not_affected", "justification": "vulnerable_code_not_in_execute_path",
         "impact_statement": "Never reached."},
        {"vulnerability": {"name": "CVE-2025-43715"}, "products": [product(NSIS)],
         "status": "fixed", "status_notes": "Fixed in NSIS 3.11."},
    ],
}
TABLE = {"vulnerabilities": [
    {"cve": "CVE-2026-85091", "component": "zlib", "status": "fixed", "fixed_by": {"changelog": True}},
    {"cve": "CVE-2025-30348", "component": "qt6-base", "status": "not_affected",
     "justification": "component_not_present", "dll": "Qt6Xml.dll", "impact": "No Qt6Xml.dll ships."},
    {"cve": "CVE-2025-5455", "component": "qt6-base", "status": "not_affected",
     "justification": "vulnerable_code_not_in_execute_path", "dll": "Qt6Core.dll",
     "impact": "Never reached."},
    {"cve": "CVE-2025-43715", "component": "nsis", "status": "fixed", "fixed_by": {"upstream": "3.11"},
     "notes": "Fixed in NSIS 3.11."},
]}
TABLE["not_concerning"] = [{"cve": "CVE-2025-5992", "reason": "version_range",
                            "notes": "Affected from 6.6.0 only."}]
# A release note, a CVE record and a changelog, as the review read them.
SOURCES = {"sources": [
    {"address": "https://example.org/qt/6.5.9/release-note.md", "commit": "d7ac0e74", "read": "whole",
     "cves": [{"cve": "CVE-2025-30348", "module": "qtbase"}, {"cve": "CVE-2025-5455", "module": "qtbase"},
              {"cve": "CVE-2025-5992", "module": "qtbase"}]},
    {"address": "https://example.org/CVE-2025-43715.json", "commit": "0123abcd", "read": "whole",
     "cves": [{"cve": "CVE-2025-43715"}]},
    {"address": "debian/changelog of zlib 1:1.2.13.dfsg-1+deb12u1", "date": "2027-01-03",
     "read": "whole", "cves": [{"cve": "CVE-2026-85091"}]},
]}
SHIPPED = {"kodrel.exe", "qt6core.dll"}
KNOWN = {"zlib": ["CVE-2026-85091"]}


def statement(document, cve):
    return next(s for s in document["statements"] if s["vulnerability"]["name"] == cve)


def row(table, cve):
    return next(r for r in table["vulnerabilities"] if r["cve"] == cve)


def without_answer(vex, table, cve):
    vex["statements"].remove(statement(vex, cve))
    table["vulnerabilities"].remove(row(table, cve))


# (what is broken, how, a words of the failure the gate must give)
CASES = [
    ("an identifier a source lists, its row and statement removed",
     lambda vex, table, shipped, sources: without_answer(vex, table, "CVE-2025-5455"),
     "CVE-2025-5455, which https://example.org/qt/6.5.9/release-note.md lists, has no row"),
    ("a row that no recorded source lists",
     lambda vex, table, shipped, sources: sources["sources"].pop(1),
     "CVE-2025-43715 is answered by the table, but no recorded source lists it"),
    ("a source that gives neither its commit nor its date",
     lambda vex, table, shipped, sources: sources["sources"][1].pop("commit"),
     "the source https://example.org/CVE-2025-43715.json does not give"),
    ("an identifier said not to concern the downloads for no known reason",
     lambda vex, table, shipped, sources: table["not_concerning"][0].update(reason="unlikely"),
     "CVE-2025-5992 does not concern the downloads for no reason the table gives"),
    ("a row without its statement",
     lambda vex, table, shipped, sources: vex["statements"].remove(statement(vex, "CVE-2025-5455")),
     "CVE-2025-5455 of qt6-base has no statement"),
    ("a not_affected statement without its justification",
     lambda vex, table, shipped, sources: statement(vex, "CVE-2025-5455").pop("justification"),
     "without both a justification and an impact"),
    ("a not_affected statement without its impact",
     lambda vex, table, shipped, sources: statement(vex, "CVE-2025-5455").pop("impact_statement"),
     "without both a justification and an impact"),
    ("code said absent in a DLL the zip holds",
     lambda vex, table, shipped, sources: shipped.add("qt6xml.dll"),
     "component_not_present, but the zip holds Qt6Xml.dll"),
    ("an affected statement",
     lambda vex, table, shipped, sources: (statement(vex, "CVE-2025-5455").update(
         status="affected", action_statement="Update Qt."),
         row(table, "CVE-2025-5455").update(status="affected")),
     "CVE-2025-5455 is stated affected"),
    ("a statement of another status than the table's",
     lambda vex, table, shipped, sources: row(table, "CVE-2025-5455").update(status="fixed",
                                                                    fixed_by={"upstream": "6.4.0"}),
     "is stated not_affected, the table says fixed"),
    ("a fix in an upstream version after the shipped one",
     lambda vex, table, shipped, sources: row(table, "CVE-2025-43715").update(fixed_by={"upstream": "3.13"}),
     "fixed in 3.13, but 3.12 ships"),
    ("a fix in a later Debian revision than the shipped one",
     lambda vex, table, shipped, sources: row(table, "CVE-2025-43715").update(fixed_by={"debian": "3.12-2"}),
     "fixed in Debian's 3.12-2, but 3.12-1 ships"),
    ("a fix the changelogs are said to name, but do not",
     lambda vex, table, shipped, sources: row(table, "CVE-2025-43715").update(fixed_by={"changelog": True}),
     "the table says a changelog names the fix; none does"),
    ("a fix on no ground",
     lambda vex, table, shipped, sources: row(table, "CVE-2025-43715").pop("fixed_by"),
     "is fixed by nothing the table names"),
    ("a product the SBOM lacks",
     lambda vex, table, shipped, sources: statement(vex, "CVE-2025-5455")["products"].append(
         product("pkg:deb/debian/expat@2.5.0-1?arch=source")),
     "which is no component of the SBOM"),
    ("a product with another CPE name than the SBOM's",
     lambda vex, table, shipped, sources: statement(vex, "CVE-2026-85091")["products"][0]["identifiers"].pop(
         "cpe23"),
     "has the CPE names [] here"),
    ("a security fix of Debian's not stated",
     lambda vex, table, shipped, sources: (vex["statements"].remove(statement(vex, "CVE-2026-85091")),
                                  table["vulnerabilities"].remove(row(table, "CVE-2026-85091"))),
     "zlib (" + ZLIB + ") lacks the fixes ['CVE-2026-85091']"),
    ("another time of issue",
     lambda vex, table, shipped, sources: vex.update(timestamp="2026-12-14T09:00:00Z"),
     "issued 2026-12-14T09:00:00Z"),
]


class VexGate(unittest.TestCase):
    schema = None

    def run_gate(self, vex, table, shipped, sources):
        return failures_of(vex, SBOM, self.schema, EPOCH, table, shipped, sources, KNOWN)

    def test_the_fixture_passes(self):
        self.assertEqual(self.run_gate(VEX, TABLE, SHIPPED, SOURCES), [])

    def test_each_rule(self):
        for name, breaking, expected in CASES:
            with self.subTest(name):
                vex, table, shipped = copy.deepcopy(VEX), copy.deepcopy(TABLE), set(SHIPPED)
                sources = copy.deepcopy(SOURCES)
                breaking(vex, table, shipped, sources)
                failures = self.run_gate(vex, table, shipped, sources)
                self.assertTrue(any(expected in f for f in failures), failures)

    def test_an_investigation_warns_and_fails_nothing(self):
        vex, table = copy.deepcopy(VEX), copy.deepcopy(TABLE)
        statement(vex, "CVE-2025-5455").update(status="under_investigation",
                                               status_notes="Its record cannot be read yet.")
        for field in ("justification", "impact_statement"):
            statement(vex, "CVE-2025-5455").pop(field)
        row(table, "CVE-2025-5455").update(status="under_investigation",
                                           notes="Its record cannot be read yet.")
        self.assertEqual(self.run_gate(vex, table, SHIPPED, SOURCES), [])
        self.assertEqual(investigations(table),
                         ["CVE-2025-5455 of qt6-base is under investigation: Its record cannot "
                          "be read yet."])


if __name__ == "__main__":
    with open(sys.argv.pop(1), encoding="utf-8") as f:
        VexGate.schema = json.load(f)
    unittest.main()
