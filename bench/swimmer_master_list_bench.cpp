// Times filling the swimmer master list's work table from the largest register (29,999
// swimmers of a synthetic meet) against plain SQLite and plain string code doing the same
// work: the member bodies and organisations read, the register read 500 swimmers a read in
// number order, every row's sixteen columns formatted (the number right-aligned, sex and
// member body, the three affiliations with their readings padded, school and grade, age on
// the meet's first day, organisation) and written with one prepared insert in one
// transaction that first empties the table. Each round gives each side a fresh copy of the
// work database and a connection of its own to the meet; the sides take turns, the rows
// both leave are compared every round, and the benchmark fails when they differ.

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "print/swimmer_master_list.h"

#include "large_meet.h"
#include "plain_text.h"
#include "rows_compared.h"
#include "turns.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kLast = 29999;
const QString kFirstDay = QStringLiteral("2026/05/01");
const QString kPrintTime = QStringLiteral("2026/05/01 09:00");

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// Our fill into its fresh copy of the work database, on connections opened for the round.
double ourFill(const QString& meet, const QString& print, int& written)
{
    swgene::gWs = std::make_shared<dao::Workspace>();
    swgene::gDB = swgene::gWs->openDatabase(meet);
    swgene::gPrintDB = swgene::gWs->openDatabase(print);
    QElapsedTimer t;
    t.start();
    written = print::fillSwimmerList(1, kLast, kFirstDay, kPrintTime);
    const double elapsed = ms(t);
    swgene::gPrintDB->close();
    swgene::gDB->close();
    return elapsed;
}

// A text column as the list takes it: empty when null or nothing but blanks.
QString textOf(sqlite3_stmt* s, int c)
{
    const QString text = bench::columnText(s, c);
    for (const QChar ch : text)
        if (ch != QLatin1Char(' '))
            return text;
    return {};
}

// A number column as the list takes it: 0 when null, blank or outside 16 bits.
int numberOf(sqlite3_stmt* s, int c)
{
    const qint64 v = sqlite3_column_type(s, c) == SQLITE_INTEGER ? sqlite3_column_int64(s, c)
                                                                   : bench::columnText(s, c).trimmed().toLongLong();
    return v >= -32768 && v <= 32767 ? static_cast<int>(v) : 0;
}

// The text and at least one blank, up to `width` bytes.
QString padded(const QString& text, int width)
{
    return text + QString(std::max(1, width - bench::byteLength(text)), QLatin1Char(' '));
}

// Plain SQLite and plain string code: the list's rows built and written.
class PlainList {
public:
    PlainList(const QString& meet, const QString& print)
        : meet_(bench::openPlain(meet)), print_(bench::openPlain(print))
    {
    }
    ~PlainList()
    {
        sqlite3_close(meet_);
        sqlite3_close(print_);
    }
    PlainList(const PlainList&) = delete;
    PlainList& operator=(const PlainList&) = delete;

    int fill()
    {
        readNames();
        bench::runPlain(print_, "BEGIN IMMEDIATE; DELETE FROM 選手マスター一覧;");
        sqlite3_stmt* count = bench::prepare(print_, "SELECT * FROM 選手マスター一覧");
        QByteArray sql = "INSERT INTO 選手マスター一覧 VALUES (?" + QByteArray(",?").repeated(sqlite3_column_count(count) - 1) + ")";
        sqlite3_finalize(count);
        insert_ = bench::prepare(print_, sql.constData());
        sqlite3_stmt* read = bench::prepare(
            meet_, "SELECT 選手番号, 性別, 氏名, カナ, 所属名称1, 所属名称2, 所属名称3, 所属名称1カナ, 所属名称2カナ, 所属名称3カナ, "
                   "学校, 学年, 生年月日, 団体番号, 日水連コード, 検索コード, 主所属, 新日水連コード FROM 選手マスター "
                   "WHERE 選手番号 >= ? AND 選手番号 <= ? ORDER BY 選手番号 LIMIT 500");
        int written = 0;
        for (qint64 from = 1; from <= kLast;) {
            sqlite3_bind_int64(read, 1, from);
            sqlite3_bind_int(read, 2, kLast);
            int rows = 0;
            while (sqlite3_step(read) == SQLITE_ROW) {
                ++rows;
                from = sqlite3_column_int64(read, 0) + 1;
                write(read, ++written);
            }
            sqlite3_reset(read);
            if (rows < 500)
                break;
        }
        sqlite3_finalize(read);
        sqlite3_finalize(insert_);
        bench::runPlain(print_, "COMMIT");
        return written;
    }

private:
    void readNames()
    {
        QHash<int, int> seen;
        sqlite3_stmt* s = bench::prepare(meet_, "SELECT 加盟団体番号, 加盟団体名称 FROM 加盟団体");
        while (sqlite3_step(s) == SQLITE_ROW) {
            const int number = sqlite3_column_int(s, 0);
            // A number two bodies share names none.
            if (++seen[number] == 1)
                bodies_.insert(number, bench::bytesOf(bench::columnText(s, 1), 6));
            else
                bodies_.remove(number);
        }
        sqlite3_finalize(s);
        s = bench::prepare(meet_, "SELECT 団体番号, 団体名 FROM 団体");
        while (sqlite3_step(s) == SQLITE_ROW)
            organisations_.insert(sqlite3_column_int(s, 0), bench::bytesOf(bench::columnText(s, 1), 6));
        sqlite3_finalize(s);
    }

