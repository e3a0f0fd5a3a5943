/*
 * Converts classes and programme events to fixed-width transfer records and back. On the way out,
 * classSlots first maps class numbers to slots; classRecords writes the slot names, and
 * eventRecords uses the same table for each event's class digit, so both must get the same one.
 * Records and slots follow from the event number alone, so the readers recover the number from the
 * position. The round trip is not exact: some distances and sexes are changed, class numbers
 * become slot numbers and the year has to be supplied by the caller.
 */
#include "transfer/class_events.h"

#include "common/byte_text.h"
#include "common/vocabulary.h"

namespace transfer {

namespace {

constexpr int kSlotWidth = 25;

// Text positions count from 1 and records from 0: event 23 lies in record 2 at position 25 * 2 + 1
// = 51, event 30 in the same record at 226.
int slotPos(int event) { return kSlotWidth * ((event - 1) % 10) + 1; }
std::size_t recordIndex(int event) { return std::size_t((event - 1) / 10); }

TransferRecord emptyEventRecord()
{
    TransferRecord record(' ');
    for (int slot = 0; slot < 10; ++slot) {
        // These are the month, day and diskette digit, binary fields at pos + 9, + 11 and + 13 of
        // a slot. Left blank, their two bytes would make the number 8224 (0x2020).
        for (int offset : {10, 12, 14})
            record.setInt16(kSlotWidth * slot + offset, 0);
    }
    return record;
}

// Slot s (0 to 9) of an event record holds an event: its 9 code bytes are not all blank.
bool slotUsed(const TransferRecord& record, int s)
{
    // The nine bytes are sex, stroke, distance (4), round and heats (2). The binary fields after
    // them are zero rather than blank even in an empty slot, so they cannot serve as the test.
    return !record.text(kSlotWidth * s + 1, 9).trimmed().isEmpty();
}

// Fits a number into one byte: 10 becomes "0".
QString lastChar(int n) { return QString::number(n).right(1); }

// The distance field: a 300 m event travels as 400 m, a 100 m relay as 200 m.
QString carriedDistance(const QString& distance, int stroke)
{
    // Drops the unit: " 300m" becomes " 300" before the comparisons. readEventRecords does not
    // undo the substitutions.
    const QString metres = FNC_ByteLeft(distance, 4);
    if (metres == QLatin1String(" 300"))
        return QStringLiteral(" 400");
    if (metres == QLatin1String(" 100") && stroke >= 6)
        return QStringLiteral(" 200");
    return metres;
}

// Strips the ideographic space U+3000 as well as the ordinary one, from both ends.
QString withoutBlanks(const QString& text)
{
    QString t = text;
    while (!t.isEmpty() && (t.back() == QLatin1Char(' ') || t.back() == QChar(0x3000)))
        t.chop(1);
    while (!t.isEmpty() && (t.front() == QLatin1Char(' ') || t.front() == QChar(0x3000)))
        t.remove(0, 1);
    return t;
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

} // namespace

ClassSlots classSlots(const std::map<int, QString>& classNames, bool classDivision)
{
    ClassSlots slotTable;
    if (!classDivision)
        return slotTable;
    int named = 0;
    // The map's ascending order fixes the slots: named classes 3, 5 and 8 get slots 1, 2 and 3.
    // Unnamed classes use up no slot and keep 0.
    for (const auto& [number, name] : classNames) {
        if (number < 1 || number > 99 || name.trimmed().isEmpty())
            continue;
        ++named;
        slotTable.slotOf[std::size_t(number)] = std::min(named, 10);
        // The eleventh named class clears the name the tenth had put in slot 10, since the slot
        // now stands for several classes.
        slotTable.names[std::size_t(std::min(named, 10) - 1)] = named <= 10 ? FNC_ByteLeft(name, 30) : QString();
    }
    return slotTable;
}

std::array<TransferRecord, 2> classRecords(const ClassSlots& slotTable)
{
    std::array<TransferRecord, 2> records{TransferRecord(' '), TransferRecord(' ')};
    // Five 30-byte names fill positions 1 to 150 of a record; slot index 6 goes to the second
    // record at position 31.
    for (int slot = 0; slot < 10; ++slot)
        records[std::size_t(slot / 5)].setText(30 * (slot % 5) + 1, 30, slotTable.names[std::size_t(slot)]);
    return records;
}

std::vector<RestoredClass> readClassRecords(const std::array<TransferRecord, 2>& records)
{
    std::vector<RestoredClass> classes;
    for (int slot = 0; slot < 10; ++slot) {
        const TransferRecord& record = records[std::size_t(slot / 5)];
        const int k = slot % 5;
        const QString name = record.text(30 * k + 1, 20);
        if (name.trimmed().isEmpty())
            continue;
        // The restored number is the slot, not the class number of the sending meet. The kana come
        // from the 10-byte fields after the names, padded with ten blanks to 20.
        classes.push_back({slot + 1, name, record.text(151 + 10 * k, 10) + QString(10, QLatin1Char(' '))});
    }
    return classes;
}

std::vector<TransferRecord> eventRecords(const std::vector<ProgrammeEvent>& events,
                                         const ClassSlots& slotTable, const ResultVolumes& volumes)
{
    std::vector<TransferRecord> records(kEventRecordsRead, emptyEventRecord());
    for (const ProgrammeEvent& e : events) {
        if (e.number < 1 || e.number > kHighestEventNumber)
            continue;
        // Grows the file past its initial 60 records: event 601 has index 60 and needs a 61st.
        // Records added in between stay empty.
        while (records.size() <= recordIndex(e.number))
            records.push_back(emptyEventRecord());
        TransferRecord& record = records[recordIndex(e.number)];
        const int pos = slotPos(e.number);
        const int stroke = e.stroke.trimmed().isEmpty() ? 0 : FNC_TextCode(2, e.stroke);
        const int round = e.round.trimmed().isEmpty() ? 0 : FNC_TextCode(1, e.round);
        // Sex 3 travels as 1 and so comes back as 1.
        record.setText(pos, 1, lastChar(e.sex == 3 ? 1 : e.sex));
        record.setText(pos + 1, 1, lastChar(stroke));
        record.setText(pos + 2, 4, carriedDistance(e.distance, stroke));
        record.setText(pos + 6, 1, lastChar(round));
        record.setNumber(pos + 7, 2, e.heats);
        record.setInt16(pos + 9, std::int16_t(e.date.mid(5, 2).trimmed().toInt()));
        record.setInt16(pos + 11, std::int16_t(e.date.mid(8, 2).trimmed().toInt()));
        // digitValue is -1 for a character that is no digit, which is stored as 0.
        record.setInt16(pos + 13, std::int16_t(volumes.digitOf(e.number).digitValue() < 0
                                                    ? 0 : volumes.digitOf(e.number).digitValue()));
        const int slot = e.classNumber >= 0 && e.classNumber <= 99 ? slotTable.slotOf[std::size_t(e.classNumber)] : 0;
        record.setText(pos + 15, 1, lastChar(slot));
    }
    return records;
}

bool eventRecordUsed(const TransferRecord& record)
{
    for (int s = 0; s < 10; ++s)
        if (slotUsed(record, s))
            return true;
    return false;
}

int eventDisketteDigit(const std::vector<TransferRecord>& records, int event)
{
    // The lower bound must be tested first: integer division truncates towards zero, so event 0
    // would get record 0 and a negative slot position.
    if (event < 1 || recordIndex(event) >= records.size())
        return 0;
    return records[recordIndex(event)].int16OrZero(slotPos(event) + 13);
}

std::vector<ProgrammeEvent> readEventRecords(const std::vector<TransferRecord>& records,
                                             bool classDivision, const QString& year4)
{
    std::vector<ProgrammeEvent> events;
    const std::size_t count = std::min<std::size_t>(records.size(), kEventRecordsRead);
    for (std::size_t r = 0; r < count; ++r) {
        const TransferRecord& record = records[r];
        for (int s = 0; s < 10; ++s) {
            const int pos = kSlotWidth * s + 1;
            if (!slotUsed(record, s))
                continue;
            const QString stroke = withoutBlanks(FNC_CodeText(2, short(record.number(pos + 1, 1))));
            const QString round = withoutBlanks(FNC_CodeText(1, short(record.number(pos + 6, 1))));
            // A code without a text in the vocabulary leaves the event out rather than restoring
            // it half known.
            if (stroke.isEmpty() || round.isEmpty())
                continue;
            ProgrammeEvent e;
            // Inverse of recordIndex and slotPos: record 2, slot 2 gives event 23.
            e.number = int(r) * 10 + s + 1;
            e.sex = record.number(pos, 1);
            e.stroke = stroke;
            e.distance = QString::number(record.number(pos + 2, 4)).rightJustified(4, QLatin1Char(' '))
                         + QLatin1Char('m');
            e.round = round;
            e.heats = record.number(pos + 7, 2);
            if (classDivision) {
                const QString digit = record.text(pos + 15, 1);
                // Slot 10 was written as its last digit, so "0" means 10 here. Without class
                // division the number stays 0.
                e.classNumber = digit == QLatin1String("0") ? 10 : digit.toInt();
            }
            e.date = year4 + QLatin1Char('/') + twoDigits(record.int16OrZero(pos + 9)) + QLatin1Char('/')
                     + twoDigits(record.int16OrZero(pos + 11));
            events.push_back(e);
        }
    }
    return events;
}

} // namespace transfer
