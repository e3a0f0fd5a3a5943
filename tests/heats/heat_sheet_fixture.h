/*
 * Gives heat-sheet tests a filled meet database, a way to drive a screen and a way to read back
 * what it did. Constructing the fixture loads kMeetSql, opens the resulting database and sets up
 * the application. A test then builds a screen's input with handOver, moves the focus to a
 * control, sends it keys, and checks the outcome through messages and rows. handOver reads through
 * swgene::gDB while rows asks meet_, so the two ends of a test do not share a query path.
 */
#pragma once
// A small meet for the heat-sheet screens: a men's 100 m freestyle preliminary (event 1,
// two heats, four lanes in use) with its final (event 2) and a men's relay (event 3),
// swimmers of both sexes, entries and relay teams; and the operator's hands on a screen:
// keys sent to the focused control, the scripted message boxes.

#include "common/swgene.h"
#include "heats/heat_sheet_chooser.h"
#include "meet_fixture.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>

#include <gtest/gtest.h>
#include "common/event_lines.h"
#include "common/settings_cache.h"
#include "gui_app.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "test_text.h"

#include <QWidget>

namespace heatsheet_test {

class SheetFixture : public testing::Test {
protected:
    SheetFixture();
    ~SheetFixture() override;

    // Event 1 heat 1 (or the given event and heat) as the chooser hands it over.
    heats::HeatSheetHandOver handOver(int eventNo = 1, int heat = 1) const;

    // Keys as the operator presses them on the control that has the focus.
    static void type(const QString& keys);
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void focus(QWidget* control);

    QStringList messages() const;
    // `水路:選手番号:[time]:クラス番号` of the heat's rows, read through the fixture's own
    // connection; the time is エントリータイム or, with preliminary, 予選タイム.
    QString rows(int eventNo = 1, int heat = 1, bool preliminary = false) const;

