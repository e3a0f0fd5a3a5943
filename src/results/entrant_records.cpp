/*
 * Builds the fixed-width records of swimmers and relay teams field by field, then cuts lane texts,
 * school pairs and entrant numbers back out by byte position. Nothing separates the fields, so an
 * append of the wrong width would shift the positions after it. A swimmer's record comes from a
 * reader's current row with six blanks for the organisation, whose name is put in later, once the
 * caller has it. A team's record takes names and the lead-off's school from swimmer records that
 * are already finished.
 */
#include "results/entrant_records.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/value_text.h"
#include "platform/dao/row_reader.h"
#include "platform/sjis/width_conversion.h"

#include <QStringBuilder>

#include <charconv>

namespace results {

namespace {

// Appends the value as a field of `bytes` bytes (as the fixed-text field conversion makes it:
// a blank or null value gives blanks).
void appendText(QString& r, const QVariant& v, int bytes)
{
    appendByteLeft(r, valueText(v), bytes);
}

void appendBlanks(QString& r, int bytes)
{
    r.resize(r.size() + bytes, QLatin1Char(' '));
}

// The current row of a reader of swimmerColumns(), each column as the record takes it. The
// columns are read as stored where they hold what their type says (texts, integers), without
// a value made for them; anything else takes the general conversions.
class SwimmerRow {
public:
    // Keeps only a reference, so the reader must outlive this object and stay on the row while it
    // is used.
    explicit SwimmerRow(const dao::RowReader& row) : row_(row) {}

    QVariant value(SwimmerColumn c) const { return row_.value(index(c)); }
    // As fieldInteger(value(c)).
    int number(SwimmerColumn c) const
    {
        return holds(c, dao::RowReader::Storage::Integer) ? storedFieldInteger(row_.int64(index(c)), 0) : fieldInteger(value(c));
    }
    // As valueText(value(c)).
    QString text(SwimmerColumn c) const
    {
        switch (row_.storage(index(c))) {
        case dao::RowReader::Storage::Null: return {};
        case dao::RowReader::Storage::Text: return QString::fromUtf8(row_.utf8(index(c)));
        default: return valueText(value(c));
        }
    }
    // Appends the column's text as a field of `bytes` bytes.
    void appendText(QString& r, SwimmerColumn c, int bytes) const
    {
        if (holds(c, dao::RowReader::Storage::Text))
            appendUtf8Left(r, row_.utf8(index(c)), bytes);
        else
            appendByteLeft(r, text(c), bytes);
    }
    // Appends the column's text in its half-width form as a field of `bytes` bytes.
    void appendHalfWidth(QString& r, SwimmerColumn c, int bytes) const
    {
        // Text in which the check finds nothing to narrow goes straight from the stored UTF-8 into
        // the record; the rest is made into a QString and converted first.
        if (holds(c, dao::RowReader::Storage::Text)) {
            if (const QByteArrayView utf8 = row_.utf8(index(c)); !sjis::mayNarrowUtf8(utf8)) {
                appendUtf8Left(r, utf8, bytes);
                return;
            }
        }
        appendByteLeft(r, sjis::toHalfWidth(text(c)), bytes);
    }
    // Appends the column's text right-aligned in `bytes` bytes, blanks when wider (the
    // right-aligned field conversion).
    void appendRightAligned(QString& r, SwimmerColumn c, int bytes) const
    {
        if (!holds(c, dao::RowReader::Storage::Integer)) {
            r += FNC_FieldConv(value(c), kFieldRightAligned, bytes).toString();
            return;
        }
        // A 64-bit integer takes at most 20 characters with its sign, so to_chars cannot run out
        // of room. In 5 bytes, 1234 becomes one blank and four digits, while 123456 becomes five
        // blanks rather than a cut number.
        std::array<char, 24> digits{};
        const auto length = static_cast<int>(std::to_chars(digits.data(), digits.data() + digits.size(), row_.int64(index(c))).ptr - digits.data());
        if (length > bytes) {
            appendBlanks(r, bytes);
            return;
        }
        appendBlanks(r, bytes - length);
        r += QLatin1StringView(digits.data(), length);
    }

private:
    static int index(SwimmerColumn c) { return static_cast<int>(c); }
    bool holds(SwimmerColumn c, dao::RowReader::Storage storage) const { return row_.storage(index(c)) == storage; }

