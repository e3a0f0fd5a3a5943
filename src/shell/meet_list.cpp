/*
 * Makes the lines of the meet list and reads meet numbers back out of lines and typed text. A line
 * is two digits, a blank and the name or a status mark; sorting and the number table both depend
 * on that prefix. The table is built from the finished, sorted lines, so an index in it is also a
 * line index for the two lookups.
 */
#include "shell/meet_list.h"

#include "common/conversion.h"
#include "platform/sjis/cp932.h"

#include <QRegularExpression>

#include <algorithm>

namespace shell {
namespace {

const QString kMaintenanceMark =
    QStringLiteral("(現在ある端末でデータの保守中につき使用できません)");
const QString kUnregisteredMark = QStringLiteral("(大会名１が未登録)");
const QString kLockedMark = QStringLiteral("(他の端末がデータを扱っているため大会名を読み取れません)");
const QString kDamagedMark = QStringLiteral("(大会データが読めないため使用できません)");

int leadingNumber(const QString& text)
{
    return FNC_StrToInt(text);
}

} // namespace

// Pads on the left and keeps the last two characters: "5" becomes "005" and then "05", while an
// empty name gives "00".
QString meetNumberOf(const QString& folderName)
{
    return (QStringLiteral("00") + folderName.trimmed()).right(2);
}

QString meetListLine(const MeetRecord& meet)
{
    QString text;
    switch (meet.status) {
    case MeetStatus::Named: text = meet.name; break;
    case MeetStatus::Unregistered: text = kUnregisteredMark; break;
    case MeetStatus::Maintenance: text = kMaintenanceMark; break;
    case MeetStatus::Locked: text = kLockedMark; break;
    case MeetStatus::Damaged: text = kDamagedMark; break;
    }
    return meetNumberOf(meet.folder) + QLatin1Char(' ') + text;
}

QStringList meetListLines(const std::vector<MeetRecord>& meets)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(meets.size()));
    for (const MeetRecord& meet : meets)
        lines << meetListLine(meet);
    // Plain text order is number order here because the numbers have two digits: "09" sorts before
    // "10", where "9" would not.
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<int> meetNumberTable(const QStringList& lines)
{
    std::vector<int> table;
    table.reserve(static_cast<size_t>(lines.size()));
    for (const QString& line : lines)
        table.push_back(leadingNumber(line.left(2)));
    return table;
}

// Returns -1 for an empty list alone; a `lastChosen` of 0 or one no longer listed falls back to
// the first line. `lineOfNumber` differs: it takes the first match and gives -1 when there is
// none.
int lineToSelect(const std::vector<int>& numberTable, int lastChosen)
{
    if (numberTable.empty())
        return -1;
    if (lastChosen != 0) {
        // The last match wins, as the list is walked from the first line to the last.
        for (size_t i = numberTable.size(); i-- > 0;)
            if (numberTable[i] == lastChosen)
                return static_cast<int>(i);
    }
    return 0;
}

int lineOfNumber(const std::vector<int>& numberTable, int number)
{
    const auto it = std::find(numberTable.begin(), numberTable.end(), number);
    return it == numberTable.end() ? -1 : static_cast<int>(it - numberTable.begin());
}

std::optional<int> meetNumberOfBox(const QString& boxText)
{
    const int value = leadingNumber(boxText);
    if (value < 1 || value > 99)
        return std::nullopt;
    return value;
}

QString meetFolderName(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString newMeetName(int number)
{
    return QStringLiteral("(新規大会No.%1)").arg(number);
}

// Stricter than `meetNumberOfBox`, since the text itself becomes the folder to delete: "05"
// passes, "5" and "00" don't.
std::optional<QString> deletionFolderOfBox(const QString& boxText)
{
    static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}$"));
    if (!twoDigits.match(boxText).hasMatch() || boxText == QStringLiteral("00"))
        return std::nullopt;
    return boxText;
}

// Each line is quoted and ends in CR LF, the last one too; an empty list gives empty content.
QByteArray meetListFileContent(const QStringList& lines)
{
    QByteArray content;
    for (const QString& line : lines) {
        content += '"';
        content += sjis::toCp932(line);
        content += "\"\r\n";
    }
    return content;
}

} // namespace shell
