// The programme booklet of the synthetic meet (150 events, 3,000 swimmers, 6,000 entries,
// 300 relay teams, seated in heats of eight lanes): every event in the 8-heat edition, "連続",
// drawn on a recording printer and rendered to PDF, against the same run with its rows read
// through plain SQLite instead of the database layer: the same reads (the programme, the
// settings, the swimmers a batch at a time, the teams, each event's seats, the record lines'
// candidates), each in a transaction of its own as the layer's, laid out and drawn by the
// same pages. The sides take turns round by round, each on a connection of its own; the median
// of the rounds' ratios counts. Every page each side drew is compared, operation by operation,
// and the benchmark fails when they differ.
//   booklet_bench [EVENTS SWIMMERS ENTRIES RELAY_TEAMS]

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/printer/painter_surface.h"
#include "platform/printer/printer.h"
#include "platform/ui/message_box.h"
#include "platform/dao/sql_functions.h"
#include "platform/printer/recording_surface.h"
#include "print/booklet_data.h"
#include "print/booklet_run.h"
#include "plain_sqlite.h"
#include "rows_compared.h"
#include "seated_meet.h"
#include "turns.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {

using print::booklet::Mode;

double millis(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

std::vector<int> eventNumbers()
{
    std::vector<int> numbers;
    dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("SELECT 競技番号 FROM プログラム ORDER BY 競技番号"),
                                                   dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        numbers.push_back(rs.field(0).toInt());
    return numbers;
}

// The booklet's reads through plain SQLite, with the collation and functions the layer registers.
class PlainReads : public print::booklet::BookletReads {
public:
    explicit PlainReads(const QString& path) : db_(bench::openPlain(path))
    {
        dao::detail::registerJetFunctions(db_);
    }
    ~PlainReads() override
    {
        for (sqlite3_stmt* s : statements_)
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    void programme(const Row& row) override
    {
        each(statement(programme_, "SELECT 競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号 FROM プログラム"), row);
    }
    QVariantList settings() override
    {
        QVariantList fields;
        each(statement(settings_, "SELECT 印刷用競技番号, 学校, 新記録上段, 新記録下段, 使用水路予選, 使用水路タイム決勝,"
                                  " 使用水路決勝, 選手使用所属 FROM 大会設定 LIMIT 1"),
             [&](const QVariantList& row) { fields = row; });
        return fields;
    }
    void swimmers(const Row& row) override
    {
        // Batches of 500, each a read of its own, as the program reads the register.
        sqlite3_stmt* s = statement(swimmers_, "SELECT 選手番号, 氏名, 主所属, 所属名称1, 所属名称2, 所属名称3, 学校, 学年"
                                               " FROM 選手マスター WHERE 選手番号 >= ? ORDER BY 選手番号 LIMIT 500");
        for (qint64 from = std::numeric_limits<int>::min();;) {
            sqlite3_bind_int64(s, 1, from);
            int read = 0;
            each(s, [&](const QVariantList& fields) {
                ++read;
                from = fields.at(0).toLongLong() + 1;
                row(fields);
            });
            if (read < 500)
                return;
        }
    }
    void teams(const Row& row) override
    {
        each(statement(teams_, "SELECT チーム番号, チーム名, 学校 FROM チームマスター"), row);
    }
    void seats(int event, const Row& row) override
    {
        sqlite3_stmt* s = statement(seats_, "SELECT 組, 水路, 選手番号, 第1泳者, 第2泳者, 第3泳者, 第4泳者, 事由入力ステータス,"
                                            " ゴール, 中間記録, 失格泳者, 新記録印刷マーク, 中間新記録マーク, 棄権印刷マーク"
                                            " FROM 記録マスター WHERE 競技番号 = ? ORDER BY 組, 事由入力ステータス, ゴール, 水路");
        sqlite3_bind_int(s, 1, event);
        each(s, row);
    }
    void records(int sex, const QString& strokePattern, const QString& distancePattern, int category, int nameNo,
                 const Row& row) override
    {
        sqlite3_stmt* s = statement(
            records_, "SELECT 新記録.記録名称番号, 新記録.記録区分番号, 新記録.性別, 新記録.種目, 新記録.距離,"
                      " 新記録名称.記録名称, 新記録.記録, 新記録.日付, 新記録.記録保持者, 新記録.所属, 新記録.会場"
                      " FROM 新記録 LEFT JOIN 新記録名称"
                      " ON (新記録.記録区分番号 = 新記録名称.記録区分番号) AND (新記録.記録名称番号 = 新記録名称.記録名称番号)"
                      " WHERE 新記録.性別 = ? AND 新記録.種目 LIKE ? AND 新記録.距離 LIKE ?"
                      " AND 新記録.記録区分番号 = ? AND 新記録.記録名称番号 = ?");
        const QByteArray stroke = strokePattern.toUtf8();
        const QByteArray distance = distancePattern.toUtf8();
        sqlite3_bind_int(s, 1, sex);
        sqlite3_bind_text(s, 2, stroke.constData(), static_cast<int>(stroke.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, distance.constData(), static_cast<int>(distance.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 4, category);
        sqlite3_bind_int(s, 5, nameNo);
        each(s, row);
    }

private:
    // Prepared at its first use and kept, as the layer keeps its statements.
    sqlite3_stmt* statement(sqlite3_stmt*& kept, const char* sql)
    {
        if (kept == nullptr) {
            kept = bench::prepare(db_, sql);
            statements_.push_back(kept);
        }
        return kept;
    }
    static void each(sqlite3_stmt* s, const Row& row)
    {
        while (sqlite3_step(s) == SQLITE_ROW) {
            QVariantList fields;
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                fields.append(bench::columnValue(s, c));
            row(fields);
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }

    sqlite3* db_;
    sqlite3_stmt* programme_ = nullptr;
    sqlite3_stmt* settings_ = nullptr;
    sqlite3_stmt* swimmers_ = nullptr;
    sqlite3_stmt* teams_ = nullptr;
    sqlite3_stmt* seats_ = nullptr;
    sqlite3_stmt* records_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

// Each drawing operation of a run as a line of text, with its place in the run.
QStringList drawnOps(const printer::RecordingSurface& recording)
{
    QStringList lines;
    int at = 0;
    for (const printer::DrawOp& op : recording.ops())
        lines << QStringLiteral("%1|%2|%3,%4|%5,%6|%7|%8,%9,%10%11%12,%13|%14|%15")
                     .arg(at++)
                     .arg(static_cast<int>(op.kind))
                     .arg(op.from.x())
                     .arg(op.from.y())
                     .arg(op.to.x())
                     .arg(op.to.y())
                     .arg(op.text, op.font.name)
                     .arg(op.font.size)
                     .arg(op.font.bold ? 1 : 0)
                     .arg(op.font.italic ? 1 : 0)
                     .arg(op.font.underline ? 1 : 0)
                     .arg(op.font.stretch)
                     .arg(op.color.name())
                     .arg(op.widthDots);
    return lines;
}

// The booklet of `events` on the surface, its rows read by `reads` (none: through the layer).
double printOn(std::shared_ptr<printer::Surface> surface, const std::vector<int>& events,
               const std::shared_ptr<print::booklet::BookletReads>& reads)
{
    printer::Printer target(std::move(surface));
    print::booklet::RunChoice choice;
    choice.events = events;
    choice.mode = Mode::Continuous;
    QElapsedTimer timer;
    timer.start();
    if (print::booklet::printBooklet(print::booklet::eightHeatEdition(), choice, target, reads)
        != print::booklet::RunOutcome::Completed) {
        std::fprintf(stderr, "the booklet did not print\n");
        std::exit(1);
    }
    return millis(timer);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString meetPath = dir.filePath(QStringLiteral("01/Swim.mdb"));
    const auto counts = bench::buildSeatedMeet(argc, argv, meetPath);
    swgene::gWs = std::make_shared<dao::Workspace>();
    swgene::gDB = swgene::gWs->openDatabase(meetPath);
    ui::ScriptedMessageBoxes answers; // "印刷完了" answered without a window
    const std::vector<int> events = eventNumbers();

    int pages = 0;
    std::vector<QStringList> oursPages, plainPages;
    const auto draw = [&](std::shared_ptr<print::booklet::BookletReads> reads, std::vector<QStringList>& drawn) {
        auto recording = std::make_shared<printer::RecordingSurface>();
        const double ms = printOn(recording, events, reads);
        pages = recording->pageCount();
        drawn.push_back(drawnOps(*recording));
        return ms;
    };
    const auto render = [&](std::shared_ptr<print::booklet::BookletReads> reads) {
        QTemporaryDir pdfs;
        return printOn(std::make_shared<printer::PrinterSurface>(printer::PrinterSurface::Output::PdfFolder, pdfs.path()),
                       events, reads);
    };
    // One connection for every round, as ours reads through the one the program keeps open.
    const auto plain = std::make_shared<PlainReads>(meetPath);
    bench::Turns drawn, rendered;
    drawn.run([&](int) { return draw(nullptr, oursPages); }, [&](int) { return draw(plain, plainPages); });
    rendered.run([&](int) { return render(nullptr); }, [&](int) { return render(plain); });
    const int differing = bench::differingRows(oursPages, plainPages);
    std::printf("%d events, %d swimmers, %d entries, %d relay teams: %d booklet pages; drawing operations differing over all "
                "rounds: %d\n",
                counts.events, counts.swimmers, counts.entries, counts.relayTeams, pages, differing);
    drawn.print("booklet drawn on a recording printer, against its rows read through plain SQLite");
    rendered.print("booklet rendered to PDF, against its rows read through plain SQLite");
    swgene::gDB->close();
    return differing == 0 && pages > 0 ? 0 : 1;
}
