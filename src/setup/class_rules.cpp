/*
 * Checks what the operator entered for a class, builds the row to be written, formats stored
 * classes as fixed-width list lines and tells whether the boxes differ from the stored class. The
 * checks work on pairs of low and high ends, and school and year are folded into one number so
 * that a band can be compared directly. Building a row does not check anything itself, so the
 * input check has to come first. The list line and its column starts depend on the same widths and
 * must be changed together.
 */
#include "setup/class_rules.h"

#include "setup/shared_text.h"

namespace setup {

namespace {

ClassVerdict refuse(const QString& message, ClassField focus = ClassField::None) { return {false, message, focus}; }

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

bool birthDatesAcceptable(const QString& first, const QString& last)
{
    if (first.isEmpty() && last.isEmpty())
        return true;
    if (first.isEmpty())
        return false;
    if (!FNC_DateCheck(first) || (!last.isEmpty() && !FNC_DateCheck(last)))
        return false;
    // This compares text, which follows the calendar only when the dates are written year first
    // with padded months and days.
    return first <= last; // a first date alone compares above the empty last date
}

bool agesAcceptable(const QString& low, const QString& high)
{
    if (!ageTextAcceptable(low) || !ageTextAcceptable(high))
        return false;
    // A low age may stand alone as an open-ended range, but a high age needs a low one.
    if (isBlank(low))
        return isBlank(high);
    // Compared as numbers, since as text "9" would sort above "10".
    return isBlank(high) || low.trimmed().toInt() <= high.trimmed().toInt();
}

// The school code of one end, or nullopt when the end fails.
std::optional<int> schoolCode(int school, const QString& yearText)
{
    const QString year = yearText.trimmed();
    int y = 0;
    if (!year.isEmpty()) {
        bool ok = false;
        y = year.toInt(&ok);
        // A year that is given must be a number other than 0, because 0 stands for no year in the
        // code below.
        if (!ok || y == 0)
            return std::nullopt;
    }
    static constexpr int maxYear[] = {0, 6, 3, 3, 4};
    // No school gives 100, above the highest real code of 44, so an absent high end passes as
    // open-ended while an absent low end fails against any real high end.
    if (school <= 0)
        return year.isEmpty() ? std::optional<int>(100) : std::nullopt;
    // The school is tested before it indexes maxYear, so the order of these conditions matters.
    if (school > 4 || y < 0 || y > maxYear[school])
        return std::nullopt;
    // The tens hold the school and the units the year: 中学 year 2 is 22, and 中学 without a year is
    // 20.
    return 10 * school + y;
}

QString fieldText(const QVariant& value, int width) { return FNC_FieldConv(value, 2, width).toString(); }

} // namespace

const QStringList& schoolTexts()
{
    static const QStringList texts{QString(), QStringLiteral("小学"), QStringLiteral("中学"), QStringLiteral("高校"),
                                   QStringLiteral("大学")};
    return texts;
}

bool ageTextAcceptable(const QString& text)
{
    const QString age = text.trimmed();
    if (age.isEmpty())
        return true;
    bool ok = false;
    const int value = age.toInt(&ok);
    return ok && value > 0;
}

bool schoolBandAcceptable(const ClassInput& in)
{
    const auto low = schoolCode(in.lowSchool, in.lowYear);
    if (!low)
        return false;
    const auto high = schoolCode(in.highSchool, in.highYear);
    if (!high)
        return false;
    // With a school at the high end, years must be given at both ends or at neither: 小学 4 to 中学 2
    // passes (14 to 22), while 小学 without a year to 中学 2 is refused.
    if (*high < 100 && isBlank(in.lowYear) != isBlank(in.highYear))
        return false;
    return *high >= *low;
}

ClassVerdict checkClassInput(const ClassInput& in)
{
    // The first failing check decides the message. The range checks at the end concern several
    // boxes and so return no field to focus.
    if (isBlank(in.number))
        return refuse(QStringLiteral("クラスNo.を入力してください。"), ClassField::Number);
    if (FNC_StrToInt(in.number) >= 100)
        return refuse(QStringLiteral("クラスNo.は最大 99までです。"), ClassField::Number);
    if (in.name.isEmpty())
        return refuse(QStringLiteral("クラス名を入力してください。"), ClassField::Name);
    if (!birthDatesAcceptable(in.firstBirth, in.lastBirth))
        return refuse(QStringLiteral("生年月日を確認してください。"));
    if (!agesAcceptable(in.lowAge, in.highAge))
        return refuse(QStringLiteral("年齢を確認してください。"));
    if (!schoolBandAcceptable(in))
        return refuse(QStringLiteral("学校、学年を確認してください。"));
    return {};
}

QString classListLine(const StoredClass& row)
{
    const QString gap = QStringLiteral("  ");
    const QString dash = QStringLiteral("-");
    return FNC_FieldConv(row.number, 4, 2).toString() + gap + fieldText(row.name, 20) + gap + fieldText(row.kana, 12)
        + gap + fieldText(row.firstBirth, 10) + dash + fieldText(row.lastBirth, 10) + gap
        + fieldText(row.lowSchool, 4) + fieldText(row.lowYear, 1) + dash + fieldText(row.highSchool, 4)
        + fieldText(row.highYear, 1) + gap + fieldText(row.lowAge, 3) + dash + fieldText(row.highAge, 3);
}

std::array<int, 6> classListColumns()
{
    // The widths classListLine gives its parts, two blanks apart.
    constexpr std::array<int, 6> widths{2, 20, 12, 10 + 1 + 10, 4 + 1 + 1 + 4 + 1, 3 + 1 + 3};
    std::array<int, 6> starts{};
    // A start is the previous start plus its width and the two-blank gap, which gives 0, 4, 26,
    // 40, 63 and 76.
    for (size_t i = 1; i < widths.size(); ++i)
        starts[i] = starts[i - 1] + widths[i - 1] + 2;
    return starts;
}

ClassRow classRowFor(const ClassInput& in, int number, ClassWrite how)
{
    ClassRow row;
    row.number = number;
    row.name = in.name;
    row.kana = in.kana;
    row.firstBirth = in.firstBirth;
    row.lastBirth = in.lastBirth;
    // An index with no entry, such as -1 for nothing selected, yields an empty text here.
    row.lowSchool = schoolTexts().value(in.lowSchool);
    if (how == ClassWrite::Register) {
        // On registering, a missing high end is filled from the low end, so 小学 3 alone is stored
        // as 小学 3 to 小学 3. The other branch stores the high end as entered.
        const bool highEmpty = in.highSchool <= 0;
        row.lowYear = in.lowYear.trimmed();
        row.highSchool = schoolTexts().value(highEmpty ? in.lowSchool : in.highSchool);
        row.highYear = (highEmpty ? in.lowYear : in.highYear).trimmed();
        row.lowAge = in.lowAge.trimmed();
        row.highAge = in.highAge.trimmed();
    } else {
        row.lowYear = in.lowYear;
        row.highSchool = schoolTexts().value(in.highSchool);
        row.highYear = in.highYear;
        // Ages are padded on the left to three places here, so "12" is stored as " 12", whereas
        // registering stores them only trimmed. The comparison in classUnchanged trims both sides
        // and so accepts either form.
        row.lowAge = isBlank(in.lowAge) ? QString() : FNC_BytePadLeft(in.lowAge.trimmed(), 3);
        row.highAge = isBlank(in.highAge) ? QString() : FNC_BytePadLeft(in.highAge.trimmed(), 3);
    }
    return row;
}

bool classUnchanged(const ClassInput& in, const StoredClass* stored)
{
    // With nothing stored, unchanged means that the boxes are still empty; the class number is not
    // considered.
    if (!stored) {
        return in.name.isEmpty() && in.kana.isEmpty() && in.firstBirth.isEmpty() && in.lastBirth.isEmpty()
            && in.lowYear.isEmpty() && in.highYear.isEmpty() && isBlank(in.lowAge) && isBlank(in.highAge)
            && in.lowSchool <= 0 && in.highSchool <= 0;
    }
    // The stored value is brought to its list width before comparing, so anything beyond that
    // width in the field does not take part.
    const auto same = [](const QString& box, const QVariant& field, int width) {
        return box.trimmed() == fieldText(field, width).trimmed();
    };
    // The name and the kana are shown whole, so they are compared whole.
    const auto sameText = [](const QString& box, const QVariant& field) {
        return box.trimmed() == (field.isNull() ? QString() : field.toString()).trimmed();
    };
    return sameText(in.name, stored->name) && same(in.firstBirth, stored->firstBirth, 10)
        && same(in.lastBirth, stored->lastBirth, 10) && same(schoolTexts().value(in.lowSchool), stored->lowSchool, 4)
        && same(schoolTexts().value(in.highSchool), stored->highSchool, 4) && same(in.lowYear, stored->lowYear, 1)
        && same(in.highYear, stored->highYear, 1) && same(in.lowAge, stored->lowAge, 3)
        && same(in.highAge, stored->highAge, 3) && sameText(in.kana, stored->kana);
}

} // namespace setup
