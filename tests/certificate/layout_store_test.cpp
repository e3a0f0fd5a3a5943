/*
 * Tests how certificate layouts are stored in the CRSYS database that the fixture supplies. A
 * layout is spread over several tables that share its SaveNumber, while a single row in 全体フォント
 * records which layout is decided. The tests register layouts through insertLayout inside a
 * DbProcedure, change or delete them, and then read the raw columns with SQL, so a mistake in
 * column order or in a default shows up even when the load and store functions agree with each
 * other.
 */
#include "crsys_fixture.h"

#include "certificate/layout_store.h"
#include "common/db_procedure.h"
#include "platform/ui/message_box.h"

using namespace crs;

namespace {

// The values differ on purpose where they can: meet 3, ranks 3, 8, 8, 0 and the A4 paper text,
// which is stored as code 9. The tests below rely on them when they compare whole rows.
NewLayout layoutNamed(short number, const QString& name, short meet = 3)
{
    NewLayout layout;
    layout.number = number;
    layout.name = name;
    layout.meetNo = meet;
    layout.ranks = {3, 8, 8, 0};
    layout.settings = defaultPrintSettings();
    layout.settings.paper = QStringLiteral("Ａ４、210x297mm");
    return layout;
}

// An insert that fails is reported here, but ASSERT_TRUE leaves just this helper, so the calling
// test goes on with the layout absent.
void registerLayout(dao::Database& db, const NewLayout& layout)
{
    DbProcedure proc(QStringLiteral("賞状印刷設定登録"), DbProcedure::Kind::Editor);
    ASSERT_TRUE(proc.run([&] { insertLayout(db, proc, layout); }));
}

} // namespace

using LayoutStore = CrsysFixture;

TEST_F(LayoutStore, SchemaKeepsTheSettingsColumnOrderDefaultsAndOneDecisionRow)
{
    // The columns are compared by position as well as by name, so inserting or moving one in the
    // schema fails here.
    const dao::Recordset rs = db().openRecordset(QStringLiteral("CRS210"), dao::RecordsetType::Snapshot);
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs.fieldName(i);
    EXPECT_EQ(names.join(u','), QStringLiteral("SaveNumber,FLDA,FLDB,FLDC,FLDD,FLDE,FLDF,FLDG,FLDH,FLDI,FLDJ,FLDK,FLDL,FLDM,FLDN"));
    EXPECT_EQ(stored(QStringLiteral("select count(*) from 全体フォント")), QVariant(1));
    EXPECT_EQ(stored(QStringLiteral("select 決定 from 全体フォント")), QVariant(0));
    for (const char* table : {"CRSSEL", "CRS40", "CRS30", "保存名", "座標", "フォント", "showornot"})
        EXPECT_NO_THROW(db().openRecordset(QString::fromUtf8(table), dao::RecordsetType::Snapshot)) << table;
}

TEST_F(LayoutStore, NewLayoutWritesFiveRowsWithTheNewLayoutValues)
{
    registerLayout(db(), layoutNamed(1, QStringLiteral("県大会")));
    EXPECT_EQ(stored(QStringLiteral("select savename from 保存名 where SaveNumber=1")), QVariant(QStringLiteral("県大会")));
    EXPECT_EQ(stored(QStringLiteral("select taikai_no from 保存名 where SaveNumber=1")), QVariant(3));
    // FLDA is the meet number, FLDB to FLDE are the four ranks and FLDN is the paper code. Meet 3
    // with ranks 3, 8, 8, 0 on A4 therefore reads 3,3,8,0,9 here, with FLDD left out.
    EXPECT_EQ(stored(QStringLiteral("select FLDA || ',' || FLDB || ',' || FLDC || ',' || FLDE || ',' || FLDN from CRS210")),
              QVariant(QStringLiteral("3,3,8,0,9")));
    EXPECT_EQ(stored(QStringLiteral("select 授与者名S from フォント")), QVariant(40));
    EXPECT_EQ(stored(QStringLiteral("select 選手名F || 選手名B || 選手名i from フォント")), QVariant(QStringLiteral("ＭＳ 明朝22")));
    // Written under the half-width name, found under the full-width one; the honorific keeps
    // its column default.
    const dao::Recordset pos = db().openRecordset(QStringLiteral("select * from 座標 where savenumber=1"), dao::RecordsetType::Snapshot);
    EXPECT_EQ(pos.field(QStringLiteral("タイトルＸ")), QVariant(0));
    EXPECT_EQ(pos.field(QStringLiteral("殿Ｙ")), QVariant(0));
    EXPECT_EQ(stored(QStringLiteral("select 氏名 from showornot")), QVariant(0));
    // Registering a layout does not decide it: the decision stays 0 until decideLayout is called.
    EXPECT_EQ(decidedLayout(db()), 0);
}

