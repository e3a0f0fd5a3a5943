/*
 * Checks the fixed-width line that stands for one event and the filler that puts such lines into a
 * list. Widths are counted in CP932 bytes, where a kanji or kana takes two, so lines are converted
 * before they are measured. The filler reads through gDB and hands the opened recordset back to
 * its caller.
 */
#include "common/event_lines.h"

#include "common/swgene.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/sjis/cp932.h"

#include "gui_app.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// Gives 20 blanks for a column of 14, so the line has to cut the name.
QString noClassDivision(short) { return QString(20, u' '); }

TEST(EventLine, PreliminaryLineIsSixtyCp932Bytes)
{
    const ProgramRow row{12, 2, QStringLiteral(" 100m"), QStringLiteral("自由形"), QStringLiteral("予選"), 0, 3};
    // " 12 女子   100m 自由形         予選       " + 14 class blanks + "  " + " 3"
    const QByteArray golden = QByteArray::fromHex("203132208f978e71202020313030" "6d20"
                                                  "8ea997528c60202020202020202020"
                                                  "975c9149202020202020" "20")
        + QByteArray(14, ' ') + QByteArray("   3");
    ASSERT_EQ(golden.size(), 60);
    EXPECT_EQ(sjis::toCp932(programLine(row, noClassDivision(0))), golden);
}

TEST(EventLine, RoundsAndClassNamesInTheirColumns)
{
    struct Case {
        ProgramRow row;
        const char* className;
        const char* tail; // the last 18 bytes: class name (14), 2 blanks, heats (2)
    };
    // A single heat is left blank, while 12 heats are printed. In the long name A takes 1 byte,
    // the next five characters 10 and １ two more, 13 in all. The last row shows that null fields
    // turn into blanks without shortening the line.
    const Case cases[] = {
        {{1, 1, QStringLiteral("1500m"), QStringLiteral("自由形"), QStringLiteral("決勝"), 1, 1}, "A", "A                 "},
        {{1, 3, QStringLiteral(" 400m"), QStringLiteral("リレー"), QStringLiteral("タイム決勝"), 2, 12},
         "A小学生の部１２３", "A小学生の部１   12"}, // "２" would cross byte 14: a blank
        {{7, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}, "", "                  "},
    };
    for (const Case& c : cases) {
        const QByteArray line = sjis::toCp932(programLine(c.row, QString::fromUtf8(c.className)));
        EXPECT_EQ(line.size(), 60) << c.className;
        EXPECT_EQ(line.right(18), sjis::toCp932(QString::fromUtf8(c.tail))) << c.className;
    }
}

TEST(EventLine, ProgrammeFillerListsEveryEventWithItsNumber)
{
    guiApp();
    // Event 5 is inserted before event 2, so the order expected in the list comes from the event
    // number and not from the order of insertion.
    testsupport::MeetDatabase meet(QStringLiteral(
        "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
        "(5, 1, '背泳ぎ', '  50m', '決勝', 1, 1), (2, 2, '自由形', ' 100m', '予選', 4, 0);"));
    swgene::gDB = dao::Database::open(meet.path());
    QListWidget list;
    // Must be gone after filling: two events give a count of 2.
    list.addItem(QStringLiteral("old"));
    dao::Recordset rs;
    EXPECT_EQ(FNC_ProgramComboSet(rs, &list, 0, [](short n) { return QStringLiteral("クラス%1").arg(n); }), 0);
    ASSERT_EQ(list.count(), 2);
    EXPECT_TRUE(list.item(0)->text().startsWith(QStringLiteral("  2 女子")));
    EXPECT_TRUE(list.item(0)->text().endsWith(QStringLiteral(" 4")));
    EXPECT_TRUE(list.item(1)->text().contains(QStringLiteral("クラス1")));
    // The event number is stored with the item, so a chosen line leads back to its event without
    // reading the text.
    EXPECT_EQ(list.item(1)->data(Qt::UserRole).toInt(), 5);
    EXPECT_TRUE(rs.isOpen()) << "the caller keeps the opened recordset";

    // Without a name function the meet's class names are used: blanks without division.
    dao::Recordset again;
    FNC_ProgramComboSet(again, &list, 0);
    // All 18 are blank because this event has one heat, which is not printed.
    EXPECT_EQ(list.item(1)->text().right(18), QString(18, u' '));
    again.close();
    rs.close();
    swgene::gDB.reset();
}

} // namespace
