/*
 * Renumbers the affiliations of a seeded meet and checks the rebuilt register, the swimmers' three
 * slots and the teams' numbers. The database tests call renumberAffiliations with the meet's
 * default slot and then read the file through meet_; those that expect no change compare a
 * snapshot taken before with one taken after. The last test feeds the planner directly, without a
 * database, to reach the limit of 9999 names exactly.
 */
#include "teams/renumbering.h"

#include "meet_fixture.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/workspace.h"
#include "test_text.h"

#include <gtest/gtest.h>

using namespace teams;

namespace {

class Renumbering : public testing::Test {
protected:
    void SetUp() override
    {
        // Swimmers: 1 and 3 use A, 2 uses B (slot 1); 4 uses slot 2; 5 uses the meet default
        // (slot 3); 6, 7, 8 use none (Null, 0, 5). Old numbers 90 everywhere.
        meet_.exec(QStringLiteral(
            "INSERT INTO 所属 VALUES (50, '手登録', 'ﾃ');"
            "INSERT INTO 選手マスター (選手番号, 主所属, 所属1, 所属2, 所属3, 所属名称1, 所属名称2, 所属名称3, "
            "所属名称1カナ, 所属名称2カナ, 所属名称3カナ) VALUES "
            "(1, 1, 90, 90, 90, 'A', 'x', 'x', 'ｴｰ1', '', ''),"
            "(2, 1, 90, 90, 90, 'B', 'x', 'x', 'ﾋﾞｰ', '', ''),"
            "(3, 1, 90, 90, 90, 'A', 'x', 'x', 'ｴｰ3', '', ''),"
            "(4, 2, 90, 90, 90, 'x', '九文字の所属名です長', 'x', '', 'ｷｭｳ', ''),"
            "(5, 4, 90, 90, 90, 'x', 'x', '九文字の所属名です短', '', '', 'ｷｭｳ2'),"
            "(6, NULL, 90, 90, 90, 'C', 'C', 'C', '', '', ''),"
            "(7, 0, 90, 90, 90, 'C', 'C', 'C', '', '', ''),"
            "(8, 5, 90, 90, 90, 'C', 'C', 'C', '', '', ''),"
            "(9, 1, 90, 90, 90, '七文字の名前でa字', 'x', 'x', '', '', '');"
            "INSERT INTO チームマスター (チーム番号, チーム名, 所属番号) VALUES (1, 'B', 90), (2, 'none', 90), (3, '', 90), "
            "(4, '九文字の所属名です別', 90), (5, NULL, 90);"));
        db_ = ws_.openDatabase(meet_.path());
    }
    QString all(const QString& sql) const { return meet_.value(sql).toString(); }
    // Joins the register rows, the swimmers' slot numbers and the teams' numbers, which are what a
    // renumbering writes. Equal strings before and after mean that none of these changed.
    QString snapshot() const
    {
        return all(QStringLiteral("SELECT group_concat(所属番号 || '=' || 所属名 || '/' || ヨミガナ, ',') FROM (SELECT * FROM 所属 ORDER BY 1)"))
               + all(QStringLiteral("SELECT group_concat(選手番号 || ':' || 所属1 || '.' || 所属2 || '.' || 所属3) FROM 選手マスター"))
               + all(QStringLiteral("SELECT group_concat(チーム番号 || ':' || 所属番号) FROM チームマスター"));
    }
    testsupport::MeetDatabase meet_;
    dao::Workspace ws_;
    std::shared_ptr<dao::Database> db_;
};

} // namespace

TEST_F(Renumbering, RebuildsTheRegisterFromTheUsedSlots)
{
    // The 3 is the meet default, which swimmer 5 falls back on.
    ASSERT_EQ(renumberAffiliations(ws_, *db_, 3), RenumberOutcome::Done);
    // Names and kana are padded to 16 bytes, where a full-width character takes two and a
    // half-width one takes one: "A" needs 15 blanks, "ｴｰ1" needs 13.
    const auto blanks = [](int n) { return QString(n, QLatin1Char(' ')); };
    // The old row 50 is gone and C is absent, because swimmers 6 to 8 use no slot. The names of
    // swimmers 4 and 5 differ only after the cut, so they share number 3 with the kana of swimmer
    // 4, who comes first.
    EXPECT_EQ(all(QStringLiteral("SELECT group_concat(所属番号 || '=' || 所属名 || '/' || ヨミガナ, ',') FROM (SELECT * FROM 所属 ORDER BY 1)")),
              u("1=A") + blanks(15) + u("/ｴｰ1") + blanks(13)          // the first swimmer's kana
                  + u(",2=B") + blanks(15) + u("/ﾋﾞｰ") + blanks(13)
                  + u(",3=九文字の所属名で/ｷｭｳ") + blanks(13)          // nine characters cut to eight
                  + u(",4=七文字の名前でa /") + blanks(16));           // a character across byte 16
    // A, B, A: the third swimmer gets 1; slot 2 and the meet default (slot 3) change only
    // that slot; Null, 0 and 5 change nothing.
    EXPECT_EQ(all(QStringLiteral("SELECT group_concat(選手番号 || ':' || 所属1 || '.' || 所属2 || '.' || 所属3) FROM 選手マスター")),
              QStringLiteral("1:1.90.90,2:2.90.90,3:1.90.90,4:90.3.90,5:90.90.3,6:90.90.90,7:90.90.90,8:90.90.90,9:4.90.90"));
    // Teams by their first 16 bytes; no match gives 0; an empty name keeps its number.
    EXPECT_EQ(all(QStringLiteral("SELECT group_concat(チーム番号 || ':' || 所属番号) FROM チームマスター")),
              QStringLiteral("1:2,2:0,3:90,4:3,5:90"));
}