TEST_F(LayoutStore, ValueWrittenUnderOneLetterWidthIsReadUnderTheOther)
{
    registerLayout(db(), layoutNamed(1, QStringLiteral("a")));
    dao::Recordset rs = db().openRecordset(QStringLiteral("select * from 座標 where SaveNumber=1"));
    rs.edit();
    // The half-width X is used for writing and the full-width Ｘ for reading, so both spellings
    // must lead to the same column.
    rs.setField(QStringLiteral("タイトルX"), 7);
    rs.update();
    const dao::Recordset back = db().openRecordset(QStringLiteral("select * from 座標 where SaveNumber=1"), dao::RecordsetType::Snapshot);
    EXPECT_EQ(back.field(QStringLiteral("タイトルＸ")), QVariant(7));
}

TEST_F(LayoutStore, NumbersStartAtOneFollowTheLastAndReuseADeletedHighest)
{
    EXPECT_EQ(nextLayoutNumber(db()), 1);
    registerLayout(db(), layoutNamed(1, QStringLiteral("a")));
    registerLayout(db(), layoutNamed(2, QStringLiteral("b")));
    EXPECT_EQ(nextLayoutNumber(db()), 3);
    DbProcedure proc(QStringLiteral("削除"));
    ASSERT_TRUE(proc.run([&] { deleteLayout(db(), proc, 2); }));
    // The next number is the highest stored one plus one, so once layout 2 is deleted the number 2
    // is given out again.
    EXPECT_EQ(nextLayoutNumber(db()), 2);
}

TEST_F(LayoutStore, DeletingTheDecidedLayoutRemovesEveryRowAndTheDecision)
{
    registerLayout(db(), layoutNamed(1, QStringLiteral("a")));
    registerLayout(db(), layoutNamed(2, QStringLiteral("b")));
    decideLayout(db(), 2);
    db().execute(QStringLiteral("DELETE FROM showornot WHERE SaveNumber = 2")); // a missing row is no failure
    DbProcedure proc(QStringLiteral("削除"));
    ASSERT_TRUE(proc.run([&] { deleteLayout(db(), proc, 2); }));
    // The concatenated numbers must be exactly "1": this shows that layout 2 is gone and also that
    // its neighbour was left alone.
    for (const char* table : {"保存名", "CRS210", "showornot", "フォント", "座標"})
        EXPECT_EQ(stored(QStringLiteral("select group_concat(SaveNumber) from ") + QString::fromUtf8(table)), QVariant(QStringLiteral("1")))
            << table;
    EXPECT_EQ(stored(QStringLiteral("select 決定 from 全体フォント")), QVariant(0));
}

TEST_F(LayoutStore, AFailedDeletionRollsEverythingBackAndIsReported)
{
    registerLayout(db(), layoutNamed(1, QStringLiteral("a")));
    decideLayout(db(), 1);
    // The last table cannot be written: the deletion fails after four tables.
    db().execute(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON 座標 BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    // Takes the place of real message boxes, so the error report can be counted and read without
    // an operator.
    ui::ScriptedMessageBoxes boxes;
    DbProcedure proc(QStringLiteral("削除"));
    EXPECT_FALSE(proc.run([&] { deleteLayout(db(), proc, 1); }));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("削除"));
    // Level 0 means the failed run left no transaction open that later writes would join.
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    EXPECT_EQ(stored(QStringLiteral("select savename from 保存名")), QVariant(QStringLiteral("a")));
    EXPECT_EQ(stored(QStringLiteral("select 決定 from 全体フォント")), QVariant(1));
}

