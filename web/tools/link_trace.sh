#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a link command given after OUTPUT and keeps what it prints (the linker's --trace list of
# every object and library member it took) in OUTPUT; fails as the link fails.
#   link_trace.sh OUTPUT LINK-COMMAND...
output=$1
shift
"$@" >"$output.partial" 2>&1
status=$?
if [ $status -ne 0 ]; then
  cat "$output.partial" >&2
  exit $status
fi
mv "$output.partial" "$output"
