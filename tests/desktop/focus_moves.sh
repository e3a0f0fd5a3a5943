#!/usr/bin/env bash
# The relay team register on a real X display with a window manager: a drag over part of a
# box's text, and a switch to another window and back in the middle of typing.
# Usage: focus_moves.sh TEST_BINARY
# Exits 77 (skipped) when no X server with a window manager can be started here.
set -euo pipefail

binary=${1:?test binary}
source "$(dirname "$0")/x_session.sh"

run_on_display "$binary" "the team register's boxes did not answer a drag or a window switch as the operator meant"
