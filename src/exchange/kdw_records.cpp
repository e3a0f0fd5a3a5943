/*
 * Loads a file of fixed-length records and reads or writes their fields by byte position.
 * readRecordFile checks that the file opens, reads, stays within the record limit and has its line
 * ends in place, in that order, and only then cuts it up. Every failure leaves the record list
 * empty and sets the error text.
 */
#include "exchange/kdw_records.h"

#include "exchange/kdw_conversions.h"
#include "platform/sjis/cp932.h"

#include <QFile>

#include <algorithm>

namespace exchange {

namespace {

bool isLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

} // namespace

QString FixedRecord::field(swcomp::Field f) const
{
    QByteArray part = bytes.mid(f.offset, f.width);
    // A record shorter than the field's end gives fewer bytes, or none; the padding brings the
    // part back to the field's width.
    part = part.leftJustified(f.width, ' ');
    // Find a lead byte left without its trail byte at the end.
    for (int i = 0; i < part.size(); ++i) {
        if (isLeadByte(static_cast<unsigned char>(part.at(i)))) {
            // With 0x83 as the last byte of a field, its trail byte lies outside, so it becomes a
            // blank. The skip after it matters because a trail byte can itself lie in the lead
            // byte range and must not be taken for a new character.
            if (i + 1 == part.size())
                part[i] = ' ';
            ++i;
        }
    }
    return sjis::fromCp932(part);
}

bool FixedRecord::singleByte(swcomp::Field f) const
{
    const QByteArray part = bytes.mid(f.offset, f.width);
    for (const char c : part) {
        // Half-width kana (0xA1 to 0xDF) fall between the two lead byte ranges and so count as
        // single bytes.
        if (isLeadByte(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

void FixedRecord::setField(swcomp::Field f, const QByteArray& ascii)
{
    // Longer text is cut as well as shorter text padded, so exactly the field's width is replaced
    // and the fields behind it keep their offsets.
    bytes.replace(f.offset, f.width, ascii.leftJustified(f.width, ' ', true));
}

namespace {

// Records in the data, a last one without its CR LF included.
qsizetype recordCount(const QByteArray& data, int recordLength)
{
    // Adding 2 stands in for a missing last CR LF: at length 258, 256 bytes give 258 / 258 = 1
    // record and 514 bytes give 2, while 255 bytes give 0.
    return (data.size() + 2) / recordLength;
}

} // namespace

std::vector<FixedRecord> splitRecords(const QByteArray& data, int recordLength)
{
    std::vector<FixedRecord> records;
    const qsizetype count = recordCount(data, recordLength);
    records.reserve(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        records.push_back({data.mid(i * recordLength, recordLength - 2)});
    return records;
}

int firstMisplacedRecord(const QByteArray& data, int recordLength)
{
    const QByteArrayView bytes(data);
    const qsizetype count = recordCount(data, recordLength);
    for (qsizetype i = 0; i < count; ++i) {
        // The last record may lack its line end, or keep only its CR.
        const QByteArrayView end = bytes.sliced(i * recordLength + recordLength - 2).first(
            std::min<qsizetype>(2, data.size() - (i * recordLength + recordLength - 2)));
        // Asked this way round so that an end cut short passes: nothing, CR alone and CR LF all
        // begin "\r\n", but LF alone does not.
        if (!QByteArrayView("\r\n").startsWith(end))
            return static_cast<int>(i + 1);
    }
    return 0;
}

RecordFile readRecordFile(const QString& path, int recordLength)
{
    RecordFile result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = FNC_MsgFormat(QStringLiteral("ファイルが読めません。$[%]$%"), {path, file.errorString()});
        return result;
    }
    const QByteArray data = file.readAll();
    // readAll() returns whatever it got without reporting a failure, so the error state has to be
    // asked for separately.
    if (file.error() != QFileDevice::NoError) {
        result.error = FNC_MsgFormat(QStringLiteral("ファイルが読めません。$[%]$%"), {path, file.errorString()});
        return result;
    }
    if (recordCount(data, recordLength) > kMaxRecords) {
        result.error = FNC_MsgFormat(QStringLiteral("レコード数が%件を超えています。$[%]"),
                                     {QString::number(kMaxRecords), path});
        return result;
    }
    if (const int misplaced = firstMisplacedRecord(data, recordLength)) {
        result.error = FNC_MsgFormat(QStringLiteral("%件目のレコードが改行(CR LF)で終わっていません。$"
                                                    "%バイトの固定長レコードとして読めないため取り込みません。$[%]"),
                                     {QString::number(misplaced), QString::number(recordLength), path});
        return result;
    }
    result.records = splitRecords(data, recordLength);
    return result;
}

} // namespace exchange
