// Times the program's preliminary seeding run (the seeding screen's run of each chosen event,
// SUB_YosenHangumi, no start list printed) over every event of the synthetic meet (150
// events, 6,000 entries) against plain SQLite doing the same work per event: the event's rows
// counted, the entries read in seeding order (with the program's LIKE and text order), the
// seats planned (by the program's own planner on both sides), the rows a re-seed would
// rewrite looked for; then one transaction that reads the event's programme row and the
// entries again and goes on only when they are those planned from, sets the heat count,
// looks for the rewritten rows again and writes every seat. Each round gives each side a
// fresh copy of the unseeded meet; the sides take turns; the rows both leave (every field of
// 記録マスター, the heat counts of プログラム) are compared. The write lock each side held is
// measured under SQLite, whatever takes it: the longest hold (one event's transaction) is what
// another terminal's write waits at most.
//   seeding_bench [FOLDER]
// FOLDER (default: a temporary folder) holds the meet copies; each commit waits for the disk
// there, so a memory-backed folder shows the program's own cost.

#include "common/swgene.h"
#include "common/vocabulary.h"
#include "heats/heat_rows.h"
#include "heats/seat_fill.h"
#include "heats/seeding_plan.h"
#include "heats/yosen_hangumi.h"
#include "large_meet.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "rows_compared.h"
#include "synthetic_meet/synthetic_meet.h"
#include "turns.h"
#include "write_lock_meter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using bench::prepare;

struct Event {
    heats::SeedEvent seed;
    QString stroke, distance;
};

std::vector<Event> eventsOf(dao::Database& db)
{
    dao::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 競技番号, 性別, 種目, 距離, クラス番号, 予決 FROM プログラム "
                       "WHERE 予決 LIKE '予選*' OR 予決 LIKE 'タイム決勝*' ORDER BY 競技番号"),
        dao::RecordsetType::Snapshot);
    std::vector<Event> events;
    for (; !rs.eof(); rs.moveNext()) {
        const QString stroke = rs.field(2).toString();
        const QString distance = rs.field(3).toString();
        events.push_back(
            {{rs.field(0).toInt(), rs.field(1).toInt(), FNC_TextCode(4, distance), FNC_TextCode(2, stroke),
              rs.field(4).toInt(), FNC_TextCode(1, rs.field(5).toString())},
             stroke,
             distance});
    }
    return events;
}

const heats::LaneSettings kLanes{8, QStringLiteral("1111111111"), 3, true, 8};
const heats::SeedingChoices kChoices = [] {
    heats::SeedingChoices c;
    c.printStartList = false;
    return c;
}();

// Every field of 記録マスター and every heat count, to show that both sides leave the same.
QStringList rowsLeft(const QString& path)
{
    return bench::rowsOf(path, {"SELECT * FROM 記録マスター ORDER BY 競技番号, 組, 水路",
                                "SELECT 競技番号, 組 FROM プログラム ORDER BY 競技番号"});
}

// Our side: the seeding run of each event, as the screen calls it, on the program's meet.
double seedThroughProgram(const QString& path, const std::vector<Event>& events, int& seated)
{
    swgene::gWs = std::make_shared<dao::Workspace>();
    swgene::gDB = swgene::gWs->openDatabase(path);
    ui::ScriptedMessageBoxes boxes;
    seated = 0;
    QElapsedTimer t;
    t.start();
    for (const Event& e : events) {
        heats::SeedingRun run;
        run.title = QStringLiteral("予選班組");
        run.eventCount = static_cast<int>(events.size());
        run.event = e.seed;
        run.lanes = kLanes;
        run.choices = kChoices;
        const heats::SeedOutcome outcome = heats::SUB_YosenHangumi(run);
        if (outcome == heats::SeedOutcome::Seeded)
            ++seated;
        else if (outcome != heats::SeedOutcome::NoEntries) {
            std::fprintf(stderr, "event %d was not seeded\n", e.seed.number);
            std::exit(1);
        }
    }
    const double elapsed = static_cast<double>(t.nsecsElapsed()) / 1e6;
    for (const ui::MsgRequest& box : boxes.shown())
        if (box.text != QStringLiteral("該当種目にエントリーがありません")) {
            std::fprintf(stderr, "the run showed: %s\n", box.text.toUtf8().constData());
            std::exit(1);
        }
    swgene::gDB->close();
    swgene::gDB.reset();
    swgene::gWs.reset();
    return elapsed;
}

// A column of the current row as the program's reader takes it.
QVariant columnVariant(sqlite3_stmt* s, int c)
{
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(s, c)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(s, c));
    case SQLITE_NULL: return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                          sqlite3_column_bytes(s, c)));
    }
}

