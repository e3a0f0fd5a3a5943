/*
 * Writes the accepted records of a CSV file to the swimmer and entry tables. SUB_CsvSenshuImport
 * hands importNumbered a parse step, which turns items into a CsvSwimmer or nothing, and a write
 * step, which stores the result under the number the loop settled on. csvSwimmerCheck applies the
 * same parse rules for the encoding judgement, so the two agree only while they get the same
 * settings.
 */
#include "exchange/csv_swimmer_import.h"

#include "exchange/csv_numbered_import.h"
#include "exchange/csv_swimmer_rules.h"
#include "platform/dao/database.h"
#include "platform/dao/row_writer.h"

#include <QStringEncoder>

namespace exchange {

const CsvSwimmerStatements& csvSwimmerStatements()
{
    // Sixteen values are bound for nineteen columns: 所属1 to 所属3 become NULL on insert and update
    // alike, so an updated swimmer keeps no former value there.
    static const CsvSwimmerStatements statements{
        QStringLiteral(
            "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属1, 所属2, 所属3, 所属名称1, 所属名称2, 所属名称3, "
            "所属名称1カナ, 所属名称2カナ, 所属名称3カナ, 主所属, 学校, 学年, 生年月日, 日水連コード, 新日水連コード) "
            "VALUES (?, ?, ?, ?, NULL, NULL, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT (選手番号) DO UPDATE SET 性別 = excluded.性別, 氏名 = excluded.氏名, カナ = excluded.カナ, "
            "所属1 = NULL, 所属2 = NULL, 所属3 = NULL, 所属名称1 = excluded.所属名称1, 所属名称2 = excluded.所属名称2, "
            "所属名称3 = excluded.所属名称3, 所属名称1カナ = excluded.所属名称1カナ, 所属名称2カナ = excluded.所属名称2カナ, "
            "所属名称3カナ = excluded.所属名称3カナ, 主所属 = excluded.主所属, 学校 = excluded.学校, 学年 = excluded.学年, "
            "生年月日 = excluded.生年月日, 日水連コード = excluded.日水連コード, 新日水連コード = excluded.新日水連コード"),
        QStringLiteral("DELETE FROM エントリー WHERE 選手番号 = ?"),
        QStringLiteral("INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム) VALUES (?, ?, ?, ?, ?, ?)")};
    return statements;
}

namespace {

// The import's three statements, prepared once for the whole file.
class CsvSwimmerWriter {
public:
    explicit CsvSwimmerWriter(dao::Database& db)
        : swimmer_(db.rowWriter(csvSwimmerStatements().swimmer)),
          clearEntries_(db.rowWriter(csvSwimmerStatements().clearEntries)),
          entry_(db.rowWriter(csvSwimmerStatements().entry))
    {
    }

    void write(const CsvSwimmer& c, int number)
    {
        const auto& s = c.swimmer;
        // k runs from 0 to 15 in placeholder order; a column added to the statement needs its
        // value at the same place here.
        int k = 0;
        swimmer_.setInteger(k++, number);
        swimmer_.setInteger(k++, s.性別);
        for (const QString* text : {&s.氏名, &s.カナ, &s.所属名称1, &s.所属名称2, &s.所属名称3, &s.所属名称1カナ,
                                    &s.所属名称2カナ, &s.所属名称3カナ})
            setText(swimmer_, k++, *text);
        swimmer_.setInteger(k++, s.主所属);
        setText(swimmer_, k++, s.学校);
        swimmer_.setInteger(k++, s.学年);
        for (const QString* text : {&s.生年月日, &s.日水連コード, &s.新日水連コード})
            setText(swimmer_, k++, *text);
        swimmer_.run();
        // Clearing comes before the inserts, so a number occurring twice in a file ends with the
        // entries of its later record only.
        clearEntries_.setInteger(0, number);
        clearEntries_.run();
        for (const auto& e : c.entries) {
            setText(entry_, 0, e.種目);
            setText(entry_, 1, e.距離);
            entry_.setInteger(2, e.クラス番号);
            entry_.setInteger(3, number);
            entry_.setInteger(4, e.性別);
            setText(entry_, 5, e.エントリータイム);
            entry_.run();
        }
    }

private:
    // The text bound as UTF-8 through one buffer kept for the whole file (the writer copies it).
    void setText(dao::RowWriter& writer, int position, const QString& text)
    {
        // requiredSpace is an upper bound, so the length bound below comes from where the encoder
        // stopped, not from the buffer's size.
        utf8_.resize(encoder_.requiredSpace(text.size()));
        const char* end = encoder_.appendToBuffer(utf8_.data(), text);
        writer.setText(position, QByteArrayView(utf8_.constData(), end - utf8_.constData()));
    }

    QStringEncoder encoder_{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    QByteArray utf8_;
    dao::RowWriter swimmer_;
    dao::RowWriter clearEntries_;
    dao::RowWriter entry_;
};

} // namespace

CsvRecordCheck csvSwimmerCheck(const CsvSwimmerRequest& request)
{
    // The request is copied, as the check may outlive the argument.
    return csvRecordCheck(kCsvSwimmerItems, [request](const QStringList& items) {
        return csvSwimmer(items, request.useFileNumber, request.classDivision);
    });
}

ImportOutcome SUB_CsvSenshuImport(dao::Database& db, const CsvSwimmerRequest& request, const std::function<void(int)>& shownNumber)
{
    const auto parse = [&](const QStringList& items) {
        return csvSwimmer(items, request.useFileNumber, request.classDivision);
    };
    CsvSwimmerWriter writer(db);
    const auto write = [&](const CsvSwimmer& swimmer, int number) { writer.write(swimmer, number); };
    // With start number 100 and 101 held, a refused first record uses no number, the second is
    // written as 100, the third is passed over at 101 and the fourth becomes 102.
    return importNumbered({request.path, kCsvSwimmerItems, request.useFileNumber, request.startNumber, 29999,
                           heldNumbers(db, Entrant::Swimmer, !request.useFileNumber), request.encoding},
                          parse, write, shownNumber);
}

} // namespace exchange