TEST_F(LayoutStore, SettingsRowReadsBackAsTheFieldsShowIt)
{
    registerLayout(db(), layoutNamed(1, QStringLiteral("a")));
    // Puts a null, a blank text and another paper code into the row to see how each is shown: the
    // null rank becomes "0", the blanks become an empty text and 13 becomes the B5 text.
    db().execute(QStringLiteral("UPDATE CRS210 SET FLDC = NULL, FLDG = '   ', FLDN = 13"));
    const std::optional<PrintSettings> s = loadPrintSettings(db(), 1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ranks[0], QStringLiteral("3"));
    EXPECT_EQ(s->ranks[1], QStringLiteral("0"));
    EXPECT_EQ(s->texts[1], QString());
    EXPECT_EQ(s->texts[0], QStringLiteral("賞状"));
    EXPECT_EQ(s->paper, QStringLiteral("Ｂ５、182x257mm"));
    // No layout has number 0, and a row that is not there gives an empty optional, not default
    // settings.
    EXPECT_FALSE(loadPrintSettings(db(), 0));
}

TEST_F(LayoutStore, StoringRewritesTheRowAndRefusesAMissingOne)
{
    registerLayout(db(), layoutNamed(1, QStringLiteral("a")));
    PrintSettings s = defaultPrintSettings();
    // The eight texts fill FLDF to FLDM in order, so texts[7] lands in FLDM.
    s.texts[7] = QStringLiteral("新会長");
    s.paper = QStringLiteral("not a paper");
    DbProcedure proc(QStringLiteral("賞状印刷設定登録"), DbProcedure::Kind::Editor);
    bool found = false;
    ASSERT_TRUE(proc.run([&] { found = storePrintSettings(db(), proc, 1, {0, 1, 2, 3}, s); }));
    EXPECT_TRUE(found);
    // Ranks 0 and 3 come from the array passed in, and the unknown paper text falls back to code
    // 12. FLDA still holds meet 3, since storing the settings does not touch the meet number.
    EXPECT_EQ(stored(QStringLiteral("select FLDB || FLDE || FLDM || FLDN || FLDA from CRS210")), QVariant(QStringLiteral("03新会長123")));
    // A missing row is not a database error: the procedure itself succeeds, and the caller learns
    // of it just from found.
    ASSERT_TRUE(proc.run([&] { found = storePrintSettings(db(), proc, 5, {0, 1, 2, 3}, s); }));
    EXPECT_FALSE(found);
}

TEST_F(LayoutStore, ListsByMeetAndAllDecisionWithoutARow)
{
    registerLayout(db(), layoutNamed(1, QStringLiteral("a"), 1));
    registerLayout(db(), layoutNamed(2, QStringLiteral("b"), 2));
    registerLayout(db(), layoutNamed(3, QStringLiteral("c"), 1));
    using L = std::vector<std::pair<short, QString>>;
    EXPECT_EQ(layoutsOf(db(), short(1)), (L{{1, QStringLiteral("a")}, {3, QStringLiteral("c")}}));
    EXPECT_EQ(layoutsOf(db(), std::nullopt).size(), 3u);
    ASSERT_TRUE(renameLayout(db(), 2, QStringLiteral("新")));
    EXPECT_EQ(layoutName(db(), 2), QStringLiteral("新"));
    // With the decision row gone, reading gives 0, and deciding a layout has to create the row
    // again.
    db().execute(QStringLiteral("DELETE FROM 全体フォント"));
    EXPECT_EQ(decidedLayout(db()), 0);
    decideLayout(db(), 3);
    EXPECT_EQ(stored(QStringLiteral("select 決定 from 全体フォント")), QVariant(3));
}
