/*
 * Converts relay teams and affiliations between their structs and fixed-width records held in
 * memory. For teams, teamRecords slices the bytes that teamStageText lays out, and readTeamRecords
 * takes the fields back by position, so a changed offset has to change in all three. Affiliations
 * are placed by arithmetic on their number, and both directions must use the same slot formula.
 */
#include "transfer/team_records.h"

#include "common/byte_text.h"
#include "common/vocabulary.h"
#include "platform/sjis/cp932.h"

namespace transfer {

namespace {

constexpr int kAffiliationRecords = 100;

QString schoolText(int code)
{
    // A code outside 1 to 3, such as the 0 read from a blank field, skips the lookup; that case
    // and a blank lookup result both give four blanks, so the text is never empty.
    const QString text = code >= 1 && code <= 3 ? FNC_CodeText(5, short(code)) : QString();
    return text.trimmed().isEmpty() ? QString(4, QLatin1Char(' ')) : text;
}

} // namespace

QString teamStageKey(int teamNumber)
{
    return QStringLiteral("TM") + QString::number(teamNumber).rightJustified(4, QLatin1Char(' '))
           + QLatin1Char(' ');
}

QByteArray teamStageText(int transferNumber, const RelayTeam& team)
{
    const int school = team.school.trimmed().isEmpty() ? 0 : FNC_TextCode(5, team.school);
    // Adding 1000 and keeping the last three digits pads with zeros: 7 gives 1007, then "007". The
    // slices in teamRecords count on the name filling 16 bytes and the reading 14.
    return sjis::toCp932(QString::number(transferNumber + 1000).right(3) + FNC_ByteLeft(team.name, 16)
                         + QString(4, QLatin1Char(' ')) + FNC_ByteLeft(team.reading, 14)
                         + QString(6, QLatin1Char(' ')) + QString::number(school % 10));
}

std::vector<TransferRecord> teamRecords(const std::vector<RelayTeam>& teams)
{
    std::vector<TransferRecord> records;
    for (const RelayTeam& team : teams) {
        // Skipped teams use up no record, so transfer numbers have no gaps: teams 0, 4 and 9
        // become records 1 and 2. Nothing is sorted here, so the input order decides the
        // numbering.
        if (team.number < 1)
            continue;
        if (int(records.size()) == kMaxTransferTeams)
            break;
        const QByteArray staged = teamStageText(int(records.size()) + 1, team);
        TransferRecord record(' ');
        // Staged offsets count from 0 and record positions from 1. The transfer number at offsets
        // 0 to 2 is not copied, because the record's place carries it, and position 22 stays
        // blank.
        record.setBytes(1, staged.mid(3, 20));
        record.setBytes(21, staged.mid(43, 1));
        record.setBytes(23, staged.mid(23, 20));
        records.push_back(record);
    }
    while (records.size() < std::size_t(kTeamRecordsAtLeast))
        records.emplace_back(' ');
    return records;
}

std::vector<RelayTeam> readTeamRecords(const std::vector<TransferRecord>& records)
{
    std::vector<RelayTeam> teams;
    const int count = std::min<int>(int(records.size()), kMaxTransferTeams);
    for (int i = 0; i < count; ++i) {
        const TransferRecord& record = records[std::size_t(i)];
        const QString name = record.text(1, 20) + QString(10, QLatin1Char(' '));
        const QString reading = record.text(23, 14);
        // Blank padding records are skipped without moving the others, since the number comes from
        // the place: records 1 and 3 filled give teams 1 and 3.
        if ((name + reading).trimmed().isEmpty())
            continue;
        teams.push_back({i + 1, name, reading, schoolText(record.number(21, 1))});
    }
    return teams;
}

std::vector<TransferRecord> affiliationRecords(const std::map<int, Affiliation>& affiliations)
{
    std::vector<TransferRecord> records(2 * kAffiliationRecords, TransferRecord(' '));
    for (const auto& [number, affiliation] : affiliations) {
        if (number < 1 || number > kMaxTransferAffiliation)
            continue;
        // Number 25 gives slot 4 of record index 2: its name goes to positions 65 to 80 there, its
        // reading to 61 to 75 of index 102.
        const int slot = (number - 1) % 10;
        const std::size_t record = std::size_t((number - 1) / 10);
        records[record].setText(16 * slot + 1, 16, affiliation.name);
        records[record + kAffiliationRecords].setText(15 * slot + 1, 15, affiliation.reading);
    }
    return records;
}

std::map<int, Affiliation> readAffiliationRecords(const std::vector<TransferRecord>& records)
{
    std::map<int, Affiliation> affiliations;
    const TransferRecord blank(' ');
    // A blank record answers for an index past the end, so a short file yields fewer affiliations
    // instead of an access out of range.
    const auto recordAt = [&](std::size_t i) -> const TransferRecord& {
        return i < records.size() ? records[i] : blank;
    };
    for (std::size_t i = 0; i < std::size_t(kAffiliationRecords); ++i) {
        for (int slot = 0; slot < 10; ++slot) {
            const QString name = recordAt(i).text(16 * slot + 1, 16);
            const QString reading = recordAt(i + kAffiliationRecords).text(15 * slot + 1, 15);
            if (!(name + reading).trimmed().isEmpty())
                affiliations[int(i) * 10 + slot + 1] = {name, reading};
        }
    }
    return affiliations;
}

} // namespace transfer
