/*
 * Feeds damaged copies of small valid files to four importers for forty rounds and checks that a
 * reported failure leaves the meet's dump unchanged. The partner import is called without a
 * transaction around it and reports its end as a value; the other three run inside a transaction
 * that the test opens, and report a bad file by throwing. The database is kept from round to
 * round, so later rounds import over whatever earlier ones stored.
 */
#include "exchange/csv_swimmer_import.h"
#include "exchange/csv_team.h"
#include "exchange/kdw_import.h"
#include "exchange/kdw_team.h"

#include "kdw_fixture.h"
#include "meet_fixture.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/sjis/cp932.h"
#include "test_text.h"

#include <QFile>

#include <functional>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace exchange;

namespace {

// Damaged input from a good file: random bytes, cut records, LF for CR LF, stray quotes,
// numbers past 16 bits, bytes that are no CP932 text.
QByteArray damaged(QByteArray good, QRandomGenerator& random)
{
    // bounded(6) yields 0 to 5, so default is the sixth kind of damage.
    switch (random.bounded(6)) {
    case 0: {
        QByteArray noise(random.bounded(1, 2000), '\0');
        for (char& b : noise)
            b = static_cast<char>(random.bounded(256));
        return noise;
    }
    // The + 1 lets the cut fall anywhere from an empty file to the whole one.
    case 1: return good.left(random.bounded(good.size() + 1));
    case 2: return good.replace("\r\n", "\n");
    case 3: return good.replace(',', "\",");
    // Lengthens the data as well: "101" becomes "99999099999", which shifts whatever follows in a
    // fixed-width record.
    case 4: return good.replace("1", "99999");
    default:
        // Overwrites up to twenty places, since a position can come up twice, with bytes 0x80 to
        // 0xFF. The file must not be empty.
        for (int i = 0; i < 20; ++i)
            good[random.bounded(good.size())] = static_cast<char>(0x80 + random.bounded(0x80));
        return good;
    }
}

// Reports are dropped. Only lockWait and progress return a value, the same one each time, so the
// view adds no variation between rounds.
struct QuietView : KdwImportView {
    bool lockWait(const QString&, const QString&, bool) override { return true; }
    void tablesLocked() override {}
    bool progress(int, int, int, int, const FixedRecord&, const std::vector<FixedRecord>&) override { return false; }
    void status(int) override {}
    void reject(int, int, int, const QString&) override {}
    void stopped(const QString&) override {}
    void failed(const QString&) override {}
    void swimmerError(const dao::DaoError&) override {}
};

class ImportFuzz : public ::testing::Test {
protected:
    testsupport::MeetDatabase meet{u("INSERT INTO 選手マスター (選手番号, 氏名) VALUES (3, '旧');"
                                     "INSERT INTO チームマスター (チーム番号, チーム名) VALUES (3, '旧');")};

    QString dump() const
    {
        return meet.value(u("SELECT (SELECT group_concat(選手番号 || 氏名 || カナ) FROM 選手マスター) || '/' || "
                            "(SELECT count(*) || group_concat(選手番号 || エントリータイム) FROM エントリー) || '/' || "
                            "(SELECT group_concat(チーム番号 || チーム名) FROM チームマスター)"))
            .toString();
    }

    // Uses EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
    // Opening for writing truncates, so a later round replaces the file of the same name.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = meet.folder() + u("/") + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

} // namespace

TEST_F(ImportFuzz, DamagedFilesAreImportedAsFarAsTheyGoOrLeaveTheMeetAsItWas)
{
    using kdwfixture::entry;
    using kdwfixture::swimmer;
    // 40000 is beyond a signed 16-bit number even before any damage.
    const QByteArray swimmers = swimmer(u("1")) + swimmer(u("2")) + swimmer(u("40000"));
    const QByteArray entries = entry(u("1"), u(" 1"), u("1"), u("3")) + entry(u("2"), u(" 2"), u("6"), u("5"));
    const QByteArray csv = "h\r\n" + sjis::toCp932(u("101,,1,山田,ﾔﾏﾀﾞ,20100514,1,2,3,45,東京,ﾄｳｷｮｳ,,,,,1,10100,102.34"))
        + QByteArray(18, ',') + "\r\n";
    const QByteArray teams = "h\r\n" + sjis::toCp932(u("12,東京,ﾄｳｷｮｳ,7,13,2,3,1,60400,132.5\r\n"));
    // A fixed seed repeats the same damage on each run, so the round number in a failure message
    // is enough to reproduce it. Adding or moving a damaged() call changes all later input.
    QRandomGenerator random(20261214);
    for (int round = 0; round < 40; ++round) {
        const QString before = dump();
        const QString swcomp = write(u("Swcomp.txt"), damaged(swimmers, random));
        const QString swent = write(u("Swent.txt"), damaged(entries, random));
        dao::Workspace ws;
        auto db = ws.openDatabase(meet.path());
        QuietView view;
        // The flag is true in even rounds and false in odd ones, so both settings meet damaged
        // files.
        const KdwImportEnd end = SUB_KdwDataImport(ws, *db, {swcomp, swent, round % 2 == 0, 29990, 2026}, view);
        if (end == KdwImportEnd::Failed) {
            EXPECT_EQ(dump(), before) << round;
        }
        // Holds however the import ended; the transactions below then start at the outermost
        // level.
        EXPECT_EQ(ws.transactionLevel(), 0) << round;

        // Commits when the importer returns and rolls back on ImportFileError, then compares with
        // the dump taken just before. An exception of another type is not caught here and fails
        // the test.
        const auto undoneOnFailure = [&](const std::function<void()>& run) {
            const QString beforeRun = dump();
            dao::Transaction transaction(ws);
            try {
                run();
                transaction.commit();
            } catch (const ImportFileError&) {
                transaction.rollback();
                EXPECT_EQ(dump(), beforeRun) << round;
            }
        };
        const QString csvPath = write(u("swimmers.csv"), damaged(csv, random));
        undoneOnFailure([&] { SUB_CsvSenshuImport(*db, {csvPath, round % 2 == 0, 29998, true}); });
        const QString teamPath = write(u("teams.csv"), damaged(teams, random));
        undoneOnFailure([&] { SUB_CsvTeamImport(*db, {teamPath, round % 2 == 0, 9998, true}); });
        // Swimmer records under the team file's name: the importer meets the wrong record layout
        // on top of the damage.
        const QString swteam = write(u("SWTEAM.TXT"), damaged(swimmers, random));
        undoneOnFailure([&] { SUB_KdwTeamImport(*db, {swteam, round % 2 == 0, 1, false}); });
    }
}
