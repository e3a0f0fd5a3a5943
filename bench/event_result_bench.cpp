// Event results of every event of the synthetic meet (150 events, 6,000 entries, 300 relay
// teams, seated in heats of eight lanes, each seat given a result, one in 25 disqualified):
// the time to fill the event-result work table for all of them, against plain SQLite doing the
// fill's reads and writes in the same transactions, its rows made by the program's own row
// builders (pure: they read and write nothing) from what the plain side read, so that the
// ratio measures the database layer. Then the time to fill and render them to PDF through
// their templates. Each round gives each side a fresh copy of its own work database; the
// sides take turns; after each event the rows it wrote are read outside the time, every
// column with its type and in the order written, and compared: the benchmark fails when they
// differ.
//   event_result_bench [4x | EVENTS SWIMMERS ENTRIES RELAY_TEAMS]

#include "large_meet.h"
#include "print_meet.h"
#include "rows_compared.h"
#include "turns.h"

#include "common/conversion.h"
#include "common/db_tools.h"
#include "common/settings_values.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/dao/database.h"
#include "platform/dao/sql_functions.h"
#include "platform/dao/workspace.h"
#include "platform/report/report_control.h"
#include "reports/event_result.h"
#include "reports/lap_columns.h"
#include "reports/print_heading.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

struct Event {
    int number = 0;
    bool relay = false;
};

// Milliseconds a side spends in the parts it times.
class Stopwatch {
public:
    void start() { timer_.start(); }
    void stop() { ms_ += static_cast<double>(timer_.nsecsElapsed()) / 1e6; }
    double ms() const { return ms_; }

private:
    QElapsedTimer timer_;
    double ms_ = 0;
};

// Every row an event's fill wrote, every column with its type, in the order written.
QStringList rowsWritten(const QString& printPath)
{
    return bench::inOrder(bench::rowsOf(printPath, {"SELECT * FROM 種目別結果印刷 ORDER BY rowid"}));
}

void run(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
}

// Gives every seat its entry time as the goal; one seat in 25 is disqualified.
void addResults(const QString& path)
{
    sqlite3* db = bench::openPlain(path);
    run(db, R"SQL(
BEGIN;
UPDATE 大会設定 SET ラップ = 1, タッチ板 = 1;
UPDATE 記録マスター SET ゴール = エントリータイム, 中間記録 = '99:99.99', 失格泳者 = 0,
  事由入力ステータス = CASE WHEN rowid % 25 = 0 THEN 2 ELSE 0 END,
  棄権印刷マーク = CASE WHEN rowid % 25 = 0 THEN '失格' END;
COMMIT;
)SQL");
    sqlite3_close(db);
}

// The events that have results.
std::vector<Event> events()
{
    std::vector<Event> list;
    dao::Recordset rs = swgene::gDB->openRecordset(
        QStringLiteral("SELECT 競技番号, 種目 FROM プログラム WHERE 組 > 0 ORDER BY 競技番号"), dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        list.push_back({rs.field(0).toInt(), rs.field(1).toString().contains(QStringLiteral("リレー"))});
    return list;
}

// The engine's fill of every event: heading, work rows, emptied again.
double fillAll(const std::vector<Event>& list, const QString& printPath, QStringList& rows)
{
    Stopwatch watch;
    for (const Event& e : list) {
        watch.start();
        dao::Recordset programme = swgene::gDB->openRecordset(
            QStringLiteral("SELECT 印刷用番号,組,種目,距離,クラス番号,性別,予決 FROM プログラム WHERE 競技番号 = ?"),
            dao::RecordsetType::Snapshot, 0, {e.number});
        印刷パラメータセット(programme, e.number);
        programme.close();
        const short layout = FNC_PrtLayoutCodeGet();
        const bool filled = e.relay ? FNC_PrtShumokuRelaySet(e.number, 0, layout) : FNC_PrtShumokuKojinSet(e.number, 0, layout);
        watch.stop();
        if (!filled) {
            std::fprintf(stderr, "event %d did not fill\n", e.number);
            std::exit(1);
        }
        rows << rowsWritten(printPath);
        watch.start();
        SUB_PrintTableClear(reports::kEventResultTable);
        watch.stop();
    }
    return watch.ms();
}

// Steps through every row of a bound statement, reading each column as text, and resets it.
void readAll(sqlite3_stmt* s)
{
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            (void)sqlite3_column_text(s, c);
    sqlite3_reset(s);
}

using bench::prepare;

using bench::bindValue;
using bench::columnValue;

// Every row a bound statement gives, as the fill's source rows; the statement reset.
std::vector<reports::MapRow> sourceRows(sqlite3_stmt* s)
{
    const auto columns = std::make_shared<QHash<QString, qsizetype>>();
    for (int c = 0; c < sqlite3_column_count(s); ++c)
        columns->insert(QString::fromUtf8(sqlite3_column_name(s, c)), c);
    std::vector<reports::MapRow> rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
        QList<QVariant> values;
        values.reserve(sqlite3_column_count(s));
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            values.append(columnValue(s, c));
        rows.emplace_back(columns, std::move(values));
    }
    sqlite3_reset(s);
    return rows;
}

