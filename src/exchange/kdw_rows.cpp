/*
 * Builds the database rows from partner records, field by field. Text fields are taken at their
 * byte width, number fields go through FNC_TrimLng and are narrowed to 16 bits, and codes become
 * vocabulary texts. Nothing is refused here, so a caller that wants a record checked has to do it
 * first.
 */
#include "exchange/kdw_rows.h"

#include "common/byte_text.h"
#include "common/vocabulary.h"
#include "exchange/kdw_conversions.h"

#include <algorithm>

namespace exchange {

namespace {

std::int16_t number16(const QString& text)
{
    return static_cast<std::int16_t>(FNC_TrimLng(text));
}

QString fixedWidth(const QString& text, int bytes)
{
    return FNC_ByteMid(text, 1, bytes);
}

// The partner's distance codes in the system's order: 300 m (5) has no place.
short systemDistanceCode(int partnerCode)
{
    // Codes up to 4 stay as they are and later ones move down by one: 6 becomes 5, 7 becomes 6.
    return static_cast<short>(partnerCode <= 4 ? partnerCode : partnerCode - 1);
}

} // namespace

swimmers::TSenshuRecord swimmerRow(const FixedRecord& r, int newNumber, int currentYear)
{
    using namespace swcomp;
    swimmers::TSenshuRecord row;
    row.選手番号 = static_cast<std::int16_t>(newNumber);
    row.性別 = number16(r.field(kSex));
    // The partner's 16 bytes and 14 blanks make 30; the kana below reach the same 30 from 18 and
    // 12.
    row.氏名 = fixedWidth(r.field(kName), 16) + QString(14, QLatin1Char(' '));
    row.カナ = fixedWidth(r.field(kKana), 18) + QString(12, QLatin1Char(' '));
    std::int16_t* numbers[3] = {&row.所属1, &row.所属2, &row.所属3};
    QString* names[3] = {&row.所属名称1, &row.所属名称2, &row.所属名称3};
    QString* kanas[3] = {&row.所属名称1カナ, &row.所属名称2カナ, &row.所属名称3カナ};
    for (int i = 0; i < 3; ++i) {
        *numbers[i] = number16(r.field(affiliationNumber(i)));
        *names[i] = fixedWidth(r.field(affiliationName(i)), 16);
        *kanas[i] = r.field(affiliationKana(i));
    }
    const std::int16_t main = number16(r.field(kMainAffiliation));
    // 0 is stored as 4, one past the three affiliations; other values are stored unchanged.
    row.主所属 = main == 0 ? std::int16_t{4} : main;
    row.学校 = FNC_CodeText(6, number16(r.field(kSchool)));
    row.学年 = number16(r.field(kYear));
    row.生年月日 = FNC_KdwDateConv(r.field(kBirth), currentYear);
    row.団体番号 = number16(r.field(kOrganisation));
    row.日水連コード = r.field(kFederationCode);
    row.検索コード = QString();
    // Taken from the first two characters of the code set just above, so that assignment has to
    // come first.
    row.加盟団体番号 = number16(row.日水連コード.left(2));
    row.新日水連コード = r.field(kNewFederationCode);
    return row;
}

swimmers::TEntryRecord entryRow(const FixedRecord& e, int newNumber, int sexCode)
{
    using namespace swent;
    const int stroke = FNC_TrimLng(e.field(kStroke));
    swimmers::TEntryRecord row;
    row.種目 = FNC_CodeText(2, static_cast<short>(stroke));
    row.距離 = FNC_CodeText(4, systemDistanceCode(FNC_TrimLng(e.field(kDistance))));
    row.クラス番号 = static_cast<std::int16_t>(std::min(FNC_TrimLng(e.field(kClass)), 99));
    row.選手番号 = static_cast<std::int16_t>(newNumber);
    // The sex comes from the caller; the entry record's own sex field is not read here.
    row.性別 = static_cast<std::int16_t>(sexCode);
    // The time is converted with the partner's stroke number, not with the text stored in the row.
    row.エントリータイム = FNC_KdwTimeConv(stroke, e.field(kTime));
    row.不参加 = e.field(kMark) == QStringLiteral("*");
    return row;
}

} // namespace exchange