    const dao::RowReader& row_;
};

// Counts on from the first column of a run, so Affiliation1 to 3 and AffiliationKana1 to 3 must
// each stay consecutive in SwimmerColumn.
SwimmerColumn offset(SwimmerColumn first, int k)
{
    return static_cast<SwimmerColumn>(static_cast<int>(first) + k);
}

// Name and kana of affiliation k (1-3), 16 bytes each; blanks for any other k.
void appendAffiliationPair(QString& r, const SwimmerRow& s, int k)
{
    // The blanks are as wide as the pair, which keeps the fields after it in place.
    if (k < 1 || k > 3) {
        appendBlanks(r, 32);
        return;
    }
    s.appendText(r, offset(SwimmerColumn::Affiliation1, k - 1), 16);
    s.appendText(r, offset(SwimmerColumn::AffiliationKana1, k - 1), 16);
}

// With kind 1 the body is the first two characters of the member code, and only a code of exactly
// 12 characters counts: one beginning with 13 gives body 13. With kind 2 the row's own
// organisation number is taken if above 0. Otherwise there is no organisation and the record keeps
// its blanks.
std::optional<OrganisationRef> organisationOf(const SwimmerRow& s, const QString& memberCode, const RecordSettings& settings)
{
    const int body = FNC_StrToInt(QStringView(memberCode).left(2));
    if (settings.organisationKind == 1 && memberCode.size() == 12 && body > 0)
        return OrganisationRef{1, body};
    if (settings.organisationKind == 2) {
        if (const int n = s.number(SwimmerColumn::OrganisationNo); n > 0)
            return OrganisationRef{2, n};
    }
    return std::nullopt;
}

constexpr int kOrganisationBytes = 6;

} // namespace

// SwimmerRow uses the enum value as the column index, so a column added or moved here must change
// in SwimmerColumn at the same place.
QString swimmerColumns()
{
    return QStringLiteral("選手番号, 氏名, カナ, 学校, 学年, 生年月日, 日水連コード, 新日水連コード, 性別, 主所属, 団体番号, "
                          "所属名称1, 所属名称2, 所属名称3, 所属名称1カナ, 所属名称2カナ, 所属名称3カナ");
}

SwimmerRecord::SwimmerRecord(const dao::RowReader& row, const RecordSettings& settings)
{
    const SwimmerRow s(row);
    int main = s.number(SwimmerColumn::MainAffiliation);
    // Only values above 3 take the setting: 4 with affiliationForBoth 1 gives affiliation 1, while
    // 0 passes through and gives a blank pair.
    if (main > 3)
        main = settings.affiliationForBoth;
    const int year = s.number(SwimmerColumn::Year);
    const QString memberCode = s.text(SwimmerColumn::MemberCode);
    QString& r = text_;
    r.reserve(kEntrantBlankWidth + 40); // grown once, not field by field
    s.appendText(r, SwimmerColumn::Name, 30);
    s.appendHalfWidth(r, SwimmerColumn::Kana, 30);
    appendAffiliationPair(r, s, main);
    // This is an index in characters, not a byte position: fifteen full-width characters fill the
    // 30 bytes of the name but count as 15 here.
    organisationAt_ = r.size();
    organisation_ = organisationOf(s, memberCode, settings);
    appendBlanks(r, kOrganisationBytes);
    s.appendText(r, SwimmerColumn::School, 4);
    // One digit only: year 12 gives 2, and a year below 1 gives a blank.
    if (year < 1)
        r += QLatin1Char(' ');
    else
        r += QChar(u'0' + year % 10);
    s.appendText(r, SwimmerColumn::BirthDate, 10);
    appendByteLeft(r, memberCode, 12);
    s.appendText(r, SwimmerColumn::NewMemberCode, 7);
    s.appendRightAligned(r, SwimmerColumn::Number, 5);
    // The fields so far take 137 bytes, so the sex digit lands at 138 and the second affiliation
    // pair at 139.
    if (settings.liveText) {
        const QString sex = s.text(SwimmerColumn::Sex);
        r += sex.isEmpty() ? QLatin1Char(' ') : sex.back();
        appendAffiliationPair(r, s, settings.kokutaiFlg);
    }
}

QString SwimmerRecord::withOrganisation(const QString& name) const
{
    if (name.isEmpty())
        return text_;
    // Six blank characters give way to six bytes of name: three full-width characters shorten the
    // string but not its byte width. The change is made on a copy, so text_ keeps its blanks and
    // organisationAt_ stays valid for another call.
    QString named;
    named.reserve(kOrganisationBytes);
    appendByteLeft(named, name, kOrganisationBytes);
    return QString(text_).replace(organisationAt_, kOrganisationBytes, named);
}

QString teamRecord(const TeamFields& t, const std::array<QString, 5>& legRecords, const RecordSettings& settings,
                   const OrganisationNames& names)
{
    const int body = fieldInteger(t.memberBodyNo);
    QString r;
    r.reserve(120);
    appendText(r, t.name, 30);
    appendText(r, t.reading, 14);
    // The lookup is called only for kind 1 or 2 and a body above the limit: with
    // teamOrganisationAbove 1, body 1 gives blanks; with 0 it is looked up.
    if (body > settings.teamOrganisationAbove && settings.organisationKind >= 1 && settings.organisationKind <= 2)
        appendByteLeft(r, names(settings.organisationKind, body), 6);
    else
        appendBlanks(r, 6);
    appendText(r, t.school, 4);
    r += FNC_FieldConv(t.number, kFieldRightAligned, 4).toString();
    appendText(r, t.sex, 1);
    // Element 0 is unused, so that the index is the leg number; a swimmer's record begins with the
    // name.
    for (size_t leg = 1; leg <= 4; ++leg)
        appendByteLeft(r, legRecords[leg], 12);
    r += legRecords[1].isEmpty() ? QString(4, QLatin1Char(' ')) : FNC_ByteMid(legRecords[1], 99, 4);
    // The widths add up to 30 + 14 + 6 + 4 + 4 + 1 + 48 + 4 = 111.
    return FNC_ByteLeft(r, 111);
}

QString missingEntrantRecord(int number, bool relay)
{
    QString r(kEntrantBlankWidth, QLatin1Char(' '));
    // Number 42 becomes two blanks and 42 from byte 55 for a team, three blanks and 42 from byte
    // 133 for a swimmer, where entrantNumber() reads it back.
    if (relay)
        SUB_ByteMidSet(r, kTeamNumberPos, QString::number(number).rightJustified(4, QLatin1Char(' '), true));
    else
        SUB_ByteMidSet(r, kSwimmerNumberPos, QString::number(number).rightJustified(5, QLatin1Char(' '), true));
    return r;
}

QString swimmerLaneText(const ByteRecord& r)
{
    QString line;
    line.reserve(60);
    r.appendMid(line, 1, 12);
    for (const auto& [start, bytes] : {std::pair{31, 14}, {61, 14}, {93, 6}}) {
        r.appendMid(line, start, bytes);
        appendBlanks(line, 2);
    }
    r.appendMid(line, 99, 2);
    r.appendMid(line, 103, 1); // the year digit: one byte holds no character with a narrower form
    return line;
}

namespace {

// The first 6 bytes of the four legs' names, joined by `mark`.
QString legNames(const ByteRecord& r, const QString& mark)
{
    QStringList legs;
    // The legs' names start 12 bytes apart in the team record.
    for (int pos : {60, 72, 84, 96})
        legs << r.mid(pos, 6);
    return legs.join(mark);
}

} // namespace

QString teamLaneText(const ByteRecord& r)
{
    const QString two(2, QLatin1Char(' '));
    // The full-width mark takes two bytes, so the four names and three marks fill 30 bytes; the
    // half-width mark of onlineLaneText() makes that 27.
    return QString(r.mid(1, 12) % legNames(r, QStringLiteral("・")) % two % r.mid(45, 6) % two % r.mid(51, 4) % two % r.mid(31, 10));
}

QString onlineLaneText(const ByteRecord& r, bool relay)
{
    const QChar blank(QLatin1Char(' '));
    if (relay)
        return QString(r.mid(1, 12) % r.mid(31, 10) % blank % legNames(r, QStringLiteral("･")) % blank % r.mid(45, 6)
               % QStringLiteral("  ") % r.mid(51, 2));
    return QString(r.mid(1, 12) % r.mid(31, 10) % blank % r.mid(61, 12) % QLatin1Char('(') % r.mid(77, 10) % QLatin1Char(')') % blank
           % r.mid(93, 6) % QStringLiteral("  ") % r.mid(99, 2) % sjis::toFullWidth(r.mid(103, 1)));
}

QString swimmerSchoolPair(const ByteRecord& r)
{
    // A swimmer has one school, so its two bytes fill both halves and the pair is as wide as the
    // one teamSchoolPair() makes.
    QString pair;
    pair.reserve(4);
    r.appendMid(pair, 99, 2);
    r.appendMid(pair, 99, 2);
    return pair;
}

QString teamSchoolPair(const ByteRecord& r)
{
    return r.mid(51, 2) + r.mid(108, 2);
}

int entrantNumber(const ByteRecord& r, bool relay)
{
    // The flag must match the kind of record: byte 55 of a swimmer's record lies within the kana.
    return relay ? FNC_StrToInt(r.mid(kTeamNumberPos, 4)) : FNC_StrToInt(r.mid(kSwimmerNumberPos, 5));
}

EntrantRecord EntrantRecord::blank()
{
    // The number 0 is given directly, without cutting the record, and is what entrantNumber()
    // gives for blanks.
    static const EntrantRecord none(QString(kEntrantBlankWidth, QLatin1Char(' ')), 0); // shared by every empty lane
    return none;
}

} // namespace results