    // Must stay above opened_: members are built in declaration order and opened_ takes
    // meet_.path(). Destruction runs the other way, so opened_ goes before the database it refers
    // to.
    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
    ui::ScriptedMessageBoxes boxes_;
};

// The seating of event 1 heat 1 is uneven on purpose of coverage: lane 2 holds 999, who has no row
// in 選手マスター, lane 3 is empty, and lane 4 holds 103, of the other sex. Swimmer 12345 is entered but
// seated nowhere, and lane 50 of the final lies beyond the four lanes in use. Tests may depend on
// these exact rows.
inline const char* const kMeetSql =
    "UPDATE 大会設定 SET 使用水路予選 = 4, 使用水路タイム決勝 = 4, 使用水路決勝 = 4, クラス分け = 0, 団体名 = 2, "
    "選手使用所属 = 1;"
    "INSERT INTO 団体 (団体番号, 団体名) VALUES (3, '東京都水泳協会');"
    "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属名称1, 所属名称2, 主所属, 学校, 学年, 生年月日, 団体番号) VALUES "
    "(101, 1, '山田　太郎', 'ﾔﾏﾀﾞ ﾀﾛｳ', '東京ＳＣ', NULL, 1, '中学', 2, '2010/05/10', 3),"
    "(102, 1, '佐藤　次郎', 'ｻﾄｳ ｼﾞﾛｳ', NULL, 'O''Hara SC', 4, '高校', 1, '2008/01/01', NULL),"
    "(103, 2, '川口　花子', 'ｶﾜｸﾞﾁ ﾊﾅｺ', '大阪ＳＣ', NULL, 1, '中学', 0, '2011/03/03', NULL),"
    "(104, 1, '鈴木　一郎', 'ｽｽﾞｷ ｲﾁﾛｳ', '東京ＳＣ', NULL, 1, NULL, NULL, '2009/07/07', NULL),"
    "(12345, 1, '高橋　五郎', 'ﾀｶﾊｼ ｺﾞﾛｳ', '東京ＳＣ', NULL, 1, '高校', 3, '2007/02/02', NULL);"
    "INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム) VALUES "
    "('自由形', ' 100m', 0, 101, 1, ' 1:05.20 '), ('自由形', ' 100m', 0, 104, 1, ' 1:10.0# '),"
    "('自由形', ' 100m', 0, 12345, 1, '   59.99 ');"
    "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
    "(1, 1, '自由形', ' 100m', '予選', 2, 0), (2, 1, '自由形', ' 100m', '決勝', 1, 0),"
    "(3, 1, 'リレー', ' 200m', 'タイム決勝', 1, 0);"
    "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, 予選タイム, ゴール, クラス番号) VALUES "
    "(1, 1, 1, 101, ' 1:05.20 ', '', '', 0), (1, 1, 2, 999, ' 1:30.00 ', '', '', 0), (1, 1, 3, NULL, '', '', '', 0),"
    "(1, 1, 4, 103, '99:99.99 ', '', '', 0), (1, 2, 1, 104, ' 1:10.0# ', '', ' 1:09.50 ', 0),"
    "(2, 1, 1, 101, '', ' 1:04.00 ', '', 0), (2, 1, 50, 104, '', ' 1:09.50 ', '', 0);"
    "INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 加盟団体番号, 学校, クラス番号, 性別, エントリータイム) VALUES "
    "(7, '東京ＳＣ　Ａ', 'ﾄｳｷｮｳ A', 3, '', 0, 1, ' 1:50.00 '), (8, '大阪ＳＣ', 'ｵｵｻｶ', 0, '', 0, 2, ' 2:00.00 '),"
    "(9, '東京ＳＣ　Ｂ', 'ﾄｳｷｮｳ B', 3, '高校', 0, 1, ' 1:55.00 ');";

inline SheetFixture::SheetFixture()
    : meet_(u(kMeetSql)), opened_(meet_.path())
{
    // The member initialisers have run by now, so Ｓｙｓｄ取得 is called with the meet loaded and
    // opened.
    guiApp();
    Ｓｙｓｄ取得(0);
}

inline SheetFixture::~SheetFixture() = default;

inline heats::HeatSheetHandOver SheetFixture::handOver(int eventNo, int heat) const
{
    auto rs = swgene::gDB->openRecordset(QStringLiteral("SELECT * FROM プログラム ORDER BY 競技番号"),
                                         dao::RecordsetType::Snapshot);
    // The whole programme is collected first because finalLinks relates the event to other events,
    // not just to its own row.
    std::vector<heats::ProgrammeEntry> programme;
    for (; !rs.eof(); rs.moveNext())
        programme.push_back(heats::programmeEntry(programRowOf(rs)));
    heats::HeatSheetHandOver out;
    // An event number that is not in the programme leaves out.event as default-constructed; no
    // failure is raised here.
    for (const auto& e : programme)
        if (e.number == eventNo)
            out.event = e;
    out.heat = heat;
    const heats::FinalLinks links = heats::finalLinks(programme, out.event, false);
    // Rounds that are not of a final type get 0, whatever links holds.
    out.preliminaryNo = heats::isFinalTypeRound(out.event.round) ? links.preliminaryNo : 0;
    out.bFinal = links.bFinal;
    out.caption = heats::sheetCaption(out.event, heat, QString(20, QLatin1Char(' ')));
    return out;
}

inline void SheetFixture::type(const QString& keys)
{
    // The focus is looked up again for each character, so if one key moves the focus, the next
    // goes to the new control. Some control must have the focus before the call.
    for (QChar c : keys) {
        // The character code doubles as the key code, which matches Qt's key values for digits,
        // blanks and capital letters but not for small letters.
        QKeyEvent down(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &down);
    }
}

inline void SheetFixture::press(int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(QApplication::focusWidget(), &down);
    // Lets posted work, such as queued signals, run before the test looks at the result; type()
    // does not do this.
    QApplication::processEvents();
}

inline void SheetFixture::focus(QWidget* control)
{
    control->setFocus();
    QApplication::processEvents();
}

inline QStringList SheetFixture::messages() const
{
    QStringList texts;
    for (const auto& shown : boxes_.shown())
        texts << shown.text;
    return texts;
}

inline QString SheetFixture::rows(int eventNo, int heat, bool preliminary) const
{
    const QString time = preliminary ? QStringLiteral("予選タイム") : QStringLiteral("エントリータイム");
    // The inner query sorts by lane before the lines are joined. Event 1 heat 1 starts as "1:101:[
    // 1:05.20 ]:0 2:999:[ 1:30.00 ]:0 3:-:[]:0": a missing swimmer shows as "-", and a NULL time
    // as "null", distinct from an empty one. A heat without rows gives an empty string.
    return meet_.value(QStringLiteral("SELECT group_concat(line, ' ') FROM (SELECT 水路 || ':' || IFNULL(選手番号, '-') "
                                      "|| ':[' || IFNULL(%1, 'null') || ']:' || IFNULL(クラス番号, 'null') AS line "
                                      "FROM 記録マスター WHERE 競技番号 = %2 AND 組 = %3 ORDER BY 水路)")
                           .arg(time).arg(eventNo).arg(heat))
        .toString();
}

} // namespace heatsheet_test
