// Every place of the program that begins a transaction, with the first statement after the
// begin refused (another terminal holds the table it touches; a run that takes the meet or
// its tables before it begins is refused there): the save reports the refusal, ends its
// transaction, keeps no lock and writes nothing, and goes through once the table is free.
// The shared listener fails any box shown inside a transaction.
#include "certificate/current_layout.h"
#include "certificate/event_grid.h"
#include "certificate/layout_store.h"
#include "common/byte_text.h"
#include "common/db_procedure.h"
#include "common/rows_read.h"
#include "common/initial_rows_writer.h"
#include "common/settings_cache.h"
#include "common/swgene.h"
#include "exchange/import_run.h"
#include "exchange/kdw_import.h"
#include "gui_app.h"
#include "heat_fixture.h"
#include "heats/heat_sheet_store.h"
#include "kdw_fixture.h"
#include "meet_fixture.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "points/calculation_run.h"
#include "points/event_calculation.h"
#include "points/manual_rows.h"
#include "points/manual_storing.h"
#include "points/subtotal_backup.h"
#include "points/total_recompute.h"
#include "points_meet.h"
#include "print/swimmer_entry_list.h"
#include "print/swimmer_master_list.h"
#include "print/team_list.h"
#include "records/name_lists.h"
#include "records/record_table.h"
#include "reports/entry_list.h"
#include "reports/result_fill.h"
#include "reports/start_common.h"
#include "reports/start_list.h"
#include "reports/work_table.h"
#include "results/heat_load.h"
#include "results/heat_save.h"
#include "results/result_entry.h"
#include "seeding_fixture.h"
#include "setup/class_store.h"
#include "setup/form4.h"
#include "setup/form9.h"
#include "setup/member_body.h"
#include "setup/numbering.h"
#include "setup/pool_store.h"
#include "setup/programme_store.h"
#include "setup/settings_store.h"
#include "shell/initial_data_run.h"
#include "shell/lane_box.h"
#include "shell/lane_box_store.h"
#include "swimmers/search_order_list.h"
#include "swimmers/swimmer_store.h"
#include "synthetic_meet/synthetic_meet.h"
#include "teams/register_store.h"
#include "teams/renumbering.h"
#include "teams/team_table.h"
#include "transfer/restore_run.h"
#include "transfer/set_reader.h"
#include "transfer/set_writer.h"
#include "transfer_set_fixture.h"
#include "typing.h"

#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Another terminal holding one table against every reader and writer until released.
class TableHeldElsewhere {
public:
    // Returning does not prove the hold: a helper that failed to start, or gave no answer in time,
    // still leaves a constructed object, so ask ready() before relying on the lock.
    TableHeldElsewhere(const QString& path, const QString& table, const QString& deny)
    {
        process_.start(QStringLiteral(ZU_LOCK_HOLDER), {path, QStringLiteral("shared"), table, deny});
        // Blocks until the helper has printed something, for at most ten seconds, so that the save
        // under test does not start before the table is held.
        process_.waitForReadyRead(10000);
        // trimmed() takes off the line ending. After a timeout the line read is empty, which is
        // not "ready" either, so ready_ stays false.
        ready_ = process_.readLine().trimmed() == "ready";
    }
    // The end of the object's scope is the release. The helper gets the end of its input and is
    // waited for, so the table is free once this returns; one that has not gone after five seconds
    // is killed.
    ~TableHeldElsewhere()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }
    bool ready() const { return ready_; }

private:
    QProcess process_;
    bool ready_ = false;
};

// Where the held table lives: the open meet, or a second database built from its own schema
// and opened where the program keeps it: PRINT.MDB for the lists and the certificate
// program's database (gPrintDB), TEMP.MDB for the transfer's staging (gTempDB).
enum class Held { Meet, PrintMdb, Certificates, TempMdb };
// How the other terminal holds it: against everyone, or against writers only, for a save
// whose routine reads the table before its begin (or holds it open, as a screen does).
enum class Deny { Both, Writes };

// Rows are filled by position, so the order of the members is part of the table. The last two have
// defaults, but a row that sets report has to write answers too, as the heat sheet does with an
// empty {}.
struct Site {
    const char* name;
    Held in;
    // The same table is held by the other terminal, written by a second connection afterwards, and
    // compared row by row before and after the refusal. It must exist in the held database before
    // the save runs.
    const char* table; // the table its first statement after the begin reads or writes
    Deny deny;
    QString fixture;                         // SQL run on that database beforehand
    // Called twice on the same database, first refused and then with the table free, so it must be
    // able to start again from the fixture. Returning true on the refused call fails the test, and
    // so does false on the free one.
    std::function<bool(DbProcedure&)> save;  // false: refused and reported by its own procedure
    // Their number also sets how many boxes the test expects: more than this many when the refusal
    // is shown, exactly this many when it is left to the caller.
    std::vector<ui::MsgAnswer> answers = {}; // to the routine's questions before its begin, each run
    // Shown: the routine (or the procedure around it) reports the refusal in a box. Caller:
    // it only returns the refusal, which its screen reports; no box is shown here then.
    enum class Report { Shown, Caller } report = Report::Shown;
};

