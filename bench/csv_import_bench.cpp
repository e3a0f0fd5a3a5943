// Times the CSV swimmer import of 10,000 swimmers with three entries each into an empty meet
// against plain SQLite inserting the same rows with prepared statements in one transaction.

#include "exchange/csv_reader.h"
#include "exchange/csv_swimmer_import.h"
#include "exchange/csv_swimmer_rules.h"
#include "large_meet.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/sjis/cp932.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kSwimmers = 10000;

QByteArray csvFile()
{
    QString text = QStringLiteral("番号,コード\r\n");
    for (int n = 1; n <= kSwimmers; ++n) {
        text += QStringLiteral("%1,1300000%2,%3,選手%1,ｾﾝｼｭ,20100514,2,3,0,123,東京ＳＣ,ﾄｳｷｮｳSC,,,,,1,"
                               "10100,102.34,20050,35.10,50200,245.00")
                    .arg(n)
                    .arg(n % 100000, 5, 10, QLatin1Char('0'))
                    .arg(1 + n % 2);
        text += QString(14, QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return sjis::toCp932(text);
}

double plainInsert(const QString& path, const std::vector<exchange::CsvSwimmer>& rows)
{
    sqlite3* db = bench::openPlain(path);
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* swimmer = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* entry = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT OR REPLACE INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属名称1, 所属名称1カナ, 主所属, 学校, "
                       "学年, 生年月日, 日水連コード, 新日水連コード) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &swimmer, nullptr);
    sqlite3_prepare_v2(db, "DELETE FROM エントリー WHERE 選手番号 = ?", -1, &clear, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム) VALUES (?,?,?,?,?,?)", -1,
                       &entry, nullptr);
    const auto text = [](sqlite3_stmt* s, int i, const QString& v) {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(s, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    };
    for (const auto& row : rows) {
        const auto& s = row.swimmer;
        sqlite3_bind_int(swimmer, 1, row.fileNumber);
        sqlite3_bind_int(swimmer, 2, s.性別);
        text(swimmer, 3, s.氏名);
        text(swimmer, 4, s.カナ);
        text(swimmer, 5, s.所属名称1);
        text(swimmer, 6, s.所属名称1カナ);
        sqlite3_bind_int(swimmer, 7, s.主所属);
        text(swimmer, 8, s.学校);
        sqlite3_bind_int(swimmer, 9, s.学年);
        text(swimmer, 10, s.生年月日);
        text(swimmer, 11, s.日水連コード);
        text(swimmer, 12, s.新日水連コード);
        sqlite3_step(swimmer);
        sqlite3_reset(swimmer);
        sqlite3_bind_int(clear, 1, row.fileNumber);
        sqlite3_step(clear);
        sqlite3_reset(clear);
        for (const auto& e : row.entries) {
            text(entry, 1, e.種目);
            text(entry, 2, e.距離);
            sqlite3_bind_int(entry, 3, e.クラス番号);
            sqlite3_bind_int(entry, 4, row.fileNumber);
            sqlite3_bind_int(entry, 5, e.性別);
            text(entry, 6, e.エントリータイム);
            sqlite3_step(entry);
            sqlite3_reset(entry);
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double elapsed = static_cast<double>(t.nsecsElapsed()) / 1e6;
    sqlite3_finalize(swimmer);
    sqlite3_finalize(clear);
    sqlite3_finalize(entry);
    sqlite3_close(db);
    return elapsed;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString templ = QStringLiteral(ZU_PROGRAM_DIR "/Database/Swim.mdb");
    const QString ours = dir.filePath(QStringLiteral("ours.mdb"));
    const QString plain = dir.filePath(QStringLiteral("plain.mdb"));
    QFile::copy(templ, ours);
    QFile::copy(templ, plain);
    const QString csvPath = dir.filePath(QStringLiteral("swimmers.csv"));
    QFile csv(csvPath);
    if (!csv.open(QIODevice::WriteOnly))
        return 1;
    csv.write(csvFile());
    csv.close();

    // The rows the plain baseline inserts are those the import's own checks give.
    std::vector<exchange::CsvSwimmer> rows;
    QElapsedTimer reading;
    reading.start();
    exchange::CsvItems items(exchange::readImportText(csvPath), true);
    while (const auto record = items.next(exchange::kCsvSwimmerItems)) {
        if (auto row = exchange::csvSwimmer(*record, true, false))
            rows.push_back(*row);
    }
    const double readMs = static_cast<double>(reading.nsecsElapsed()) / 1e6;
    const double baseline = plainInsert(plain, rows);

    // The import screen runs with the meet opened exclusively, as here.
    dao::Workspace ws;
    auto db = ws.openDatabase(ours, true);
    QElapsedTimer t;
    t.start();
    dao::Transaction run(ws);
    const int stop = exchange::SUB_CsvSenshuImport(*db, {csvPath, true, 1, false});
    run.commit();
    const double imported = static_cast<double>(t.nsecsElapsed()) / 1e6;
    std::printf("CSV import of %d swimmers (%zu rows checked): %.1f ms (stop %d)\n", kSwimmers, rows.size(), imported, stop);
    std::printf("plain SQLite bulk insert of the same rows: %.1f ms\n", baseline);
    std::printf("of which reading and checking the file: %.1f ms\n", readMs);
    std::printf("ratio: %.2f\n", imported / baseline);
    return 0;
}
