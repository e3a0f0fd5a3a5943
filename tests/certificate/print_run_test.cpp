/*
 * Tests the step between stored results and printed certificates, without any window. The fixture
 * stores and decides a layout in CRSYS and builds a separate meet database from the SQL below.
 * collect() then reads the decided layout back and passes it with the events to
 * collectCertificates, so rank limits take the same path from the store as in the program. The
 * last test covers the other direction, where positions, fonts and show flags move between a
 * CurrentLayout and the rows of one layout.
 */
#include "crsys_fixture.h"

#include "certificate/current_layout.h"
#include "certificate/layout_store.h"
#include "certificate/print_run.h"
#include "common/db_procedure.h"

using namespace crs;

namespace {

// A meet with a 100m free (event 1: an open swimmer fastest, a tie for 2nd, a record,
// swimmers with each affiliation choice, a withdrawn one and one not yet swum) and a relay
// (event 2: a fourth leg without a swimmer row).
const char* kMeet = R"(
INSERT INTO 選手マスター (選手番号, 氏名, 主所属, 所属名称1, 所属名称2, 所属名称3) VALUES
 (1, '青木', 1, '甲SC', '甲高', '甲県'), (2, '井上', 4, '乙SC', '乙高', '乙県'),
 (3, '上田', 0, '丙SC', '丙高', '丙県'), (4, '江藤', 3, '丁SC', '丁高', '丁県'),
 (5, '小川', 1, '戊SC', '', ''), (6, '加藤', 1, '己SC', '', ''), (7, '木村', 1, '庚SC', '', '');
INSERT INTO チームマスター (チーム番号, チーム名) VALUES (101, '甲SC-A');
INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 選手番号, 新記録印刷マーク) VALUES
 (1, 1, 1, 4, ' 0:58.00', 5, ''), (1, 1, 2, 0, ' 1:00.00', 1, '大会新'),
 (1, 1, 3, 0, ' 1:01.00', 2, ''), (1, 1, 4, 0, ' 1:01.00', 3, NULL),
 (1, 1, 5, 0, ' 1:02.00', 4, ''), (1, 1, 6, 1, ' 0:50.00', 6, ''), (1, 1, 7, 0, '', 7, '');
INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 選手番号, 第1泳者, 第2泳者, 第3泳者, 第4泳者) VALUES
 (2, 1, 1, 0, ' 2:00.00', 101, 1, 2, 3, 99);
)";

const EventRow kFree{1, QStringLiteral("男子"), QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("一般"), 1,
                     QStringLiteral("決勝")};
const EventRow kRelay{2, QStringLiteral("男子"), QStringLiteral("フリーリレー"), QStringLiteral(" 200m"), QString(), 1,
                      QStringLiteral("タイム決勝")};

// Holds two databases: the layout store of the base fixture and the meet with the results. The
// meet connection is opened last and closed before the base class tears down its own.
class PrintRun : public CrsysFixture {
protected:
    void SetUp() override
    {
        CrsysFixture::SetUp();
        NewLayout layout;
        layout.number = 1;
        layout.name = QStringLiteral("県大会");
        layout.meetNo = 1;
        // Two of the four limits are 3 and the others 0, so finals and timed finals keep ranks 1
        // to 3 and the remaining rounds keep none.
        layout.ranks = {0, 3, 3, 0};
        layout.settings = defaultPrintSettings();
        layout.settings.texts[0] = QStringLiteral("賞状");
        DbProcedure proc(QStringLiteral("登録"), DbProcedure::Kind::Editor);
        ASSERT_TRUE(proc.run([&] { insertLayout(db(), proc, layout); }));
        decideLayout(db(), 1);
        meetDb_ = dao::Database::open(meet_.path());
    }
    void TearDown() override
    {
        meetDb_->close();
        CrsysFixture::TearDown();
    }
    // A stop function that is left empty means the run is not interrupted.
    Collection collect(const std::vector<EventRow>& events, CollectOptions options = {},
                       std::function<bool()> stop = {})
    {
        const std::optional<LayoutSettings> settings = decidedLayoutSettings(db());
        EXPECT_TRUE(settings);
        return collectCertificates(*meetDb_, *settings, events, options, stop);
    }
    testsupport::MeetDatabase meet_{QString::fromUtf8(kMeet)};
    std::shared_ptr<dao::Database> meetDb_;
};

// Joins the printed fields with a bar so that a failing comparison shows whole certificates; an
// empty field appears as two bars in a row.
QStringList lines(const Collection& c)
{
    QStringList out;
    for (const Certificate& cert : c.certs)
        out << QStringList{cert.juni, cert.shimei, cert.shozoku, cert.shumoku, cert.klass, cert.kiroku}.join(u'|');
    return out;
}

} // namespace

