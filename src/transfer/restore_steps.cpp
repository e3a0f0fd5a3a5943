/*
 * Turns a staged transfer set into rows of the meet. readBackSet first decodes all records except
 * the results into a RestoredSet; the steps listed in restoreSteps then write it table by table
 * through the shared RestoreContext. Most steps only insert, relying on tables emptied beforehand,
 * while settings, record names and lane boxes meet starting rows and update or replace them. The
 * steps for settings and lane boxes also keep the gSysd cache in line with what they write.
 */
#include "transfer/restore_steps.h"

#include "transfer/class_events.h"
#include "transfer/record_tables.h"
#include "transfer/swimmer_records.h"
#include "transfer/team_records.h"

#include "common/record_names.h"
#include "common/swgene.h"
#include "platform/dao/database.h"

#include <QDate>

namespace transfer {

namespace {

using swgene::gSysd;

// Returns the fallback when the cache element is empty or not a number, so a missing setting does
// not turn into 0.
int cachedInt(int element, int fallback)
{
    bool ok = false;
    const int value = gSysd[std::size_t(element)].toInt(&ok);
    return ok ? value : fallback;
}

void restoreSettings(dao::Database& meet, RestoreContext& c)
{
    const RestoredLabel& label = c.read.label;
    const MeetSettings& s = c.read.settings;
    // Cache and table take the same values, so a setting added to one belongs in the other too.
    gSysd[1] = label.classes;
    gSysd[2] = label.printedAffiliation;
    gSysd[3] = s.touchPads;
    gSysd[4] = s.lanesPrelim;
    gSysd[5] = s.lanesTimedFinal;
    gSysd[6] = s.lanesFinal;
    gSysd[9] = s.pool;
    gSysd[20] = s.name1;
    gSysd[21] = s.name2;
    gSysd[22] = s.venue;
    gSysd[24] = s.firstDay;
    gSysd[25] = s.lastDay;
    gSysd[56] = label.minPerHeat;
    // The update has no WHERE clause and inserts nothing: it relies on the starting row written
    // after the emptying. The values are bound by position, so columns and list must stay in the
    // same order.
    meet.execute(QStringLiteral("UPDATE 大会設定 SET 大会名1 = ?, 大会名2 = ?, 開催地 = ?, 始期間 = ?, 終期間 = ?, "
                                "クラス分け = ?, プール = ?, タッチ板 = ?, 使用水路予選 = ?, 使用水路タイム決勝 = ?, "
                                "使用水路決勝 = ?, 組内最少人数 = ?, 選手使用所属 = ?"),
                 {s.name1, s.name2, s.venue, s.firstDay, s.lastDay, label.classes ? 1 : 0, s.pool, s.touchPads,
                  s.lanesPrelim, s.lanesTimedFinal, s.lanesFinal, label.minPerHeat, label.printedAffiliation});
}

void putRecordName(dao::Database& meet, int category, int number, const LabelRecordName& name)
{
    // Deleting first replaces a starting row with the same key instead of adding a second one.
    meet.execute(QStringLiteral("DELETE FROM 新記録名称 WHERE 記録区分番号 = ? AND 記録名称番号 = ?"), {category, number});
    meet.execute(QStringLiteral("INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称, カナ, 対象) VALUES (?, ?, ?, ?, ?)"),
                 {category, number, name.name, name.kana, name.target});
}

void restoreRecordNames(dao::Database& meet, RestoreContext& c)
{
    // The label carries names for numbers 1 to 6 only; 7 to 10 are written with empty names.
    for (int n = 1; n <= 10; ++n)
        putRecordName(meet, 0, n, n <= 6 ? c.read.label.names[std::size_t(n - 1)] : LabelRecordName{});
    if (c.read.label.classes) {
        // Class records have no names in the label, so classes 1 to 10 each get the same fixed
        // name under number 1.
        for (int k = 1; k <= 10; ++k)
            putRecordName(meet, k, 1, {QStringLiteral("大会"), QStringLiteral("GR"), QString()});
    }
    FNC_KirokuMeishoLoad(1);
}

void restoreClasses(dao::Database& meet, RestoreContext& c)
{
    for (const RestoredClass& cls : c.read.classes)
        meet.execute(QStringLiteral("INSERT INTO クラス (番号, クラス名称, カナ) VALUES (?, ?, ?)"),
                     {cls.number, cls.name, cls.kana});
}

void restoreLaneBoxes(dao::Database& meet, RestoreContext& c)
{
    // Box n takes character n - 1 of both label strings, so box 10 reads the tenth. A missing or
    // non-digit lane character gives 0, and any seeding character other than 1 counts as not used.
    for (int box = 1; box <= 10; ++box) {
        meet.execute(QStringLiteral("DELETE FROM レーンボックス WHERE 番号 = ?"), {box});
        meet.execute(QStringLiteral("INSERT INTO レーンボックス (番号, レーンボックス, 班組使用水路) VALUES (?, ?, ?)"),
                     {box, c.read.label.laneDigits.mid(box - 1, 1).toInt(),
                      c.read.label.seedingUse.mid(box - 1, 1) == QLatin1String("1") ? 1 : 0});
    }
    // The cache holds the strings whole, one character a box, where the table has a row for each
    // box.
    gSysd[34] = c.read.label.laneDigits;
    gSysd[35] = c.read.label.seedingUse;
}

void restoreProgramme(dao::Database& meet, RestoreContext& c)
{
    for (const ProgrammeEvent& e : c.read.events)
        meet.execute(QStringLiteral("INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号, 日付) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {e.number, e.number, e.sex, e.stroke, e.distance, e.round, e.heats, e.classNumber, e.date});
}

void restoreAffiliations(dao::Database& meet, RestoreContext& c)
{
    for (const auto& [number, a] : c.read.affiliations)
        meet.execute(QStringLiteral("INSERT INTO 所属 (所属番号, 所属名, ヨミガナ) VALUES (?, ?, ?)"), {number, a.name, a.reading});
}

void restoreTeams(dao::Database& meet, RestoreContext& c)
{
    for (const RelayTeam& t : c.read.teams)
        meet.execute(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 学校, 所属番号, 加盟団体番号, 性別, "
                                    "クラス番号) VALUES (?, ?, ?, ?, 0, 0, 0, 0)"),
                     {t.number, t.name, t.reading, t.school});
}

void restoreRecordTables(dao::Database& meet, RestoreContext& c)
{
    for (const TableRecord& r : c.read.recordTables)
        meet.execute(QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES (?, ?, ?, ?, ?, ?)"),
                     {r.category, r.nameNumber, r.sex, r.stroke, r.distance, r.time});
}

// Writes in two passes, all swimmers and then all entries, so that the data number can change once
// between them.
void restoreSwimmers(dao::Database& meet, RestoreContext& c)
{
    const std::vector<Swimmer>& swimmers = c.read.swimmers;
    for (const Swimmer& s : swimmers) {
        meet.execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属1, 所属2, 所属3, 所属名称1, 所属名称2, "
                                    "所属名称3, 所属名称1カナ, 所属名称2カナ, 所属名称3カナ, 主所属, 学校, 学年, 生年月日, 日水連コード, "
                                    "新日水連コード) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {s.number, s.sex, s.name, s.kana, s.affiliations[0], s.affiliations[1], s.affiliations[2],
                      s.affiliationNames[0], s.affiliationNames[1], s.affiliationNames[2], s.affiliationNameReadings[0],
                      s.affiliationNameReadings[1], s.affiliationNameReadings[2], s.mainAffiliation, s.school,
                      s.schoolYear, s.birthDate, s.federationCode, s.newFederationCode});
    }
    // From here an error names the entries instead of the swimmers. The next step sets its own
    // number, so this one need not be put back.
    swgene::gTaishoNo = 10;
    for (const Swimmer& s : swimmers) {
        // An entry takes its swimmer number and sex from the swimmer it hangs on, and each is
        // restored as taking part.
        for (const SwimmerEntry& e : s.entries)
            meet.execute(QStringLiteral("INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) "
                                        "VALUES (?, ?, ?, ?, ?, ?, 0)"),
                         {e.stroke, e.distance, e.classNumber, s.number, s.sex, e.entryTime});
    }
}

void restorePool(dao::Database& meet, RestoreContext& c)
{
    for (const PoolReading& r : c.read.pool)
        meet.execute(QStringLiteral("INSERT INTO プールコンディション (日付, 時刻, 天気, 室温, 水温) VALUES (?, ?, ?, ?, ?)"),
                     {r.date, r.time, r.weather, r.air.value_or(0.0), r.water.value_or(0.0)});
}

} // namespace

