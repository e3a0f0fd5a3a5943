#!/usr/bin/env bash
# Two close requests back to back on the swimmer register and on the main menu beside it, on a
# real X display with a window manager.
# Usage: close_twice.sh TEST_BINARY
# Exits 77 (skipped) when no X server with a window manager can be started here.
set -euo pipefail

binary=${1:?test binary}
source "$(dirname "$0")/x_session.sh"

run_on_display "$binary" "two close requests back to back asked the register's question more than once"
