#pragma once
// Texts as long as the register's boxes take, for checking that the lists print them whole.

#include <QString>
#include <QStringList>

namespace testsupport {

// The swimmer's name box: 15 full-width characters, 30 bytes.
inline const QString kLongestName = QStringLiteral("長谷川左衛門之助藤原朝臣清麻呂");
// An affiliation name box: 8 full-width characters, 16 bytes.
inline const QString kLongestAffiliation = QStringLiteral("横浜市立港南中学");

// Gives the swimmers of the numbers (an SQL list such as "101, 201") both: the name and the
// first affiliation.
inline QString longestNamesSql(const QString& swimmers)
{
    return QStringLiteral("UPDATE 選手マスター SET 氏名 = '%1', 所属名称1 = '%2' WHERE 選手番号 IN (%3);")
        .arg(kLongestName, kLongestAffiliation, swimmers);
}

// The first line of a printed text (pdftotext -layout) that holds the part; empty when none does.
inline QString lineHolding(const QString& text, const QString& part)
{
    for (const QString& line : text.split(u'\n'))
        if (line.contains(part))
            return line;
    return QString();
}

// Whether the line holds each of the parts whole, one after the other in this order.
inline bool holdsInOrder(const QString& line, const QStringList& parts)
{
    qsizetype from = 0;
    for (const QString& part : parts) {
        const qsizetype at = line.indexOf(part, from);
        if (at < 0)
            return false;
        from = at + part.size();
    }
    return true;
}

} // namespace testsupport
