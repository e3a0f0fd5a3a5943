#!/usr/bin/env bash
# Walks the main program on a real X display with a window manager, with real key and mouse
# events: start-up, meet selection, a new meet with classes through initial data, names and
# settings, the main menu, the programme screen and back, the window manager's close of a
# register, then of the main menu and of the meet selection. Each window must appear, no answered message box
# may come back, and the program must end by itself, with its registration released and no
# report of the sanitizers.
# Usage: walkthrough.sh PROGRAM_FOLDER   (the build's bin/ with zu, SWIM.INI and Database/)
# Exits 77 (skipped) when no X server with a window manager can be started here.
set -euo pipefail

source_bin=${1:?program folder}
source "$(dirname "$0")/x_session.sh"

# A program folder of its own: a standalone SWIM.INI, the template meet and an empty registry.
mkdir -p "$work/bin/Database" "$work/runtime"
chmod 700 "$work/runtime"
cp "$source_bin/zu" "$source_bin/SWIM.INI" "$source_bin/PRINT.MDB" "$source_bin/TEMP.MDB" "$work/bin/"
cp "$source_bin/Database/Swim.mdb" "$source_bin/Database/ProcMgr.mdb" "$work/bin/Database/"
sqlite3 "$work/bin/Database/ProcMgr.mdb" "DELETE FROM ProcMgr"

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
# Alt+F4 on a register does what its F10 does: back to the main menu.
key F1 4 Return                          # 所属名登録
expect "所属名登録"
focused "所属名登録"
key alt+F4
expect "所属名登録" 0
focused "メインメニュー"

# The main menu's close box does what its F9 does: back to meet selection.
menu=$(xdotool search --onlyvisible --name "メインメニュー" | head -1)
eval "$(xdotool getwindowgeometry --shell "$menu")"
xdotool mousemove 0 0 mousemove $((WIDTH - 8)) 9 click 1   # the menu's frame sits at the top left
expect "メインメニュー" 0
expect "^  zu$caption"
focused "^  zu$caption"
# Alt+F4 on meet selection does what its F10 does: the program ends, cleanly.
key alt+F4
ends_cleanly "$zu" "$work/zu.log"
registered=$(sqlite3 "$work/bin/Database/ProcMgr.mdb" "SELECT COALESCE(SUM(PCOUNT), 0) FROM ProcMgr")
[ "$registered" -eq 0 ] || fail "the registry still counts $registered process(es)"
echo "walked through; the program ended with the registry count at 0"
