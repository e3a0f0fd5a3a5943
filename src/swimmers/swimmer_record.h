#pragma once
// The two records of the swimmer register and how they move to and from the rows of
// 選手マスター and エントリー, with the stored form of an entry time.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace dao {
class RowReader;
class RowWriter;
} // namespace dao

namespace swimmers {

// One swimmer row in memory, the fields of 選手マスター. The empty record is a blank
// swimmer: number 0, 男子, main affiliation 4 (the meet's choice).
struct TSenshuRecord {
    std::int16_t 選手番号 = 0;
    std::int16_t 性別 = 1;
    QString 氏名;
    QString カナ;
    std::int16_t 所属1 = 0;
    std::int16_t 所属2 = 0;
    std::int16_t 所属3 = 0;
    QString 所属名称1;
    QString 所属名称2;
    QString 所属名称3;
    QString 所属名称1カナ;
    QString 所属名称2カナ;
    QString 所属名称3カナ;
    std::int16_t 主所属 = 4;
    QString 学校;
    std::int16_t 学年 = 0;
    QString 生年月日;
    std::int16_t 団体番号 = 0;
    QString 日水連コード;
    QString 検索コード;
    std::int16_t 加盟団体番号 = 0;
    QString 新日水連コード;

    bool operator==(const TSenshuRecord&) const = default;
};

// The record as the register's boxes show it: every text of a box without the trailing blanks
// that the imports and the transfer restore pad their fields with. The school is a list's item
// and is left as stored.
TSenshuRecord withoutPadding(TSenshuRecord r);

// One entry row in memory, the fields of エントリー as stored.
struct TEntryRecord {
    QString 種目;
    QString 距離;
    std::int16_t クラス番号 = 0;
    std::int16_t 選手番号 = 0;
    std::int16_t 性別 = 1;
    QString エントリータイム;
    bool 不参加 = false;

    bool operator==(const TEntryRecord&) const = default;
};

// The fields of 選手マスター in the order the register writes them.
const QStringList& senshuFieldNames();
// Reads the row a reader stands on, of a statement that selects senshuFieldNames() in their
// order: a null text reads "", a null number 0, a null or non-positive main affiliation 4.
TSenshuRecord SUB_SenshuRecReadFrom(const dao::RowReader& row);
// Sets every field as the values of a statement that names senshuFieldNames() in their
// order from its first parameter on; the caller runs it.
void SUB_SenshuRecWrite(dao::RowWriter& row, const TSenshuRecord& record);

// The fields of エントリー in the order SUB_EntryRecWrite sets them.
const QStringList& entryFieldNames();
// Reads the entry row a reader stands on, of a statement that selects entryFieldNames() in
// their order; the fields are taken unchanged.
TEntryRecord entryRecordFrom(const dao::RowReader& row);
// Sets an entry, its time in the stored form, as the values of a statement that names
// entryFieldNames() in their order from its first parameter on; the caller runs it.
void SUB_EntryRecWrite(dao::RowWriter& row, const TEntryRecord& record);

// The nine-character stored entry time of a typed time text: "99:99.99 " for none (a
// blank or refused time), otherwise the eighth place marked ("#" for 0, "&" for a blank)
// and one blank after it.
QString storedEntryTime(const QString& time);

// The eight-character time text shown for a stored entry time; blank for no time.
QString shownEntryTime(const QString& stored);

// The stroke text as stored: padded with blanks to 14 bytes.
QString storedStroke(const QString& stroke);

} // namespace swimmers