swimmers::TSenshuRecord newSwimmer()
{
    swimmers::TSenshuRecord swimmer;
    swimmer.選手番号 = 901;
    swimmer.氏名 = QStringLiteral("山田花子");
    return swimmer;
}

// The callback answers each conflict in code and shows no box, so the site needs no answers, and a
// box that does appear counts as the report of the refusal.
void saveNewSwimmer()
{
    swimmers::saveSwimmer(*swgene::gWs, *swgene::gDB, newSwimmer(), std::nullopt, {},
                          [](swimmers::Conflict) { return true; });
}

// The number is the 90 that kFreeNumber also names, so one row serves both the plain save and the
// placing before a line. Change the two together.
setup::ProgrammeRow newEvent()
{
    setup::ProgrammeRow row;
    row.number = 90;
    row.printedNumber = 90;
    row.stroke = QStringLiteral("自由形");
    row.distance = QStringLiteral("50m");
    return row;
}

setup::ClassRow newClass()
{
    setup::ClassRow row;
    row.number = 90;
    row.name = QStringLiteral("一般");
    return row;
}

// The first column of a query on the open meet, as this terminal reads it.
QString storedText(const QString& sql)
{
    // Field 0 is read without a test for eof, so the query must give at least one row, as a
    // count(*) does on an empty table too.
    return swgene::gDB->openRecordset(sql, dao::RecordsetType::Snapshot).field(0).toString();
}

// The partner import's screen, whose operator gives up the first wait for a held table.
struct GivingUpImportView : exchange::KdwImportView {
    bool lockWait(const QString&, const QString&, bool) override { return true; }
    void tablesLocked() override {}
    bool progress(int, int, int, int, const exchange::FixedRecord&,
                  const std::vector<exchange::FixedRecord>&) override
    {
        return false;
    }
    void status(int) override {}
    void reject(int, int, int, const QString&) override {}
    void stopped(const QString&) override {}
    void failed(const QString&) override {}
    void swimmerError(const dao::DaoError&) override {}
};