MeetSettings settingsBeforeRestore()
{
    // Only pool and touch pads come from the cache; the other fields keep the defaults of
    // MeetSettings.
    MeetSettings current;
    current.pool = cachedInt(9, current.pool);
    current.touchPads = cachedInt(3, current.touchPads);
    return current;
}

// The order matters: the label's class flag steers how events, record tables and swimmers are
// read, and the first day from the settings gives the events their year and the pool readings
// their date. Results are not read here; they stay in the staged set.
RestoredSet readBackSet(const StagedSet& set, bool ver20, const MeetSettings& current, const QDate& today)
{
    RestoredSet read;
    read.label = readTaikai1Label(set.label, ver20);
    read.settings = readMeetRecord(set.meet[0], current, today);
    const bool classes = read.label.classes;
    read.classes = readClassRecords(set.classes);
    // The first day is in yyyy/MM/dd form, so its first four characters are the year.
    read.events = readEventRecords(set.events, classes, read.settings.firstDay.left(4));
    read.affiliations = readAffiliationRecords(set.affiliations);
    read.teams = readTeamRecords(set.teams);
    for (const auto& [number, record] : set.recordTables) {
        // Rebuilds the file name that readRecordTableFile takes apart: number 10050 gives
        // M10050.DAT, stroke 1 over 50 metres.
        const QString file = QStringLiteral("M") + QString::number(number).rightJustified(5, QLatin1Char('0')) + QStringLiteral(".DAT");
        for (TableRecord& r : readRecordTableFile(file, record, classes))
            read.recordTables.push_back(std::move(r));
    }
    for (const auto& [number, record] : set.swimmers) {
        // Blank records are numbers without a swimmer; skipping them keeps empty rows out of the
        // swimmer table.
        if (!record.isBlank())
            read.swimmers.push_back(readSwimmerRecord(number, record, supplementOf(set.supplement, number), classes));
    }
    read.pool = readPoolConditionRecord(set.meet[1], QDate::fromString(read.settings.firstDay, QStringLiteral("yyyy/MM/dd")));
    return read;
}

