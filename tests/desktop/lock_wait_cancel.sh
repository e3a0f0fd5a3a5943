#!/usr/bin/env bash
# Cancel in the wait box over the screens that run modally, on a real X display with a window
# manager: the test binary opens each screen as the program does, another process holds the
# meet's write lock, and the clicks and keys go through xdotool.
# Usage: lock_wait_cancel.sh TEST_BINARY
# Exits 77 (skipped) when no X server with a window manager can be started here.
set -euo pipefail

binary=${1:?test binary}
source "$(dirname "$0")/x_session.sh"

run_on_display "$binary" "Cancel in the wait box did not end a save as it should"
