// Times the CSV swimmer import of 10,000 swimmers with three entries each into an empty meet
// against plain code doing the same work: reading the file, decoding it from CP932 in one
// iconv call, splitting it into lines and items, checking each line with the import's own
// rule (a pure function of the items) and writing the rows the checks give with the
// import's own statements (the swimmer added or updated in place with all 19 columns, its
// old entries deleted, each entry inserted), prepared once, in one transaction on a copy of
// the same empty meet (same tables and indexes). Every write adds a row that was not there,
// so none is a free overwrite. Each round gives each side a fresh copy of the empty meet; the
// sides take turns; the rows both store are compared every round, as multisets of typed rows
// (a row stored twice on one side counts), and the benchmark fails when they differ.

#include "exchange/csv_swimmer_import.h"
#include "exchange/csv_swimmer_rules.h"
#include "large_meet.h"
#include "rows_compared.h"
#include "turns.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/sjis/cp932.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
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

// The file read, decoded to UTF-8, cut into items at commas and line ends, and each line
// checked by the import's rule: the records to write.
std::vector<exchange::CsvSwimmer> plainReadAndCheck(const QString& csvPath)
{
    std::vector<exchange::CsvSwimmer> rows;
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    QByteArray bytes = file.readAll();
    std::string utf8(static_cast<size_t>(bytes.size()) * 3, '\0');
    iconv_t cd = iconv_open("UTF-8", "CP932");
    char* in = bytes.data();
    size_t inLeft = static_cast<size_t>(bytes.size());
    char* out = utf8.data();
    size_t outLeft = utf8.size();
    iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv_close(cd);
    utf8.resize(utf8.size() - outLeft);
    QStringList items;
    items.reserve(64);
    size_t start = utf8.find('\n') + 1; // after the heading line
    while (start < utf8.size()) {
        size_t end = utf8.find('\n', start);
        end = end == std::string::npos ? utf8.size() : end;
        const std::string_view line(utf8.data() + start, end - start - (end > start && utf8[end - 1] == '\r'));
        items.clear();
        for (size_t from = 0;;) {
            const size_t comma = line.find(',', from);
            const std::string_view item = line.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
            items.push_back(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
            if (comma == std::string_view::npos)
                break;
            from = comma + 1;
        }
        if (auto row = exchange::csvSwimmer(items, true, false))
            rows.push_back(std::move(*row));
        start = end + 1;
    }
    return rows;
}

double plainImport(const QString& path, const QString& csvPath)
{
    sqlite3* db = bench::openPlain(path);
    QElapsedTimer t;
    t.start();
    const std::vector<exchange::CsvSwimmer> rows = plainReadAndCheck(csvPath);
    if (rows.empty())
        std::printf("the plain side read no rows\n");
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* swimmer = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* entry = nullptr;
    // The import's own statements.
    const auto& statements = exchange::csvSwimmerStatements();
    sqlite3_prepare_v2(db, statements.swimmer.toUtf8().constData(), -1, &swimmer, nullptr);
    sqlite3_prepare_v2(db, statements.clearEntries.toUtf8().constData(), -1, &clear, nullptr);
    sqlite3_prepare_v2(db, statements.entry.toUtf8().constData(), -1, &entry, nullptr);
    const auto text = [](sqlite3_stmt* s, int i, const QString& v) {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(s, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    };
    for (const auto& row : rows) {
        const auto& s = row.swimmer;
        sqlite3_bind_int(swimmer, 1, row.fileNumber);
        sqlite3_bind_int(swimmer, 2, s.性別);
        const QString* texts[] = {&s.氏名, &s.カナ, &s.所属名称1, &s.所属名称2, &s.所属名称3,
                                  &s.所属名称1カナ, &s.所属名称2カナ, &s.所属名称3カナ};
        for (int i = 0; i < 8; ++i)
            text(swimmer, 3 + i, *texts[i]);
        sqlite3_bind_int(swimmer, 11, s.主所属);
        text(swimmer, 12, s.学校);
        sqlite3_bind_int(swimmer, 13, s.学年);
        text(swimmer, 14, s.生年月日);
        text(swimmer, 15, s.日水連コード);
        text(swimmer, 16, s.新日水連コード);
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

// The swimmer and entry rows a side stored, each field with its type.
QStringList rowsStored(const QString& path) { return bench::rowsOf(path, {"SELECT * FROM 選手マスター", "SELECT * FROM エントリー"}); }

// Our import into a fresh copy of the empty meet; its milliseconds.
double importOurs(const QString& path, const QString& csvPath, int& stop)
{
    // The import screen runs with the meet opened exclusively, as here.
    dao::Workspace ws;
    auto db = ws.openDatabase(path, true);
    QElapsedTimer t;
    t.start();
    dao::Transaction run(ws);
    stop = exchange::SUB_CsvSenshuImport(*db, {csvPath, true, 1, false}).stop;
    run.commit();
    const double imported = static_cast<double>(t.nsecsElapsed()) / 1e6;
    db->close();
    return imported;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("Swim.mdb"));
    QFile::copy(QStringLiteral(ZU_PROGRAM_DIR "/Database/Swim.mdb"), empty);
    const QString csvPath = dir.filePath(QStringLiteral("swimmers.csv"));
    QFile csv(csvPath);
    if (!csv.open(QIODevice::WriteOnly))
        return 1;
    csv.write(csvFile());
    csv.close();

    int stop = 0;
    std::map<int, QString> ours, plain;
    bench::Turns turns;
    turns.run([&](int round) { return importOurs(ours[round] = bench::freshCopy(empty, "ours", round), csvPath, stop); },
              [&](int round) { return plainImport(plain[round] = bench::freshCopy(empty, "plain", round), csvPath); });
    std::vector<QStringList> oursRows, plainRows;
    for (const auto& [round, path] : ours) {
        oursRows.push_back(rowsStored(path));
        plainRows.push_back(rowsStored(plain[round]));
    }
    const int total = bench::differingRows(oursRows, plainRows);
    std::printf("CSV import of %d swimmers (stop %d); rows stored differently over all rounds: %d\n", kSwimmers, stop, total);
    turns.print("read, check and store every swimmer");
    return total == 0 ? 0 : 1;
}