TEST_F(PrintRun, KeptResultsBecomeCertificatesInRankOrder)
{
    CollectOptions options;
    // Used for swimmers whose own choice is 4: 井上 gets the second affiliation, 乙高. A choice of 0
    // prints none, as 上田 shows.
    options.meetAffiliation = 2;
    // The times 0:58.00 and 0:50.00 take no rank because of their status, so 1:00.00 is first. The
    // two times of 1:01.00 share second place, the next swimmer is therefore fourth and falls
    // outside the limit of 3. The relay leg without a swimmer row leaves an empty name after the
    // last dot.
    EXPECT_EQ(lines(collect({kFree, kRelay}, options)),
              (QStringList{QStringLiteral("１|青木|甲SC|男子100m自由形|一般|1分00秒00   大会新"),
                           QStringLiteral("２|井上|乙高|男子100m自由形|一般|1分01秒00"),
                           QStringLiteral("２|上田||男子100m自由形|一般|1分01秒00"),
                           QStringLiteral("１|甲SC-A|青木・井上・上田・|男子200mフリーリレー||2分00秒00")}));
}

TEST_F(PrintRun, RoundsWithoutALimitAndTheScreenFiltersKeepFewer)
{
    EventRow heats = kFree;
    heats.round = QStringLiteral("予選");
    EventRow swimOff = kFree;
    swimOff.round = QStringLiteral("スイムオフ");
    EXPECT_TRUE(collect({heats, swimOff}).certs.empty());
    CollectOptions exact;
    exact.exact = 2;
    // Asking for exactly rank 2 keeps both tied swimmers, so a single rank can give more than one
    // certificate.
    EXPECT_EQ(collect({kFree}, exact).certs.size(), 2u);
    CollectOptions excluded;
    excluded.excludeUpTo = 2;
    // Leaving out ranks 1 and 2 empties the list: the tie means nobody is third, and fourth is
    // over the limit.
    EXPECT_EQ(lines(collect({kFree}, excluded)), QStringList{});
}

TEST_F(PrintRun, ThePreviewHoldsItsCapacityAndAStopEndsTheCollection)
{
    CollectOptions capped;
    capped.capacity = 2;
    const Collection full = collect({kFree, kRelay}, capped);
    EXPECT_TRUE(full.overCapacity);
    EXPECT_EQ(full.certs.size(), 2u);
    // The events give four certificates, so a capacity of 4 is filled exactly and must not count
    // as exceeded.
    capped.capacity = 4;
    EXPECT_FALSE(collect({kFree, kRelay}, capped).overCapacity);

    int asked = 0;
    // Answers true at the second question, by which time two certificates have been collected.
    const Collection stopped = collect({kFree, kRelay}, {}, [&] { return ++asked == 2; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.certs.size(), 2u); // the certificate kept before the stop stays
}

TEST_F(PrintRun, LayoutLoadsSavesAndShowFlagsGoToTheLayoutRows)
{
    CurrentLayout layout;
    SUB_LayoutLoad(db(), 1, layout);
    SUB_ShowOrNotLoad(db(), 1, layout);
    EXPECT_EQ(layout.fontName[4], QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(layout.fontSize[17], 40);
    EXPECT_FALSE(layout.bold[0]);
    // Items 4 and 18 are the swimmer's name and the honorific; the affiliation column is read with
    // them to show that an item left alone keeps its 0.
    layout.x[4] += 3;
    layout.x[18] += 3;
    layout.bold[0] = true;
    layout.showOrNot[5] = 1;
    SUB_LayoutHozon(db(), 1, layout);
    EXPECT_EQ(stored(QStringLiteral("select 選手名X || ',' || 殿X || ',' || 所属X from 座標 where SaveNumber=1")),
              QVariant(QStringLiteral("3,3,0")));
    // A bold flag that is set is stored as 1, and the untouched タイトルi column still holds 2.
    EXPECT_EQ(stored(QStringLiteral("select タイトルB || ',' || タイトルi from フォント where SaveNumber=1")),
              QVariant(QStringLiteral("1,2")));
    EXPECT_EQ(stored(QStringLiteral("select 所属 from showornot where SaveNumber=1")), QVariant(1));

    // A layout without rows stores nothing and loads nothing; without flags every item prints.
    EXPECT_THROW(SUB_LayoutHozon(db(), 7, layout), std::exception);
    EXPECT_EQ(stored(QStringLiteral("select count(*) from 座標")), QVariant(1));
    EXPECT_THROW(SUB_LayoutLoad(db(), 7, layout), std::exception);
    // The flag set to 1 above is still in the object, so the 0 below shows that loading a layout
    // without a row clears old flags.
    SUB_ShowOrNotLoad(db(), 7, layout);
    EXPECT_EQ(layout.showOrNot[5], 0);
    // Unlike the position save, storing show flags creates the row when the layout has none.
    storeShowFlags(db(), 7, layout);
    EXPECT_EQ(stored(QStringLiteral("select count(*) from showornot where SaveNumber=7")), QVariant(1));
}
