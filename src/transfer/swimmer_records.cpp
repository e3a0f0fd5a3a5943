/*
 * Turns swimmers into fixed-position transfer records and back. On a copy, swimmerFiles numbers
 * the swimmers by their place in the list, has a main record and a supplement built for each, and
 * files them by that number. On a restore, supplementOf cuts out a swimmer's half of a supplement
 * record and readSwimmerRecord combines it with the main record. Positions count bytes from 1 and
 * are written out separately in the writing and reading functions, so a changed position must be
 * changed in both.
 */
#include "transfer/swimmer_records.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "platform/sjis/cp932.h"

namespace transfer {

namespace {

// Ten entries of 14 bytes fill positions 79 to 218, right up to the class digit at 219.
constexpr int kEntryPos = 79;
constexpr int kEntryWidth = 14;
constexpr int kSupplementHalf = 128;

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

QString carriedTime(const QString& entryTime)
{
    return FNC_TimeTextConv(1, FNC_TimeTextConv(7, entryTime)).left(8);
}

// The 8 carried characters back as a 9-character entry time.
QString restoredTime(const QString& carried)
{
    // What stands before the first ':' or '.': a pattern built for each record cost more than
    // the rest of the swimmer's reading.
    const QString trimmed = carried.trimmed();
    // The number before the first separator decides: "00:00.00" and a blank field give 0 and so no
    // entry time, while "1:05.32" gives 1 and is converted.
    qsizetype cut = 0;
    while (cut < trimmed.size() && trimmed[cut] != u':' && trimmed[cut] != u'.')
        ++cut;
    if (QStringView(trimmed).left(cut).toInt() == 0)
        return QStringLiteral("99:99.99 ");
    return FNC_TimeTextConv(2, carried) + QLatin1Char(' ');
}

// Drops the unit, so " 100m" travels as " 100". A distance of " 300" travels as " 400", and the
// reading side does not turn it back.
QString carriedDistance(const QString& distance)
{
    const QString metres = FNC_ByteLeft(distance, 4);
    return metres == QLatin1String(" 300") ? QStringLiteral(" 400") : metres;
}

// Within a slot the stroke digit stands at offset 0, the distance at 1 to 4 and the time at 6 to
// 13; offset 5 keeps the record's blank. Slot 2 starts at 79 + 28 = 107.
void setEntry(TransferRecord& record, int slot, const SwimmerEntry& entry)
{
    const int pos = kEntryPos + kEntryWidth * slot;
    record.setText(pos, 1, QString::number(FNC_TextCode(2, entry.stroke) % 10));
    record.setText(pos + 1, 4, carriedDistance(entry.distance));
    record.setText(pos + 6, 8, carriedTime(entry.entryTime));
}

// Blank means no entries or a class number outside 1 to 99, which also guards the array index.
// Slot 10 is written as "0", the same digit as without class division, so only the label's mark
// tells the two apart on reading.
QString classDigit(const Swimmer& swimmer, bool classDivision, const ClassSlots& classSlots)
{
    if (swimmer.entries.empty())
        return QStringLiteral(" ");
    if (!classDivision)
        return QStringLiteral("0");
    const int number = swimmer.entries.front().classNumber;
    if (number <= 0 || number > 99)
        return QStringLiteral(" ");
    return QString::number(classSlots.slotOf[std::size_t(number)] % 10);
}

QString affiliationNumber(int number)
{
    return number >= 1 && number <= 999 ? QString::number(number).rightJustified(3, QLatin1Char(' ')) : blanks(3);
}

QString transferDigits(int transferNumber) { return QString::number(transferNumber).rightJustified(5, QLatin1Char('0')); }

// Reverses classDigit: with class division "0" stands for slot 10 and a blank gives 0; without it
// every swimmer gets class 1.
int restoredClass(const QString& digit, bool classDivision)
{
    if (!classDivision)
        return 1;
    if (digit == QLatin1String("0"))
        return 10;
    return digit.trimmed().toInt();
}

} // namespace

TransferRecord swimmerRecord(const Swimmer& s, int transferNumber, bool classDivision, const ClassSlots& classSlots)
{
    TransferRecord record(' ');
    QString code = FNC_ByteLeft(s.federationCode, 12);
    // A blank at the end of the code is filled with a digit for the sex, 5 for sex 2 and 0
    // otherwise; readSwimmerRecord takes the sex from this position, not from 241.
    if (code.right(1) == QLatin1String(" "))
        code = code.left(11) + (s.sex == 2 ? QLatin1Char('5') : QLatin1Char('0'));
    record.setText(1, 12, code);
    record.setText(13, 16, s.name);
    // The names start at 29, 45 and 61, the numbers at 242, 245 and 248.
    for (int i = 0; i < 3; ++i) {
        record.setText(29 + 16 * i, 16, s.affiliationNames[std::size_t(i)]);
        record.setText(242 + 3 * i, 3, affiliationNumber(s.affiliations[std::size_t(i)]));
    }
    const int school = s.school.trimmed().isEmpty() ? 0 : FNC_TextCode(5, s.school);
    record.setText(77, 1, school == 0 ? blanks(1) : QString::number(school));
    const int yearDigit = s.schoolYear % 10;
    record.setText(78, 1, yearDigit == 0 ? blanks(1) : QString::number(yearDigit));
    // Entries after the tenth are not carried.
    const int entries = std::min<int>(kMaxTransferEntries, int(s.entries.size()));
    for (int k = 0; k < entries; ++k)
        setEntry(record, k, s.entries[std::size_t(k)]);
    record.setText(219, 1, classDigit(s, classDivision, classSlots));
    const int main = s.mainAffiliation;
    record.setText(220, 1, main >= 1 && main <= 3 ? QString::number(main) : QStringLiteral("0"));
    record.setText(221, 18, s.kana);
    record.setText(241, 1, QString::number(s.sex % 10));
    record.setText(252, 5, transferDigits(transferNumber));
    return record;
}

// 5 digits, three readings of 15, 22 blanks, 7 for the new code and a last blank make 80 bytes.
// The readings therefore start at 6, 21 and 36 and the code at 73, where readSwimmerRecord looks
// for them.
QByteArray swimmerSupplement(const Swimmer& s, int transferNumber)
{
    QString text = transferDigits(transferNumber);
    for (const QString& reading : s.affiliationNameReadings)
        text += FNC_ByteLeft(reading, 15);
    text += blanks(22) + FNC_ByteLeft(s.newFederationCode, 7) + blanks(1);
    return sjis::toCp932(text);
}

SwimmerFiles swimmerFiles(const std::vector<Swimmer>& swimmers, bool classDivision, const ClassSlots& classSlots)
{
    SwimmerFiles files;
    files.taikai2.assign(kSwimmersOnTaikai2, TransferRecord(' '));
    files.supplement.assign(kSupplementRecords, TransferRecord(' '));
    for (const Swimmer& swimmer : swimmers) {
        // Counted before the checks: a swimmer numbered below 1 still uses up a transfer number
        // and leaves its record blank, and the 5001st raises the count before the loop stops.
        const int n = ++files.count;
        if (n > kMaxTransferSwimmers)
            break;
        if (n > kSwimmersOnTaikai2 && files.taikai3.empty())
            files.taikai3.assign(kSwimmersOnTaikai3, TransferRecord(' '));
        if (swimmer.number < 1)
            continue;
        auto& file = n > kSwimmersOnTaikai2 ? files.taikai3 : files.taikai2;
        // Number 4000 lands in the last place of taikai2, and 4001 gives 4000 % 4000 = 0, the
        // first place of taikai3.
        file[std::size_t((n - 1) % kSwimmersOnTaikai2)] = swimmerRecord(swimmer, n, classDivision, classSlots);
        // Numbers 1 and 2 share the first record, from bytes 1 and 129; number 5000 takes the
        // second half of the last, index 2499.
        files.supplement[std::size_t((n - 1) / 2)].setBytes(n % 2 == 1 ? 1 : kSupplementHalf + 1,
                                                             swimmerSupplement(swimmer, n));
    }
    return files;
}

QByteArray supplementOf(const std::vector<TransferRecord>& supplement, int transferNumber)
{
    const std::size_t index = std::size_t((transferNumber - 1) / 2);
    // The test for numbers below 1 is needed beside the index test: for 0, integer division gives
    // -1 / 2 = 0, a valid index.
    if (transferNumber < 1 || index >= supplement.size())
        return QByteArray(kSupplementHalf, ' ');
    return supplement[index].bytes(transferNumber % 2 == 1 ? 1 : kSupplementHalf + 1, kSupplementHalf);
}

Swimmer readSwimmerRecord(int transferNumber, const TransferRecord& r, const QByteArray& supplement,
                          bool classDivision)
{
    const TransferRecord supp = TransferRecord::fromBytes(supplement);
    Swimmer s;
    s.number = transferNumber;
    s.federationCode = r.text(1, 12);
    // Any byte below '5', a blank included, reads as sex 1.
    s.sex = r.bytes(12, 1).at(0) < '5' ? 1 : 2;
    // Bytes 6 to 11 of the federation code hold the birth date as two-digit year, month and day;
    // when they are blank the birth date stays empty.
    const QString born = r.text(6, 6);
    if (!born.trimmed().isEmpty())
        s.birthDate = FNC_Year4Digit(born.left(2)) + QLatin1Char('/') + born.mid(2, 2) + QLatin1Char('/') + born.mid(4, 2);
    s.name = r.text(13, 16) + blanks(14);
    s.kana = r.text(221, 18) + blanks(12);
    for (int i = 0; i < 3; ++i) {
        s.affiliations[std::size_t(i)] = r.number(242 + 3 * i, 3);
        s.affiliationNames[std::size_t(i)] = r.text(29 + 16 * i, 16);
        s.affiliationNameReadings[std::size_t(i)] = supp.text(6 + 15 * i, 15) + blanks(1);
    }
    // swimmerRecord writes 0 for any main affiliation outside 1 to 3, and that 0 comes back as 4.
    s.mainAffiliation = r.number(220, 1) == 0 ? 4 : r.number(220, 1);
    const QString school = FNC_CodeText(6, short(r.number(77, 1)));
    s.school = school.trimmed().isEmpty() ? blanks(4) : school;
    s.schoolYear = r.number(78, 1);
    s.newFederationCode = supp.text(73, 7);
    // The record has one class digit per swimmer, so all entries restored get the class of the
    // first entry copied.
    const int classNumber = restoredClass(r.text(219, 1), classDivision);
    for (int k = 0; k < kMaxTransferEntries; ++k) {
        const int pos = kEntryPos + kEntryWidth * k;
        // A slot with blank stroke and distance is skipped without ending the loop, so a filled
        // slot after it is still read.
        if (r.text(pos, 5).trimmed().isEmpty())
            continue;
        s.entries.push_back({FNC_CodeText(2, short(r.number(pos, 1))),
                             QString::number(r.number(pos + 1, 4)).rightJustified(4, QLatin1Char(' ')) + QLatin1Char('m'),
                             classNumber, restoredTime(r.text(pos + 6, 8))});
    }
    return s;
}

} // namespace transfer
