#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The views reach the engine only through the form: no object of a view's library refers to
# the engine's commands. The form's own library must refer to them, which shows that the
# check would see such a reference.
#   views_use_the_form.sh NM FORM_LIBRARY VIEW_LIBRARY...
set -euo pipefail
nm=$1
form=$2
shift 2
commands='kodrel::(convertValue|combineWithMask|invertBinaryDigits|isValidMask)[[(]'

calls() { "$nm" -C --undefined-only "$1" | grep -E "$commands" | sort -u || true; }

if [[ -z "$(calls "$form")" ]]; then
  echo "FAIL: $form refers to none of the engine's commands: the check sees nothing" >&2
  exit 1
fi
status=0
for view in "$@"; do
  found=$(calls "$view")
  if [[ -n "$found" ]]; then
    echo "FAIL: $(basename "$view") calls the engine itself:" >&2
    echo "$found" >&2
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "PASS: $* reach the engine only through the form"
exit $status