// Completed is the only end that counts as stored. The import gets one swimmer record and an empty
// entries file, both in a folder that is removed when this returns.
bool importPartnerFiles()
{
    QTemporaryDir folder;
    const QString swimmers = folder.filePath(QStringLiteral("Swcomp.txt"));
    const QString entries = folder.filePath(QStringLiteral("Swent.txt"));
    for (const auto& [path, bytes] : {std::pair{swimmers, kdwfixture::swimmer(QStringLiteral("101"))},
                                      std::pair{entries, QByteArray()}}) {
        // The file object lives for one turn of the loop, so its bytes are flushed and the file
        // closed before the import opens the path.
        QFile file(path);
        // A short write also ends the run with false. That looks like a refusal on the first call,
        // but the second call expects true, so a folder that cannot be written still fails the
        // test.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    GivingUpImportView view;
    return exchange::SUB_KdwDataImport(*swgene::gWs, *swgene::gDB, {swimmers, entries, false, 1, 2026},
                                       view) == exchange::KdwImportEnd::Completed;
}

// A routine that reports its refusal only by throwing.
std::function<bool(DbProcedure&)> runs(std::function<void()> routine)
{
    // The true is reached only when the routine returns. An exception passes straight through to
    // the DbProcedure in save(), which leaves its stored flag false. The routine is captured by
    // value because the argument is gone by the time a site is run.
    return [routine](DbProcedure&) {
        routine();
        return true;
    };
}

teams::TeamValues newTeam()
{
    teams::TeamValues team;
    team.name = QStringLiteral("東京SCA");
    return team;
}

// The site that deletes a standard time inserts a row with this category and this time, leading
// blanks included. A change here has to be made in that SQL too.
records::RecordEntry standardTime()
{
    records::RecordEntry entry;
    entry.category = 101;
    entry.sex = 0;
    entry.stroke = 0;
    entry.distance = 0;
    entry.time = QStringLiteral("  1:00.00");
    return entry;
}

// The points meet with its default options: point system 1 on the men's event 1.
QString pointsMeetSql()
{
    // The updates stand last because an UPDATE changes only rows that are already there; put
    // before the SQL that fills the tables, they would have no effect on its rows.
    return pointstest::baseSql() + pointstest::programmeSql() +
           QStringLiteral("UPDATE SWPSYS SET FLDB = 3, FLDC = 1, FLDD = 1, FLDE = 1; UPDATE 大会設定 SET "
                          "クラス分け = 0;");
}

bool calculateEventOne()
{
    // Repeated on each call and not done once for the whole table, since every site opens a new
    // meet.
    Ｓｙｓｄ取得(1);
    return SUB_PointAutoCalc(1, 1, 1, 1, 0);
}

// Used for storing by hand and for putting a copy back. In the second, the take and the restore
// must be given the same event.
const points::ManualEvent kManualEvent{1, QStringLiteral("1"), 1, 5, 0};

// A new row placed on a free number before the clicked line.
constexpr setup::Placement kFreeNumber{setup::Placement::Kind::AddFree, 90, 0};

QString memberBodyFile()
{
    // Static, so the folder outlasts this call and the returned path stays usable. Opening for
    // writing empties the file, so the refused run and the free run both read the same two lines.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kamei.txt"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("01TOKYO \r\n02OSAKA \r\n");
    return path;
}

// The rows are built before main runs, when no meet is open. For that reason the global databases
// are dereferenced only inside the callables, which run after the test has opened them, while the
// fixtures are plain SQL text.
const Site kSites[] = {
    // The register reads the swimmer before it begins (refused there when the table is held
    // against readers), then writes inside its transaction.
    {"swimmer register", Held::Meet, "選手マスター", Deny::Both, {}, runs(saveNewSwimmer)},
    {"swimmer register, its writing", Held::Meet, "選手マスター", Deny::Writes, {}, runs(saveNewSwimmer)},
    {"swimmer deletion", Held::Meet, "記録マスター", Deny::Both, {}, runs([] {
         // The hold is on 記録マスター, although the routine deletes a swimmer: what counts is the table
         // the transaction touches first, not the one the save is named after.
         swimmers::deleteSwimmer(*swgene::gWs, *swgene::gDB, 1);
     })},
    {"programme", Held::Meet, "プログラム", Deny::Both, {}, runs([] {
         common::UnreadOverwrite shown(true);
         setup::saveEvent(*swgene::gWs, *swgene::gDB, newEvent(), shown);
     })},
    {"event placed before a line", Held::Meet, "プログラム", Deny::Both, {}, runs([] {
         setup::placeEvent(*swgene::gWs, *swgene::gDB, kFreeNumber, newEvent());
     })},
    {"event numbers closed up", Held::Meet, "プログラム", Deny::Both,
     QStringLiteral("INSERT INTO プログラム (競技番号, 印刷用番号) VALUES (95, 95);"),
     runs([] { setup::compactEventNumbers(*swgene::gWs, *swgene::gDB); })},
    {"classes", Held::Meet, "クラス", Deny::Both, {}, runs([] {
         common::UnreadOverwrite shown(true);
         setup::saveClass(*swgene::gWs, *swgene::gDB, newClass(), shown);
     })},
    {"class placed before a line", Held::Meet, "クラス", Deny::Both, {}, runs([] {
         setup::insertClass(*swgene::gWs, *swgene::gDB, kFreeNumber, newClass());
     })},
    {"pool conditions",
     Held::Meet,
     "プールコンディション",
     Deny::Both,
     {},
     [](DbProcedure&) {
         setup::PoolRow row{
             QStringLiteral("2026/12/15"), QStringLiteral("10:00"), QStringLiteral("晴"), 20, 27, 50};
         common::UnreadOverwrite shown(true);
         setup::saveReading(*swgene::gWs, *swgene::gDB, row, shown);
         return true;
     }},
    {"member bodies reloaded",
     Held::Meet,
     "加盟団体",
     Deny::Both,
     {},
     [](DbProcedure&) { return setup::reloadMemberBodies(*swgene::gWs, *swgene::gDB, memberBodyFile()); }},
    {"affiliations", Held::Meet, "所属", Deny::Both, {}, runs([] {
         common::UnreadOverwrite shown(true);
         teams::saveRegisterRow(*swgene::gWs, *swgene::gDB, teams::affiliationTable(),
                                teams::RegisterRow{90, QStringLiteral("東京SC"), QStringLiteral("ﾄｳｷｮｳ")}, shown);
     })},
    {"affiliation placed before a line", Held::Meet, "所属", Deny::Both, {}, runs([] {
         teams::placeRegisterRow(*swgene::gWs, *swgene::gDB, teams::affiliationTable(), kFreeNumber,
                                 QStringLiteral("東京SC"), QStringLiteral("ﾄｳｷｮｳ"));
     })},
    {"affiliations renumbered", Held::Meet, "所属", Deny::Both,
     QStringLiteral("INSERT INTO 選手マスター (選手番号, 氏名, 主所属, 所属名称1) VALUES (902, '山田太郎', "
                    "1, '東京SC');"),
     [](DbProcedure&) {
         // Any outcome other than Done counts as not stored. The fixture's swimmer 902 carries
         // affiliation 1, so the renumbering has a reference to follow outside the held table.
         return teams::renumberAffiliations(*swgene::gWs, *swgene::gDB, 1) == teams::RenumberOutcome::Done;
     }},
    {"lane boxes",
     Held::Meet,
     "レーンボックス",
     Deny::Both,
     {},
     [](DbProcedure&) {
         return shell::saveLaneBoxes(shell::LaneBoxAssignment::defaults(), QStringLiteral("レーンボックス"));
     }},
    {"points subtotals copied aside", Held::Meet, "WSWRSTN", Deny::Both,
     QStringLiteral(
         "CREATE TABLE WSWRSTN (FLDA integer, FLDB text, FLDC text, FLDD integer, FLDE text, FLDT text);"),
     [](DbProcedure&) {
         // WSWRSTN is created by the fixture because the test reads and holds the table before the
         // backup gets to run, and a table that does not exist can be neither read nor held.
         points::SubtotalBackup backup(QStringLiteral("T1"));
         return backup.take(points::ManualEvent{1, QStringLiteral("1"), 1, 1, 0},
                            points::ManualSettings{QStringLiteral("01")});
     }},
    {"initial rows",
     Held::Meet,
     "大会設定",
     Deny::Both,
     {},
     [](DbProcedure&) { return 大会設定初期値投入(false, QStringLiteral("春季大会")); }},
    {"meet settings",
     Held::Meet,
     "大会設定",
     Deny::Writes,
     {},
     [](DbProcedure&) {
         // The row is read before the save begins its transaction. Held against readers as well,
         // the table would refuse here and the transaction would not be tried; this is why the
         // site denies writers only.
         setup::SettingsRow row(swgene::gDB);
         return setup::saveSettings(*swgene::gWs, row, row.shown(), QStringLiteral("大会設定")) ==
                setup::SaveOutcome::Saved;
     }},
    {"team register",
     Held::Meet,
     "チームマスター",
     Deny::Writes,
     {},
     [](DbProcedure&) {
         // Made inside the run and destroyed with it, so nothing the object keeps open is still
         // there when the test looks for locks left behind.
         teams::TeamTable teams(*swgene::gWs, swgene::gDB);
         common::UnreadOverwrite shown(true);
         teams.registerTeam(90, newTeam(), teams::plainSteps(), shown);
         return true;
     }},
    {"team placed before a line",
     Held::Meet,
     "チームマスター",
     Deny::Writes,
     {},
     [](DbProcedure&) {
         teams::TeamTable teams(*swgene::gWs, swgene::gDB);
         teams.placeTeam(kFreeNumber, newTeam());
         return true;
     }},
    {"team deletion", Held::Meet, "チームマスター", Deny::Writes,
     QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名) VALUES (90, '東京SC');"),
     [](DbProcedure&) {
         teams::TeamTable teams(*swgene::gWs, swgene::gDB);
         // The question about the deletion is answered by this callback and not by a box, so the
         // site lists no answers.
         return teams.deleteTeam(90, [](int) { return true; }) == teams::TeamTable::DeleteOutcome::Deleted;
     }},
    {"points totals", Held::Meet, "SWPTOT", Deny::Writes,
     QStringLiteral("INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES (1, '01', 'A', 0, '10.0');"),
     [](DbProcedure&) {
         // The format function gives the number as it is, so 105 tenths become "105" and not
         // "10.5". The test does not look at the total stored by the free run, only at whether the
         // run goes through.
         points::recomputeTotals(
             QStringLiteral("01"), QStringLiteral("A"), 0,
             points::TotalStyle{1, false, [](int tenths) { return QString::number(tenths); }});
         return true;
     }},
    {"result list fill", Held::PrintMdb, "組別結果印刷", Deny::Both,
     QStringLiteral("INSERT INTO 組別結果印刷 (フィールド1) VALUES ('x');"),
     [](DbProcedure&) {
         // The fixture puts a row 'x' into the list first. A fill that emptied the table and did
         // not take that back after the refusal would differ from the text read beforehand. The
         // other list sites start from such a row for the same use.
         return reports::runResultFill({QStringLiteral("組別結果"), QStringLiteral("記録データ"),
                                        QStringLiteral("組別結果印刷データ"), QStringLiteral("組別結果印刷")},
                                       [] {
                                           return std::vector<reports::WorkRow>{{{0, QStringLiteral("1")}}};
                                       });
     }},
    {"swimmer entry list", Held::PrintMdb, "エントリー一覧", Deny::Both,
     QStringLiteral("INSERT INTO エントリー一覧 (フィールド1) VALUES ('x');"), runs([] {
         print::writeSwimmerEntryList({{{1, QStringLiteral("1")}}});
     })},
    {"swimmer register list", Held::PrintMdb, "選手マスター一覧", Deny::Both,
     QStringLiteral("INSERT INTO 選手マスター一覧 (フィールド1) VALUES ('x');"), runs([] {
         print::fillSwimmerList(1, 99999, QStringLiteral("2026/12/15"), QStringLiteral("2026/12/15 10:00"));
     })},
    {"team list", Held::PrintMdb, "チーム印刷", Deny::Both,
     QStringLiteral("INSERT INTO チーム印刷 (フィールド1) VALUES ('x');"),
     runs([] { print::fillTeamList(print::TeamListRange{}, false, QStringLiteral("2026/12/15 10:00")); })},
    {"certificate layout stored", Held::Certificates, "フォント", Deny::Both,
     QStringLiteral("INSERT INTO フォント (SaveNumber) VALUES (1); INSERT INTO 座標 (SaveNumber) VALUES (1);"
                    " INSERT INTO showornot (SaveNumber) VALUES (1);"),
     runs([] { crs::SUB_LayoutHozon(*swgene::gPrintDB, 1, crs::CurrentLayout{}); })},
    {"standard time registered",
     Held::Meet,
     "新記録",
     Deny::Writes,
     {},
     [](DbProcedure&) {
         // Opening comes before the save and needs to read the table, so the other terminal keeps
         // out writers only and the refusal falls on the writing.
         records::RecordTable table(records::Tab::Standards);
         table.open(*swgene::gDB);
         return table.save(standardTime(), QStringLiteral("標準記録"));
     }},
    {"standard time deleted",
     Held::Meet,
     "新記録",
     Deny::Writes,
     QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES (101, 1, "
                    "1, '自由形', '  25m', '  1:00.00');"),
     [](DbProcedure&) {
         records::RecordTable table(records::Tab::Standards);
         table.open(*swgene::gDB);
         return table.remove(standardTime(), true, QStringLiteral("標準記録"));
     },
     {ui::MsgAnswer::Ok}},
    {"record names", Held::Meet, "新記録名称", Deny::Writes,
     QStringLiteral("INSERT INTO 新記録名称 (記録区分番号, 記録名称番号) VALUES (0, 1), (0, 2), (0, 3), (0, "
                    "4), (0, 5), (0, 6), (0, 7),"
                    " (0, 8), (0, 9), (0, 10);"),
     [](DbProcedure&) {
         records::NameLists lists;
         lists.open(*swgene::gDB);
         records::NameList general;
         // Only the first name is given; the others stay as NameList makes them.
         general[0].name = QStringLiteral("大会記録");
         return lists.save(general, 0, {}, QStringLiteral("記録名称"));
     }},
    {"result entry", Held::Meet, "記録マスター", Deny::Writes,
     resultstest::registerSql() + resultstest::heatRowSql({}, 1, 101),
     [](DbProcedure&) {
         // Has to come before loadHeat, whose last argument is worked out from the current event.
         resultstest::setCurrentEvent({});
         results::HeatSession session;
         results::loadHeat(session, swgene::gDB, results::currentHeatEvent());
         // The time goes into the session's model for lane 1; the table is written only by the
         // call below, which stores lanes 1 to mLaneCount. The refusal is therefore expected
         // there, after the heat has been loaded and the goal confirmed.
         results::confirmGoal(session.model, 1, QStringLiteral("1:02.3"));
         // Kept in a variable so that the current event can be cleared before the result is
         // returned; otherwise the sites after this one would start with it still set.
         const bool stored =
             results::SUB_KirokuKakuno(session, 1, session.model.mLaneCount, QStringLiteral("記録手動入力"));
         resultstest::clearCurrentEvent();
         return stored;
     }},
    {"heat sheet",
     Held::Meet,
     "記録マスター",
     Deny::Writes,
     QStringLiteral(
         "INSERT INTO 選手マスター (選手番号, 性別, 氏名) VALUES (21, 1, 'S21');"
         "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, 予選タイム, クラス番号)"
         " VALUES (1, 1, 1, NULL, '', '', 0);"),
     [](DbProcedure&) {
         heats::HeatSheetStore store(*swgene::gWs, *swgene::gDB, 1, 1, 6, true);
         store.load();
         // One lane is given, with swimmer 21 right-aligned in five characters. The fixture's row
         // for lane 1 has no swimmer, so the save has a real change to write.
         const std::vector<heats::SeatEdit> lanes{{QStringLiteral("   21"), QStringLiteral("         "), 0}};
         return store.save(lanes, {}, [](const std::vector<int>&) { return false; }) ==
                heats::HeatSave::Saved;
     },
     {},
     Site::Report::Caller},
    {"preliminary seeding", Held::Meet, "プログラム", Deny::Writes, heatstest::seedingMeetSql(),
     [](DbProcedure&) {
         return heats::SUB_YosenHangumi(heatstest::SeedingMeet::runOf(1)) == heats::SeedOutcome::Seeded;
     }},
    {"final seeding", Held::Meet, "記録マスター", Deny::Writes, heatstest::finalsMeetSql(),
     [](DbProcedure&) {
         heats::FinalSeedingResult result;
         return heats::SUB_KesshoHangumiWrite(heatstest::finalSeedingOf(false), {}, result) ==
                heats::FinalWrite::Written;
     }},
    // One event's calculation reads under one level, then writes under another.
    {"points calculation, its reading", Held::Meet, "SWRSTN", Deny::Both, pointsMeetSql(),
     [](DbProcedure&) { return calculateEventOne(); }},
    {"points calculation, its writing", Held::Meet, "SWRSTN", Deny::Writes, pointsMeetSql(),
     [](DbProcedure&) { return calculateEventOne(); }},
    {"points calculation run over several events", Held::Meet, "SWRSTN", Deny::Both, pointsMeetSql(),
     [](DbProcedure&) {
         // Unused by name, but it must be alive during the calculation: the value to return is
         // worked out first, and the run object is destroyed after that.
         points::CalculationRun run;
         return calculateEventOne();
     }},
    {"points stored by hand", Held::Meet, "SWRSTN", Deny::Both, pointsMeetSql(),
     [](DbProcedure&) {
         Ｓｙｓｄ取得(1);
         QString row = points::blankManualRow();
         // The row is text with fixed byte places, so the padding is part of the value: " 10"
         // fills three bytes and "   8.0" fills six. Without the blanks the digits would land in
         // other columns.
         SUB_ByteMidSet(row, points::kCodeAt, QStringLiteral(" 10"));
         SUB_ByteMidSet(row, points::kSubtotalAt, QStringLiteral("   8.0"));
         return points::SUB_PointDataToroku({row}, kManualEvent, points::ManualSettings::fromSysd(), true);
     }},
    {"points copy put back", Held::Meet, "SWRSTN", Deny::Writes, pointsMeetSql(),
     [](DbProcedure&) {
         Ｓｙｓｄ取得(1);
         // Taken after the settings are loaded by the line above, and used for both the take and
         // the restore, so that the copy is put back under the values it was made with.
         const points::ManualSettings settings = points::ManualSettings::fromSysd();
         points::SubtotalBackup backup(QStringLiteral("T1"));
         // The restore is tried only when the take succeeded, so the run is true only when both
         // went through. With writers alone kept out, SWRSTN can still be read for the copy.
         return backup.take(kManualEvent, settings) && backup.restore(kManualEvent, settings);
     }},
    {"search-order list", Held::PrintMdb, "検索順一覧", Deny::Both,
     QStringLiteral("INSERT INTO 検索順一覧 (フィールド1) VALUES ('x');"),
     [](DbProcedure&) {
         const auto none = [](int) { return QString(); };
         swimmers::SearchOrderRows rows(1, QStringLiteral("氏名"), QStringLiteral("*"), 1,
                                        QStringLiteral("10:00"), {none, none});
         swimmers::writeSearchOrderTable(*swgene::gDB, *swgene::gPrintDB, {}, rows);
         return true;
     }},
    {"entry list", Held::PrintMdb, "参加一覧印刷", Deny::Both,
     QStringLiteral("INSERT INTO 参加一覧印刷 (フィールド1) VALUES ('x');"),
     [](DbProcedure&) { return FNC_SankaKojinFill() == reports::kEntryNone; }},
    // These hold the meet exclusively before they begin: a terminal holding any table
    // refuses that open, and nothing after it runs.
    {"initial data", Held::Meet, "所属", Deny::Both,
     QStringLiteral("INSERT INTO 所属 (所属番号, 所属名) VALUES (1, '東京SC');"),
     [](DbProcedure&) {
         return shell::runInitialData({}, QStringLiteral("春季大会"), QStringLiteral("初期データ"));
     }},
    {"import run",
     Held::Meet,
     "所属",
     Deny::Both,
     {},
     [](DbProcedure&) {
         return exchange::runImport(QStringLiteral("取り込み"), [](dao::Database& db) {
                    db.execute(QStringLiteral("INSERT INTO 所属 (所属番号, 所属名) VALUES (2, '大阪SC')"));
                    return exchange::ImportOutcome{};
                }) == exchange::ImportRunEnd::Completed;
     }},
    // The transfer empties its staging table before each batch begins: that emptying is refused.
    {"transfer set written", Held::TempMdb, "システム間出", Deny::Both,
     QStringLiteral("INSERT INTO システム間出 (キー, データ) VALUES ('x', 'x');"),
     [](DbProcedure&) {
         // The set is made from a meet of its own, apart from the one the test has open, so the
         // staging table in gTempDB is the only thing in its way.
         const testsupport::MeetDatabase source(transfertest::travellingMeetSql());
         const transfertest::DisketteFolders folders;
         const auto check = transfertest::folderCheck();
         transfer::SetWriterHooks hooks;
         // Captures folders by reference, which holds because folders is declared in the same
         // scope as the writer and outlives its use.
         hooks.disketteFolder = [&folders](transfer::VolumeKind kind, int volume) {
             return folders.diskette(kind, volume);
         };
         // The source database is a temporary that lives to the end of this whole expression, so
         // it stays open while write runs. Zero is the result that counts as stored.
         return transfer::SetWriter(*check, hooks, false)
                    .write(*dao::Database::open(source.path()), *swgene::gTempDB) == 0;
     }},
    {"transfer set restored", Held::TempMdb, "システム間入", Deny::Both,
     QStringLiteral("INSERT INTO システム間入 (キー, データ) VALUES ('x', 'x');"),
     [](DbProcedure&) {
         const testsupport::MeetDatabase source(transfertest::travellingMeetSql());
         const transfertest::DisketteFolders folders;
         // The restore needs a set to read, so each run first writes one into fresh folders. Only
         // the part after this is the routine under test.
         if (transfertest::writeSet(source.path(), folders) != 0)
             return false;
         transfer::SetReaderHooks hooks;
         hooks.disketteFolder = [&folders](transfer::VolumeKind kind, int volume) {
             return folders.diskette(kind, volume);
         };
         transfer::SetReader reader(QString(), QStringLiteral("復元"), hooks);
         return transfer::runRestore(QStringLiteral("復元"), reader, *swgene::gTempDB, {}) ==
                transfer::RestoreEnd::Completed;
     }},
    // Reached only through their screens: the keys an operator presses.
    {"meet names screen",
     Held::Meet,
     "大会設定",
     Deny::Writes,
     {},
     [](DbProcedure&) {
         setup::Form4 form;
         form.show();
         form.Text1->setFocus();
         // The name goes in as typed characters and the dates are set directly; F5 then starts the
         // save from the keyboard.
         testsupport::typeText(form.Text1, QStringLiteral("夏季大会"));
         form.Text4->setText(QStringLiteral("2004/08/02"));
         form.Text5->setText(QStringLiteral("2004/08/02"));
         QTest::keyClick(form.Text1, Qt::Key_F5);
         // A key press returns nothing, so success is read from the table. After a refusal the old
         // name is still there and the comparison gives false.
         return storedText(QStringLiteral("SELECT 大会名1 FROM 大会設定")) == QStringLiteral("夏季大会");
     }},
    {"pool reading deleted on its screen",
     Held::Meet,
     "プールコンディション",
     Deny::Writes,
     QStringLiteral("INSERT INTO プールコンディション (日付, 時刻, 天気, 室温, 水温, 湿度)"
                    " VALUES ('2004/08/01', '09:30', '晴れ', 25, 26, 50);"),
     [](DbProcedure&) {
         setup::Form9 form;
         form.show();
         // The form has to be shown first, so that the line has a place on the screen. The click
         // selects the fixture's one reading, which is what F8 then deletes.
         const QRect line = form.List1->visualItemRect(form.List1->item(0));
         QTest::mouseClick(form.List1->viewport(), Qt::LeftButton, {}, line.center());
         QTest::keyClick(form.Text1, Qt::Key_F8);
         // The fixture puts in a single reading, so a count of 0 means that it was deleted, and
         // after a refusal the count is still 1.
         return storedText(QStringLiteral("SELECT count(*) FROM プールコンディション")) ==
                QStringLiteral("0");
     },
     {ui::MsgAnswer::Ok}},
    {"synthetic meet", Held::Meet, "大会設定", Deny::Both, {}, runs([] {
         synthetic::fillMeet(*swgene::gDB, {2, 5, 1, 5, 1});
     })},
    // It takes its tables before it begins, waiting in its own box: its screen shows the
    // refusal, and given up, nothing is read or written.
    {"partner import",
     Held::Meet,
     "選手マスター",
     Deny::Both,
     {},
     [](DbProcedure&) { return importPartnerFiles(); },
     {},
     Site::Report::Caller},
    {"start list fill", Held::PrintMdb, "スタートリスト印刷", Deny::Both,
     QStringLiteral("INSERT INTO スタートリスト印刷 (フィールド1) VALUES ('x');"),
     [](DbProcedure&) {
         return runStartFill(QStringLiteral("大会プログラムデータ"), 1, 1, 8,
                             [](const reports::StartRequest&, reports::WorkTable& work) {
                                 work.add({{1, 1}});
                             });
     }},
    {"certificate event grid", Held::Certificates, "CRS40", Deny::Both,
     QStringLiteral("INSERT INTO CRS40 (FLDA) VALUES ('x');"), runs([] {
         crs::SUB_ProgGridSet(*swgene::gDB, *swgene::gPrintDB, false,
                              {QStringLiteral("0000/00/00"), QStringLiteral("9999/99/99")});
     })},
    {"certificate layout deleted", Held::Certificates, "保存名", Deny::Both,
     QStringLiteral("INSERT INTO 保存名 (SaveNumber, savename, taikai_no) VALUES (1, '県大会', 1);"),
     [](DbProcedure& proc) {
         // The only site that uses the procedure it is handed, since deleteLayout takes it as an
         // argument. The true after it is reached unless the call throws.
         crs::deleteLayout(*swgene::gPrintDB, proc, 1);
         return true;
     }},
};

