/*
 * Stores and reads typed fields at fixed places in a byte record, and moves lists of records to
 * and from files. Field access goes through checkField, directly or by way of setBytes and bytes,
 * so a field that leaves the record throws instead of changing its length. The file functions
 * report failure by their result: false from writing, a shorter or empty list from reading.
 */
#include "transfer/transfer_record.h"

#include "common/byte_text.h"
#include "platform/sjis/cp932.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace transfer {

namespace {

void checkField(int pos, int width)
{
    // Position 253 with width 4 ends exactly at byte 256 and passes; position 254 with the same
    // width throws.
    if (pos < 1 || width < 0 || pos - 1 + width > kRecordSize)
        throw std::out_of_range("field outside the 256-byte record");
}

} // namespace

TransferRecord::TransferRecord(char fill) : data_(kRecordSize, fill) {}

TransferRecord TransferRecord::fromBytes(const QByteArray& bytes, char fill)
{
    TransferRecord record(fill);
    // As many bytes are replaced as are put in, so the record keeps its 256 bytes and the tail
    // keeps the fill.
    record.data_.replace(0, std::min<qsizetype>(bytes.size(), kRecordSize),
                         bytes.left(kRecordSize));
    return record;
}

void TransferRecord::setText(int pos, int width, const QString& text)
{
    // What the field takes of a text within ASCII (times, numbers, blanks: most fields) is its
    // own bytes, one a character, padded with blanks: written in place.
    const QStringView taken = QStringView(text).left(width);
    // Only the characters within width are tested, so a wide character beyond the field does not
    // prevent this branch. "12" in width 4 becomes the two digits and two blanks; an empty text
    // blanks the field.
    if (width >= 0 && std::all_of(taken.begin(), taken.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        // The check has to precede the raw writes below, which bypass setBytes. Calling data()
        // detaches the array, so copies of this record stay unchanged.
        checkField(pos, width);
        char* field = data_.data() + (pos - 1);
        const qsizetype kept = taken.size();
        for (qsizetype i = 0; i < kept; ++i)
            field[i] = static_cast<char>(taken[i].unicode());
        std::fill(field + kept, field + width, ' ');
        return;
    }
    // FNC_ByteLeft caps at 512 bytes, far above any field here.
    setBytes(pos, sjis::toCp932(FNC_ByteLeft(text, width)).leftJustified(width, ' ', true));
}

void TransferRecord::setBytes(int pos, const QByteArray& bytes)
{
    checkField(pos, int(bytes.size()));
    data_.replace(pos - 1, bytes.size(), bytes);
}

void TransferRecord::setInt16(int pos, std::int16_t value)
{
    const auto u = static_cast<std::uint16_t>(value);
    // Shifts fix the low byte first whatever the machine's byte order: 258 is stored as 02 01, and
    // -2 as FE FF.
    const char bytes[2] = {char(u & 0xff), char(u >> 8)};
    setBytes(pos, QByteArray(bytes, 2));
}

void TransferRecord::setNumber(int pos, int width, int value)
{
    // A number too long for the field loses its last digits, not its first: 12345 in width 3
    // becomes "123".
    setText(pos, width, QString::number(value).rightJustified(width, QLatin1Char(' '), true));
}

void TransferRecord::setFloat(int pos, float value)
{
    const auto u = std::bit_cast<std::uint32_t>(value);
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((u >> (8 * i)) & 0xff);
    setBytes(pos, b);
}

QString TransferRecord::text(int pos, int width) const
{
    return sjis::fromCp932(bytes(pos, width));
}

QByteArray TransferRecord::bytes(int pos, int width) const
{
    checkField(pos, width);
    return data_.mid(pos - 1, width);
}

std::int16_t TransferRecord::int16(int pos) const
{
    const QByteArray b = bytes(pos, 2);
    // The casts to unsigned keep a byte such as FF from being extended to a negative int, which
    // would overwrite the high byte in the OR.
    return static_cast<std::int16_t>(std::uint8_t(b[0]) | (std::uint8_t(b[1]) << 8));
}

std::int16_t TransferRecord::int16OrZero(int pos) const
{
    // Two blanks would otherwise read as hex 2020, which is 8224; a stored 8224 therefore also
    // reads as 0 here.
    return bytes(pos, 2) == "  " ? 0 : int16(pos);
}

int TransferRecord::number(int pos, int width) const
{
    return text(pos, width).trimmed().toInt();
}

float TransferRecord::float32(int pos) const
{
    const QByteArray b = bytes(pos, 4);
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= std::uint32_t(std::uint8_t(b[i])) << (8 * i);
    return std::bit_cast<float>(u);
}

bool TransferRecord::isBlank() const
{
    return data_.count(' ') == kRecordSize;
}

bool writeRecordFile(const QString& path, const std::vector<TransferRecord>& records)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so an early
    // return leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const TransferRecord& record : records) {
        if (file.write(record.data()) != kRecordSize)
            return false;
    }
    return file.commit();
}

std::vector<TransferRecord> readRecordFile(const QString& path, int limit)
{
    std::vector<TransferRecord> records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    while (int(records.size()) < limit) {
        const QByteArray bytes = file.read(kRecordSize);
        // An incomplete last record is dropped: a file of 600 bytes gives two records. A failed
        // read also ends the loop here.
        if (bytes.size() < kRecordSize)
            break;
        records.push_back(TransferRecord::fromBytes(bytes));
    }
    return records;
}

} // namespace transfer
