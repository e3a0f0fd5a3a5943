#include "results/entrant_records.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/value_text.h"
#include "platform/sjis/width_conversion.h"

#include <QStringBuilder>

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

int number(const QVariant& v)
{
    return FNC_FieldConv(v, kFieldInteger, 0).toInt();
}

void appendOrganisation(QString& r, const SwimmerFields& s, const RecordSettings& settings, const OrganisationNames& names)
{
    const QString code = valueText(s.memberCode);
    const int body = FNC_StrToInt(QStringView(code).left(2));
    if (settings.organisationKind == 1 && code.size() == 12 && body > 0)
        appendByteLeft(r, names(1, body), 6);
    else if (settings.organisationKind == 2 && number(s.organisationNo) > 0)
        appendByteLeft(r, names(2, number(s.organisationNo)), 6);
    else
        appendBlanks(r, 6);
}

// Name and kana of affiliation k (1-3), 16 bytes each; blanks for any other k.
void appendAffiliationPair(QString& r, const SwimmerFields& s, int k)
{
    if (k < 1 || k > 3) {
        appendBlanks(r, 32);
        return;
    }
    const auto i = static_cast<size_t>(k - 1);
    appendText(r, s.affiliation[i], 16);
    appendText(r, s.affiliationKana[i], 16);
}

} // namespace

QString swimmerRecord(const SwimmerFields& s, const RecordSettings& settings, const OrganisationNames& names)
{
    int main = number(s.mainAffiliation);
    if (main > 3)
        main = settings.affiliationForBoth;
    const int year = number(s.year);
    QString r;
    r.reserve(kEntrantBlankWidth + 40); // grown once, not field by field
    appendText(r, s.name, 30);
    appendByteLeft(r, sjis::toHalfWidth(valueText(s.kana)), 30);
    appendAffiliationPair(r, s, main);
    appendOrganisation(r, s, settings, names);
    appendText(r, s.school, 4);
    if (year < 1)
        r += QLatin1Char(' ');
    else
        r += QChar(u'0' + year % 10);
    appendText(r, s.birthDate, 10);
    appendText(r, s.memberCode, 12);
    appendText(r, s.newMemberCode, 7);
    r += FNC_FieldConv(s.number, kFieldRightAligned, 5).toString();
    if (settings.liveText) {
        const QString sex = valueText(s.sex);
        r += sex.isEmpty() ? QLatin1Char(' ') : sex.back();
        appendAffiliationPair(r, s, settings.kokutaiFlg);
    }
    return r;
}

QString teamRecord(const TeamFields& t, const std::array<QString, 5>& legRecords, const RecordSettings& settings,
                   const OrganisationNames& names)
{
    const int body = number(t.memberBodyNo);
    QString r;
    r.reserve(120);
    appendText(r, t.name, 30);
    appendText(r, t.reading, 14);
    if (body > settings.teamOrganisationAbove && settings.organisationKind >= 1 && settings.organisationKind <= 2)
        appendByteLeft(r, names(settings.organisationKind, body), 6);
    else
        appendBlanks(r, 6);
    appendText(r, t.school, 4);
    r += FNC_FieldConv(t.number, kFieldRightAligned, 4).toString();
    appendText(r, t.sex, 1);
    for (size_t leg = 1; leg <= 4; ++leg)
        appendByteLeft(r, legRecords[leg], 12);
    r += legRecords[1].isEmpty() ? QString(4, QLatin1Char(' ')) : FNC_ByteMid(legRecords[1], 99, 4);
    return FNC_ByteLeft(r, 111);
}

QString missingEntrantRecord(int number, bool relay)
{
    QString r(kEntrantBlankWidth, QLatin1Char(' '));
    if (relay)
        SUB_ByteMidSet(r, kTeamNumberPos, QString::number(number).rightJustified(4, QLatin1Char(' '), true));
    else
        SUB_ByteMidSet(r, kSwimmerNumberPos, QString::number(number).rightJustified(5, QLatin1Char(' '), true));
    return r;
}

QString swimmerLaneText(const ByteRecord& r)
{
    const QString two(2, QLatin1Char(' '));
    return QString(r.mid(1, 12) % r.mid(31, 14) % two % r.mid(61, 14) % two % r.mid(93, 6) % two % r.mid(99, 2)
           % sjis::toHalfWidth(r.mid(103, 1)));
}

namespace {

// The first 6 bytes of the four legs' names, joined by `mark`.
QString legNames(const ByteRecord& r, const QString& mark)
{
    QStringList legs;
    for (int pos : {60, 72, 84, 96})
        legs << r.mid(pos, 6);
    return legs.join(mark);
}

} // namespace

QString teamLaneText(const ByteRecord& r)
{
    const QString two(2, QLatin1Char(' '));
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
    const QString school = r.mid(99, 2);
    return school + school;
}

QString teamSchoolPair(const ByteRecord& r)
{
    return r.mid(51, 2) + r.mid(108, 2);
}

int entrantNumber(const ByteRecord& r, bool relay)
{
    return relay ? FNC_StrToInt(r.mid(kTeamNumberPos, 4)) : FNC_StrToInt(r.mid(kSwimmerNumberPos, 5));
}

EntrantRecord EntrantRecord::blank()
{
    static const EntrantRecord none(QString(kEntrantBlankWidth, QLatin1Char(' ')), 0); // shared by every empty lane
    return none;
}

} // namespace results
