// Start lists of every heat of every event of the synthetic meet (150 events, 6,000 entries,
// 300 relay teams, seated in heats of eight lanes by entry time; two record lines, remarks and
// temperature readings for the headings to show): the time to fill the work table for all of
// them, the heading of each list included, against a plain SQLite pass that does the same
// work. Per event the plain side reads the programme row, the settings row and what the
// heading shows (the class division, the class name, the pool conditions, the record lines),
// each in a transaction of its own as the program's getters read them, then in one
// transaction empties the work table, reads the seats in one query (a relay's leg swimmers in
// one more, a member body's name once a list) and writes the same rows, with the same
// formatted fields: ten rows a heat, four a lane of a relay (one a leg) with up to fifteen
// fields; then empties the table again. Each round, each side fills a fresh copy of its own
// work database; the sides take turns round by round; after each list's heading and after its
// fill (outside the time) the heading each side worked out (every line and setting it holds)
// and the rows of the work table are taken, and both sides' compared in the order made, every
// field with its type. Then the lists rendered to PDF through their templates, ours alone.
//   start_list_bench [EVENTS SWIMMERS ENTRIES RELAY_TEAMS]

#include "common/db_tools.h"
#include "common/settings_values.h"
#include "common/swgene.h"
#include "heading_data.h"
#include "plain_text.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/report/report_control.h"
#include "reports/print_heading.h"
#include "reports/start_individual.h"
#include "reports/start_list.h"
#include "reports/start_relay.h"
#include "rows_compared.h"
#include "seated_meet.h"
#include "turns.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

using bench::prepare;

struct Event {
    int number = 0;
    int heats = 0;
    bool relay = false;
};

constexpr int kWorkColumns = 30;

