#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the functions the engine's link exports, as Emscripten's JSON list
("_kodrel_form_run", ...) for -sEXPORTED_FUNCTIONS=@FILE: every global function named kodrel_...
that the compiled form library defines, which is its C interface (form/form_c.h). The list is
read from the compiled code with nm, so that a function added to the interface is exported
without a second list to keep.

  export_list.py --nm NM --library LIBRARY --output FILE
"""
import argparse
import json
import re
import subprocess


def main():
    parser = argparse.ArgumentParser()
    for option in ("nm", "library", "output"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()
    listing = subprocess.run([args.nm, "--defined-only", "--extern-only", args.library],
                             check=True, capture_output=True, text=True).stdout
    # "ADDRESS T NAME": T is a function in the code section.
    names = sorted({m.group(1) for m in re.finditer(r"^\S*\s+T\s+(kodrel_[a-z0-9_]+)$",
                                                    listing, re.MULTILINE)})
    if "kodrel_form_run" not in names:
        raise SystemExit(f"export_list: {args.library} defines no kodrel_form_run: "
                         f"found {names or 'no kodrel_ function'}")
    with open(args.output, "w", encoding="utf-8") as f:
        json.dump(["_" + name for name in names], f)
        f.write("\n")


if __name__ == "__main__":
    main()
