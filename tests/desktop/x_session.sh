# Sourced by the desktop walks: a private X display (Xvfb) with a window manager, a work
# folder $work removed on exit (kept, logs and all, when the walk fails), and the helpers that
# wait for windows and send keys.
# Exits 77 (skipped) when the tools are missing or no X server can be started here.

skip() { echo "SKIPPED: $*"; exit 77; }
failed=
fail() {
  failed=1
  echo "FAILED: $*"
  echo "windows: $(windows)"
  local log
  for log in "$work"/*.log; do [ -s "$log" ] && { echo "--- ${log##*/}"; tail -n 5 "$log"; }; done
  echo "the walk's folder and its logs are kept in $work"
  exit 1
}

for tool in Xvfb openbox xdotool xprop xwininfo sqlite3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup installs it)"
done

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "$failed" ] || rm -rf "$work"
}
trap cleanup EXIT

# A private display: Xvfb picks a free number and writes it to descriptor 3. A server that has
# written its number but does not answer is replaced by another.
for _ in 1 2 3; do
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >>"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || skip "no X server could be started: $(tail -1 "$work/xvfb.log")"
  export DISPLAY=":$(head -1 "$work/display")"
  for _ in $(seq 50); do xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
  # The server that answers must be ours: one that wrote its number and then lost the display to
  # another walk's server starting beside it has ended, and the other server goes with its walk.
  sleep 0.2
  xprop -root >/dev/null 2>&1 && kill -0 "${pids[-1]}" 2>/dev/null && break
  kill "${pids[-1]}" 2>/dev/null || true
  : >"$work/display"
done
xprop -root >/dev/null 2>&1 && kill -0 "${pids[-1]}" 2>/dev/null \
  || skip "no X server answers: $(tail -1 "$work/xvfb.log")"

windows() {
  local w
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    printf '[%s] ' "$(xdotool getwindowname "$w" 2>/dev/null)"
  done
}
count() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
# Waits until `count` windows whose title holds $1 are on screen (1 when not given).
expect() {
  local want=${2:-1}
  for _ in $(seq 300); do
    [ "$(count "$1")" -eq "$want" ] && return 0
    sleep 0.1
  done
  fail "expected $want window(s) titled '$1'"
}
# The window manager has given the focus to a window whose title holds $1.
focused() {
  for _ in $(seq 200); do
    xdotool getactivewindow getwindowname 2>/dev/null | grep -q -- "$1" && return 0
    sleep 0.1
  done
  fail "'$1' does not have the focus"
}
key() { xdotool key --delay 60 "$@"; }
# Answers the message box on top with keys, then makes sure that no box titled $1 stays or
# comes back: $2 windows with that title remain, also a moment later.
answer() {
  local title=$1 remain=$2
  shift 2
  focused "$title"
  key "$@"
  expect "$title" "$remain"
  sleep 1
  [ "$(count "$title")" -eq "$remain" ] || fail "a message box titled '$title' came back"
}

# The window manager, running before any program maps a window: a window mapped while it is
# still starting can stay unmanaged and unseen. It announces itself on the root window; one
# that could not take the display is started again.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
for _ in 1 2 3; do
  openbox --sm-disable >>"$work/openbox.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    wm_ready || ! kill -0 "${pids[-1]}" 2>/dev/null && break
    sleep 0.1
  done
  wm_ready && break
done
wm_ready || fail "the window manager did not start"

# Runs a GoogleTest binary of the desktop tests on this display with the X platform plugin;
# fails with $2 when it fails.
run_on_display() {
  local binary=$1 what=$2
  mkdir -p "$work/runtime"
  chmod 700 "$work/runtime"
  QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$binary" || fail "$what"
}

# What the sanitizers write when they find a fault: a memory error, a leak at the exit, undefined
# behaviour.
sanitizer_report='ERROR: [A-Za-z]*Sanitizer|WARNING: [A-Za-z]*Sanitizer|SUMMARY: [A-Za-z]*Sanitizer|runtime error: '

# The walk's program, $1 the process and $2 its log, ending as the operator has just told it to
# (its last window closed): it must end by itself, exit with 0, and its log must hold no report
# of the sanitizers (a sanitizer build checks for leaks as the program exits).
ends_cleanly() {
  local program=$1 log=$2 status=0
  for _ in $(seq 300); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program" 2>/dev/null && fail "${log##*/}: the program still runs after its last window closed"
  wait "$program" || status=$?
  local i
  for i in "${!pids[@]}"; do [ "${pids[i]}" = "$program" ] && unset 'pids[i]'; done
  pids=("${pids[@]}")
  if grep -E -q "$sanitizer_report" "$log"; then
    grep -E -m 5 "$sanitizer_report" "$log"
    fail "${log##*/}: the sanitizers reported on the program"
  fi
  [ "$status" -eq 0 ] || fail "${log##*/}: the program ended with status $status"
}