std::vector<Event> events()
{
    std::vector<Event> list;
    dao::Recordset rs = swgene::gDB->openRecordset(
        QStringLiteral("SELECT 競技番号, 組, 種目 FROM プログラム ORDER BY 競技番号"),
        dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        list.push_back({rs.field(0).toInt(), rs.field(1).toInt(),
                        rs.field(2).toString().contains(QStringLiteral("リレー"))});
    return list;
}

// Every row of the work table as it stands, in the order written, each field with its type.
QStringList workRows(const QString& printPath)
{
    static const QString query = [] {
        QStringList columns;
        for (int c = 1; c <= kWorkColumns; ++c)
            columns << QStringLiteral("フィールド%1").arg(c);
        return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM スタートリスト印刷 ORDER BY rowid");
    }();
    return bench::rowsOf(printPath, QStringList{query});
}

// The heading of a list as one row: every line it shows and every setting it carries.
QString headingRow(const TPrtHead& h)
{
    QVariantList fields{h.H1, h.H2, h.H3, h.ClassName, h.Kyogi, h.Joudan, h.Gedan};
    for (int line = 1; line <= 4; ++line)
        fields << h.Biko[static_cast<size_t>(line)];
    fields << h.Shitsuon << h.Suion << h.TouchBan << h.SuiroYosen << h.SuiroTimeKessho << h.SuiroKessho
           << h.SenshuShozoku << h.DantaiMei << h.Gakko << h.Lap << h.Kumi << h.Kyori << h.Yoketsu;
    return bench::typedRow(QStringLiteral("heading"), fields);
}

// Our side: per event the heading and the fill as the start-list entry does them, the rows
// read after the fill (outside the time), the table emptied again.
double oursRound(const std::vector<Event>& list, const QString& printPath, QStringList& rows)
{
    swgene::gPrintDB = swgene::gWs->openDatabase(printPath);
    qint64 ns = 0;
    for (const Event& e : list) {
        QElapsedTimer timer;
        timer.start();
        dao::Recordset programme = swgene::gDB->openRecordset(
            QStringLiteral(
                "SELECT 印刷用番号,組,種目,距離,クラス番号,性別,予決 FROM プログラム WHERE 競技番号 = ?"),
            dao::RecordsetType::Snapshot, 0, {e.number});
        印刷パラメータセット(programme, e.number);
        ns += timer.nsecsElapsed();
        rows << headingRow(gPrtHead);
        timer.restart();
        programme.close();
        const bool filled = e.relay ? FNC_StartRelayFill(e.number, 0, FNC_StartSuiroGet())
                                    : FNC_StartKojinFill(e.number, 0, FNC_StartSuiroGet());
        ns += timer.nsecsElapsed();
        if (!filled) {
            std::fprintf(stderr, "event %d was not filled\n", e.number);
            std::exit(1);
        }
        rows += workRows(printPath);
        timer.restart();
        SUB_PrintTableClear(QStringLiteral("スタートリスト印刷"));
        ns += timer.nsecsElapsed();
    }
    swgene::gPrintDB->close();
    return static_cast<double>(ns) / 1e6;
}

// One column of a plain work row: unset (null), a whole number or a text.
struct Cell {
    enum Kind { Unset, Number, Text } kind = Unset;
    int number = 0;
    QString text;
    void operator=(int v) { kind = Number, number = v; }
    void operator=(const QString& v) { kind = Text, text = v; }
};
using PlainRow = std::array<Cell, 16>; // columns 1 to 15

// The plain side: statements prepared once, the meet attached to its copy of the work database.
// Its connection compares texts by the program's collation, as the meet's keys are ordered by
// it: a record's key (stroke and distance texts) sought by another order misses rows.
class Plain {
public:
    Plain(const QString& meetPath, const QString& printPath) : db_(bench::openPlainWithJetFunctions(printPath))
    {
        bench::runPlain(db_, ("ATTACH DATABASE '" + meetPath.toUtf8() + "' AS meet").constData());
        // The statements are prepared in the time, as ours are at their first use.
        QElapsedTimer preparing;
        preparing.start();
        programme_ = prepare(db_, "SELECT 印刷用番号, 組, 種目, 距離, クラス番号, 性別, 予決 FROM "
                                  "meet.プログラム WHERE 競技番号 = ?");
        settings_ = prepare(
            db_,
            "SELECT 大会名印刷, 大会名1, 大会名2, 開催地, クラス分け, 印刷用競技番号, 新記録上段, "
            "新記録下段, "
            "備考欄, 備考, プールコンディション, タッチ板, 使用水路予選, 使用水路タイム決勝, 使用水路決勝, "
            "選手使用所属, 団体名, 学校, ラップ FROM meet.大会設定");
        classDivision_ = prepare(db_, "SELECT クラス分け FROM meet.大会設定");
        className_ = prepare(
            db_,
            "SELECT クラス名称 FROM meet.プログラム, meet.クラス WHERE クラス番号 = 番号 AND 競技番号 = ?");
        for (const char* kind : {"室温", "水温"})
            pool_.push_back(prepare(
                db_, QStringLiteral(
                         "SELECT %1 FROM meet.プールコンディション, meet.プログラム "
                         "WHERE プログラム.競技番号 = ? AND (プールコンディション.日付 = プログラム.日付 "
                         "AND プールコンディション.時刻 <= プログラム.時間) ORDER BY "
                         "プールコンディション.時刻 DESC")
                         .arg(QString::fromUtf8(kind))
                         .toUtf8()
                         .constData()));
        record_ = prepare(
            db_, "SELECT 記録名称, 記録 FROM meet.新記録名称, meet.新記録 WHERE 新記録名称.記録区分番号 = ?1 "
                 "AND 新記録名称.記録名称番号 = ?2 AND 新記録.記録区分番号 = ?1 AND 新記録.記録名称番号 = ?2 "
                 "AND 性別 = ?3 AND 種目 = ?4 AND 距離 = ?5");
        // The seat query: a heat's lanes, or the reserves of a final.
        const QByteArray seat =
            "SELECT 選手マスター.選手番号, 氏名, 選手マスター.カナ, 所属名称1, 所属名称2, 所属名称3, "
            "所属名称1カナ, "
            "所属名称2カナ, 所属名称3カナ, 主所属, 学校, 学年, 日水連コード, 組, 水路, エントリータイム, "
            "予選タイム, "
            "引継タイム1, 加盟団体名称, 団体名, 記録マスター.クラス番号 FROM ((meet.選手マスター INNER JOIN "
            "meet.記録マスター ON 選手マスター.選手番号 = 記録マスター.選手番号) LEFT JOIN meet.加盟団体 ON "
            "選手マスター.加盟団体番号 = 加盟団体.加盟団体番号) LEFT JOIN meet.団体 ON 選手マスター.団体番号 "
            "= "
            "団体.団体番号 WHERE 競技番号 = ?1 ";
        seats_ = prepare(db_, seat + "AND 組 BETWEEN 1 AND ?2 AND 水路 BETWEEN 1 AND 10 ORDER BY 組, 水路");
        reserves_ = prepare(db_, seat + "AND 組 = 1 AND 水路 >= 50 ORDER BY 水路");
        memberBody_ = prepare(db_, "SELECT 加盟団体名称 FROM meet.加盟団体 WHERE 加盟団体番号 = ?");
        teams_ = prepare(
            db_,
            "SELECT 組, 水路, チーム番号, チーム名, ヨミガナ, 記録マスター.エントリータイム, "
            "記録マスター.第1泳者, "
            "記録マスター.第2泳者, 記録マスター.第3泳者, 記録マスター.第4泳者, チームマスター.学校, "
            "加盟団体名称, "
            "団体名, 記録マスター.予選タイム, 引継タイム1 FROM ((meet.チームマスター INNER JOIN "
            "meet.記録マスター "
            "ON チームマスター.チーム番号 = 記録マスター.選手番号) LEFT JOIN meet.加盟団体 ON "
            "チームマスター.加盟団体番号 "
            "= 加盟団体.加盟団体番号) LEFT JOIN meet.団体 ON チームマスター.加盟団体番号 = 団体.団体番号 "
            "WHERE 競技番号 = ?1 AND ((組 BETWEEN 1 AND ?2 AND 水路 BETWEEN 1 AND 10) OR (?3 AND 組 = 1 AND "
            "水路 >= 50)) "
            "ORDER BY 組, 水路");
        legs_ = prepare(
            db_, "SELECT 選手番号, 氏名, カナ, 学校, 学年 FROM meet.選手マスター WHERE 選手番号 IN (SELECT "
                 "第1泳者 FROM "
                 "meet.記録マスター WHERE 競技番号 = ?1 UNION SELECT 第2泳者 FROM meet.記録マスター WHERE "
                 "競技番号 = ?1 "
                 "UNION SELECT 第3泳者 FROM meet.記録マスター WHERE 競技番号 = ?1 UNION SELECT 第4泳者 FROM "
                 "meet.記録マスター WHERE 競技番号 = ?1)");
        QStringList columns, marks;
        for (int c = 1; c <= 15; ++c) {
            columns << QStringLiteral("フィールド%1").arg(c);
            marks << QStringLiteral("?");
        }
        insert_ = prepare(db_, QStringLiteral("INSERT INTO スタートリスト印刷 (%1) VALUES (%2)")
                                   .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                                   .toUtf8()
                                   .constData());
        preparingNs_ = preparing.nsecsElapsed();
    }
    ~Plain()
    {
        for (sqlite3_stmt* s : {programme_, settings_, classDivision_, className_, record_, seats_, reserves_,
                                memberBody_, teams_, legs_, insert_})
            sqlite3_finalize(s);
        for (sqlite3_stmt* s : pool_)
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    Plain(const Plain&) = delete;
    Plain& operator=(const Plain&) = delete;

    // Milliseconds for every event's list; the rows each list left are appended to `rows`.
    double round(const std::vector<Event>& list, const QString& printPath, QStringList& rows)
    {
        qint64 ns = preparingNs_;
        for (const Event& e : list) {
            QElapsedTimer timer;
            timer.start();
            readHeading(e.number);
            ns += timer.nsecsElapsed();
            rows << headingRow(heading_.shown);
            timer.restart();
            // The write lock of the work database alone, as ours takes it; the meet is only read.
            bench::runPlain(db_, "BEGIN; DELETE FROM スタートリスト印刷;");
            if (e.relay)
                relayRows(e.number);
            else
                individualRows(e.number);
            bench::runPlain(db_, "COMMIT");
            ns += timer.nsecsElapsed();
            rows += workRows(printPath);
            timer.restart();
            bench::runPlain(db_, "DELETE FROM スタートリスト印刷");
            ns += timer.nsecsElapsed();
        }
        return static_cast<double>(ns) / 1e6;
    }

private:
    struct Heading {
        int heats = 0;
        int lanes = 0;
        bool finalType = false;
        int organisation = 0; // 団体名 setting
        int school = 0;       // 学校 setting
        int affiliation = 0;  // 選手使用所属
        TPrtHead shown;       // every line the heading shows and every setting it carries
    };

    static void bind(sqlite3_stmt* s, std::initializer_list<int> values)
    {
        int at = 0;
        for (int v : values)
            sqlite3_bind_int(s, ++at, v);
    }

    // A row read in a transaction of its own, as each of the program's heading reads is: every
    // column kept as its text and as its whole number, the statement reset at once.
    struct ReadRow {
        bool found = false;
        std::vector<QString> texts;
        std::vector<int> numbers;
        int number(int c) const { return numbers[static_cast<size_t>(c)]; }
        const QString& text(int c) const { return texts[static_cast<size_t>(c)]; }
        QString textOrEmpty(int c) const { return text(c).trimmed().isEmpty() ? QString() : text(c); }
    };
    static ReadRow readOnce(sqlite3_stmt* s)
    {
        ReadRow row;
        row.found = sqlite3_step(s) == SQLITE_ROW;
        for (int c = 0; row.found && c < sqlite3_column_count(s); ++c) {
            row.texts.push_back(bench::columnText(s, c));
            row.numbers.push_back(sqlite3_column_int(s, c));
        }
        sqlite3_reset(s);
        return row;
    }

    // The programme row, the settings row and what the heading shows from other tables, each
    // read on its own as the program's getters read them (the settings twice: the heading's
    // own read, and the class division's getter).
    void readHeading(int event)
    {
        bind(programme_, {event});
        const ReadRow programme = readOnce(programme_);
        if (!programme.found) {
            std::fprintf(stderr, "no programme row for event %d\n", event);
            std::exit(1);
        }
        TPrtHead& shown = heading_.shown;
        shown = TPrtHead{};
        heading_.heats = programme.number(1);
        const QString round = programme.text(6).trimmed();
        heading_.finalType =
            !round.contains(QStringLiteral("予選")) && !round.contains(QStringLiteral("タイム決勝"));
        const ReadRow settings = readOnce(settings_);
        if (settings.number(0) == 1) {
            shown.H1 = settings.text(1);
            shown.H2 = settings.text(2);
            shown.H3 = settings.text(3);
        }
        const bool classes = readOnce(classDivision_).number(0) != 0;
        if (classes) {
            bind(className_, {event});
            const ReadRow className = readOnce(className_);
            shown.ClassName = className.found ? className.text(0) : QString();
        }
        const int number = settings.number(5) == 1 ? programme.number(0) : event;
        const QString distance = bench::padLeft(programme.text(3).trimmed(), 5);
        shown.Kyogi = heading::eventLine(number, programme.number(5), programme.text(3), programme.text(2),
                                         programme.text(6));
        QString* recordLines[2] = {&shown.Joudan, &shown.Gedan};
        for (int line = 0; line < 2; ++line) {
            const int slot = settings.number(6 + line);
            if (slot == 0)
                continue;
            const int category = slot > 0 ? programme.number(4) : 0;
            bind(record_, {category, std::abs(slot), programme.number(5)});
            const QByteArray stroke = programme.text(2).toUtf8();
            const QByteArray distanceBytes = distance.toUtf8();
            sqlite3_bind_text(record_, 4, stroke.constData(), int(stroke.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(record_, 5, distanceBytes.constData(), int(distanceBytes.size()), SQLITE_TRANSIENT);
            // A record line only where one record matches.
            if (sqlite3_step(record_) == SQLITE_ROW) {
                const QVariant name = bench::columnValue(record_, 0);
                const QVariant time = bench::columnValue(record_, 1);
                if (sqlite3_step(record_) == SQLITE_DONE)
                    *recordLines[line] = heading::recordLine(slot > 0, name, time);
            }
            sqlite3_reset(record_);
        }
        if (settings.number(8) == 1)
            for (int line = 1; line <= 4; ++line)
                shown.Biko[static_cast<size_t>(line)] = settings::remarksLine(settings.text(9), line);
        if (settings.number(10) == 1) {
            QString* temperatures[2] = {&shown.Shitsuon, &shown.Suion};
            const char* kinds[2] = {"室温", "水温"};
            for (int kind = 0; kind < 2; ++kind) {
                sqlite3_stmt* s = pool_[static_cast<size_t>(kind)];
                bind(s, {event});
                if (sqlite3_step(s) == SQLITE_ROW)
                    *temperatures[kind] = heading::temperatureLine(QString::fromUtf8(kinds[kind]), bench::columnValue(s, 0));
                sqlite3_reset(s);
            }
        }
        shown.TouchBan = static_cast<short>(settings.number(11));
        shown.SuiroYosen = static_cast<short>(settings.number(12));
        shown.SuiroTimeKessho = static_cast<short>(settings.number(13));
        shown.SuiroKessho = static_cast<short>(settings.number(14));
        shown.SenshuShozoku = static_cast<short>(settings.number(15));
        shown.DantaiMei = static_cast<short>(settings.number(16));
        shown.Gakko = static_cast<short>(settings.number(17));
        shown.Lap = static_cast<short>(settings.number(18));
        shown.Kumi = static_cast<short>(programme.number(1));
        shown.Kyori = programme.text(3);
        shown.Yoketsu = programme.text(6);
        heading_.lanes = round == QStringLiteral("予選")         ? shown.SuiroYosen
                         : round == QStringLiteral("タイム決勝") ? std::max(shown.SuiroYosen, shown.SuiroTimeKessho)
                                                                 : shown.SuiroKessho;
        heading_.affiliation = shown.SenshuShozoku;
        heading_.organisation = shown.DantaiMei;
        heading_.school = shown.Gakko;
    }

    void write(const PlainRow& row)
    {
        for (int c = 1; c <= 15; ++c) {
            const Cell& cell = row[static_cast<size_t>(c)];
            if (cell.kind == Cell::Number) {
                sqlite3_bind_int(insert_, c, cell.number);
            } else if (cell.kind == Cell::Text) {
                const QByteArray text = cell.text.toUtf8();
                sqlite3_bind_text(insert_, c, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        sqlite3_step(insert_);
        sqlite3_reset(insert_);
        sqlite3_clear_bindings(insert_);
    }

    QString laneText(int lane) const { return bench::padLeft(QString::number(lane), 2); }
    int group(int heat) const { return heading_.finalType ? 100 : heat; }
    QString time(sqlite3_stmt* s, int entryColumn, int preliminaryColumn) const
    {
        return bench::printedTime(
            bench::textOrEmpty(s, heading_.finalType ? preliminaryColumn : entryColumn));
    }

    QString memberBodyName(int number)
    {
        const auto known = memberBodies_.constFind(number);
        if (known != memberBodies_.constEnd())
            return *known;
        bind(memberBody_, {number});
        QString name(6, QLatin1Char(' '));
        if (sqlite3_step(memberBody_) == SQLITE_ROW) {
            const QString found = bench::bytesOf(bench::textOrEmpty(memberBody_, 0), 6);
            if (sqlite3_step(memberBody_) == SQLITE_DONE)
                name = found;
        }
        sqlite3_reset(memberBody_);
        memberBodies_.insert(number, name);
        return name;
    }

    // フィールド4 to フィールド10 of a swimmer's seat, from a row of the seat query.
    void swimmerColumns(sqlite3_stmt* s, PlainRow& row)
    {
        if (heading_.organisation == 1)
            row[4] = memberBodyName(bench::bytesOf(bench::textOrEmpty(s, 12), 12).left(2).trimmed().toInt());
        else if (heading_.organisation == 2)
            row[4] = bench::bytesOf(bench::textOrEmpty(s, 19), 12);
        else if (heading_.organisation == 3)
            row[4] = QStringLiteral(" ");
        row[5] = bench::padLeft(QString::number(sqlite3_column_int(s, 0)), 5);
        row[6] = bench::textOrEmpty(s, 1);
        row[7] = bench::textOrEmpty(s, 2);
        const int main = sqlite3_column_int(s, 9);
        const int slot = main == 4 ? heading_.affiliation : main;
        if (slot >= 1 && slot <= 3)
            row[8] = bench::textOrEmpty(s, 2 + slot);
        const int year = sqlite3_column_int(s, 11);
        const QString first = bench::bytesOf(bench::textOrEmpty(s, 10), 4).left(1);
        if (heading_.school == 1)
            row[9] = year == 0 ? first : first + bench::padLeft(QString::number(year), 2);
        else if (heading_.school == 2)
            row[9] = year == 0 ? QString() : bench::padLeft(QString::number(year), 2) + QStringLiteral("年");
        else if (heading_.school == 3)
            row[9] = QStringLiteral(" ");
        row[10] = time(s, 15, 16);
    }

    void individualRows(int event)
    {
        memberBodies_.clear();
        // The seats by heat and lane; a seat read more than once prints empty.
        std::map<std::pair<int, int>, std::vector<PlainRow>> seats;
        bind(seats_, {event, heading_.heats});
        while (sqlite3_step(seats_) == SQLITE_ROW) {
            PlainRow row;
            swimmerColumns(seats_, row);
            seats[{sqlite3_column_int(seats_, 13), sqlite3_column_int(seats_, 14)}].push_back(row);
        }
        sqlite3_reset(seats_);
        for (int heat = 1; heat <= heading_.heats; ++heat)
            for (int lane = 1; lane <= 10; ++lane) {
                PlainRow row;
                if (lane <= heading_.lanes) {
                    const auto seat = seats.find({heat, lane});
                    if (seat != seats.end() && seat->second.size() == 1)
                        row = seat->second.front();
                    row[3] = laneText(lane);
                }
                row[1] = group(heat);
                row[2] = lane;
                write(row);
            }
        if (!heading_.finalType)
            return;
        bind(reserves_, {event});
        for (int position = 1; sqlite3_step(reserves_) == SQLITE_ROW; ++position) {
            PlainRow row;
            swimmerColumns(reserves_, row);
            row[1] = 101;
            row[2] = position;
            write(row);
        }
        sqlite3_reset(reserves_);
    }

    struct LegSwimmer {
        int number = 0;
        QString name, kana, school;
        int year = 0;
    };

    // A row of the team query, as read.
    struct Team {
        int heat = 0, lane = 0, number = 0;
        QString name, kana, time, school, memberBody, organisation;
        int legs[4] = {};
    };

    // The four rows of a team: seated in `lane` of `heat`, or reserve number `lane`.
    void teamRows(const Team& t, const QHash<int, LegSwimmer>& legs, int heat, int lane, bool seated)
    {
        for (int leg = 1; leg <= 4; ++leg) {
            PlainRow row;
            row[1] = seated ? group(heat) : 101;
            row[2] = lane;
            row[13] = leg;
            row[15] = leg;
            if (leg == 1) {
                if (seated)
                    row[3] = laneText(lane);
                row[4] = t.number;
                row[5] = t.name;
                if (heading_.organisation == 1 || heading_.organisation == 2)
                    row[6] = bench::bytesOf(heading_.organisation == 1 ? t.memberBody : t.organisation, 12);
                else if (heading_.organisation == 3)
                    row[6] = QStringLiteral(" ");
                row[11] = t.time;
            }
            if (leg == 2) {
                row[12] = t.kana;
                const QString two = bench::bytesOf(bench::bytesOf(t.school, 4), 2);
                row[7] = two == QStringLiteral("学") ? QStringLiteral("(童)")
                         : two.trimmed().isEmpty()   ? QString()
                                                     : u'(' + two + u')';
            }
            const auto swimmer = legs.constFind(t.legs[leg - 1]);
            if (swimmer != legs.constEnd()) {
                row[8] = swimmer->number;
                row[9] = swimmer->name;
                const QString year =
                    swimmer->year == 0 ? QString() : bench::padLeft(QString::number(swimmer->year), 2);
                if (heading_.school == 1)
                    row[10] = bench::bytesOf(swimmer->school, 4).left(1) + year;
                else if (heading_.school == 2)
                    row[10] = year;
                else if (heading_.school == 3)
                    row[10] = QStringLiteral(" ");
                row[14] = swimmer->kana;
            }
            write(row);
        }
    }

    void relayRows(int event)
    {
        QHash<int, LegSwimmer> legs;
        bind(legs_, {event});
        while (sqlite3_step(legs_) == SQLITE_ROW)
            legs.insert(sqlite3_column_int(legs_, 0),
                        {sqlite3_column_int(legs_, 0), bench::textOrEmpty(legs_, 1),
                         bench::textOrEmpty(legs_, 2), bench::textOrEmpty(legs_, 3),
                         sqlite3_column_int(legs_, 4)});
        sqlite3_reset(legs_);
        // Seated teams by heat and lane (a lane read more than once prints empty), then the
        // reserves of a final in lane order.
        std::map<std::pair<int, int>, std::vector<Team>> seated;
        std::vector<Team> reserves;
        bind(teams_, {event, heading_.heats, heading_.finalType ? 1 : 0});
        while (sqlite3_step(teams_) == SQLITE_ROW) {
            Team t;
            t.heat = sqlite3_column_int(teams_, 0);
            t.lane = sqlite3_column_int(teams_, 1);
            t.number = sqlite3_column_int(teams_, 2);
            t.name = bench::textOrEmpty(teams_, 3);
            t.kana = bench::textOrEmpty(teams_, 4);
            t.time = time(teams_, 5, 13);
            for (int leg = 0; leg < 4; ++leg)
                t.legs[leg] = sqlite3_column_int(teams_, 6 + leg);
            t.school = bench::textOrEmpty(teams_, 10);
            t.memberBody = bench::textOrEmpty(teams_, 11);
            t.organisation = bench::textOrEmpty(teams_, 12);
            if (t.lane >= 50)
                reserves.push_back(std::move(t));
            else
                seated[{t.heat, t.lane}].push_back(std::move(t));
        }
        sqlite3_reset(teams_);
        for (int heat = 1; heat <= heading_.heats; ++heat)
            for (int lane = 1; lane <= 10; ++lane) {
                const auto seat = seated.find({heat, lane});
                if (seat != seated.end() && seat->second.size() == 1 && lane <= heading_.lanes)
                    teamRows(seat->second.front(), legs, heat, lane, true);
                else
                    emptyLane(heat, lane);
            }
        int position = 0;
        for (const Team& t : reserves)
            teamRows(t, legs, 1, ++position, false);
    }

    void emptyLane(int heat, int lane)
    {
        for (int leg = 1; leg <= 4; ++leg) {
            PlainRow row;
            row[1] = group(heat);
            row[2] = lane;
            row[15] = leg;
            if (lane <= heading_.lanes) {
                row[13] = leg;
                if (leg == 1)
                    row[3] = laneText(lane);
            }
            write(row);
        }
    }

    sqlite3* db_;
    sqlite3_stmt* programme_ = nullptr;
    sqlite3_stmt* settings_ = nullptr;
    sqlite3_stmt* classDivision_ = nullptr;
    sqlite3_stmt* className_ = nullptr;
    std::vector<sqlite3_stmt*> pool_;
    sqlite3_stmt* record_ = nullptr;
    sqlite3_stmt* seats_ = nullptr;
    sqlite3_stmt* reserves_ = nullptr;
    sqlite3_stmt* memberBody_ = nullptr;
    sqlite3_stmt* teams_ = nullptr;
    sqlite3_stmt* legs_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    Heading heading_;
    QHash<int, QString> memberBodies_;
    qint64 preparingNs_ = 0;
};

// The entry as the screens call it: fill and render to PDF, every heat of every event.
double printAll(const std::vector<Event>& list, const QString& printPath, int& pages)
{
    swgene::gPrintDB = swgene::gWs->openDatabase(printPath);
    report::ReportControl control;
    QElapsedTimer timer;
    timer.start();
    pages = 0;
    for (const Event& e : list) {
        if (スタートリスト印刷種目セット(control, e.number, 0, 0) != kStartPrinted) {
            std::fprintf(stderr, "event %d did not print\n", e.number);
            std::exit(1);
        }
        pages += control.lastPageCount();
    }
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    swgene::gPrintDB->close();
    return elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString meetPath = dir.filePath(QStringLiteral("01/Swim.mdb"));
    const auto counts = bench::buildSeatedMeet(argc, argv, meetPath);
    bench::fillHeadingData(meetPath);
    const QString oursPrint = dir.filePath(QStringLiteral("PRINT.MDB"));
    const QString plainPrint = dir.filePath(QStringLiteral("PLAIN.MDB"));
    for (const QString& path : {oursPrint, plainPrint})
        QFile::copy(QStringLiteral(ZU_PROGRAM_DIR "/PRINT.MDB"), path);
    qputenv("ZU_PRINT_TO_PDF_DIR", dir.filePath(QStringLiteral("pdf")).toUtf8());

    swgene::gWs = std::make_shared<dao::Workspace>();
    swgene::gDB = swgene::gWs->openDatabase(meetPath);
    swgene::gPrintMdbPath = oursPrint;
    swgene::gPntPath = QStringLiteral(ZU_PROGRAM_DIR "/");
    const std::vector<Event> list = events();
    int heats = 0;
    for (const Event& e : list)
        heats += e.heats;

    // Each side's rows of every round, compared round by round.
    bench::Turns turns;
    std::vector<QStringList> oursRows, plainRows;
    // Each round, each side fills a fresh copy of its work database.
    turns.run(
        [&](int round) {
            oursRows.emplace_back();
            const QString print = bench::freshCopy(oursPrint, "ours", round);
            swgene::gPrintMdbPath = print;
            const double ms = oursRound(list, print, oursRows.back());
            swgene::gPrintMdbPath = oursPrint;
            return ms;
        },
        [&](int round) {
            plainRows.emplace_back();
            const QString print = bench::freshCopy(plainPrint, "plain", round);
            return Plain(meetPath, print).round(list, print, plainRows.back());
        });
    // The work rows in the order they are printed.
    const int differing = bench::differingRows(bench::inOrder(oursRows), bench::inOrder(plainRows));

    std::printf("%d events, %d heats, %d entries, %d relay teams\n", counts.events, heats, counts.entries,
                counts.relayTeams);
    std::printf("work rows a round: ours %lld, plain %lld; rows differing over all rounds: %d\n",
                static_cast<long long>(oursRows.front().size()),
                static_cast<long long>(plainRows.front().size()), differing);
    turns.print("fill of every start list, headings included");
    int pages = 0;
    const double printed = printAll(list, oursPrint, pages);
    std::printf("fill and render to PDF: %.0f ms for %d pages (render about %.0f ms)\n", printed, pages,
                printed - turns.ours());
    swgene::gDB->close();
    return differing == 0 ? 0 : 1;
}
