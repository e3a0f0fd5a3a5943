#!/usr/bin/env bash
# Walks the certificate program on a real X display with a window manager, with real key and
# mouse events: meet selection, a layout registered and decided on the settings screen, the
# print screen's preview, where the name and its 殿 are ticked with the mouse, moved 3 mm to
# the left with three clicks on "←", and the layout saved with F1. The stored offsets must
# then read 3 mm, and the program, left through its screens, must end by itself with no report
# of the sanitizers. Chosen again, the main window minimised takes the main menu along and gives
# it back with the keyboard (F2 opens the print screen), and its menu bar's 大会選択 leads back
# to the meet list.
# Usage: certificate_walk.sh PROGRAM_FOLDER MAKE_DATABASE SCHEMA_FOLDER
#   (the build's bin/ with 賞状 and CRSYS.mdb, the database builder, data/schema)
# Exits 77 (skipped) when no X server with a window manager can be started here.
set -euo pipefail

source_bin=${1:?program folder}
make_database=${2:?database builder}
schema=${3:?schema folder}
source "$(dirname "$0")/x_session.sh"

# A program folder of its own: CRSYS.ini naming its meet-data root, a fresh CRSYS.mdb, and
# meet 01 with one final of one swimmer.
mkdir -p "$work/bin/Database/01" "$work/runtime"
chmod 700 "$work/runtime"
cp "$source_bin/賞状" "$source_bin/CRSYS.mdb" "$work/bin/"
printf '[D_B]\nDB_Path=%s/bin/Database/\n' "$work" >"$work/bin/CRSYS.ini"
cat >"$work/meet.sql" <<'SQL'
UPDATE 大会設定 SET 大会名1 = '市民大会', 始期間 = '2026/07/01', 終期間 = '2026/07/01';
INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号, 日付) VALUES (1, 1, '自由形', ' 100m', '決勝', 1, 0, '2026/07/01');
INSERT INTO 選手マスター (選手番号, 氏名, 主所属, 所属名称1) VALUES (1, '青木', 1, '甲SC');
INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 選手番号) VALUES (1, 1, 1, 0, ' 1:00.00', 1);
SQL
"$make_database" "$work/bin/Database/01/SWIM.mdb" "$schema/swim.sql" "$work/meet.sql" >"$work/make.log" 2>&1 ||
  fail "the meet could not be built: $(cat "$work/make.log")"

# A click at a place of a window given in twips (15 to the pixel), as the screens lay out.
click_at() { xdotool mousemove --window "$1" $(($2 / 15)) $(($3 / 15)) click 1; sleep 0.3; }
window_of() { xdotool search --onlyvisible --name "$1" | head -1; }

QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$work/bin/賞状" >"$work/shojo.log" 2>&1 &
shojo=$!
pids+=($shojo)

expect "賞状印刷システム.*Ver"
selection=$(window_of "賞状印刷システム.*Ver")
click_at "$selection" 1200 1200                 # the first meet of the list
key F5
expect "メインメニュー"
xdotool windowactivate --sync "$(window_of "メインメニュー")"
key F1                                          # 賞状設定
expect "賞状印刷設定"
focused "賞状印刷設定"
key F5                                          # 新規: the name is asked
expect "内容の保存"
focused "内容の保存"
xdotool type --delay 40 "A1"
key Return
expect "^賞状印刷設定$" 2                          # "登録されました。" carries the screen's title:
sleep 0.5                                       # the key must wait for the box, not go to the screen
answer "^賞状印刷設定$" 1 Return
key F9                                          # 決定
answer "^賞状$" 0 Return                        # "A1を使用します。"
focused "賞状印刷設定"
key F10
expect "賞状印刷設定" 0
xdotool windowactivate --sync "$(window_of "メインメニュー")"
key F2                                          # 賞状印刷
expect "^賞状印刷$"
print=$(window_of "^賞状印刷$")
click_at "$print" 6150 6900                     # ﾌﾟﾚﾋﾞｭｰ出力
xdotool windowactivate --sync "$print"
key F5                                          # the single event, to the preview
expect "プレビュー画面"
preview=$(window_of "プレビュー画面")
frame=6420                                      # the editing frame's left edge
click_at "$preview" $((frame + 180)) 1770       # 選手名 (row 4)
click_at "$preview" $((frame + 1200)) 1770      # 「殿」 on the same row
for _ in 1 2 3; do
  click_at "$preview" $((frame + 240)) 6690     # "←"
done
xdotool windowactivate --sync "$preview"
key F1                                          # レイアウト保存: asked, then told
answer "^賞状$" 1 Return
answer "^賞状$" 0 Return
moved=$(sqlite3 "$work/bin/CRSYS.mdb" \
  "SELECT 選手名X || ',' || 殿X || ',' || タイトルX FROM 座標 WHERE SaveNumber = (SELECT 決定 FROM 全体フォント)")
[ "$moved" = "3,3,0" ] || fail "the saved offsets of 選手名, 殿 and タイトル are '$moved', not 3,3,0"
key Escape
expect "プレビュー画面" 0
# The operator leaves as the screens offer: the print screen closed, back to meet selection from
# the menu, and 終了 there ends the program.
xdotool windowactivate --sync "$print"
key F10
expect "^賞状印刷$" 0
xdotool windowactivate --sync "$(window_of "メインメニュー")"
key F10
expect "賞状印刷システム.*Ver"
# The meet chosen again: the main window minimised takes its menu window along and gives it
# back as it comes back; then 終了(&E), 大会選択(&S) from its menu bar, by keys.
selection=$(window_of "賞状印刷システム.*Ver")
click_at "$selection" 1200 1200
key F5
expect "メインメニュー"
main=$(window_of "Ver\.1\.00$")
xdotool windowminimize --sync "$main"
expect "メインメニュー" 0
xdotool windowactivate --sync "$main"
expect "メインメニュー"
# Restored, the menu window has the keyboard again, as it had before the minimise: F2 is its
# 賞状印刷, with no click on it first.
focused "メインメニュー"
key F2
expect "^賞状印刷$"
focused "^賞状印刷$"
key F10
expect "^賞状印刷$" 0
xdotool windowactivate --sync "$main"
key alt+e
sleep 0.5
key s
expect "メインメニュー" 0
expect "賞状印刷システム.*Ver"
kill -0 "$shojo" 2>/dev/null || fail "the program ended on its way back to meet selection"
xdotool windowactivate --sync "$(window_of "賞状印刷システム.*Ver")"
key F10
ends_cleanly "$shojo" "$work/shojo.log"
echo "walked through; the name and its 殿 moved 3 mm and were saved, the menu went and came back with the main window and took F2, and the program ended cleanly"
