/*
 * Checks how meets are found on disk and how their settings reach the program's shared globals and
 * tables. Temporary folders holding small meet databases are scanned by listMeets, whose result is
 * then remembered in globals or written to the CRSSEL table. Other tests cover the check for
 * incomplete settings rows, the loading of the gSysd cache and the classification of database
 * error numbers. The cache, the remembered list and the version check are process-wide state, so a
 * test that changes such a value for its own needs must set it first or put it back.
 */
#include "certificate/crs_globals.h"
#include "certificate/meet_listing.h"
#include "common/db_error.h"
#include "common/settings_cache.h"
#include "common/swgene.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace crs;

namespace {

// A meet-data root with folders; each named meet gets a meet database.
class MeetRoot {
public:
    QString root() const { return dir_.path() + u'/'; }
    void folder(const QString& name) const { QDir(dir_.path()).mkpath(name); }
    // Returns the database path so that a test can open or lock that file. The SQL runs on top of
    // the standard meet contents and may be empty.
    QString meet(const QString& name, const QString& sql = {}) const
    {
        const QString path = root() + name + QStringLiteral("/SWIM.mdb");
        EXPECT_TRUE(testsupport::buildMeetAt(path, sql));
        return path;
    }

private:
    QTemporaryDir dir_;
};

// Sets the period along with the name, so that a listed meet can be told from one whose row could
// not be read by its first day.
QString named(const QString& name) { return QStringLiteral("UPDATE 大会設定 SET 大会名1 = '") + name + QStringLiteral("', 始期間 = '2026/07/01', 終期間 = '2026/07/02';"); }

} // namespace

TEST(MeetListing, KeepsNumberedFoldersWithADatabaseAndNamesEachMeet)
{
    MeetRoot fixture;
    // A folder counts when its name is a positive whole number. These four have a valid database,
    // so it is the name alone that keeps them out.
    for (const char* skipped : {"0", "-1", "1.5", "ABC"})
        fixture.meet(QString::fromUtf8(skipped), named(QStringLiteral("x")));
    fixture.meet(QStringLiteral("1"), named(QStringLiteral("一")));
    // A blank name and a missing settings row both give the unnamed text, but the blank one still
    // has its dates.
    fixture.meet(QStringLiteral("001"), named(QStringLiteral("   ")));
    fixture.meet(QStringLiteral("01"), QStringLiteral("DELETE FROM 大会設定;"));
    fixture.folder(QStringLiteral("02")); // no meet database: counted, not listed
    fixture.meet(QStringLiteral("03"), named(QStringLiteral("春季大会")));
    const QString held = fixture.meet(QStringLiteral("04"), named(QStringLiteral("保守中")));

    QProcess holder;
    // Another process must hold the lock for the meet to look busy. Waiting for its first output
    // keeps the listing from starting before the lock is in place.
    holder.start(QStringLiteral(ZU_LOCK_HOLDER), {held, QStringLiteral("exclusive")});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    dao::Workspace ws;
    const MeetListing listing = listMeets(ws, fixture.root());
    holder.closeWriteChannel();
    holder.waitForFinished(10000);

    // Counted are 001, 01, 02, 03, 04 and 1. They sort as text, which puts "1" last, and 02 uses
    // up position 3 without being listed, so the expected positions jump from 2 to 4.
    EXPECT_EQ(listing.numberedFolders, 6);
    struct Row {
        const char* folder;
        int position;
        QString name;
        const char* first;
    };
    const Row expected[] = {
        {"001", 1, unnamedMeetText(), "2026/07/01"},
        {"01", 2, unnamedMeetText(), ""},
        {"03", 4, QStringLiteral("春季大会"), "2026/07/01"},
        {"04", 5, maintenanceMeetText(), ""},
        {"1", 6, QStringLiteral("一"), "2026/07/01"},
    };
    ASSERT_EQ(listing.meets.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const ListedMeet& meet = listing.meets[i];
        EXPECT_EQ(meet.folder, QString::fromUtf8(expected[i].folder));
        EXPECT_EQ(meet.position, expected[i].position) << expected[i].folder;
        EXPECT_EQ(meet.name, expected[i].name) << expected[i].folder;
        EXPECT_EQ(meet.firstDay, QString::fromUtf8(expected[i].first)) << expected[i].folder;
    }

    rememberMeetList(listing);
    EXPECT_EQ(gTaikaiCount, 6);
    // The global lists are indexed by position, not by folder number: position 4 is folder 03, so
    // its number is 3.
    EXPECT_EQ(gTaikaiNoList[4], 3);
    EXPECT_EQ(gTaikaiNameList[5], maintenanceMeetText());
}