// What a table holds, row by row: compared before and after the refused save.
QString tableText(const QString& path, const QString& table)
{
    // Opens a connection of its own and does not go through gDB. It must be called outside the
    // hold, because a table held against readers would refuse this one too.
    auto db = dao::Database::open(path);
    dao::Recordset rs =
        db->openRecordset(QStringLiteral("SELECT * FROM [") + table + u']', dao::RecordsetType::Snapshot);
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int c = 0; c < rs.fieldCount(); ++c)
            fields << rs.field(c).toString();
        rows << fields.join(u'|');
    }
    return rows.join(u'\n');
}

QString schemaOf(Held in)
{
    // Everything that is neither PrintMdb nor TempMdb gets the certificate schema, Meet included,
    // so call this only for a second database.
    return in == Held::PrintMdb  ? QStringLiteral("print.sql")
           : in == Held::TempMdb ? QStringLiteral("temp.sql")
                                 : QStringLiteral("crsys.sql");
}

std::shared_ptr<dao::Database>& secondDatabase(Held in)
{
    // A reference to the global itself, so that the test can assign the opened database and reset
    // it later. PrintMdb and Certificates share gPrintDB, so only one of them can be open at a
    // time.
    return in == Held::TempMdb ? swgene::gTempDB : swgene::gPrintDB;
}

