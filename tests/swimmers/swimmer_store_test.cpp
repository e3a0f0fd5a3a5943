// Swimmer rows and their entries in the database: round trip, stored forms, conflicts with
// another terminal (a second connection), and no transaction left open after a failure.

#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/dao/workspace.h"
#include "swimmers/swimmer_store.h"
#include "test_text.h"

#include <gtest/gtest.h>

using namespace swimmers;

namespace {

// Fills a swimmer for whole-record comparison. The three 所属 numbers and names differ, so swapped
// columns break the equality. The trailing space of カナ has to survive the round trip, and the
// apostrophe in 検索コード would break a statement that pasted the text in unescaped.
TSenshuRecord fullSwimmer(int number)
{
    TSenshuRecord r;
    r.選手番号 = static_cast<std::int16_t>(number);
    r.性別 = 2;
    r.氏名 = u("山田　花子");
    r.カナ = u("ﾔﾏﾀﾞ ﾊﾅｺ ");
    r.所属1 = 12; r.所属2 = 34; r.所属3 = 9999;
    r.所属名称1 = u("東京ＳＣ"); r.所属名称2 = u("大阪ＳＳ"); r.所属名称3 = u("水泳部");
    r.所属名称1カナ = u("ﾄｳｷｮｳ"); r.所属名称2カナ = u("ｵｵｻｶ"); r.所属名称3カナ = u("ｽｲｴｲﾌﾞ");
    r.主所属 = 2;
    r.学校 = u("中学");
    r.学年 = 3;
    r.生年月日 = QStringLiteral("2011/04/02");
    r.団体番号 = 123;
    r.日水連コード = QStringLiteral("131231104021");
    r.検索コード = QStringLiteral("ABC'01");
    r.加盟団体番号 = 13;
    r.新日水連コード = QStringLiteral("1234567");
    return r;
}

// The stroke is already put in its stored form here, but the time stays as typed, because
// saveSwimmer converts it. Number 5 and sex 2 are fixed, so these entries fit only fullSwimmer(5).
TEntryRecord entry(const char* stroke, const char* distance, const char* time)
{
    TEntryRecord e;
    e.種目 = storedStroke(u(stroke));
    e.距離 = u(distance);
    e.選手番号 = 5;
    e.性別 = 2;
    e.エントリータイム = u(time);
    return e;
}

// Each test gets a fresh meet and its own workspace. meet comes before db because db opens its
// path.
struct StoreTest : ::testing::Test {
    testsupport::MeetDatabase meet;
    dao::Workspace ws;
    std::shared_ptr<dao::Database> db = ws.openDatabase(meet.path());
    // Passed where a save must finish without asking. Being called fails the test, and the answer
    // false then declines the save.
    ConflictAnswer never = [](Conflict) -> bool { ADD_FAILURE() << "unexpected question"; return false; };
};

TEST_F(StoreTest, SwimmerAndEntriesRoundTrip)
{
    const TSenshuRecord swimmer = fullSwimmer(5);
    // The four times cover the stored forms: a typed last 0, a last digit left blank, a full time
    // and no time at all.
    const std::vector<TEntryRecord> entries{entry("背泳ぎ", " 100m", "   25.30"), entry("自由形", "  50m", "   25.3 "),
                                            entry("平泳ぎ", " 200m", " 2:31.47"), entry("自由形", " 400m", "")};
    // Passing std::nullopt as the shown swimmer means a new registration, so the number must still
    // be free.
    ASSERT_EQ(SaveResult::Saved, saveSwimmer(ws, *db, swimmer, std::nullopt, entries, never));
    EXPECT_EQ(swimmer, readSwimmer(*db, 5));

    // stored forms, read through a second connection
    EXPECT_EQ(u("背泳ぎ        "), meet.value(QStringLiteral("SELECT 種目 FROM エントリー WHERE rowid = 1")));
    // A stored time is eight characters and a space. The last digit 0 becomes # and a blank one
    // becomes &, so 25.30 and 25.3 remain distinct; an empty time becomes 99:99.99.
    const QStringList stored{QStringLiteral("   25.3# "), QStringLiteral("   25.3& "),
                             QStringLiteral(" 2:31.47 "), QStringLiteral("99:99.99 ")};
    const std::vector<TEntryRecord> back = readEntries(*db, 5);
    ASSERT_EQ(4u, back.size());
    // The entries come back in the order they were given, which the comparison by index relies on.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(stored[k], back[static_cast<std::size_t>(k)].エントリータイム);
    // shownEntryTime undoes the marks: # gives 0 again, & gives a blank, and 99:99.99 gives eight
    // spaces.
    EXPECT_EQ(QStringLiteral("   25.30"), shownEntryTime(stored[0]));
    EXPECT_EQ(QStringLiteral("   25.3 "), shownEntryTime(stored[1]));
    EXPECT_EQ(QString(8, QLatin1Char(' ')), shownEntryTime(stored[3]));
    EXPECT_EQ(QStringLiteral("99:99.99 "), storedEntryTime(QStringLiteral("   00.50")))
        << "a time below one second is no time";
}

TEST_F(StoreTest, NullFieldsReadAsEmptyAndMainAffiliationAsFour)
{
    // NULL, 0 and a negative main affiliation must all read as 4, the value that leaves the
    // affiliation to the meet's choice.
    meet.exec(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 主所属) VALUES (1, 1, NULL), (2, 2, 0), (3, 1, -2)"));
    for (int n = 1; n <= 3; ++n) {
        const auto r = readSwimmer(*db, n);
        ASSERT_TRUE(r);
        EXPECT_EQ(4, r->主所属);
        EXPECT_EQ(0, r->学年);
        EXPECT_EQ(0, r->団体番号);
        EXPECT_EQ(QString(), r->氏名);
    }
}

TEST_F(StoreTest, SavingReplacesEveryEntryRowOfTheSwimmerOnly)
{
    // Swimmer 5 has an entry row but no master row, so the save counts as a new registration and
    // still has to clear the old row. The row of swimmer 6 must survive.
    meet.exec(QStringLiteral("INSERT INTO エントリー (種目, 距離, 選手番号, 性別, エントリータイム) VALUES"
                             " ('自由形', '  50m', 5, 2, '   30.00 '), ('自由形', '  50m', 6, 1, '   31.00 ')"));
    ASSERT_EQ(SaveResult::Saved, saveSwimmer(ws, *db, fullSwimmer(5), std::nullopt,
                                             {entry("バタフライ", "  50m", "   29.99")}, never));
    EXPECT_EQ(1, meet.value(QStringLiteral("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 5")).toInt());
    EXPECT_EQ(1, meet.value(QStringLiteral("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 6")).toInt());
}

TEST_F(StoreTest, MoreEntryRowsThanTheRegisterHoldsAreKept)
{
    // A save replaces all entry rows of the swimmer, so going on with eleven rows stored would
    // lose the ones the register cannot hold. It must stop before writing and close its
    // transaction.
    for (int k = 0; k < 11; ++k)
        meet.exec(QStringLiteral("INSERT INTO エントリー (選手番号, 性別) VALUES (5, 2)"));
    EXPECT_EQ(11u, readEntries(*db, 5).size());
    EXPECT_EQ(SaveResult::TooManyEntries, saveSwimmer(ws, *db, fullSwimmer(5), std::nullopt, {}, never));
    EXPECT_EQ(11, meet.value(QStringLiteral("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 5")).toInt());
    EXPECT_EQ(0, ws.transactionLevel());
}

TEST_F(StoreTest, ConflictsWithAnotherTerminal)
{
    const TSenshuRecord loaded = fullSwimmer(5);
    ASSERT_EQ(SaveResult::Saved, saveSwimmer(ws, *db, loaded, std::nullopt, {}, never));
    TSenshuRecord mine = loaded;
    mine.氏名 = u("山田　桜");

    // One change by the other terminal, the question it must raise, the answer given, and the name
    // and number of entries left afterwards.
    struct Case { const char* otherSql; Conflict asked; bool yes; SaveResult result; const char* nameAfter; int entriesAfter; };
    const char* const added = "INSERT INTO エントリー (種目, 距離, 選手番号, 性別, エントリータイム) VALUES ('平泳ぎ', ' 100m', 5, 2, '99:99.99 ')";
    // The entry count tells whose version stands. An accepted save writes mine with no entries, so
    // 0 remain. A declined one leaves the original line, or two lines where the other terminal
    // added one. After a declined save over a deletion the name is empty because the master row is
    // gone, though its entry line is still there.
    const Case cases[] = {
        {"UPDATE 選手マスター SET 氏名 = '他端末' WHERE 選手番号 = 5", Conflict::Changed, false, SaveResult::Declined, "他端末", 1},
        {"UPDATE 選手マスター SET 氏名 = '他端末' WHERE 選手番号 = 5", Conflict::Changed, true, SaveResult::Saved, "山田　桜", 0},
        {"DELETE FROM 選手マスター WHERE 選手番号 = 5", Conflict::Deleted, false, SaveResult::Declined, "", 1},
        {"DELETE FROM 選手マスター WHERE 選手番号 = 5", Conflict::Deleted, true, SaveResult::Saved, "山田　桜", 0},
        {added, Conflict::Changed, false, SaveResult::Declined, "山田　花子", 2},
        {added, Conflict::Changed, true, SaveResult::Saved, "山田　桜", 0},
        {"UPDATE エントリー SET エントリータイム = '   59.00 ' WHERE 選手番号 = 5", Conflict::Changed, false,
         SaveResult::Declined, "山田　花子", 1},
    };
    const std::vector<TEntryRecord> lines{entry("自由形", "  50m", "")};
    for (const Case& c : cases) {
        // Every case starts again from the same swimmer with one entry, so no case sees what the
        // one before it left.
        meet.exec(QStringLiteral("DELETE FROM 選手マスター; DELETE FROM エントリー"));
        ASSERT_EQ(SaveResult::Saved, saveSwimmer(ws, *db, loaded, std::nullopt, lines, never));
        // This is the state the screen would have loaded. It has to be read before the other
        // terminal's change, since saveSwimmer finds the conflict by comparing the database with
        // it.
        const std::optional<StoredSwimmer> shown = readStoredSwimmer(*db, 5);
        meet.exec(u(c.otherSql));
        std::vector<Conflict> asked;
        // The user may leave a question open for a long time, so the transaction has to be given
        // up before asking and must not block other terminals meanwhile.
        const SaveResult result = saveSwimmer(ws, *db, mine, shown, {}, [&](Conflict k) {
            asked.push_back(k);
            EXPECT_EQ(0, ws.transactionLevel()) << "asked while the save holds its transaction";
            return c.yes;
        });
        EXPECT_EQ(c.result, result) << c.otherSql << c.yes;
        // One conflict raises exactly one question, also when the answer is yes and the save goes
        // on.
        EXPECT_EQ(std::vector<Conflict>{c.asked}, asked);
        EXPECT_EQ(u(c.nameAfter), meet.value(QStringLiteral("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 5")).toString());
        EXPECT_EQ(c.entriesAfter, meet.value(QStringLiteral("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 5")).toInt())
            << c.otherSql << c.yes;
        EXPECT_EQ(0, ws.transactionLevel());
    }
}

TEST_F(StoreTest, NewNumberTakenMeanwhileIsRefusedWithNothingWritten)
{
    meet.exec(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名) VALUES (5, 1, '先客')"));
    // A taken number is refused outright and not asked about, unlike a changed swimmer. The entry
    // count of 0 below shows that no line was written for the number's present owner.
    EXPECT_EQ(SaveResult::NumberTaken,
              saveSwimmer(ws, *db, fullSwimmer(5), std::nullopt, {entry("自由形", "  50m", "")}, never));
    EXPECT_EQ(0, ws.transactionLevel());
    EXPECT_EQ(u("先客"), meet.value(QStringLiteral("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 5")));
    EXPECT_EQ(0, meet.value(QStringLiteral("SELECT COUNT(*) FROM エントリー")).toInt());
}

TEST_F(StoreTest, DeleteTakesTheEntriesAlong)
{
    ASSERT_EQ(SaveResult::Saved, saveSwimmer(ws, *db, fullSwimmer(5), std::nullopt,
                                             {entry("自由形", "  50m", "")}, never));
    // The first call removes the swimmer together with the entries. The second finds nothing and
    // must report that, again without leaving a transaction open.
    EXPECT_EQ(DeleteResult::Deleted, deleteSwimmer(ws, *db, 5));
    EXPECT_EQ(DeleteResult::NotRegistered, deleteSwimmer(ws, *db, 5));
    EXPECT_EQ(0, meet.value(QStringLiteral("SELECT COUNT(*) FROM エントリー")).toInt());
    EXPECT_EQ(0, meet.value(QStringLiteral("SELECT COUNT(*) FROM 選手マスター")).toInt());
    EXPECT_EQ(0, ws.transactionLevel());
}

TEST_F(StoreTest, NeighbourNumbers)
{
    // The numbers have gaps, and the search need not start from a registered one: downward from 9
    // gives 8. true looks upward and false downward; past either end there is no number.
    meet.exec(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別) VALUES (3, 1), (8, 1), (20, 2)"));
    EXPECT_EQ(20, lastSwimmerNumber(*db));
    EXPECT_EQ(8, neighbourSwimmerNumber(*db, 3, true));
    EXPECT_EQ(8, neighbourSwimmerNumber(*db, 9, false));
    EXPECT_EQ(std::nullopt, neighbourSwimmerNumber(*db, 20, true));
    EXPECT_EQ(std::nullopt, neighbourSwimmerNumber(*db, 3, false));
}

} // namespace
