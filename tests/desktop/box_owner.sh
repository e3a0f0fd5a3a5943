#!/usr/bin/env bash
# The boxes of a delete on the swimmer register, each minimised by the window manager, on a real
# X display with a window manager.
# Usage: box_owner.sh TEST_BINARY
# Exits 77 (skipped) when no X server with a window manager can be started here.
set -euo pipefail

binary=${1:?test binary}
source "$(dirname "$0")/x_session.sh"

run_on_display "$binary" "a box of the register stood over no window of the program, or did not come back when minimised"
