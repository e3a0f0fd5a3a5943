/*
 * Runs the partner swimmer and entry import against a small meet database and checks what it
 * stores, logs, shows and returns. In the usual path writeFiles() puts fixture records into the
 * two text files, run() imports them over a fresh connection, RecordingView collects the
 * callbacks, and SQL through the meet reads the result back. The KdwImport fixture starts with
 * swimmer 2 and one entry, so a 2 in its expected lists is often that old row surviving. Two tests
 * call the import directly, one to inspect transaction levels afterwards, the other to run it on
 * the program's global connection.
 */
#include "exchange/kdw_import.h"

#include "common/swgene.h"
#include "common/vocabulary.h"
#include "exchange/kdw_log.h"
#include "kdw_fixture.h"
#include "meet_fixture.h"
#include "other_terminal.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "test_text.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace exchange;
using kdwfixture::entry;
using kdwfixture::swimmer;

namespace {

// Records what the run shows; stops when asked to at a position, gives up a lock wait.
struct RecordingView : KdwImportView {
    // Position at which progress() asks the run to stop; with the default 0 the runs here go on to
    // their own end.
    int stopAt = 0;
    int lockWaits = 0;
    QString log;
    QStringList messages;
    QList<int> errors;

    // Answers false twice and true the third time. True gives up the wait, so a table that stays
    // held ends the run instead of blocking the test.
    bool lockWait(const QString&, const QString&, bool) override { return ++lockWaits >= 3; }
    void tablesLocked() override {}
    bool progress(int position, int, int, int, const FixedRecord&, const std::vector<FixedRecord>&) override
    {
        // The question comes before the swimmer at that position is stored: with stopAt 3 and
        // swimmers 1, 3 and 4, the first two are kept and 4 is not.
        return position == stopAt;
    }
    void status(int) override {}
    void reject(int, int oldNumber, int newNumber, const QString& reason) override
    {
        // The expected logs are built with rejectionLine() too, so these tests pin the order,
        // numbers and reasons, not the layout of a line.
        log += rejectionLine(oldNumber, newNumber, reason);
    }
    // Stops and failures go into the same list; the returned KdwImportEnd is what tells them
    // apart.
    void stopped(const QString& message) override { messages << message; }
    void failed(const QString& message) override { messages << message; }
    void swimmerError(const dao::DaoError& error) override { errors << error.number(); }
    void finished(bool, int held) override { heldByResults = held; }
    // Stays -1 until finished() reports a count, so a run that never got there differs from one
    // that held back 0 swimmers.
    int heldByResults = -1;
};

class KdwImport : public ::testing::Test {
protected:
    // Must be declared before the two paths: members are initialised in this order and the paths
    // are built from its folder.
    testsupport::MeetDatabase meet{u("INSERT INTO 選手マスター (選手番号, 氏名) VALUES (2, '旧選手');"
                                     "INSERT INTO エントリー (選手番号, 種目) VALUES (2, '旧種目');")};
    QString swcomp = meet.folder() + u("/Swcomp.txt");
    QString swent = meet.folder() + u("/Swent.txt");
    RecordingView view;

