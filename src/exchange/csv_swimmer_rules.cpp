/*
 * Turns the items of one CSV record into a swimmer with its entries, or refuses the record as a
 * whole by returning nothing. The fields that can refuse it are tested first; the event pairs come
 * last and are lenient, a bad one costing only its own entry. It writes to no table and keeps
 * nothing between calls, so the encoding judgement can run it on a record before the import does.
 */
#include "exchange/csv_swimmer_rules.h"

#include "exchange/csv_fields.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "platform/sjis/width_conversion.h"

#include <QSet>

namespace exchange {

namespace {

// School digit followed by year digit: school 1 has years 1 to 6, schools 2 and 3 have years 1 to
// 3.
const QSet<QString> kSchoolYears = {QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                                    QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"),
                                    QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23"),
                                    QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("33")};

bool allDigits(const QString& text)
{
    // Only ASCII digits pass; full-width ones are refused.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}

// Blank: ""; eight digits YYYYMMDD with a sound year, month and day: "YYYY/MM/DD".
std::optional<QString> birthDate(const QString& date)
{
    if (date.trimmed().isEmpty())
        return QString();
    if (!allDigits(date))
        return std::nullopt;
    // "20050401" is split into 2005, 04 and 01 and becomes "2005/04/01", leading zeros kept.
    const QString y = date.mid(0, 4), m = date.mid(4, 2), d = date.mid(6, 2);
    const int month = FNC_StrToInt(m), day = FNC_StrToInt(d);
    if (FNC_StrToInt(y) < 1 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    return y + QLatin1Char('/') + m + QLatin1Char('/') + d;
}

} // namespace

std::optional<CsvSwimmer> csvSwimmer(const QStringList& items, bool useFileNumber, bool classDivision)
{
    CsvSwimmer out;
    auto& s = out.swimmer;
    // The number is looked at only when the file's numbers are kept.
    const auto number = csvNumber(items, 1, 5);
    if (useFileNumber && !numberWithin(number, 1, 29999))
        return std::nullopt;
    // The 0 is a filler: with a start number the import loop doesn't read fileNumber.
    out.fileNumber = number.value_or(0);
    const auto sex = csvNumber(items, 3, 1);
    // An empty optional equals neither 1 nor 2, so it is refused here and the dereference below
    // has a value.
    if (sex != 1 && sex != 2)
        return std::nullopt;
    s.性別 = static_cast<std::int16_t>(*sex);
    s.カナ = csvKept(items, 5, 30, true);
    if (!isAscii(s.カナ) && !FNC_HankakuCheck(s.カナ))
        return std::nullopt;
    QString* kanas[3] = {&s.所属名称1カナ, &s.所属名称2カナ, &s.所属名称3カナ};
    for (int i = 0; i < 3; ++i) {
        *kanas[i] = csvKept(items, 12 + 2 * i, 16, true);
        if (!isAscii(*kanas[i]) && !FNC_HankakuCheck(*kanas[i]))
            return std::nullopt;
    }
    const auto mainItem = csvNumber(items, 17, 1);
    // 0 stands for 4, while a missing number becomes 0 and fails the range test.
    const int main = mainItem == 0 ? 4 : mainItem.value_or(0);
    if (main < 1 || main > 4)
        return std::nullopt;
    s.主所属 = static_cast<std::int16_t>(main);
    const auto school = csvNumber(items, 7, 1);
    const auto year = csvNumber(items, 8, 1);
    if (!numberWithin(school, 0, 3) || !year)
        return std::nullopt;
    // School 1 with year 6 gives "16" and passes, year 7 gives "17" and is refused; 0 with 0 skips
    // the table.
    if ((*school != 0 || *year != 0) && !kSchoolYears.contains(QString::number(*school) + QString::number(*year)))
        return std::nullopt;
    const auto birthItem = csvCode(items, 6, 8);
    // A blank date yields an optional holding an empty string, which passes; only an unreadable
    // item or a bad date leaves it without a value.
    const auto birth = birthItem ? birthDate(*birthItem) : std::nullopt;
    if (!birth)
        return std::nullopt;
    // Without class division the item is not used: every entry gets class 0.
    const auto cls = classDivision ? csvNumber(items, 9, 2) : std::optional<int>(0);
    if (classDivision && !numberWithin(cls, 0, 99))
        return std::nullopt;
    const auto federationCode = csvCode(items, 2, 12);
    const auto newCodeItem = csvCode(items, 10, 7);
    if (!federationCode || !newCodeItem)
        return std::nullopt;

    s.日水連コード = *federationCode;
    s.氏名 = csvKept(items, 4, 30, false);
    s.生年月日 = *birth;
    s.学校 = FNC_CodeText(6, static_cast<short>(*school));
    s.学年 = static_cast<std::int16_t>(*year);
    const QString newCode = newCodeItem->trimmed();
    // "12345" is stored as "0012345"; a blank code stays empty instead of turning into seven
    // zeros.
    s.新日水連コード = newCode.isEmpty() ? QString() : newCode.rightJustified(7, QLatin1Char('0'));
    QString* names[3] = {&s.所属名称1, &s.所属名称2, &s.所属名称3};
    for (int i = 0; i < 3; ++i)
        *names[i] = csvKept(items, 11 + 2 * i, 16, false);

    // items.value counts from 0, so the ten code and time pairs lie at 17 and 18 up to 35 and 36.
    for (int k = 0; k < 10; ++k) {
        const QString code = sjis::toHalfWidth(items.value(17 + 2 * k));
        if (code.size() != 5 || !isCsvEventCode(code))
            continue;
        const int stroke = code.left(1).toInt();
        // Strokes from 6 up get the fixed time and their time item is not read; below 6 a time
        // that csvEntryTime gives no value for drops the event.
        const auto time = stroke >= 6 ? std::optional<QString>(QStringLiteral("99:99.99 ")) : csvEntryTime(items.value(18 + 2 * k));
        if (!time)
            continue;
        swimmers::TEntryRecord e;
        e.種目 = FNC_CodeText(2, static_cast<short>(stroke));
        e.距離 = csvDistanceText(code);
        // cls has a value here: 0 without class division, otherwise a number the range test let
        // through.
        e.クラス番号 = static_cast<std::int16_t>(*cls);
        e.性別 = s.性別;
        e.エントリータイム = *time;
        out.entries.push_back(e);
    }
    return out;
}

} // namespace exchange