// Plain SQLite: the same steps with statements prepared once, the entries matched and
// ordered by the program's LIKE and text collation as the program's statement is.
class Plain {
public:
    explicit Plain(const QString& path)
    {
        db_ = bench::openPlainWithJetFunctions(path);
        event_ = prepare(db_, "SELECT * FROM プログラム WHERE 競技番号 = ?");
        count_ = prepare(db_, "SELECT COUNT(*) FROM 記録マスター WHERE 競技番号 = ?");
        reads_[0] = prepare(db_, "SELECT 選手番号, クラス番号, エントリータイム, 不参加 FROM エントリー "
                                 "WHERE 性別 = ? AND 種目 LIKE ? "
                                 "AND 距離 LIKE ? AND クラス番号 = ? ORDER BY エントリータイム, 選手番号");
        reads_[1] = prepare(db_, "SELECT チーム番号, クラス番号, エントリータイム, 0 FROM チームマスター "
                                 "WHERE 性別 = ? AND 種目 LIKE ? "
                                 "AND 距離 LIKE ? AND クラス番号 = ? ORDER BY エントリータイム, チーム番号");
        rewritten_ =
            prepare(db_, "SELECT 競技番号 FROM 記録マスター WHERE 競技番号 = ? AND 水路 BETWEEN 1 AND 10 "
                         "AND (組 > ? OR 水路 > ? OR 水路 <= ?) LIMIT 1");
        heatCount_ = prepare(db_, "UPDATE プログラム SET 組 = ? WHERE 競技番号 = ?");
        QStringList columns{QStringLiteral("競技番号"),
                            QStringLiteral("組"),
                            QStringLiteral("水路"),
                            QStringLiteral("選手番号"),
                            QStringLiteral("エントリータイム"),
                            QStringLiteral("クラス番号")};
        QStringList marks{QStringLiteral("?1"), QStringLiteral("?2"), QStringLiteral("?3"),
                          QStringLiteral("?4"), QStringLiteral("?5"), QStringLiteral("?6")};
        for (const heats::FillField& f : heats::resultFill()) {
            columns << QString::fromUtf8(f.name);
            marks << QStringLiteral("?%1").arg(marks.size() + 1);
        }
        insert_ = prepare(db_, QStringLiteral("INSERT INTO 記録マスター (%1) VALUES (%2)")
                                   .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                                   .toUtf8()
                                   .constData());
        // The blank fill of a new seat is bound once: the seat's own fields come first.
        int at = 6;
        for (const heats::FillField& f : heats::resultFill()) {
            ++at;
            if (f.value.typeId() == QMetaType::QString)
                sqlite3_bind_text(insert_, at, f.value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_int(insert_, at, f.value.toInt());
        }
    }
    ~Plain()
    {
        for (sqlite3_stmt* s : {event_, count_, reads_[0], reads_[1], rewritten_, heatCount_, insert_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    Plain(const Plain&) = delete;
    Plain& operator=(const Plain&) = delete;

    // Seeds every event; the number of events seeded.
    int seedAll(const std::vector<Event>& events)
    {
        int seated = 0;
        for (const Event& e : events)
            seated += seed(e) ? 1 : 0;
        return seated;
    }

private:
    bool seed(const Event& e)
    {
        sqlite3_bind_int(count_, 1, e.seed.number);
        sqlite3_step(count_);
        const bool held = sqlite3_column_int(count_, 0) > 0;
        sqlite3_reset(count_);
        if (held) {
            std::fprintf(stderr, "event %d already has rows\n", e.seed.number);
            std::exit(1);
        }
        const std::vector<heats::SeedEntry> entries = read(e);
        if (entries.empty())
            return false;
        const heats::SeedingPlan plan = heats::planSeats(entries, e.seed, kLanes, kChoices, {});
        const int sheet = heats::sheetLanes(e.seed, kLanes);
        int seeded = 0;
        for (const heats::Seat& s : plan.seats)
            seeded = std::max(seeded, s.lane);
        if (rewritesRows(e.seed.number, plan.heats, sheet, seeded))
            return false;
        bench::runPlain(db_, "BEGIN IMMEDIATE");
        if (!stillTheEvent(e)) {
            std::fprintf(stderr, "event %d changed under the plain side\n", e.seed.number);
            std::exit(1);
        }
        if (read(e) != entries) {
            bench::runPlain(db_, "ROLLBACK");
            return seed(e);
        }
        sqlite3_bind_int(heatCount_, 1, plan.heats);
        sqlite3_bind_int(heatCount_, 2, e.seed.number);
        sqlite3_step(heatCount_);
        sqlite3_reset(heatCount_);
        if (rewritesRows(e.seed.number, plan.heats, sheet, seeded)) {
            bench::runPlain(db_, "ROLLBACK");
            return false;
        }
        for (const heats::Seat& s : plan.seats) {
            int at = 0;
            for (int v : {e.seed.number, s.heat, s.lane, s.entrant})
                sqlite3_bind_int(insert_, ++at, v);
            const QByteArray time = s.entryTime.toUtf8();
            sqlite3_bind_text(insert_, ++at, time.constData(), int(time.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(insert_, ++at, s.classNo);
            if (sqlite3_step(insert_) != SQLITE_DONE) {
                std::fprintf(stderr, "%s\n", sqlite3_errmsg(db_));
                std::exit(1);
            }
            sqlite3_reset(insert_);
        }
        bench::runPlain(db_, "COMMIT");
        return true;
    }

    // Whether the event's programme row, read whole as the program reads it, is still the
    // event being seeded.
    bool stillTheEvent(const Event& e)
    {
        sqlite3_bind_int(event_, 1, e.seed.number);
        bool same = false;
        if (sqlite3_step(event_) == SQLITE_ROW) {
            std::vector<QVariant> row;
            for (int c = 0; c < sqlite3_column_count(event_); ++c)
                row.push_back(columnVariant(event_, c));
            same = row.at(column("性別")).toInt() == e.seed.sex && row.at(column("種目")).toString() == e.stroke
                   && row.at(column("距離")).toString() == e.distance
                   && row.at(column("クラス番号")).toInt() == e.seed.classNo
                   && FNC_TextCode(1, row.at(column("予決")).toString()) == e.seed.round;
        }
        sqlite3_reset(event_);
        return same;
    }

    size_t column(const char* name) const
    {
        for (int c = 0; c < sqlite3_column_count(event_); ++c)
            if (std::strcmp(sqlite3_column_name(event_, c), name) == 0)
                return static_cast<size_t>(c);
        std::fprintf(stderr, "プログラム has no %s\n", name);
        std::exit(1);
    }

    // The event's entries in seeding order, withdrawn ones and numbers below 1 left out.
    std::vector<heats::SeedEntry> read(const Event& e)
    {
        sqlite3_stmt* read = reads_[e.seed.relay() ? 1 : 0];
        const QByteArray stroke = e.stroke.trimmed().toUtf8() + '*',
                         distance = '*' + e.distance.toUtf8() + '*';
        sqlite3_bind_int(read, 1, e.seed.sex);
        sqlite3_bind_text(read, 2, stroke.constData(), int(stroke.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(read, 3, distance.constData(), int(distance.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(read, 4, e.seed.classNo);
        std::vector<heats::SeedEntry> entries;
        while (sqlite3_step(read) == SQLITE_ROW) {
            const int number = sqlite3_column_int(read, 0);
            if (number < 1 || sqlite3_column_int(read, 3) != 0)
                continue;
            const QVariant time = sqlite3_column_type(read, 2) == SQLITE_NULL
                                      ? QVariant()
                                      : QVariant(QString::fromUtf8(
                                            reinterpret_cast<const char*>(sqlite3_column_text(read, 2))));
            entries.push_back({number, sqlite3_column_int(read, 1), time});
        }
        sqlite3_reset(read);
        return entries;
    }

    // Whether rows that the seats would rewrite or delete are stored: a first seeding finds none.
    bool rewritesRows(int event, int heats, int sheet, int seeded)
    {
        int at = 0;
        for (int v : {event, heats, sheet, seeded})
            sqlite3_bind_int(rewritten_, ++at, v);
        const bool found = sqlite3_step(rewritten_) == SQLITE_ROW;
        sqlite3_reset(rewritten_);
        return found;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* event_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    sqlite3_stmt* reads_[2] = {nullptr, nullptr};
    sqlite3_stmt* rewritten_ = nullptr;
    sqlite3_stmt* heatCount_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::WriteLockMeter::install();
    QTemporaryDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/seeding_bench-XXXXXX")
                               : QString());
    const QString unseeded = dir.filePath(QStringLiteral("unseeded.mdb"));
    synthetic::buildMeet(QStringLiteral(ZU_TEMPLATE_DATABASE), unseeded, {});
    std::vector<Event> events;
    {
        dao::Workspace ws;
        events = eventsOf(*ws.openDatabase(unseeded));
    }

    // Each round seeds fresh copies of the unseeded meet.
    const auto fresh = [&](const char* side, int round) { return bench::freshCopy(unseeded, side, round); };
    std::vector<QStringList> oursRows, plainRows;
    std::vector<double> oursHold, plainHold;
    int oursSeated = 0, plainSeated = 0;
    bench::Turns turns;
    turns.run(
        [&](int round) {
            const QString path = fresh("ours", round);
            bench::WriteLockMeter::reset();
            const double ms = seedThroughProgram(path, events, oursSeated);
            oursHold.push_back(bench::WriteLockMeter::of(path).longestMs);
            oursRows.push_back(rowsLeft(path));
            return ms;
        },
        [&](int round) {
            const QString path = fresh("plain", round);
            bench::WriteLockMeter::reset();
            QElapsedTimer t;
            t.start();
            {
                Plain plain(path);
                plainSeated = plain.seedAll(events);
            }
            const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
            plainHold.push_back(bench::WriteLockMeter::of(path).longestMs);
            plainRows.push_back(rowsLeft(path));
            return ms;
        });

    const int differing = bench::differingRows(oursRows, plainRows);
    std::printf("preliminary seeding of %zu events (ours seeded %d, plain %d); rows left: %lld a side, %d "
                "differing\n",
                events.size(), oursSeated, plainSeated, static_cast<long long>(oursRows.front().size()),
                differing);
    turns.print("the seeding run of every event");
    std::printf("  longest write-lock hold (one event), median of the rounds: ours %.2f ms, plain %.2f ms\n",
                bench::medianOf(oursHold), bench::medianOf(plainHold));
    return differing == 0 && oursSeated == plainSeated ? 0 : 1;
}
