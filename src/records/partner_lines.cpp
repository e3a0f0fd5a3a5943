/*
 * Builds the fixed-width lines of the partner files from master rows and staged values, without
 * touching files or databases. The entry functions make an intermediate text that the caller can
 * compare by its leading characters; swentLine() and swteamLine() then pick that text apart by
 * position and place it in the final line. Changing a width in an entry function therefore means
 * changing the positions in its line function, and the prefix lengths the caller compares.
 */
#include "records/partner_lines.h"

#include "common/conversion.h"
#include "common/time_text.h"
#include "common/vocabulary.h"

namespace records {

namespace {

QString cut(const QVariant& value, int n) { return FNC_FieldConv(value, kFieldFixedText, n).toString(); }
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
QString numberRight(const QVariant& value, int n)
{
    // Pads on the left and then keeps the last n characters: with n = 2, 7 becomes " 7" and 123
    // becomes "23", so the column width holds for any value.
    return QString::number(FNC_FieldConv(value, kFieldInteger, 0).toInt()).rightJustified(n).right(n);
}
QString schoolCode(const QVariant& school) { return QString::number(FNC_TextCode(5, cut(school, 4))); }

QString sexDigit(const ExportSwimmer& s) { return numberRight(s.sex, 1); }

// 主所属 as written: 1-3, any other digit 0.
int mainDigit(const ExportSwimmer& s)
{
    const int digit = numberRight(s.mainAffiliation, 1).toInt();
    return digit <= 3 ? digit : 0;
}

QString birthYymmdd(const QVariant& birth)
{
    const QString text = FNC_FieldConv(birth, kFieldValueOrEmpty, 0).toString();
    if (text.trimmed().isEmpty())
        return blanks(6);
    // Picks by position from a text like 2005/04/09: characters 2, 5 and 8 start the pairs "05",
    // "04" and "09", giving "050409". A shorter text is filled with blanks to six.
    return (text.mid(2, 2) + text.mid(5, 2) + text.mid(8, 2)).leftJustified(6, QLatin1Char(' '), true);
}

QString partnerDistance(QChar code)
{
    // The four codes change places among themselves, so no two codes end up the same; others pass
    // through.
    switch (code.unicode()) {
    case u'8': return QStringLiteral("5");
    case u'5': return QStringLiteral("6");
    case u'6': return QStringLiteral("7");
    case u'7': return QStringLiteral("8");
    default: return QString(code);
    }
}

} // namespace

QString swcompLine(int exportNo, const ExportSwimmer& s)
{
    QString line = QString::number(exportNo).rightJustified(5) + blanks(5) + sexDigit(s) + cut(s.name, 16) + blanks(4) +
                   cut(s.kana, 18) + blanks(12);
    for (int k = 0; k < 3; ++k)
        line += blanks(3) + cut(s.affiliation[k], 16) + blanks(4) + cut(s.affiliationKana[k], 15) + blanks(5);
    return line + QString::number(mainDigit(s)) + schoolCode(s.school) + numberRight(s.year, 1) + birthYymmdd(s.birth) +
           blanks(2) + blanks(4) + blanks(2) + cut(s.jasfCode, 12) + blanks(3) + cut(s.newJasfCode, 7) + blanks(27);
}

QString swctmLine(int exportNo, const ExportSwimmer& s, int defaultAffiliation)
{
    const int main = FNC_FieldConv(s.mainAffiliation, kFieldInteger, 0).toInt();
    // Code 4 stands for the default affiliation here, while mainDigit() would turn it into 0.
    // Anything that does not lead to 1 to 3 leaves the kana column blank.
    const int k = main == 4 ? defaultAffiliation : mainDigit(s);
    const QString kana = k >= 1 && k <= 3 ? cut(s.affiliationKana[k - 1], 15) : blanks(15);
    return QString::number(exportNo).rightJustified(5) + blanks(5) + sexDigit(s) + kana + blanks(4) +
           cut(s.searchCode, 17) + blanks(16);
}

QString swimmerEntry(const ExportSwimmer& swimmer, const QVariant& stroke, const QVariant& distance,
                     const QVariant& cls, const QVariant& time)
{
    return sexDigit(swimmer) + cut(stroke, 1) + cut(distance, 1) + cut(cls, 2) + cut(time, 8) + blanks(1);
}

QString swentLine(int exportNo, int entryNo, const QString& entry)
{
    QString converted = entry;
    // Index 2 is the distance, after sex and stroke. It is converted only here, so entries still
    // hold the stored code when the caller compares them: "11802" is written as "11502".
    converted.replace(2, 1, partnerDistance(entry.at(2)));
    return QString::number(exportNo).rightJustified(5) + blanks(5) + QString::number(entryNo).rightJustified(2) +
           converted + blanks(6);
}

QString teamEntry(const QVariant& cls, const QVariant& stroke, const QVariant& distance, const QVariant& time)
{
    return cut(cls, 2) + cut(stroke, 16) + cut(distance, 5) + blanks(2) + cut(time, 8);
}

QString teamOwnEntry(const ExportTeam& t)
{
    // Keeps the column widths of teamEntry() (2, 16, 5, 2, 8), because swteamLine() cuts both
    // kinds of entry at the same positions.
    const QString stroke = QString::number(FNC_TextCode(2, cut(t.stroke, 14))).rightJustified(16);
    const QString distance = QString::number(FNC_TextCode(4, cut(t.distance, 5))).rightJustified(5);
    const QString time = cut(FNC_TimeTextConv(10, FNC_FieldConv(t.entryTime, kFieldValueOrEmpty, 0).toString()), 8);
    return numberRight(t.cls, 2) + stroke + distance + blanks(2) + time;
}

QString swteamLine(int lineNo, const ExportTeam& t, const QString& entry)
{
    // The 33-character entry is spread over the line: class from 0, stroke from 2, distance from
    // 18, and from 23 the two blanks with the time. Team kana and sex go in between.
    return QString::number(lineNo).rightJustified(4) + cut(t.name, 30) + numberRight(t.affiliationNo, 4) + blanks(80) +
           numberRight(t.memberBody, 2) + schoolCode(t.school).rightJustified(4) + entry.left(2) + cut(t.kana, 15) +
           entry.mid(2, 16) + entry.mid(18, 5) + cut(t.sex, 1) + entry.mid(23, 10) + blanks(20);
}

QByteArray shikifRecord()
{
    QByteArray record;
    record.append('\0').append('\0');        // 0
    record.append(char(254)).append('\0');   // the label's length, 254
    // 248 blanks and the six letters make up the 254 bytes announced before them; with the four
    // leading bytes the record has 258.
    record.append(QByteArray(248, ' ')).append("MASTER");
    return record;
}

} // namespace records
