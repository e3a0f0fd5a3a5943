#!/usr/bin/env bash
# Walks the main program on a real X display with a window manager, with real key and mouse
# events: start-up, meet selection, a new meet with classes through initial data, names and
# settings, the main menu, the programme screen and back, then the window manager's close of
# the main menu and of the meet selection. Each window must appear, no answered message box
# may come back, and the program must end with its registration released.
# Usage: walkthrough.sh PROGRAM_FOLDER   (the build's bin/ with zu, SWIM.INI and Database/)
# Exits 77 (skipped) when no X server with a window manager can be started here.
set -euo pipefail

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; echo "windows: $(windows)"; exit 1; }

source_bin=${1:?program folder}
for tool in Xvfb openbox xdotool sqlite3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup installs it)"
done

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A private display: Xvfb picks a free number and writes it to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || skip "no X server could be started: $(tail -1 "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)

# A program folder of its own: a standalone SWIM.INI, the template meet and an empty registry.
mkdir -p "$work/bin/Database" "$work/runtime"
chmod 700 "$work/runtime"
cp "$source_bin/zu" "$source_bin/SWIM.INI" "$source_bin/PRINT.MDB" "$source_bin/TEMP.MDB" "$work/bin/"
cp "$source_bin/Database/Swim.mdb" "$source_bin/Database/ProcMgr.mdb" "$work/bin/Database/"
sqlite3 "$work/bin/Database/ProcMgr.mdb" "DELETE FROM ProcMgr"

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

caption=" （ KDW版 ）"
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$work/bin/zu" >"$work/zu.log" 2>&1 &
zu=$!
pids+=($zu)

expect "zu競技処理システムメニュー"
focused "zu競技処理システムメニュー"
key F1                                   # start the result system
expect "^  zu$caption"
focused "^  zu$caption"
key F1                                   # meet 1 is new: the creation question
answer "^zu$" 0 Return                   # OK
expect "データの初期作成"
focused "データの初期作成"
key F1                                   # a meet with classes
key F5                                   # initialise everything
answer "^zu$" 1 shift+Tab space          # OK (Cancel is the default); "初期化しました。" follows
answer "^zu$" 0 Return
expect "大会名登録"
focused "大会名登録"
names=$(xdotool search --onlyvisible --name "大会名登録" | head -1)
xdotool mousemove --window "$names" 100 118 click 1   # the first day of the period
xdotool type --delay 40 "2004/08/01"
key Return
xdotool type --delay 40 "2004/08/02"
key F5
answer "^zu$" 0 Return                   # "登録されました。"
key F10
expect "大会設定" 2                       # the settings and their class reminder
answer "大会設定" 1 Return
key F4 F10                               # no class yet: refused, the focus in the class name
answer "^zu$" 0 Return
xdotool type --delay 40 "A"
key F5
sleep 1
[ "$(count "大会設定")" -eq 1 ] || fail "the class register showed a message box"
key F10
expect "メインメニュー"
expect "大会設定" 0
focused "メインメニュー"
key F1 2 Return                          # 大会プログラム登録
expect "大会プログラム登録"
focused "大会プログラム登録"
key F10
expect "大会プログラム登録" 0
focused "メインメニュー"

# The main menu's close box does what its F9 does: back to meet selection.
menu=$(xdotool search --onlyvisible --name "メインメニュー" | head -1)
eval "$(xdotool getwindowgeometry --shell "$menu")"
xdotool mousemove 0 0 mousemove $((WIDTH - 8)) 9 click 1   # the menu's frame sits at the top left
expect "メインメニュー" 0
expect "^  zu$caption"
focused "^  zu$caption"
# Alt+F4 on meet selection does what its F10 does: the program ends.
key alt+F4
for _ in $(seq 100); do kill -0 "$zu" 2>/dev/null || break; sleep 0.1; done
kill -0 "$zu" 2>/dev/null && fail "the program still runs after leaving meet selection"
wait "$zu" || true
registered=$(sqlite3 "$work/bin/Database/ProcMgr.mdb" "SELECT COALESCE(SUM(PCOUNT), 0) FROM ProcMgr")
[ "$registered" -eq 0 ] || fail "the registry still counts $registered process(es)"
echo "walked through; the program ended with the registry count at 0"