// Plain SQLite doing the reads and writes of the fill, the rows made by the program's own
// (pure) row builders from what it read. Per event: the programme row; the heading's reads
// (the settings row, again for the class check, the class name where the meet has classes,
// each record line set, the pool's two temperatures where the meet prints them); the results
// in result order, the member bodies' names when the first is asked for (a relay: its first
// legs); then in one transaction the work table emptied, opened and the rows written; and the
// table emptied again after it.
class PlainFill {
public:
    PlainFill(const QString& meetPath, const QString& printPath) : db_(bench::openPlain(printPath))
    {
        // The results in the database's own text collation, as the fill orders them.
        dao::detail::registerJetFunctions(db_);
        run(db_, ("ATTACH DATABASE '" + meetPath.toUtf8() + "' AS meet").constData());
        programme_ = prepare(db_, "SELECT 印刷用番号,組,種目,距離,クラス番号,性別,予決 FROM meet.プログラム WHERE 競技番号 = ?");
        settings_ = prepare(db_, "SELECT * FROM meet.大会設定");
        className_ = prepare(db_, "SELECT クラス名称 FROM meet.プログラム,meet.クラス WHERE クラス番号 = 番号 AND 競技番号 = ?");
        record_ = prepare(db_, "SELECT 記録名称,記録 FROM meet.新記録名称,meet.新記録 WHERE 新記録名称.記録区分番号 = ?1"
                               " AND 新記録名称.記録名称番号 = ?2 AND 新記録.記録区分番号 = ?1 AND 新記録.記録名称番号 = ?2"
                               " AND 性別 = ?3 AND 種目 = ?4 AND 距離 = ?5");
        for (int k = 0; k < 2; ++k)
            pool_[k] = prepare(db_, QStringLiteral("SELECT %1 AS 温度 FROM meet.プールコンディション,meet.プログラム WHERE "
                                                   "プログラム.競技番号 = ? AND (プールコンディション.日付 = プログラム.日付 AND "
                                                   "プールコンディション.時刻 <= プログラム.時間) ORDER BY プールコンディション.時刻 DESC")
                                        .arg(QString::fromUtf8(kTemperatures[k]))
                                        .toUtf8()
                                        .constData());
        bodies_ = prepare(db_, "SELECT 加盟団体番号, 加盟団体名称 FROM meet.加盟団体");
        swimmers_ = prepare(
            db_, "SELECT s.選手番号,氏名,s.カナ,所属名称1,所属名称2,所属名称3,所属名称1カナ,所属名称2カナ,所属名称3カナ,"
                 "主所属,学校,学年,日水連コード,生年月日,r.組,水路,事由入力ステータス,ゴール,中間記録,"
                 "新記録印刷マーク,棄権印刷マーク,中間新記録マーク,失格泳者,加盟団体名称,団体名"
                 " FROM meet.記録マスター r JOIN meet.選手マスター s ON r.選手番号 = s.選手番号"
                 " LEFT JOIN meet.加盟団体 k ON s.加盟団体番号 = k.加盟団体番号 LEFT JOIN meet.団体 d ON s.団体番号 = d.団体番号"
                 " WHERE (事由入力ステータス <> 0 OR ゴール <> '') AND r.競技番号 = ?"
                 " ORDER BY 事由入力ステータス,ゴール,r.組,水路");
        teams_ = prepare(
            db_, "SELECT 組,水路,事由入力ステータス,ゴール,中間記録,新記録印刷マーク,棄権印刷マーク,中間新記録マーク,"
                 "失格泳者,選手番号,チーム名,ヨミガナ,r.第1泳者,t.学校,加盟団体名称,団体名"
                 " FROM meet.チームマスター t JOIN meet.記録マスター r ON t.チーム番号 = r.選手番号"
                 " LEFT JOIN meet.加盟団体 k ON t.加盟団体番号 = k.加盟団体番号 LEFT JOIN meet.団体 d ON t.加盟団体番号 = d.団体番号"
                 " WHERE (事由入力ステータス <> 0 OR ゴール <> '') AND r.競技番号 = ? ORDER BY 事由入力ステータス,ゴール,組,水路");
        legs_ = prepare(db_, "SELECT 選手番号,氏名,カナ,学校,学年 FROM meet.選手マスター WHERE 選手番号 IN "
                             "(SELECT 第1泳者 FROM meet.記録マスター WHERE 競技番号 = ?)");
        work_ = prepare(db_, "SELECT * FROM 種目別結果印刷");
        QByteArray sql = "INSERT INTO 種目別結果印刷 VALUES (?";
        for (int c = 1; c < sqlite3_column_count(work_); ++c)
            sql += ",?";
        insert_ = prepare(db_, (sql + ")").constData());
        for (int c = 0; c < sqlite3_column_count(settings_); ++c)
            settingColumns_.insert(QString::fromUtf8(sqlite3_column_name(settings_, c)), c);
    }
    ~PlainFill()
    {
        for (sqlite3_stmt* s : {programme_, settings_, className_, record_, pool_[0], pool_[1], bodies_, swimmers_, teams_,
                                legs_, work_, insert_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    PlainFill(const PlainFill&) = delete;
    PlainFill& operator=(const PlainFill&) = delete;

    // One event's fill.
    void fill(const Event& e)
    {
        bodiesRead_ = false;
        bodyNames_.clear();
        const int layout = readHeading(e.number);
        std::vector<reports::WorkRow> rows;
        if (e.relay) {
            sqlite3_bind_int(teams_, 1, e.number);
            const std::vector<reports::MapRow> results = sourceRows(teams_);
            if (!results.empty()) {
                sqlite3_bind_int(legs_, 1, e.number);
                std::map<int, reports::MapRow> firstLegs;
                for (reports::MapRow& leg : sourceRows(legs_))
                    firstLegs.emplace(leg.integer(QStringLiteral("選手番号")), std::move(leg));
                rows = reports::relayEventRows(results, firstLegs, layout);
            }
        } else {
            sqlite3_bind_int(swimmers_, 1, e.number);
            rows = reports::individualEventRows(sourceRows(swimmers_), layout,
                                                [this](short number) { return memberBody(number); });
        }
        run(db_, "BEGIN IMMEDIATE; DELETE FROM 種目別結果印刷");
        readAll(work_);
        for (const reports::WorkRow& row : rows) {
            for (const auto& [position, value] : row)
                bindValue(insert_, position + 1, value);
            sqlite3_step(insert_);
            sqlite3_reset(insert_);
            sqlite3_clear_bindings(insert_);
        }
        run(db_, "COMMIT");
    }

    void empty() { run(db_, "DELETE FROM 種目別結果印刷"); }

private:
    static constexpr const char* kTemperatures[2] = {"室温", "水温"};

    QVariant setting(const char* name) const
    {
        return columnValue(settings_, settingColumns_.value(QString::fromUtf8(name)));
    }
    short settingNumber(const char* name) const
    {
        return static_cast<short>(FNC_FieldConv(setting(name), kFieldInteger, 0).toInt());
    }

    QString settingText(const char* name) const
    {
        return valueText(FNC_FieldConv(setting(name), kFieldValueOrEmpty, 0));
    }

    // The heading the rows carry, loaded as the program loads it from what the plain side
    // read; the layout of the event's laps.
    int readHeading(int event)
    {
        sqlite3_bind_int(programme_, 1, event);
        sqlite3_step(programme_);
        const auto programme = [this](int c) { return columnValue(programme_, c); };
        TPrtHead& h = gPrtHead;
        sqlite3_step(settings_);
        const bool names = settingNumber("大会名印刷") == 1;
        h.H1 = names ? settingText("大会名1") : QString();
        h.H2 = names ? settingText("大会名2") : QString();
        h.H3 = names ? settingText("開催地") : QString();
        h.ClassName.clear();
        sqlite3_reset(settings_);
        sqlite3_step(settings_); // the class check reads the row again
        if (setting("クラス分け").toBool()) {
            sqlite3_bind_int(className_, 1, event);
            if (sqlite3_step(className_) == SQLITE_ROW)
                h.ClassName = valueText(FNC_FieldConv(columnValue(className_, 0), kFieldValueOrEmpty, 0));
            sqlite3_reset(className_);
        }
        const int number = settingNumber("印刷用競技番号") == 1 ? FNC_FieldConv(programme(0), kFieldInteger, 0).toInt() : event;
        h.Kyogi = heading::eventLine(number, programme(5), programme(3), programme(2), programme(6));
        h.Joudan = recordLine(settingNumber("新記録上段"), programme);
        h.Gedan = recordLine(settingNumber("新記録下段"), programme);
        const QString remarks = settingNumber("備考欄") == 1 ? valueText(setting("備考")) : QString();
        for (int line = 1; line <= 4; ++line)
            h.Biko[static_cast<size_t>(line)] = remarks.isEmpty() ? QString() : settings::remarksLine(remarks, line);
        const bool pool = settingNumber("プールコンディション") == 1;
        QString* temperatures[2] = {&h.Shitsuon, &h.Suion};
        for (int k = 0; k < 2; ++k) {
            temperatures[k]->clear();
            if (!pool)
                continue;
            sqlite3_bind_int(pool_[k], 1, event);
            if (sqlite3_step(pool_[k]) == SQLITE_ROW)
                *temperatures[k] = heading::temperatureLine(QString::fromUtf8(kTemperatures[k]), columnValue(pool_[k], 0));
            sqlite3_reset(pool_[k]);
        }
        h.TouchBan = settingNumber("タッチ板");
        h.SuiroYosen = settingNumber("使用水路予選");
        h.SuiroTimeKessho = settingNumber("使用水路タイム決勝");
        h.SuiroKessho = settingNumber("使用水路決勝");
        h.SenshuShozoku = settingNumber("選手使用所属");
        h.DantaiMei = settingNumber("団体名");
        h.Gakko = settingNumber("学校");
        h.Lap = settingNumber("ラップ");
        h.Kumi = static_cast<short>(FNC_FieldConv(programme(1), kFieldInteger, 0).toInt());
        h.Kyori = valueText(FNC_FieldConv(programme(3), kFieldValueOrEmpty, 0));
        h.Yoketsu = valueText(FNC_FieldConv(programme(6), kFieldValueOrEmpty, 0));
        sqlite3_reset(settings_);
        sqlite3_reset(programme_);
        return FNC_PrtLayoutCodeGet();
    }

    // The record line of a record-line setting (0: none) for the event of the programme row.
    template <typename Programme>
    QString recordLine(short slot, const Programme& programme)
    {
        if (slot == 0)
            return {};
        const bool classRecord = slot > 0;
        sqlite3_bind_int(record_, 1, classRecord ? FNC_FieldConv(programme(4), kFieldInteger, 0).toInt() : 0);
        sqlite3_bind_int(record_, 2, std::abs(slot));
        bindValue(record_, 3, programme(5));
        bindValue(record_, 4, valueText(programme(2)));
        bindValue(record_, 5, FNC_FieldConv(programme(3), kFieldRightAligned, 5).toString());
        QString line;
        if (sqlite3_step(record_) == SQLITE_ROW) {
            const QVariant name = columnValue(record_, 0), time = columnValue(record_, 1);
            if (sqlite3_step(record_) == SQLITE_DONE)
                line = heading::recordLine(classRecord, name, time);
        }
        sqlite3_reset(record_);
        return line;
    }

    // A member body's name, the names read at the first asked for.
    QString memberBody(short number)
    {
        if (!bodiesRead_) {
            while (sqlite3_step(bodies_) == SQLITE_ROW)
                bodyNames_.insert(static_cast<short>(FNC_FieldConv(columnValue(bodies_, 0), kFieldInteger, 0).toInt()),
                               FNC_FieldConv(columnValue(bodies_, 1), kFieldFixedText, 6).toString());
            sqlite3_reset(bodies_);
            bodiesRead_ = true;
        }
        return bodyNames_.value(number, QString(6, u' '));
    }

    sqlite3* db_;
    sqlite3_stmt* programme_;
    sqlite3_stmt* settings_;
    sqlite3_stmt* className_;
    sqlite3_stmt* record_;
    sqlite3_stmt* pool_[2] = {};
    sqlite3_stmt* bodies_;
    sqlite3_stmt* swimmers_;
    sqlite3_stmt* teams_;
    sqlite3_stmt* legs_;
    sqlite3_stmt* work_;
    sqlite3_stmt* insert_;
    QHash<QString, int> settingColumns_;
    QHash<short, QString> bodyNames_;
    bool bodiesRead_ = false;
};

double plainPass(const QString& meetPath, const QString& printPath, const std::vector<Event>& list, QStringList& rows)
{
    Stopwatch watch;
    watch.start();
    PlainFill plain(meetPath, printPath);
    for (const Event& e : list) {
        plain.fill(e);
        watch.stop();
        rows << rowsWritten(printPath);
        watch.start();
        plain.empty();
    }
    watch.stop();
    return watch.ms();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bench::PrintMeet meet(argc, argv, addResults);
    const std::vector<Event> list = events();

    std::vector<QStringList> oursRows(bench::Turns::kRounds), plainRows(bench::Turns::kRounds);
    bench::Turns turns;
    turns.run(
        [&](int round) {
            const QString print = bench::freshCopy(meet.printPath, "ours", round);
            swgene::gPrintDB = swgene::gWs->openDatabase(print);
            swgene::gPrintMdbPath = print;
            const double ms = fillAll(list, print, oursRows[static_cast<size_t>(round)]);
            swgene::gPrintDB->close();
            return ms;
        },
        [&](int round) {
            const QString print = bench::freshCopy(meet.printPath, "plain", round);
            return plainPass(meet.meetPath, print, list, plainRows[static_cast<size_t>(round)]);
        });
    const int differing = bench::differingRows(oursRows, plainRows);
    // The render, ours alone, on the work database the meet was opened with.
    swgene::gPrintDB = swgene::gWs->openDatabase(meet.printPath);
    swgene::gPrintMdbPath = meet.printPath;
    int pages = 0;
    const double printed = bench::printEvery<Event>(
        list, pages, [](report::ReportControl& control, const Event& e) { return 種目別競技結果種目セット(control, e.number, 0); });
    std::printf("%zu events with results, %d entries, %d relay teams; rows differing over all rounds: %d\n", list.size(),
                meet.counts.entries, meet.counts.relayTeams, differing);
    turns.print("fill of every event result");
    std::printf("fill and render to PDF: %.0f ms for %d pages\n", printed, pages);
    return differing == 0 ? 0 : 1;
}
