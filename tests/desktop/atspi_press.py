#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Presses Kodrel's About label-button and chooses a character set through AT-SPI as a screen
reader would.

Usage: atspi_press.py PID. The process PID must be a running kodrel on the same session bus and
display. Exits 0 when the About button's "Press" action names F1 as its key and returns within
a second, the About box then shows up in the tree, and pressing its push button closes it with
Kodrel still running; and when, with « é » written into the character box, pressing the entry
« UTF-8 » of the combo box « Jeu de caractères » returns within a second, the combo box then
shows UTF-8 and the hexadecimal box holds its bytes, C3A9; 1 (saying what went wrong)
otherwise; 77 when the accessibility bus itself cannot be reached, which is a fault of the
environment, not of Kodrel.
"""
import sys
import time

from atspi_tree import accessibility_bus_reachable, find_application

ABOUT_TITLE = "A propos de ..."
CHARACTER_SETS = "Jeu de caractères"
PRESS_SECONDS = 1.0
WAIT_SECONDS = 30
BOX_WAIT_SECONDS = 10


class Failure(Exception):
    pass


def running(pid):
    """True while the process lives and is not a zombie waiting for its parent."""
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def find(node, role, name):
    """The first node below or at `node` with that role name and accessible name, or None."""
    if node.getRoleName() == role and (node.name or "") == name:
        return node
    for child in node:
        if child is not None:
            found = find(child, role, name)
            if found is not None:
                return found
    return None


def find_all(node, role):
    found = [node] if node.getRoleName() == role else []
    for child in node:
        if child is not None:
            found += find_all(child, role)
    return found


def about_box(application):
    """The top-level window of the About box, or None while it is not shown."""
    for window in application:
        if window is not None and (window.name or "") == ABOUT_TITLE:
            return window
    return None


def wait_for(what, seconds, probe):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.2)
    raise Failure(f"waited {seconds} s for {what}")


def press(node, what):
    """Runs the node's "Press" action; returns how long the request took, in seconds, and the
    action's key binding."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failure(f"{what} has no Press action, only {names}")
    index = names.index("Press")
    started = time.monotonic()
    try:
        action.doAction(index)
    except Exception as error:  # the bus gives up on a request that never returns
        raise Failure(f"Press on {what} failed after {time.monotonic() - started:.1f} s: {error}")
    return time.monotonic() - started, action.getKeyBinding(index)


def run(pid):
    import pyatspi

    application = wait_for("kodrel on the accessibility bus", WAIT_SECONDS,
                           lambda: find_application(pyatspi.Registry, pid))
    about = wait_for("the About push button", WAIT_SECONDS,
                     lambda: find(application, "push button", "About"))

    seconds, key = press(about, "About")
    print(f"atspi_press: Press on About returned in {seconds:.3f} s, key binding {key!r}")
    if seconds > PRESS_SECONDS:
        raise Failure(f"Press on About took {seconds:.1f} s, more than {PRESS_SECONDS} s")
    if key != "F1":
        raise Failure(f"the key binding of Press on About is {key!r}, not 'F1'")

    box = wait_for("the About box in the tree", BOX_WAIT_SECONDS, lambda: about_box(application))
    buttons = find_all(box, "push button")
    if len(buttons) != 1:
        raise Failure(f"the About box holds {len(buttons)} push buttons, expected its OK button")
    seconds, _ = press(buttons[0], f"the About box's {buttons[0].name!r} button")
    print(f"atspi_press: Press on {buttons[0].name!r} returned in {seconds:.3f} s")
    wait_for("the About box to close", BOX_WAIT_SECONDS, lambda: about_box(application) is None)
    if not running(pid):
        raise Failure("kodrel ended when its About box closed")
    print("atspi_press: the About box opened and closed through AT-SPI; kodrel still runs")
    choose_character_set(application)


def choose_character_set(application):
    """Writes « é » into the character box and chooses UTF-8 in the list of character sets."""
    import pyatspi

    text = wait_for("the character box", WAIT_SECONDS, lambda: find(application, "text", "Caractère"))
    text.queryEditableText().setTextContents("é")
    sets = wait_for(f"the combo box {CHARACTER_SETS!r}", WAIT_SECONDS,
                    lambda: find(application, "combo box", CHARACTER_SETS))
    entry = find(sets, "list item", "UTF-8")
    if entry is None:
        raise Failure(f"the combo box {CHARACTER_SETS!r} holds no entry 'UTF-8'")
    seconds, _ = press(entry, "the entry UTF-8")
    print(f"atspi_press: Press on the entry UTF-8 returned in {seconds:.3f} s")
    if seconds > PRESS_SECONDS:
        raise Failure(f"Press on the entry UTF-8 took {seconds:.1f} s, more than {PRESS_SECONDS} s")
    hexadecimal = find(application, "text", "Hexadécimal")
    wait_for("the hexadecimal box to hold C3A9", BOX_WAIT_SECONDS,
             lambda: hexadecimal.queryText().getText(0, -1) == "C3A9")
    if not entry.getState().contains(pyatspi.STATE_SELECTED):
        raise Failure("the entry UTF-8 is not shown chosen")
    print("atspi_press: choosing UTF-8 through AT-SPI converted « é » to C3A9")


def main():
    pid = int(sys.argv[1])
    reason = accessibility_bus_reachable()
    if reason:
        print(f"SKIP: {reason}")
        return 77
    try:
        run(pid)
    except Failure as failure:
        print(f"atspi_press: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
