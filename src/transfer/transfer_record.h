#pragma once
// The fixed 256-byte record of every transfer file: texts in CP932 bytes cut or padded to
// their field (a double-byte character crossing the end becomes a blank), 16-bit signed
// integers and single-precision floats little-endian and unaligned. Positions are 1-based.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace transfer {

inline constexpr int kRecordSize = 256;

class TransferRecord {
public:
    // A record with every byte set to fill.
    explicit TransferRecord(char fill = ' ');
    // A record from file bytes: cut to 256 bytes, a short one padded with fill.
    static TransferRecord fromBytes(const QByteArray& bytes, char fill = ' ');

    void setText(int pos, int width, const QString& text);
    void setBytes(int pos, const QByteArray& bytes);
    void setInt16(int pos, std::int16_t value);
    // The number's digits right-aligned in the field, blanks before them.
    void setNumber(int pos, int width, int value);
    void setFloat(int pos, float value);

    QString text(int pos, int width) const;
    QByteArray bytes(int pos, int width) const;
    std::int16_t int16(int pos) const;
    // As int16, but two blank bytes (a record never written) read as 0.
    std::int16_t int16OrZero(int pos) const;
    // The digits of the field as a number; 0 when blank or not a number.
    int number(int pos, int width) const;
    float float32(int pos) const;

    // True when every byte is a blank.
    bool isBlank() const;
    const QByteArray& data() const { return data_; }

private:
    QByteArray data_;
};

// Writes the records as a random-access file of 256-byte records, replacing the file.
// False when the file cannot be written.
bool writeRecordFile(const QString& path, const std::vector<TransferRecord>& records);

// The whole 256-byte records of the file, at most limit of them; none when it is missing.
std::vector<TransferRecord> readRecordFile(const QString& path, int limit);

} // namespace transfer
