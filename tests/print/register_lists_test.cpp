// The lists that read the whole swimmer register, the programme booklet and the entry list by
// swimmer, read it a batch at a time: every swimmer once, with its name and affiliation, across
// batch boundaries; and another terminal's save goes through while a slow read of the register
// is under way, instead of waiting for the whole list.

#include "print/booklet_data.h"
#include "print/swimmer_entry_list.h"

#include "common/swgene.h"
#include "holder_process.h"
#include "meet_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace print;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

constexpr int kSwimmers = 3000;

// Swimmers 1 to kSwimmers, each with one entry; the odd ones list affiliation 1, the even ones
// the meet's choice (affiliation 2).
QString registerSql()
{
    return u8("UPDATE 大会設定 SET 選手使用所属 = 2;"
              "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
              "INSERT INTO 選手マスター (選手番号, 性別, 氏名, 主所属, 所属名称1, 所属名称2) "
              "SELECT x, 1, '選手' || x, 4 - 3 * (x % 2), '一' || x, '二' || x FROM n;"
              "INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム) "
              "SELECT '自由形', ' 100m', 0, 選手番号, 1, ' 1:02.3# ' FROM 選手マスター;")
        .arg(kSwimmers);
}

// What a list read of a swimmer: its name and the affiliation it shows, "" when not found.
using ListRead = std::function<std::function<QString(int number)>()>;

struct List {
    const char* name;
    ListRead read;
};

const List kLists[] = {
    {"programme booklet",
     [] {
         auto data = std::make_shared<booklet::BookletData>(swgene::gDB);
         data->swimmer(1); // reads the register
         return [data](int number) {
             const booklet::SwimmerRow* row = data->swimmer(number);
             return row ? row->name.toString() + u'|' + row->affiliation.trimmed() : QString();
         };
     }},
    {"entry list by swimmer",
     [] {
         const auto rows = std::make_shared<std::vector<reports::WorkRow>>(swimmerEntryRows(1, 29999, 2, false, u8("t")));
         return [rows](int number) {
             for (const reports::WorkRow& row : *rows)
                 if (row.at(6).toString().trimmed() == QString::number(number))
                     return row.at(3).toString() + u'|' + row.at(4).toString().trimmed();
             return QString();
         };
     }},
};

} // namespace

TEST(RegisterLists, EverySwimmerIsReadOnceWithItsNameAndAffiliation)
{
    for (const List& list : kLists) {
        testsupport::MeetDatabase meet{registerSql()};
        testsupport::OpenedMeet opened{meet.path()};
        const auto found = list.read();
        // Around the ends of the batches and of the register.
        for (const int number : {1, 2, 499, 500, 501, 1000, 1001, kSwimmers - 1, kSwimmers}) {
            const QString affiliation = number % 2 == 1 ? u8("一") : u8("二");
            const QString digits = QString::number(number);
            EXPECT_EQ(found(number), u8("選手") + digits + u'|' + affiliation + digits) << list.name << ", swimmer " << number;
        }
        EXPECT_EQ(found(kSwimmers + 1), QString()) << list.name;
    }
}

// Each row of the register costs the read a little time (a view over the table that works for
// every row it gives), so that a read of the whole register in one statement holds another
// terminal's commit for longer than that terminal waits (about two seconds against one), while
// a batch stays well within the wait on a busy machine (about a third of a second).
TEST(RegisterLists, AnotherTerminalsSaveGoesThroughWhileTheListReadsTheRegister)
{
    for (const List& list : kLists) {
        testsupport::MeetDatabase meet{registerSql()};
        ASSERT_TRUE(meet.exec(u8("ALTER TABLE 選手マスター RENAME TO 選手本体;"
                                 "CREATE VIEW 選手マスター AS SELECT * FROM 選手本体 "
                                 "WHERE length(randomblob(150000 + 0 * 選手番号)) > 0;")));
        testsupport::OpenedMeet opened{meet.path()};
        {
            // Commits by itself after 300 ms; it gives up when the read holds it off for a second.
            Holder other({meet.path(), QStringLiteral("write"), QStringLiteral("300")});
            ASSERT_EQ(other.line(), QStringLiteral("ready"));
            const auto found = list.read();
            EXPECT_EQ(found(kSwimmers), u8("選手%1|二%1").arg(kSwimmers)) << list.name;
        }
        EXPECT_EQ(meet.value(QStringLiteral("PRAGMA user_version")).toInt(), 7)
            << list.name << ": the other terminal's save went through";
    }
}