TEST_F(Renumbering, MeetDefaultBlankMeansSlotOne)
{
    // With default 1, swimmer 5 is read from slot 1. Its name x is the fourth new one after A, B
    // and swimmer 4's long name, so slot 1 becomes 4 and slot 3 keeps 90.
    ASSERT_EQ(renumberAffiliations(ws_, *db_, 1), RenumberOutcome::Done);
    EXPECT_EQ(all(QStringLiteral("SELECT 所属1 || '.' || 所属3 FROM 選手マスター WHERE 選手番号 = 5")), QStringLiteral("4.90"));
}

TEST_F(Renumbering, AFailurePartWayLeavesEverythingAsItWas)
{
    // Only the update of team 4 is refused, so other writes may already have been made when the
    // error comes. The snapshot covers the three tables to show that these are undone too.
    meet_.exec(QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE ON チームマスター WHEN NEW.チーム番号 = 4 "
                              "BEGIN SELECT RAISE(ABORT, 'held'); END"));
    const QString before = snapshot();
    EXPECT_THROW(renumberAffiliations(ws_, *db_, 3), dao::DaoError);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(ws_.transactionLevel(), 0);
}

TEST_F(Renumbering, NoSwimmersChangesNothing)
{
    meet_.exec(QStringLiteral("DELETE FROM 選手マスター"));
    const QString before = snapshot();
    // Without swimmers there are no names to rebuild from. The register keeps its row 50 instead
    // of being emptied.
    EXPECT_EQ(renumberAffiliations(ws_, *db_, 3), RenumberOutcome::NoSwimmers);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Renumbering, WithoutTeamsOnlyTheSwimmersAreRenumbered)
{
    meet_.exec(QStringLiteral("DELETE FROM チームマスター"));
    // An empty team table is no reason to stop: the outcome is still Done, and the swimmers get
    // the same numbers as in the run with teams.
    ASSERT_EQ(renumberAffiliations(ws_, *db_, 3), RenumberOutcome::Done);
    EXPECT_EQ(all(QStringLiteral("SELECT group_concat(所属番号 || '=' || rtrim(所属名), ',') FROM (SELECT * FROM 所属 ORDER BY 1)")),
              u("1=A,2=B,3=九文字の所属名で,4=七文字の名前でa"));
    EXPECT_EQ(all(QStringLiteral("SELECT group_concat(選手番号 || ':' || 所属1 || '.' || 所属2 || '.' || 所属3) FROM 選手マスター")),
              QStringLiteral("1:1.90.90,2:2.90.90,3:1.90.90,4:90.3.90,5:90.90.3,6:90.90.90,7:90.90.90,8:90.90.90,9:4.90.90"));
    EXPECT_EQ(all(QStringLiteral("SELECT count(*) FROM チームマスター")), QStringLiteral("0"));
}

// The 10000th name ends the reading of the swimmers part-way: refused, nothing written, and no
// read lock left behind that would hold off another terminal's save.
TEST_F(Renumbering, TooManyNamesEndTheReadingAndLeaveTheMeetFree)
{
    // Adds the 10011 names N10 to N10020 to the four that the seeded swimmers use. Read by swimmer
    // number, the 10000th different name is N10005, so fifteen rows are still unread when the run
    // gives up.
    meet_.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 10020) "
                              "INSERT INTO 選手マスター (選手番号, 主所属, 所属1, 所属名称1) SELECT i, 1, 90, 'N' || i FROM n"));
    const QString before = snapshot();
    EXPECT_EQ(renumberAffiliations(ws_, *db_, 3), RenumberOutcome::TooMany);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(ws_.transactionLevel(), 0);
    // This write comes from outside db_ while db_ is still open, so it would fail if the abandoned
    // reading still held its lock.
    EXPECT_TRUE(meet_.exec(QStringLiteral("UPDATE 選手マスター SET 所属2 = 7 WHERE 選手番号 = 1")));
}

TEST_F(Renumbering, QuotesInNamesAreHarmless)
{
    // The doubled quote is SQL's way of writing one, so the stored name is O'Hara. Pasted
    // unescaped into a statement, it would end the string literal early.
    meet_.exec(QStringLiteral("UPDATE 選手マスター SET 所属名称1 = 'O''Hara' WHERE 選手番号 IN (1, 3)"));
    ASSERT_EQ(renumberAffiliations(ws_, *db_, 3), RenumberOutcome::Done);
    EXPECT_EQ(all(QStringLiteral("SELECT 所属1 FROM 選手マスター WHERE 選手番号 = 3")), QStringLiteral("1"));
    EXPECT_EQ(all(QStringLiteral("SELECT rtrim(所属名) FROM 所属 WHERE 所属番号 = 1")), QStringLiteral("O'Hara"));
}

TEST(RenumberPlan, MoreThan9999NamesIsRefused)
{
    // Plans swimmers numbered from 1 who all use slot 1, one for each name. The kana is passed as
    // a function, and here it gives Null.
    const auto planned = [](const std::vector<QString>& names) {
        RenumberPlanner planner(1);
        for (size_t n = 0; n < names.size(); ++n)
            planner.addSwimmer(static_cast<int>(n) + 1, 1, names[n], [] { return QVariant(); });
        return planner.take();
    };
    std::vector<QString> names;
    for (int n = 1; n <= 10000; ++n)
        names.push_back(QStringLiteral("N%1").arg(n));
    EXPECT_TRUE(planned(names).tooMany);
    // Repeating N1 leaves 10000 swimmers but only 9999 different names, so the limit counts names
    // and 9999 is still allowed.
    names.back() = QStringLiteral("N1");
    const RenumberPlan plan = planned(names);
    EXPECT_FALSE(plan.tooMany);
    EXPECT_EQ(plan.affiliations.back().number, 9999);
}