// Runs the save as the screens do, inside the database error convention; true when stored.
bool save(const Site& site, ui::ScriptedMessageBoxes& boxes)
{
    // Pushed for each run, because the refused run uses up its answers and the free run is asked
    // the same questions again.
    for (const ui::MsgAnswer answer : site.answers)
        boxes.push(answer);
    bool stored = false;
    DbProcedure proc(QStringLiteral("保存"), DbProcedure::Kind::Editor);
    // The order matters: stored is set inside run, so it may be read only after run has returned.
    // Both must be true, since a routine that throws and one that reports by itself and returns
    // false are two different ways to fail.
    return proc.run([&] { stored = site.save(proc); }) && stored;
}

} // namespace

// Each site is tried on a fresh database. An EXPECT that fails lets the loop go on, while an
// ASSERT leaves the test, so the sites after it are not tried.
TEST(TransactionSites, AFirstStatementRefusedAfterTheBeginEndsTheSaveWithNothingHeldOrWritten)
{
    guiApp(); // for the screens
    for (const Site& site : kSites) {
        SCOPED_TRACE(site.name);
        const QString table = QString::fromUtf8(site.table);
        const QString& fixture = site.fixture;
        // The fixture goes into whichever database is held; when that is a second one, the meet is
        // built without it.
        testsupport::MeetDatabase meet(site.in == Held::Meet ? fixture : QString());
        testsupport::OpenedMeet opened(meet.path());
        swgene::gSwimMdbPath = meet.path(); // where the runs that hold the meet alone reopen it
        // Declared outside the condition below, as the file in it is needed until the end of the
        // turn.
        QTemporaryDir secondFolder;
        QString heldPath = meet.path();
        if (site.in != Held::Meet) {
            heldPath = secondFolder.filePath(QStringLiteral("second.mdb"));
            ASSERT_TRUE(testsupport::buildFromSchema(heldPath, schemaOf(site.in), fixture));
            // Opened through gWs, which is why the meet has to be opened first.
            secondDatabase(site.in) = swgene::gWs->openDatabase(heldPath);
            swgene::gPrintMdbPath = heldPath;
        }
        // Read before the hold starts: with denyboth this read would be refused as well.
        const QString before = tableText(heldPath, table);
        ui::ScriptedMessageBoxes boxes;
        {
            // The braces decide how long the table is held; the checks after them need it free
            // again.
            TableHeldElsewhere held(heldPath, table,
                                    site.deny == Deny::Both ? QStringLiteral("denyboth")
                                                            : QStringLiteral("denywrite"));
            // Without a real hold the save would succeed, and the next line would blame the save
            // for it.
            ASSERT_TRUE(held.ready());
            EXPECT_FALSE(save(site, boxes));
            // Checked while the other terminal still holds the table, so the transaction must have
            // been ended by the save itself and not by the lock going away.
            EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
            EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
            if (site.in != Held::Meet) {
                EXPECT_EQ(secondDatabase(site.in)->transactionLevel(), 0);
            }
            EXPECT_EQ(dao::openTransactions(), 0);
        }
        // The pool reading's deletion asks one question, so two boxes or more are needed for the
        // refusal to count as shown. A site without answers needs at least one box, and the two
        // marked Caller must show none.
        if (site.report == Site::Report::Shown)
            ASSERT_GT(boxes.shown().size(), site.answers.size()) << "the refusal is reported";
        else
            ASSERT_EQ(boxes.shown().size(), site.answers.size()) << "the refusal is left to the caller";
        // Another terminal writes the table at once: no lock is left behind.
        auto other = dao::Database::open(heldPath);
        // Setting rowid to itself needs the write lock but changes no value, so the comparison
        // with the text read beforehand still holds after the commit.
        EXPECT_NO_THROW({
            dao::Transaction write(*other);
            other->execute(QStringLiteral("UPDATE [") + table + QStringLiteral("] SET rowid = rowid"));
            write.commit();
        });
        // Closed before the second run, because the sites that take the meet exclusively could be
        // refused by this connection.
        other->close();
        EXPECT_EQ(tableText(heldPath, table), before);
        // The same save goes through once the table is free.
        EXPECT_TRUE(save(site, boxes));
        EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
        if (site.in != Held::Meet) {
            // The global outlives this turn, while its file goes with secondFolder. Closing and
            // resetting it here keeps the next site from finding a database whose file is gone.
            secondDatabase(site.in)->close();
            secondDatabase(site.in).reset();
        }
    }
}
