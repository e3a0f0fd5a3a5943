#!/usr/bin/env bash
# The chooser of manual result entry on a real X display with a window manager: after each way
# out of the entry screen, the next event number typed goes into the chooser.
# Usage: chooser_focus.sh TEST_BINARY
# Exits 77 (skipped) when no X server with a window manager can be started here.
set -euo pipefail

binary=${1:?test binary}
source "$(dirname "$0")/x_session.sh"

run_on_display "$binary" "the chooser did not take the keys typed after the entry screen closed"
