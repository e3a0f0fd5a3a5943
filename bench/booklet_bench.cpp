// The programme booklet of the synthetic meet (150 events, 3,000 swimmers, 6,000 entries,
// 300 relay teams, seated in heats of eight lanes): every event in the 8-heat edition, "連続",
// drawn on a recording printer and rendered to PDF, against a plain SQLite pass that reads
// the same programme, registers and seats. The plain side lays out and draws no page, so it
// does far less than the booklet and its ratio is no measure of the program's overhead; the
// times show what the drawing and the rendering cost. The sides take turns round by round
// (reading, drawing, rendering), each round on a connection of its own; the median of the
// rounds' ratios counts.
//   booklet_bench [EVENTS SWIMMERS ENTRIES RELAY_TEAMS]

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/printer/painter_surface.h"
#include "platform/printer/printer.h"
#include "platform/ui/message_box.h"
#include "print/booklet_run.h"
#include "seated_meet.h"
#include "turns.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// Every column a page reads: the programme and settings once, the registers once, the seats
// one query per event.
double plainPass(const QString& path, const std::vector<int>& events, long& checksum)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = bench::openPlain(path);
    const auto readAll = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                checksum += sqlite3_column_bytes(s, c);
        sqlite3_finalize(s);
    };
    readAll("SELECT 競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号 FROM プログラム");
    readAll("SELECT * FROM 大会設定");
    readAll("SELECT 選手番号, 氏名, 主所属, 所属名称1, 所属名称2, 所属名称3, 学校, 学年 FROM 選手マスター");
    readAll("SELECT チーム番号, チーム名 FROM チームマスター");
    sqlite3_stmt* seats = nullptr;
    sqlite3_prepare_v2(db, "SELECT 組, 水路, 選手番号 FROM 記録マスター WHERE 競技番号 = ?", -1, &seats, nullptr);
    for (int event : events) {
        sqlite3_bind_int(seats, 1, event);
        while (sqlite3_step(seats) == SQLITE_ROW)
            checksum += sqlite3_column_int(seats, 2);
        sqlite3_reset(seats);
    }
    sqlite3_finalize(seats);
    sqlite3_close(db);
    return millis(timer);
}

double printOn(std::shared_ptr<printer::Surface> surface, const std::vector<int>& events)
{
    printer::Printer target(std::move(surface));
    print::booklet::RunChoice choice;
    choice.events = events;
    choice.mode = Mode::Continuous;
    QElapsedTimer timer;
    timer.start();
    if (print::booklet::printBooklet(print::booklet::eightHeatEdition(), choice, target)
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

    long checksum = 0;
    int pages = 0;
    const auto draw = [&](int) {
        auto recording = std::make_shared<printer::RecordingSurface>();
        const double ms = printOn(recording, events);
        pages = recording->pageCount();
        return ms;
    };
    const auto render = [&](int) {
        QTemporaryDir pdfs;
        return printOn(std::make_shared<printer::PrinterSurface>(printer::PrinterSurface::Output::PdfFolder, pdfs.path()), events);
    };
    const auto plain = [&](int) { return plainPass(meetPath, events, checksum); };
    bench::Turns drawn, rendered;
    drawn.run(draw, plain);
    rendered.run(render, plain);
    std::printf("%d events, %d swimmers, %d entries, %d relay teams: %d booklet pages (plain checksum %ld)\n", counts.events,
                counts.swimmers, counts.entries, counts.relayTeams, pages, checksum);
    drawn.print("booklet drawn on a recording printer, against a plain SQLite pass over the same rows");
    rendered.print("booklet rendered to PDF, against a plain SQLite pass over the same rows");
    swgene::gDB->close();
    return 0;
}
