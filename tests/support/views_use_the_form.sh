#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The views reach the engine only through the form: no object of a view refers to anything that
# the engine's library defines in namespace kodrel (its conversions, its types' functions). The
# form's own library must refer to some, which shows that the check sees such a reference. Each
# VIEW argument is an object or a static library, or a list of them separated by semicolons
# (CMake's $<TARGET_OBJECTS:...>).
#   views_use_the_form.sh NM ENGINE_LIBRARY FORM_LIBRARY VIEW...
set -euo pipefail
nm=$1
engine=$2
form=$3
shift 3

engine_symbols=$(mktemp)
trap 'rm -f "$engine_symbols"' EXIT
"$nm" -C --defined-only "$engine" 2>/dev/null | sed -n 's/^[0-9a-fA-F]* [A-Za-z] \(kodrel::.*\)$/\1/p' |
  sort -u >"$engine_symbols"
if [[ ! -s "$engine_symbols" ]]; then
  echo "FAIL: $engine defines nothing in namespace kodrel: the check sees nothing" >&2
  exit 1
fi

# The engine's symbols that FILE refers to without defining them.
calls() {
  "$nm" -C --undefined-only "$1" 2>/dev/null | sed -n 's/^ *U \(kodrel::.*\)$/\1/p' | sort -u |
    comm -12 - "$engine_symbols"
}

if [[ -z "$(calls "$form")" ]]; then
  echo "FAIL: $form refers to nothing of the engine: the check would see no such reference" >&2
  exit 1
fi
status=0
checked=0
for argument in "$@"; do
  IFS=';' read -r -a files <<<"$argument"
  for file in "${files[@]}"; do
    checked=$((checked + 1))
    found=$(calls "$file")
    if [[ -n "$found" ]]; then
      echo "FAIL: $(basename "$file") calls the engine itself:" >&2
      echo "$found" >&2
      status=1
    fi
  done
done
[[ $status -eq 0 ]] && echo "PASS: $checked objects and libraries of the views reach the engine only through the form"
exit $status