const std::vector<RestoreStep>& restoreSteps()
{
    // The first value is the data number for errors, not the position in the list: it jumps from 9
    // to 11 because restoreSwimmers sets 10 itself. Results come last, as they are judged against
    // the programme, swimmers, teams and records restored before them.
    static const std::vector<RestoreStep> steps = {
        {1, QStringLiteral("現在大会設定を処理中     "), restoreSettings},
        {2, QStringLiteral("現在新記録名称を処理中   "), restoreRecordNames},
        {3, QStringLiteral("現在クラス設定を処理中   "), restoreClasses},
        {4, QStringLiteral("現在L-BOX設定を処理中    "), restoreLaneBoxes},
        {5, QStringLiteral("現在大会ﾌﾟﾛｸﾞﾗﾑを処理中 "), restoreProgramme},
        {6, QStringLiteral("現在所属ﾃﾞｰﾀを処理中     "), restoreAffiliations},
        {7, QStringLiteral("現在チームを処理中       "), restoreTeams},
        {8, QStringLiteral("現在新記録を処理中       "), restoreRecordTables},
        {9, QStringLiteral("現在選手を処理中"), restoreSwimmers},
        {11, QStringLiteral("現在ﾌﾟｰﾙｺﾝﾃﾞｨｼｮﾝを処理中"), restorePool},
        {12, QStringLiteral("現在記録を処理中"), restoreResults},
    };
    return steps;
}

} // namespace transfer