TEST(MeetListing, TheMeetTableHoldsOneRowPerListedMeet)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/CRSYS.mdb");
    // The old row is there to show that writing the table replaces its contents; if rows were
    // appended, the count below would be 2.
    ASSERT_TRUE(testsupport::buildFromSchema(path, QStringLiteral("crsys.sql"), QStringLiteral("INSERT INTO CRSSEL (FLDA) VALUES ('old');")));
    auto db = dao::Database::open(path);
    MeetListing listing;
    listing.meets.push_back({1, QStringLiteral("01"), QStringLiteral("春"), QStringLiteral("2026/07/01"), QStringLiteral("2026/07/02")});
    writeMeetTable(*db, listing);
    const dao::Recordset rs = db->openRecordset(QStringLiteral("CRSSEL"), dao::RecordsetType::Snapshot);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(0), QVariant(QStringLiteral("01")));
    EXPECT_EQ(rs.field(1), QVariant(QStringLiteral("春")));
    EXPECT_EQ(rs.field(QStringLiteral("FLDF")), QVariant(QStringLiteral("2026/07/02")));
}

TEST(MeetListing, ASettingsRowWithANullFieldIsRefused)
{
    MeetRoot fixture;
    const QString whole = fixture.meet(QStringLiteral("01"));
    const QString holed = fixture.meet(QStringLiteral("02"), QStringLiteral("UPDATE 大会設定 SET 備考 = NULL;"));
    const QString empty = fixture.meet(QStringLiteral("03"), QStringLiteral("DELETE FROM 大会設定;"));
    // One null column is enough to make the row incomplete, and a table without a row counts as
    // incomplete too.
    EXPECT_FALSE(settingsRowIncomplete(*dao::Database::open(whole)));
    EXPECT_TRUE(settingsRowIncomplete(*dao::Database::open(holed)));
    EXPECT_TRUE(settingsRowIncomplete(*dao::Database::open(empty)));
}

TEST(CertificateSettings, CacheLoadsWithoutPointSettings)
{
    // Each case changes the settings of its own meet database and names the gSysd element to look
    // at. Missing lane settings become 8 for heats and finals alike, and text that is not a number
    // becomes 0.
    struct Case {
        QString sql;
        size_t element;
        QVariant expected;
    } cases[] = {
        {QStringLiteral("UPDATE 大会設定 SET 使用水路予選 = NULL, 使用水路決勝 = NULL;"), 4, QVariant::fromValue<std::int16_t>(8)},
        {QStringLiteral("UPDATE 大会設定 SET 使用水路予選 = NULL, 使用水路決勝 = NULL;"), 6, QVariant::fromValue<std::int16_t>(8)},
        {QStringLiteral("UPDATE 大会設定 SET 新記録上段 = '-1';"), 13, QVariant(1)},
        {QStringLiteral("UPDATE 大会設定 SET 新記録上段 = '10';"), 13, QVariant(20)},
        {QStringLiteral("UPDATE 大会設定 SET 新記録上段 = 'abc';"), 13, QVariant(0)},
        {QStringLiteral("DELETE FROM レーンボックス WHERE 番号 > 8;"), 35, QVariant()},
    };
    for (const Case& c : cases) {
        testsupport::MeetDatabase meet(c.sql + QStringLiteral("UPDATE 大会設定 SET 大会名1 = '春';"));
        testsupport::OpenedMeet opened(meet.path());
        // Cleared first because the cache outlives each case; otherwise a value left by an earlier
        // load would hide whether this load fills the element.
        swgene::gSysd[44] = QVariant();
        Ｓｙｓｄ取得(0);
        // Element 35 marks the lane box case, which compares the endings of two cached strings and
        // ignores the expected value in the table.
        if (c.element == 35) {
            EXPECT_TRUE(swgene::gSysd[34].toString().endsWith(QStringLiteral("90")));
            EXPECT_TRUE(swgene::gSysd[35].toString().endsWith(QStringLiteral("11")));
        } else {
            EXPECT_EQ(swgene::gSysd[c.element].toInt(), c.expected.toInt()) << c.sql.toStdString();
        }
        EXPECT_FALSE(swgene::gSysd[44].isValid()) << "no point settings";
        EXPECT_EQ(swgene::gSysd[20].toString().trimmed(), QStringLiteral("春"));
    }
}

TEST(CertificateErrors, ClassifierWithoutTheVersionCase)
{
    // With the version check off, 3078 is reported as no error, with no text and no flag, while
    // 3022 is still reported. The switch is global, so it is turned back on below for the tests
    // that follow.
    dberr::setVersionCheck(false);
    QString text;
    swgene::gVerErrFlg = false;
    EXPECT_EQ(FNC_DBErrCheck(3078, text), 0);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(swgene::gVerErrFlg);
    EXPECT_EQ(FNC_DBErrCheck(3022, text), 3022);
    EXPECT_TRUE(text.endsWith(QStringLiteral("(3022)")));
    dberr::setVersionCheck(true);
    EXPECT_EQ(FNC_DBErrCheck(3078, text), 3078);
    swgene::gVerErrFlg = false;
}