    // The member body of a federation code: its first two digits when it is 12 bytes trimmed.
    static int bodyOf(const QString& code)
    {
        const QString trimmed = code.trimmed();
        return bench::byteLength(trimmed) == 12 ? trimmed.left(2).toInt() : 0;
    }

    static QString ageOf(const QString& birth)
    {
        if (birth.trimmed().isEmpty())
            return {};
        const auto part = [](const QString& date, int from, int n) { return date.mid(from, n).toInt(); };
        int age = part(kFirstDay, 0, 4) - part(birth, 0, 4);
        const int m = part(kFirstDay, 5, 2), bm = part(birth, 5, 2);
        if (m < bm || (m == bm && part(kFirstDay, 8, 2) < part(birth, 8, 2)))
            --age;
        return age > 0 ? QString::number(age) : QString();
    }

    void write(sqlite3_stmt* s, int counter)
    {
        const int number = sqlite3_column_int(s, 0);
        QString sex = sqlite3_column_int(s, 1) == 1 ? QStringLiteral("男  子") : QStringLiteral("女  子");
        const QString code = textOf(s, 14);
        if (const int body = bodyOf(code); body > 0)
            sex += QStringLiteral("（") + bodies_.value(body, QString(6, QLatin1Char(' '))) + QStringLiteral("）");
        const QString numberText = QString::number(number);
        QStringList cells{numberText.size() > 5 ? numberText.right(5) : numberText.rightJustified(5, QLatin1Char(' ')),
                          textOf(s, 2), textOf(s, 3), sex};
        for (int i = 0; i < 3; ++i)
            cells << padded(textOf(s, 4 + i), 17) + padded(textOf(s, 7 + i), 17);
        const int grade = numberOf(s, 11);
        cells << (grade <= 0 ? padded(textOf(s, 10), 6)
                             : padded(textOf(s, 10), 4) + QString::number(grade) + QStringLiteral("年"));
        const QString birth = textOf(s, 12);
        cells << birth << ageOf(birth);
        const int organisation = numberOf(s, 13);
        cells << (organisation <= 0 ? QString()
                                    : QString::number(organisation) + QStringLiteral("（")
                                          + organisations_.value(organisation, organisations_.isEmpty()
                                                                                   ? QString()
                                                                                   : QString(6, QLatin1Char(' ')))
                                          + QStringLiteral("）"));
        cells << code << textOf(s, 15) << kPrintTime << textOf(s, 17);
        sqlite3_bind_int(insert_, 1, counter);
        for (int c = 0; c < cells.size(); ++c) {
            const QByteArray text = cells[c].toUtf8();
            sqlite3_bind_text(insert_, c + 2, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(insert_);
        sqlite3_reset(insert_);
    }

    sqlite3* meet_;
    sqlite3* print_;
    sqlite3_stmt* insert_ = nullptr;
    QHash<int, QString> bodies_;
    QHash<int, QString> organisations_;
};

double plainFill(const QString& meet, const QString& print, int& written)
{
    QElapsedTimer t;
    t.start();
    written = PlainList(meet, print).fill();
    return ms(t);
}

// Every row of the list's work table, each field with its type, in the order printed.
QStringList rowsLeft(const QString& print)
{
    return bench::inOrder(bench::rowsOf(print, {"SELECT * FROM 選手マスター一覧 ORDER BY rowid"}));
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString meet = dir.filePath(QStringLiteral("Swim.mdb"));
    bench::buildLargeMeet(meet);
    const QString print = dir.filePath(QStringLiteral("PRINT.MDB"));
    QFile::copy(QStringLiteral(ZU_PROGRAM_DIR "/PRINT.MDB"), print);

    int written = 0, plainWritten = 0;
    std::vector<QStringList> oursRows, plainRows;
    bench::Turns turns;
    turns.run(
        [&](int round) {
            const QString copy = bench::freshCopy(print, "ours", round);
            const double elapsed = ourFill(meet, copy, written);
            oursRows.push_back(rowsLeft(copy));
            return elapsed;
        },
        [&](int round) {
            const QString copy = bench::freshCopy(print, "plain", round);
            const double elapsed = plainFill(meet, copy, plainWritten);
            plainRows.push_back(rowsLeft(copy));
            return elapsed;
        });
    const int differing = bench::differingRows(oursRows, plainRows);
    std::printf("swimmer master list of %d swimmers (plain %d); rows differing over all rounds: %d\n", written, plainWritten,
                differing);
    turns.print("fill of the work table");
    return differing == 0 && written == plainWritten ? 0 : 1;
}
