/*
 * Moves swimmer and entry records between memory and database rows, and converts entry times
 * between their stored and shown texts. For swimmers, forEachField holds the one list of names and
 * members, and small visitors run over it to read, write or collect names, so that SQL text,
 * columns and parameters share one order. Entries use fixed positions instead, which must agree
 * with entryFieldNames().
 */
#include "swimmers/swimmer_record.h"

#include "common/byte_text.h"
#include "common/time_text.h"
#include "platform/dao/row_reader.h"
#include "platform/dao/row_writer.h"
#include "platform/sjis/text_input.h"

namespace swimmers {

namespace {

const QString kNoTime = QStringLiteral("99:99.99");

QString textAt(const dao::RowReader& row, int column)
{
    const QVariant v = row.value(column);
    return v.isNull() ? QString() : v.toString();
}

// Whole numbers are read as the 64-bit integers they are stored as, with no conversion.
std::int16_t numberAt(const dao::RowReader& row, int column)
{
    // The cast narrows to 16 bits without a check; swimmer numbers up to kLastSwimmerNumber,
    // 29999, fit.
    const QVariant v = row.value(column);
    return v.isNull() ? std::int16_t(0) : static_cast<std::int16_t>(v.toLongLong());
}

bool flagAt(const dao::RowReader& row, int column)
{
    // An integer flag is set for any non-zero value, so -1 reads as true; a null reads as false.
    const QVariant v = row.value(column);
    return v.typeId() == QMetaType::LongLong ? v.toLongLong() != 0 : v.toBool();
}

// Field names and the record members they hold, in the order the register writes them.
template <typename Visit>
void forEachField(TSenshuRecord& r, Visit visit)
{
    // A field added here enters the statements built from senshuFieldNames() as well as the
    // reading and writing. The table must then have a column of that name.
    visit("選手番号", r.選手番号); visit("性別", r.性別); visit("氏名", r.氏名); visit("カナ", r.カナ);
    visit("所属1", r.所属1); visit("所属2", r.所属2); visit("所属3", r.所属3);
    visit("所属名称1", r.所属名称1); visit("所属名称2", r.所属名称2); visit("所属名称3", r.所属名称3);
    visit("所属名称1カナ", r.所属名称1カナ); visit("所属名称2カナ", r.所属名称2カナ);
    visit("所属名称3カナ", r.所属名称3カナ); visit("学校", r.学校); visit("学年", r.学年);
    visit("生年月日", r.生年月日); visit("団体番号", r.団体番号); visit("日水連コード", r.日水連コード);
    visit("検索コード", r.検索コード); visit("加盟団体番号", r.加盟団体番号); visit("主所属", r.主所属);
    visit("新日水連コード", r.新日水連コード);
}

// Reads the fields from a statement's columns, one after another.
struct FieldReader {
    // The member's type picks the overload, and each call moves on one column, so the statement
    // must select the fields in visiting order.
    const dao::RowReader& row;
    int column = 0;
    void operator()(const char*, QString& text) { text = textAt(row, column++); }
    void operator()(const char*, std::int16_t& number) { number = numberAt(row, column++); }
};

// Sets the fields as a statement's values, one parameter after another.
struct FieldWriter {
    dao::RowWriter& row;
    int position = 0;
    void operator()(const char*, const QString& text) { row.setValue(position++, text); }
    void operator()(const char*, std::int16_t number) { row.setInteger(position++, number); }
};

// Keeps a reference because forEachField takes its visitor by value; the names still land in the
// caller's list.
struct FieldNames {
    QStringList& names;
    template <typename T> void operator()(const char* name, const T&) const { names << QString::fromUtf8(name); }
};

} // namespace

TSenshuRecord SUB_SenshuRecReadFrom(const dao::RowReader& row)
{
    TSenshuRecord record;
    forEachField(record, FieldReader{row});
    // numberAt has already turned a null into 0, so this one test covers null, zero and negative
    // values.
    if (record.主所属 <= 0)
        record.主所属 = 4;
    return record;
}

TSenshuRecord withoutPadding(TSenshuRecord r)
{
    for (QString* text : {&r.氏名, &r.カナ, &r.所属名称1, &r.所属名称2, &r.所属名称3, &r.所属名称1カナ, &r.所属名称2カナ,
                          &r.所属名称3カナ, &r.生年月日, &r.日水連コード, &r.検索コード, &r.新日水連コード})
        *text = sjis::withoutPadding(*text);
    return r;
}

const QStringList& senshuFieldNames()
{
    static const QStringList names = [] {
        QStringList made;
        TSenshuRecord blank;
        forEachField(blank, FieldNames{made});
        return made;
    }();
    return names;
}

void SUB_SenshuRecWrite(dao::RowWriter& row, const TSenshuRecord& record)
{
    // forEachField wants a record it may change, hence the copy of the const one.
    TSenshuRecord copy = record;
    forEachField(copy, FieldWriter{row});
}

QString storedEntryTime(const QString& time)
{
    if (time.trimmed().isEmpty())
        return kNoTime + QLatin1Char(' ');
    // The stored text for no time is returned before the conversion, so saving it again leaves it
    // unchanged.
    if (time == kNoTime + QLatin1Char(' '))
        return time;
    const QString marked = FNC_TimeTextConv(2, time.left(8));
    return marked.trimmed().isEmpty() ? kNoTime + QLatin1Char(' ') : marked + QLatin1Char(' ');
}

QString shownEntryTime(const QString& stored)
{
    // An empty stored text is treated like 99:99.99. If the first conversion yields only blanks,
    // eight blanks are returned and the second one is skipped.
    const QString time = FNC_TimeTextConv(7, stored.isEmpty() ? kNoTime : stored);
    if (time.trimmed().isEmpty())
        return QString(8, QLatin1Char(' '));
    return FNC_TimeTextConv(1, time).left(8);
}

QString storedStroke(const QString& stroke)
{
    // The fourteen blanks go on first, so that even an empty stroke has 14 bytes to cut.
    return FNC_ByteMid(stroke + QString(14, QLatin1Char(' ')), 1, 14);
}

const QStringList& entryFieldNames()
{
    static const QStringList names{QStringLiteral("種目"),   QStringLiteral("距離"),
                                   QStringLiteral("クラス番号"), QStringLiteral("選手番号"),
                                   QStringLiteral("性別"),   QStringLiteral("エントリータイム"),
                                   QStringLiteral("不参加")};
    return names;
}

TEntryRecord entryRecordFrom(const dao::RowReader& row)
{
    TEntryRecord e;
    // Positions 0 to 6 follow entryFieldNames(); a change of order there must be made here and in
    // SUB_EntryRecWrite too.
    e.種目 = textAt(row, 0);
    e.距離 = textAt(row, 1);
    e.クラス番号 = numberAt(row, 2);
    e.選手番号 = numberAt(row, 3);
    e.性別 = numberAt(row, 4);
    e.エントリータイム = textAt(row, 5);
    e.不参加 = flagAt(row, 6);
    return e;
}

void SUB_EntryRecWrite(dao::RowWriter& row, const TEntryRecord& record)
{
    row.setValue(0, record.種目);
    row.setValue(1, record.距離);
    row.setInteger(2, record.クラス番号);
    row.setInteger(3, record.選手番号);
    row.setInteger(4, record.性別);
    row.setValue(5, storedEntryTime(record.エントリータイム));
    row.setValue(6, record.不参加);
}

} // namespace swimmers
