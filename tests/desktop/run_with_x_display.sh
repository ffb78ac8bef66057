#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program with an X display of its own (Xvfb) for the libraries that
# need one, such as GTK under the gtk3 platform theme; exits with its status.
set -euo pipefail
session_tag=FAIL
source "$(dirname "$0")/../support/xvfb_session.sh"
require_tools Xvfb
start_session
start_xvfb 1024x768x24
status=0
"$@" || status=$?
exit "$status"
