#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads Kodrel's window through AT-SPI and checks what assistive technology sees.

Usage: atspi_tree.py PID, with KODREL_FORM_TABLE naming the form's table as the build wrote it
(form-table.json). The process PID must be a running kodrel on the same session bus and
display. Exits 0 when the tree shows every box of the table with its accessible name, every
option as a radio button, every label-button as a push button named by its caption, and every
list as a combo box with its accessible name, holding its entries as list items; 1
(printing the tree) when something is missing; 77 when the accessibility bus itself cannot be
reached, which is a fault of the environment, not of Kodrel.
"""
import json
import os
import sys
import time


def expected_names():
    """The names assistive technology must see, by role, from the form's table."""
    with open(os.environ["KODREL_FORM_TABLE"], encoding="utf-8") as f:
        controls = json.load(f)["controls"]
    return {
        "text": [c["accessibleName"] for c in controls if c["box"] >= 0],
        "radio button": [c["caption"] for c in controls if c["kind"] == "option"],
        "push button": [c["caption"] for c in controls if c["kind"] == "labelButton"],
        "combo box": [c["accessibleName"] for c in controls if c["kind"] == "list"],
        "list item": [entry for c in controls for entry in c["entries"]],
    }


WAIT_SECONDS = 30
BUS_WAIT_SECONDS = 10


def accessibility_bus_reachable():
    """Returns None when the session bus hands out an accessibility bus, else the reason."""
    from gi.repository import Gio, GLib

    reason = "no session bus"
    deadline = time.monotonic() + BUS_WAIT_SECONDS
    while time.monotonic() < deadline:
        try:
            bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
            reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                  None, None, Gio.DBusCallFlags.NONE, 5000, None)
            if reply.unpack()[0]:
                return None
            reason = "org.a11y.Bus gave an empty address"
        except GLib.Error as error:
            reason = f"no accessibility bus on the session bus: {error.message}"
        time.sleep(0.2)
    return reason


def find_application(registry, pid):
    for application in registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def collect(node, depth, lines, found):
    role = node.getRoleName()
    name = node.name or ""
    lines.append(f"{'  ' * depth}{role}: {name!r}")
    found.setdefault(role, []).append(name)
    for child in node:
        if child is not None:
            collect(child, depth + 1, lines, found)


def missing_entries(found):
    missing = []
    for role, names in expected_names().items():
        for name in names:
            if name not in found.get(role, []):
                missing.append(f"{role} {name!r}")
    return missing


def main():
    pid = int(sys.argv[1])
    reason = accessibility_bus_reachable()
    if reason:
        print(f"SKIP: {reason}")
        return 77
    import pyatspi

    deadline = time.monotonic() + WAIT_SECONDS
    lines, missing = ["(kodrel never appeared on the accessibility bus)"], ["the application"]
    while time.monotonic() < deadline:
        application = find_application(pyatspi.Registry, pid)
        if application is not None:
            lines, found = [], {}
            collect(application, 0, lines, found)
            missing = missing_entries(found)
            if not missing:
                print("\n".join(lines))
                print("atspi_tree: every value box, option button and label-button is seen")
                return 0
        time.sleep(0.5)
    print("\n".join(lines))
    print("atspi_tree: missing " + ", ".join(missing))
    return 1


if __name__ == "__main__":
    sys.exit(main())
