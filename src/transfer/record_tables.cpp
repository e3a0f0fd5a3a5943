/*
 * Maps record rows to fixed eight-character positions in one text record per stroke and distance,
 * and back. On the way out placementOf joins a file name with a position from slotOf,
 * carriedRecords settles which rows go, and recordTableFiles writes their times. On the way in
 * readRecordTableFile takes stroke and distance from the file name and reads the same positions.
 * Both directions share one layout, so a position changed for one must change for the other.
 */
#include "transfer/record_tables.h"

#include "common/vocabulary.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace transfer {

namespace {

// Men's general times fill positions 1 to 48 and their classes 1 to 5 fill 49 to 88; the women's
// block repeats this from 89 to 176.
constexpr int kMenGeneral = 1;
constexpr int kWomenGeneral = 89;

// Distances of each stroke's files, strokes 1 to 7.
const std::vector<std::vector<int>>& distancesByStroke()
{
    // The list is indexed by stroke - 1.
    static const std::vector<std::vector<int>> distances{
        {25, 50, 100, 200, 400, 800, 1500}, {25, 50, 100, 200}, {25, 50, 100, 200},
        {25, 50, 100, 200}, {100, 200, 400}, {200, 400, 800}, {200, 400, 800}};
    return distances;
}

QString fileName(int stroke, int metres)
{
    // Stroke 1 over 50 metres gives M10050.DAT.
    return QStringLiteral("M") + QString::number(stroke) + QString::number(metres).rightJustified(4, QLatin1Char('0'))
           + QStringLiteral(".DAT");
}

// Position of a record's slot; none for a record that does not travel.
std::optional<int> slotOf(const TableRecord& row)
{
    const bool men = row.sex == 1;
    if (row.category == 0 && row.nameNumber >= 1 && row.nameNumber <= 6)
        return 8 * (row.nameNumber - 1) + (men ? kMenGeneral : kWomenGeneral);
    if (row.nameNumber != 1)
        return std::nullopt;
    // The 48 skips the six general times: women's class 3 lands at 8 * 2 + 89 + 48 = 153.
    if (row.category >= 1 && row.category <= 5)
        return 8 * (row.category - 1) + (men ? kMenGeneral : kWomenGeneral) + 48;
    // Classes 6 to 10 lie behind both blocks, men at 177 to 216 and women at 217 to 256.
    if (row.category >= 6 && row.category <= 10)
        return 8 * (row.category - 6) + (men ? 177 : 217);
    return std::nullopt;
}

// The file and position a row's time is written at; none for a row that does not travel.
struct Placement {
    QString file;
    int slot = 0;
    bool operator<(const Placement& other) const { return std::tie(file, slot) < std::tie(other.file, other.slot); }
};

std::optional<Placement> placementOf(const TableRecord& row)
{
    const auto slot = slotOf(row);
    if (!slot || row.stroke.trimmed().isEmpty())
        return std::nullopt;
    // left(4) cuts the unit off "  50m". Text that is no number becomes 0 metres, which matches no
    // listed file, so the row has no placement.
    const QString name = fileName(FNC_TextCode(2, row.stroke), row.distance.left(4).trimmed().toInt());
    const std::vector<QString> names = recordTableFileNames();
    if (std::find(names.begin(), names.end(), name) == names.end())
        return std::nullopt;
    return Placement{name, *slot};
}

QString strokeText(int code)
{
    // Full-width spaces are cut as well, so a text of blanks comes back empty and
    // readRecordTableFile returns no rows.
    QString text = FNC_CodeText(2, short(code));
    while (!text.isEmpty() && (text.back() == QLatin1Char(' ') || text.back() == QChar(0x3000)))
        text.chop(1);
    return text;
}

} // namespace

std::vector<QString> recordTableFileNames()
{
    std::vector<QString> names;
    for (int stroke = 1; stroke <= 7; ++stroke) {
        for (const int metres : distancesByStroke()[std::size_t(stroke - 1)])
            names.push_back(fileName(stroke, metres));
    }
    return names;
}

std::vector<TableRecord> carriedRecords(const std::vector<TableRecord>& rows)
{
    std::map<Placement, std::size_t> lastOnSlot;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (const auto placement = placementOf(rows[i]))
            lastOnSlot[*placement] = i;
    std::vector<std::size_t> carried;
    for (const auto& [placement, i] : lastOnSlot)
        carried.push_back(i);
    // The map runs in file and slot order; sorting the indices brings back the order of the
    // incoming rows.
    std::sort(carried.begin(), carried.end());
    std::vector<TableRecord> kept;
    for (const std::size_t i : carried)
        kept.push_back(rows[i]);
    return kept;
}

std::map<QString, TransferRecord> recordTableFiles(const std::vector<TableRecord>& rows)
{
    std::map<QString, TransferRecord> files;
    for (const QString& name : recordTableFileNames())
        files.emplace(name, TransferRecord(' '));
    for (const TableRecord& row : carriedRecords(rows)) {
        // carriedRecords returns only rows with a placement in a listed file, so both the
        // dereference and at() find their value.
        const Placement placement = *placementOf(row);
        files.at(placement.file).setText(placement.slot, 8, row.time);
    }
    return files;
}

std::vector<TableRecord> readRecordTableFile(const QString& fileName, const TransferRecord& record,
                                             bool classDivision)
{
    std::vector<TableRecord> rows;
    const QString stroke = strokeText(fileName.mid(1, 1).toInt());
    if (stroke.isEmpty() || fileName.size() < 6)
        return rows;
    const QString distance = QString::number(fileName.mid(2, 4).toInt()).rightJustified(4, QLatin1Char(' '))
                             + QLatin1Char('m');
    const auto add = [&](int category, int nameNumber, int sex, int pos) {
        // The time keeps its blanks and mark; trimming only decides whether the slot is empty.
        const QString time = record.text(pos, 8);
        if (!time.trimmed().isEmpty())
            rows.push_back({category, nameNumber, sex, stroke, distance, time});
    };
    for (int n = 1; n <= 6; ++n) {
        add(0, n, 1, 8 * (n - 1) + kMenGeneral);
        add(0, n, 2, 8 * (n - 1) + kWomenGeneral);
    }
    if (!classDivision)
        return rows;
    for (int c = 1; c <= 10; ++c) {
        for (const int sex : {1, 2}) {
            // The probe needs only category, name number and sex; slotOf has a position for
            // classes 1 to 10 under name number 1.
            TableRecord probe{c, 1, sex, {}, {}, {}};
            add(c, 1, sex, *slotOf(probe));
        }
    }
    return rows;
}

} // namespace transfer
