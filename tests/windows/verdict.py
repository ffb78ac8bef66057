# SPDX-License-Identifier: GPL-3.0-or-later
"""The end of a check script: each failure on its own FAIL line, else one PASS line."""
import sys


def verdict(failures, summary):
    """Prints the failures, or the PASS line that `summary()` makes when there is none, and
    returns the exit status: 1 on any failure, else 0."""
    for message in failures:
        print(f"FAIL: {message}", file=sys.stderr)
    if failures:
        return 1
    print(f"PASS: {summary()}")
    return 0
