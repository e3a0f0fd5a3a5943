/*
 * Builds, purely in memory, the rows a new meet starts with; no database is touched here. Each row
 * is a list of field and value pairs whose field names must match the table's columns, because the
 * writer passes them on as they are. Numbers go through one 16-bit helper and record names through
 * one row builder, so rows of a table share the same fields. The classes flag changes both the
 * settings row and the set of record names.
 */
#include "common/initial_rows.h"

#include "common/value_text.h"

namespace initial {
namespace {

QVariant i16(int value)
{
    // The variant holds a 16-bit integer, not an int, so a value beyond 32767 would not survive
    // the cast; the largest passed in here is 99.
    return QVariant::fromValue<qint16>(qint16(value));
}

Row recordName(int category, int number, const char* name, const char* kana, const char* target)
{
    return {{QStringLiteral("記録区分番号"), i16(category)},
            {QStringLiteral("記録名称番号"), i16(number)},
            {QStringLiteral("記録名称"), QString::fromUtf8(name)},
            {QStringLiteral("カナ"), QString::fromUtf8(kana)},
            {QStringLiteral("対象"), QString::fromUtf8(target)}};
}

} // namespace

std::vector<Row> meetSettingsRows(bool classes, const QString& meetName, const QString& meetNo)
{
    // Blanks are trimmed only for the test: a name with text in it is stored with its surrounding
    // blanks. A blank name with meetNo "07" gives "(新規大会No.07)".
    const QString name = trimBlanks(meetName).isEmpty()
                             ? QStringLiteral("(新規大会No.") + meetNo + QLatin1Char(')')
                             : meetName;
    const QString empty = QStringLiteral("");
    return {{
        {QStringLiteral("大会名1"), name},
        {QStringLiteral("大会名2"), empty},
        {QStringLiteral("開催地"), empty},
        {QStringLiteral("始期間"), empty},
        {QStringLiteral("終期間"), empty},
        {QStringLiteral("備考"), empty},
        {QStringLiteral("クラス分け"), classes},
        {QStringLiteral("プール"), i16(1)},
        {QStringLiteral("タッチ板"), i16(1)},
        {QStringLiteral("使用水路予選"), i16(8)},
        {QStringLiteral("使用水路タイム決勝"), i16(8)},
        {QStringLiteral("使用水路決勝"), i16(8)},
        {QStringLiteral("組内最少人数"), i16(3)},
        {QStringLiteral("選手使用所属"), i16(1)},
        {QStringLiteral("選手エントリーチェック"), i16(1)},
        {QStringLiteral("大会名印刷"), i16(1)},
        {QStringLiteral("備考欄"), i16(1)},
        {QStringLiteral("プールコンディション"), i16(1)},
        {QStringLiteral("新記録上段"), i16(0)},
        {QStringLiteral("新記録上段カナ"), empty},
        {QStringLiteral("新記録下段"), i16(0)},
        {QStringLiteral("新記録下段カナ"), empty},
        {QStringLiteral("団体名"), i16(1)},
        {QStringLiteral("学校"), i16(1)},
        {QStringLiteral("ラップ"), i16(1)},
        {QStringLiteral("印刷用競技番号"), i16(2)},
    }};
}

std::vector<Row> laneBoxRows()
{
    std::vector<Row> rows;
    // The remainder changes only the last box: course 9 gives 9 % 10 = 9, course 10 gives 0.
    for (int course = 1; course <= 10; ++course)
        rows.push_back({{QStringLiteral("番号"), i16(course)},
                        {QStringLiteral("レーンボックス"), i16(course % 10)},
                        {QStringLiteral("班組使用水路"), true}});
    return rows;
}

std::vector<Row> recordNameRows(bool classes)
{
    // Number 6 keeps its row even with classes, only with empty texts, so the general list has
    // numbers 1 to 10 in both cases.
    std::vector<Row> rows = {
        recordName(0, 1, "世界", "WR", ""), recordName(0, 2, "日本", "NR", ""),
        recordName(0, 3, "高校", "HR", "高校"), recordName(0, 4, "中学", "JR", "中学"),
        recordName(0, 5, "学童", "ER", "学童"),
        // With classes the meet record belongs to each class instead of the general list.
        classes ? recordName(0, 6, "", "", "") : recordName(0, 6, "大会", "GR", "")};
    for (int number = 7; number <= 10; ++number)
        rows.push_back(recordName(0, number, "", "", ""));
    // Each class becomes a category of its own whose numbering starts again at 1, so category and
    // number together tell the rows apart. With classes the result is 10 + 99 = 109 rows, without
    // them 10.
    if (classes)
        for (int category = 1; category <= 99; ++category)
            rows.push_back(recordName(category, 1, "大会", "GR", ""));
    return rows;
}

bool isGeneralRecordName(const Row& row)
{
    // The field is looked up by name, so its place in the row does not matter; a row without it
    // counts as not general.
    for (const auto& [field, value] : row)
        if (field == QStringLiteral("記録区分番号"))
            return value.toInt() == 0;
    return false;
}

std::vector<Row> pointOptionRows()
{
    Row row = {{QStringLiteral("FLDA"), i16(0)}};
    for (const char* field : {"FLDB", "FLDC", "FLDD", "FLDE", "FLDF"})
        row.emplace_back(QString::fromLatin1(field), i16(1));
    return {row};
}

} // namespace initial
