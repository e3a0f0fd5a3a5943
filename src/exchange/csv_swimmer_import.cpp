#include "exchange/csv_swimmer_import.h"

#include "exchange/csv_numbered_import.h"
#include "exchange/csv_swimmer_rules.h"
#include "platform/dao/database.h"

namespace exchange {

namespace {

void writeCsvSwimmer(dao::Database& db, const CsvSwimmer& c, int number)
{
    const auto& s = c.swimmer;
    db.execute(QStringLiteral(
                   "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属1, 所属2, 所属3, 所属名称1, 所属名称2, 所属名称3, "
                   "所属名称1カナ, 所属名称2カナ, 所属名称3カナ, 主所属, 学校, 学年, 生年月日, 日水連コード, 新日水連コード) "
                   "VALUES (?, ?, ?, ?, NULL, NULL, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                   "ON CONFLICT (選手番号) DO UPDATE SET 性別 = excluded.性別, 氏名 = excluded.氏名, カナ = excluded.カナ, "
                   "所属1 = NULL, 所属2 = NULL, 所属3 = NULL, 所属名称1 = excluded.所属名称1, 所属名称2 = excluded.所属名称2, "
                   "所属名称3 = excluded.所属名称3, 所属名称1カナ = excluded.所属名称1カナ, 所属名称2カナ = excluded.所属名称2カナ, "
                   "所属名称3カナ = excluded.所属名称3カナ, 主所属 = excluded.主所属, 学校 = excluded.学校, 学年 = excluded.学年, "
                   "生年月日 = excluded.生年月日, 日水連コード = excluded.日水連コード, 新日水連コード = excluded.新日水連コード"),
               {number, s.性別, s.氏名, s.カナ, s.所属名称1, s.所属名称2, s.所属名称3, s.所属名称1カナ, s.所属名称2カナ,
                s.所属名称3カナ, s.主所属, s.学校, s.学年, s.生年月日, s.日水連コード, s.新日水連コード});
    db.execute(QStringLiteral("DELETE FROM エントリー WHERE 選手番号 = ?"), {number});
    for (const auto& e : c.entries) {
        db.execute(QStringLiteral("INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {e.種目, e.距離, e.クラス番号, number, e.性別, e.エントリータイム});
    }
}

} // namespace

ImportOutcome SUB_CsvSenshuImport(dao::Database& db, const CsvSwimmerRequest& request, const std::function<void(int)>& shownNumber)
{
    const auto parse = [&](const QStringList& items) {
        return csvSwimmer(items, request.useFileNumber, request.classDivision);
    };
    const auto write = [&](const CsvSwimmer& swimmer, int number) { writeCsvSwimmer(db, swimmer, number); };
    return importNumbered({request.path, kCsvSwimmerItems, request.useFileNumber, request.startNumber, 29999,
                           heldNumbers(db, Entrant::Swimmer, !request.useFileNumber)},
                          parse, write, shownNumber);
}

} // namespace exchange