    // Opening with WriteOnly truncates, so a table of cases can reuse the same two paths. Each
    // QFile is flushed and closed at the end of its loop step, before the import reads it.
    void writeFiles(const QByteArray& swimmers, const QByteArray& entries)
    {
        for (const auto& [path, bytes] : {std::pair{swcomp, swimmers}, std::pair{swent, entries}}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
    }

    // Workspace and database live for this call alone, so the checks that follow see what the run
    // left in the file. With renumber, swimmers are counted up from start; without it they keep
    // the numbers in their records.
    KdwImportEnd run(bool renumber = false, int start = 1)
    {
        dao::Workspace ws;
        auto db = ws.openDatabase(meet.path());
        return SUB_KdwDataImport(ws, *db, {swcomp, swent, renumber, start, 2026}, view);
    }

    // The sort sits in the inner query because group_concat joins rows in the order they reach it.
    // In the entry table a swimmer's number appears once for each of their entries.
    QString numbers(const QString& table) const
    {
        return meet.value(u("SELECT group_concat(選手番号, ',') FROM (SELECT 選手番号 FROM %1 ORDER BY 1)").arg(table))
            .toString();
    }
};

} // namespace

// Counting from 5, swimmer 101 becomes 5, 102 would become 6 but has school code 7, and 103
// becomes 7. The refused swimmer uses up its number, so 6 stays empty. Entries follow their
// swimmer to the new number although the file lists 103's entry first.
TEST_F(KdwImport, RenumberingLeavesAGapForARejectedSwimmer)
{
    writeFiles(swimmer(u("101")) + swimmer(u("102"), {{191, u("7")}}) + swimmer(u("103")),
               entry(u("103"), u(" 1"), u("1"), u("3")) + entry(u("101"), u(" 1"), u("5"), u("1"))
                   + entry(u("101"), u(" 2"), u("2"), u("3"), u("  :31.5 "), u("20"), u("*")));
    EXPECT_EQ(run(true, 5), KdwImportEnd::Completed);
    EXPECT_EQ(numbers(u("選手マスター")), u("2,5,7"));
    EXPECT_EQ(numbers(u("エントリー")), u("2,5,7"));
    // Refusing stroke 5 with distance 1, logged as [51], costs only that entry: swimmer 101 and
    // its second entry are stored.
    EXPECT_EQ(view.log, rejectionLine(101, 5, u("エントリー種目距離の組み合わせエラー エントリーNo. 1 [51]"))
                            + rejectionLine(102, 6, u("学校コード設定エラー [7]")));
}

// Numbers given out from 1 make 102 the new 2, which already has a result row. Replacing that
// swimmer would attach the old result to another person, so the old name and entry stay, 102 is
// logged, and 103 still gets 3.
TEST_F(KdwImport, RenumberingLogsTheSwimmersWhoseNumberHoldsResults)
{
    meet.exec(u("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール) VALUES (1, 1, 4, 2, '   41.0#');"));
    writeFiles(swimmer(u("101")) + swimmer(u("102")) + swimmer(u("103")), entry(u("102"), u(" 1"), u("1"), u("3")));
    EXPECT_EQ(run(true, 1), KdwImportEnd::Completed);
    EXPECT_EQ(numbers(u("選手マスター")), u("1,2,3"));
    EXPECT_EQ(meet.value(u("SELECT 氏名 || '/' || (SELECT group_concat(種目) FROM エントリー WHERE 選手番号 = 2) "
                           "FROM 選手マスター WHERE 選手番号 = 2")).toString(),
              u("旧選手/旧種目"));
    EXPECT_EQ(view.log, rejectionLine(102, 2, u("記録データのある登録Ｎｏのため取り込みません。")));
    EXPECT_EQ(view.heldByResults, 1);
}

TEST_F(KdwImport, ASwimmerOfNeitherSexIsRefusedWithItsEntries)
{
    writeFiles(swimmer(u("101"), {{10, u("3")}}) + swimmer(u("102"), {{10, u("0")}}) + swimmer(u("103"), {{10, u("2")}}),
               entry(u("101"), u(" 1"), u("1"), u("3")) + entry(u("102"), u(" 1"), u("1"), u("3"))
                   + entry(u("103"), u(" 1"), u("1"), u("3")));
    EXPECT_EQ(run(), KdwImportEnd::Completed);
    // Old swimmer 2 is missing here because its sex was not set: joining NULL with || gives NULL,
    // which group_concat leaves out.
    EXPECT_EQ(meet.value(u("SELECT group_concat(選手番号 || ':' || 性別) FROM 選手マスター")).toString(), u("103:2"));
    // entry() writes no 2 into this record, yet the stored entry has sex 2, that of its swimmer.
    EXPECT_EQ(meet.value(u("SELECT group_concat(選手番号 || ':' || 性別) FROM エントリー")).toString(), u("103:2"));
    EXPECT_EQ(view.log, rejectionLine(101, 101, u("性別設定エラー [3]")) + rejectionLine(102, 102, u("性別設定エラー [0]")));
}

// The record's number 2 is already taken by the old swimmer, who has no results, so both the old
// row and its entry are replaced. The queries need no WHERE because one row is left in each table.
TEST_F(KdwImport, ASwimmerIsStoredAsTheRegisterHoldsIt)
{
    writeFiles(swimmer(u("2")), entry(u("2"), u(" 3"), u("1"), u("8"), u("  :31.5 "), u("12"), u("*")));
    EXPECT_EQ(run(), KdwImportEnd::Completed);
    // Names are stored with their trailing blanks, 東京ＳＣ for example as 8 bytes of text and 8
    // blanks. Codes become texts, school 2 giving 中学, and the birth date 100514 becomes
    // 2010/05/14.
    EXPECT_EQ(meet.value(u("SELECT 氏名 || '|' || カナ || '|' || 所属1 || '|' || 所属名称1 || '|' || 所属名称1カナ || '|' "
                           "|| 主所属 || '|' || 学校 || '|' || 学年 || '|' || 生年月日 || '|' || 団体番号 || '|' || "
                           "日水連コード || '|' || 加盟団体番号 || '|' || 新日水連コード FROM 選手マスター"))
                  .toString(),
              u("山田太郎                      |ﾔﾏﾀﾞ ﾀﾛｳ                      |7|東京ＳＣ        |ﾄｳｷｮｳSC        |1|中学|3|"
                "2010/05/14|12|130000005141|13|1234567"));
    // Distance code 8 becomes 1500m, the time "  :31.5 " is stored as "   31.5& " and the mark *
    // as -1.
    EXPECT_EQ(meet.value(u("SELECT 種目 || '|' || 距離 || '|' || クラス番号 || '|' || 性別 || '|' || エントリータイム || "
                           "'|' || 不参加 FROM エントリー"))
                  .toString(),
              FNC_CodeText(2, 1) + u("|1500m|12|1|   31.5& |-1"));
}

// A stop keeps what was stored before it, unlike a failure. The highest number is 29999: counting
// from 29998, the third swimmer would get 30000 and ends the run. A blank number reads as 0 and
// stops it as well, so swimmer 3 behind it is not imported.
TEST_F(KdwImport, RunsThatStopKeepTheSwimmersBefore)
{
    const struct {
        const char* name;
        QByteArray swimmers;
        bool renumber;
        int start;
        int stopAt;
        const char* imported;
        const char* message;
    } cases[] = {
        {"past the last number", swimmer(u("1")) + swimmer(u("3")) + swimmer(u("4")), true, 29998, 0, "2,29998,29999",
         "登録Ｎｏが最大値を超えました。（登録Ｎｏ＝ 30000）\r\n取り込み処理を終了します。"},
        {"own number 45000", swimmer(u("1")) + swimmer(u("45000")), false, 1, 0, "1,2",
         "登録Ｎｏが最大値を超えました。（登録Ｎｏ＝ 45000）\r\n取り込み処理を終了します。"},
        {"blank number", swimmer(u("1")) + swimmer(u("     ")) + swimmer(u("3")), false, 1, 0, "1,2",
         "登録Ｎｏに誤りがあります。（登録Ｎｏ＝０）\r\n取り込み処理を終了します。"},
        {"operator's stop", swimmer(u("1")) + swimmer(u("3")) + swimmer(u("4")), false, 1, 3, "1,2,3", ""},
    };
    for (const auto& c : cases) {
        meet.exec(u("DELETE FROM 選手マスター WHERE 選手番号 <> 2"));
        // A new view drops the messages of the case before; stopAt has to be set after this, not
        // before.
        view = RecordingView{};
        view.stopAt = c.stopAt;
        writeFiles(c.swimmers, {});
        EXPECT_EQ(run(c.renumber, c.start), KdwImportEnd::Stopped) << c.name;
        EXPECT_EQ(numbers(u("選手マスター")), u(c.imported)) << c.name;
        EXPECT_EQ(view.messages.join(u("/")), u(c.message)) << c.name;
    }
}

// RAISE(ABORT) undoes just the failing insert and leaves the transaction open, so the import
// itself must take back what it had already changed for swimmer 2. The old name and entry are
// still there, and the run goes on to swimmer 3.
TEST_F(KdwImport, ADatabaseErrorOnOneSwimmerLeavesThatSwimmerAsItWas)
{
    meet.exec(u("CREATE TRIGGER refuse BEFORE INSERT ON エントリー WHEN NEW.選手番号 = 2 BEGIN SELECT RAISE(ABORT, 'x'); END"));
    writeFiles(swimmer(u("1")) + swimmer(u("2")) + swimmer(u("3")),
               entry(u("1"), u(" 1"), u("1"), u("3")) + entry(u("2"), u(" 1"), u("1"), u("3")));
    EXPECT_EQ(run(), KdwImportEnd::Completed);
    EXPECT_EQ(view.errors.size(), 1);
    EXPECT_EQ(numbers(u("選手マスター")), u("1,2,3"));
    EXPECT_EQ(meet.value(u("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 2")).toString(), u("旧選手"));
    EXPECT_EQ(numbers(u("エントリー")), u("1,2"));
}

// The engine ends the run's transaction on its own at one swimmer (a full disk; a trigger's
// RAISE(ROLLBACK) stands for it): the run is one transaction, so nothing of it is stored,
// neither the swimmers before nor those after, and the run says so with the engine's ending.
TEST_F(KdwImport, ATransactionTheEngineEndedStoresNothingAndSaysSo)
{
    // After RAISE(ROLLBACK) SQLite is back in autocommit, where a later insert would be stored at
    // once. Swimmer 103 is in the file to show that the run does not carry on that way.
    meet.exec(u("CREATE TRIGGER engine_ends BEFORE INSERT ON 選手マスター WHEN NEW.選手番号 = 102 BEGIN "
                "SELECT RAISE(ROLLBACK, 'disk'); END"));
    writeFiles(swimmer(u("101")) + swimmer(u("102")) + swimmer(u("103")), {});
    // Opened here instead of through run(), because the transaction levels are checked on these
    // objects after the import.
    dao::Workspace ws;
    auto db = ws.openDatabase(meet.path());
    db->requireTransactionsForWrites();
    EXPECT_EQ(SUB_KdwDataImport(ws, *db, {swcomp, swent, false, 1, 2026}, view), KdwImportEnd::Failed);
    EXPECT_EQ(numbers(u("選手マスター")), u("2")) << "nothing of the run stored";
    EXPECT_EQ(view.messages.size(), 1);
    // value(0) gives an empty string when there is no message, so the checks below fail instead of
    // reading past the list.
    const QString said = view.messages.value(0);
    EXPECT_TRUE(said.startsWith(u("取り込みを取り消しました。\r\n"))) << said.toStdString();
    EXPECT_TRUE(said.endsWith(u("(Err= 3043)"))) << said.toStdString();
    EXPECT_EQ(ws.transactionLevel(), 0);
    EXPECT_EQ(db->transactionLevel(), 0);
    EXPECT_EQ(dao::openTransactions(), 0);
}

// The swimmer file is good and only the entry file is gone, yet swimmer 1 is not stored: both
// files must be readable before anything is written.
TEST_F(KdwImport, AnUnreadableFileImportsNothing)
{
    writeFiles(swimmer(u("1")), {});
    QFile::remove(swent);
    EXPECT_EQ(run(), KdwImportEnd::Failed);
    EXPECT_EQ(numbers(u("選手マスター")), u("2"));
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_TRUE(view.messages.at(0).contains(swent));
}

TEST_F(KdwImport, TablesHeldElsewhereAreWaitedForUntilTheOperatorGivesUp)
{
    writeFiles(swimmer(u("1")), {});
    auto other = dao::Database::open(meet.path());
    // The second connection holds the entry table until close(), so the import meets the lock on
    // every try and the view ends the wait at its third question.
    auto held = other->openRecordset(u("エントリー"), dao::RecordsetType::Table, dao::RecordsetOption::DenyRead);
    EXPECT_EQ(run(), KdwImportEnd::GaveUpWaiting);
    EXPECT_EQ(view.lockWaits, 3);
    held.close();
    EXPECT_EQ(numbers(u("選手マスター")), u("2"));
}

// Records are read only where they stand, each of its length and closed by CR LF: a last
// record whose CR LF is missing is still one; a file with LF line ends or a record of another
// length is refused whole, naming the record, before anything is written.
TEST_F(KdwImport, AFileThatIsNotRecordsOfItsLengthIsRefusedWhole)
{
    const QByteArray swimmers = swimmer(u("1")) + swimmer(u("3")) + swimmer(u("4"));
    const QByteArray entries = entry(u("1"), u(" 1"), u("1"), u("3")) + entry(u("4"), u(" 1"), u("1"), u("3"));
    const auto refusal = [](int record, int length, const QString& path) {
        // The path is filled in last, so a % in it cannot be taken for a place marker.
        return u("%1件目のレコードが改行(CR LF)で終わっていません。\r\n%2バイトの固定長レコードとして読めないため取り込みません。\r\n[%3]")
            .arg(record)
            .arg(length)
            .arg(path);
    };
    // The lengths in the messages include CR LF: 256 + 2 = 258 for swimmers and 32 + 2 = 34 for
    // entries. A final swimmer record of 257 bytes is accepted when its last byte is CR and
    // refused when it is LF. An empty message marks a case that must complete.
    const struct {
        const char* name;
        QByteArray swimmers, entries;
        const char* imported;
        QString message;
    } cases[] = {
        {"last records without CR LF", swimmers.chopped(2), entries.chopped(2), "1,2,3,4", {}},
        {"last records with CR only", swimmers.chopped(1), entries.chopped(1), "1,2,3,4", {}},
        {"a trailing part shorter than a record", swimmers + "12345", entries + "\x1A", "1,2,3,4", {}},
        {"LF line ends", QByteArray(swimmers).replace("\r\n", "\n"), entries, "2", refusal(1, 258, swcomp)},
        {"one LF line end in the entries", swimmers, QByteArray(entries).replace(32, 2, "\n"), "2", refusal(1, 34, swent)},
        {"a record a byte short", swimmer(u("1")) + swimmer(u("3")).remove(40, 1) + swimmer(u("4")), entries, "2",
         refusal(2, 258, swcomp)},
        {"a swimmer record without CR LF alone", swimmer(u("1")).chopped(2) + "\n", entries, "2", refusal(1, 258, swcomp)},
    };
    for (const auto& c : cases) {
        // Successful cases store entries as well, so both tables go back to the old swimmer before
        // the next case.
        meet.exec(u("DELETE FROM 選手マスター WHERE 選手番号 <> 2; DELETE FROM エントリー WHERE 選手番号 <> 2"));
        view = RecordingView{};
        writeFiles(c.swimmers, c.entries);
        EXPECT_EQ(run(), c.message.isEmpty() ? KdwImportEnd::Completed : KdwImportEnd::Failed) << c.name;
        EXPECT_EQ(numbers(u("選手マスター")), u(c.imported)) << c.name;
        EXPECT_EQ(view.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.name;
        if (c.message.isEmpty()) {
            // The 2 is the old entry; swimmer 3 has none in the file.
            EXPECT_EQ(numbers(u("エントリー")), u("1,2,4")) << c.name;
        }
    }
}

// The run's own messages, a stop and a swimmer the database refused, shown by its screen:
// each waits until the run's transaction has ended, so another terminal saves while it is open.
TEST(KdwImportBesideAnotherTerminal, ItsMessagesWaitUntilTheRunHasEnded)
{
    // Replaces the recording of these two callbacks with real message boxes, so the moment they
    // are called is the moment the operator would see them.
    struct ShowingView : RecordingView {
        void stopped(const QString& message) override
        {
            ui::msgBox(message, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QString());
        }
        void swimmerError(const dao::DaoError& error) override
        {
            ui::msgBox(error.text(), ui::MsgButtons::Ok, ui::MsgIcon::Critical, QString());
        }
    };
    const struct {
        const char* name;
        QString fixture;
        QByteArray swimmers;
    } cases[] = {
        {"a number past the last", {}, swimmer(u("1")) + swimmer(u("45000"))},
        {"a swimmer the database refuses",
         u("CREATE TRIGGER refuse BEFORE INSERT ON 選手マスター WHEN NEW.選手番号 = 2 BEGIN SELECT RAISE(ABORT, 'x'); END"),
         swimmer(u("1")) + swimmer(u("2"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::MeetDatabase meet(c.fixture);
        testsupport::OpenedMeet opened(meet.path());
        const QString swcomp = meet.folder() + u("/Swcomp.txt");
        const QString swent = meet.folder() + u("/Swent.txt");
        for (const auto& [path, bytes] : {std::pair{swcomp, c.swimmers}, std::pair{swent, QByteArray()}}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        ui::ScriptedMessageBoxes boxes;
        bool otherSaved = false;
        // Runs while the box is up. If the import still had its transaction open, the other
        // terminal's update would be locked out and otherSaved would stay false.
        boxes.onShown([&](const ui::MsgRequest&) {
            otherSaved = testsupport::otherTerminalSaves(meet.path(), u("UPDATE 大会設定 SET 大会名1 = '他端末'"));
        });
        ShowingView view;
        SUB_KdwDataImport(*swgene::gWs, *swgene::gDB, {swcomp, swent, false, 1, 2026}, view);
        EXPECT_EQ(boxes.shown().size(), 1u);
        EXPECT_TRUE(otherSaved) << "another terminal saves while the message is open";
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        // No old swimmer is inserted here, so 1 alone is left in both cases: the stop at 45000 and
        // the refusal of 2 each keep the swimmer before.
        EXPECT_EQ(meet.value(u("SELECT group_concat(選手番号) FROM 選手マスター")).toString(), u("1"));
    }
}
