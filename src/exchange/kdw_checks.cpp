/*
 * Checks swimmer and entry records and supplies the text that explains a refusal. Each check stops
 * at the first fault, and an empty optional means the record passed. EntryIndex groups entries by
 * swimmer number so that FNC_KdwEntryCollect can pick out one swimmer's entries, while
 * dropFailingEntries sorts a list into kept records and reasons.
 */
#include "exchange/kdw_checks.h"

#include "exchange/kdw_conversions.h"
#include "exchange/kdw_record_text.h"

#include <array>

namespace exchange {

namespace {

// Allowed pairs, indexed (1-based) by school × 6 + year and by stroke × 8 + distance.
const QString kSchoolYears = QStringLiteral("00000011111111100011100011111100");
const QString kStrokeDistances = QStringLiteral("00000000111101111111000011110000111100000011010000110110001101100");

// An index outside the table counts as not allowed, so a pair of codes needs no bounds test of its
// own.
bool allowed(const QString& table, int index)
{
    return index >= 1 && index <= table.size() && table.at(index - 1) == QLatin1Char('1');
}

bool inRange(const QString& text, int low, int high)
{
    const int value = FNC_TrimLng(text);
    return value >= low && value <= high;
}

QString settingError(const QString& what, const QString& chars)
{
    return FNC_MsgFormat(QStringLiteral("%設定エラー [%]"), {what, chars});
}

// A blank code is accepted. Otherwise all 12 characters must be ASCII digits, with characters 1-2
// in 1 to 52, 8-9 in 1 to 12 and 10-11 in 1 to 31. "130000005120" passes with 13, 05 and 12.
bool federationCodeValid(const QString& code)
{
    if (code.trimmed().isEmpty())
        return true;
    for (const QChar c : code) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return code.size() == 12 && inRange(code.mid(0, 2), 1, 52) && inRange(code.mid(7, 2), 1, 12)
        && inRange(code.mid(9, 2), 1, 31);
}

} // namespace

QString invalidNumberReason()
{
    return QStringLiteral("登録Ｎｏに誤りがあります。（登録Ｎｏ＝０）");
}

std::optional<QString> swimmerRejection(int newNumber, const FixedRecord& r, const RecordNames& names)
{
    using namespace swcomp;
    // A record whose text is broken is refused whatever its fields would read as.
    if (auto reason = swimmerTextRejection(r, names))
        return reason;
    if (newNumber < 1)
        return invalidNumberReason();
    const QString fullWidthMixed = QStringLiteral("%に全角文字が混じっています。");
    if (!r.singleByte(kKana))
        return FNC_MsgFormat(fullWidthMixed, {QStringLiteral("氏名(カナ）")});
    for (int i = 0; i < 3; ++i) {
        if (!r.singleByte(affiliationKana(i)))
            return FNC_MsgFormat(fullWidthMixed, {QStringLiteral("所属名(カナ）")});
    }
    const QString main = r.field(kMainAffiliation);
    // This compares text, not numbers: a blank or "0" to "3" passes, and "4" or a letter is
    // refused.
    if (main > QStringLiteral("3"))
        return settingError(QStringLiteral("使用所属番号"), main);
    const QString school = r.field(kSchool);
    if (!inRange(school, 0, 4))
        return settingError(QStringLiteral("学校コード"), school);
    const int schoolCode = FNC_TrimLng(school);
    const QString year = r.field(kYear);
    // School code 0 skips the year altogether. For the others the pair is looked up at school * 6
    // + year: school 2 with year 3 gives 15, which is allowed, and year 4 gives 16, which is not.
    if (schoolCode >= 1 && (!inRange(year, 1, 6) || !allowed(kSchoolYears, schoolCode * 6 + FNC_TrimLng(year))))
        return FNC_MsgFormat(QStringLiteral("学校・学年組み合わせエラー [%%]"), {school, year});
    const QString organisation = r.field(kOrganisation);
    if (!organisation.trimmed().isEmpty() && !inRange(organisation, 1, 999))
        return settingError(QStringLiteral("団体番号"), organisation);
    const QString code = r.field(kFederationCode);
    if (!federationCodeValid(code))
        return settingError(QStringLiteral("日水連コード"), code);
    const QString birth = r.field(kBirth);
    const QString birthError = QStringLiteral("生年月日（%）設定エラー [%]");
    // Characters 3-4 are the month and 5-6 the day. They are tested separately, so day 31 is
    // accepted with any month.
    if (!inRange(birth.mid(2, 2), 1, 12))
        return FNC_MsgFormat(birthError, {QStringLiteral("月"), birth});
    if (!inRange(birth.mid(4, 2), 1, 31))
        return FNC_MsgFormat(birthError, {QStringLiteral("日"), birth});
    // Heats are seeded by sex: a swimmer of another code (and its entries, which take it)
    // would fall out of every event unseen.
    const QString sex = r.field(kSex);
    if (!inRange(sex, 1, 2))
        return settingError(QStringLiteral("性別"), sex);
    return std::nullopt;
}

namespace {

// Text is checked before codes, and in that case the entry number goes through loggableText
// because it may itself be the broken field.
std::optional<QString> entryRejection(const FixedRecord& e)
{
    using namespace swent;
    const QString number = e.field(kEntryNumber);
    const QString stroke = e.field(kStroke);
    const QString distance = e.field(kDistance);
    if (const auto reason = entryTextRejection(e))
        return FNC_MsgFormat(QStringLiteral("% エントリーNo.%"), {*reason, loggableText(number)});
    if (!inRange(stroke, 1, 7))
        return FNC_MsgFormat(QStringLiteral("エントリー種目コード設定エラー エントリーNo.% [%]"), {number, stroke});
    const int distanceCode = FNC_TrimLng(distance);
    // Distance 5 is refused for every stroke, so it is reported as a wrong distance code and not
    // as a wrong combination.
    if (!inRange(distance, 1, 8) || distanceCode == 5)
        return FNC_MsgFormat(QStringLiteral("エントリー距離コード設定エラー エントリーNo.% [%]"), {number, distance});
    const int strokeCode = FNC_TrimLng(stroke);
    // Stroke 2 with distance 4 gives index 20, which is allowed; distance 6 gives 22, which is
    // not.
    if (!allowed(kStrokeDistances, strokeCode * 8 + distanceCode))
        return FNC_MsgFormat(QStringLiteral("エントリー種目距離の組み合わせエラー エントリーNo.% [%%]"),
                             {number, stroke, distance});
    const QString time = e.field(kTime);
    // The separators at positions 2 and 5 are skipped, so only the six digits decide whether this
    // is the all-nines "no time". Such entries, and strokes 6 and 7, are accepted without a check
    // of the time.
    const bool noTime = time.mid(0, 2) + time.mid(3, 2) + time.mid(6, 2) == QStringLiteral("999999");
    if (strokeCode >= 6 || noTime)
        return std::nullopt;
    const auto blankOrAtMost59 = [](const QString& part) {
        return part == QStringLiteral("  ") || FNC_TrimLng(part) <= 59;
    };
    // Needs a time field of at least seven characters, since at() does not tolerate an index past
    // the end as mid() does.
    const QChar tenths = time.at(6);
    if (!blankOrAtMost59(time.mid(0, 2)) || !blankOrAtMost59(time.mid(3, 2))
        || !(tenths.isDigit() || tenths == QLatin1Char(' ')))
        return FNC_MsgFormat(QStringLiteral("エントリータイム設定エラー エントリーNo.% [%]"), {number, time});
    return std::nullopt;
}

} // namespace

// Keeps the passing entries in their order and returns one reason for each entry removed. The
// vector's storage is replaced, so an EntryIndex built over the same vector must not be used
// afterwards.
std::vector<QString> dropFailingEntries(std::vector<FixedRecord>& entries)
{
    std::vector<QString> reasons;
    std::vector<FixedRecord> kept;
    for (auto& entry : entries) {
        if (auto reason = entryRejection(entry))
            reasons.push_back(*reason);
        else
            kept.push_back(std::move(entry));
    }
    entries = std::move(kept);
    return reasons;
}

// The index stores pointers into the caller's vector, which must outlive it and stay unchanged.
// Entries with an unreadable swimmer number belong to no group; their reason goes to unlinked_.
// The dereference there relies on entryRejection refusing every record that fails this field
// check.
EntryIndex::EntryIndex(const std::vector<FixedRecord>& entries)
{
    for (const auto& e : entries) {
        if (fieldTextRejection(e, swent::kNumber))
            unlinked_.push_back(*entryRejection(e));
        else
            byNumber_[FNC_TrimLng(e.field(swent::kNumber))].push_back(&e);
    }
}

// Returns copies of one swimmer's entries, at most one for each entry number from 1 to 10. The
// first record wins: numbers 1, 2, 2 and 11 yield 1 and the first 2. An unknown swimmer gives an
// empty list.
std::vector<FixedRecord> EntryIndex::FNC_KdwEntryCollect(int oldNumber) const
{
    std::vector<FixedRecord> found;
    const auto group = byNumber_.find(oldNumber);
    if (group == byNumber_.end())
        return found;
    std::array<bool, 11> taken{};
    for (const FixedRecord* e : group->second) {
        // An unreadable entry number cannot claim a slot, so the record is passed along as it is
        // and entryRejection can still give a reason for it.
        if (fieldTextRejection(*e, swent::kEntryNumber)) {
            found.push_back(*e);
            continue;
        }
        const int no = FNC_TrimLng(e->field(swent::kEntryNumber));
        if (no < 1 || no > 10 || taken[static_cast<size_t>(no)])
            continue;
        taken[static_cast<size_t>(no)] = true;
        found.push_back(*e);
    }
    return found;
}

} // namespace exchange
