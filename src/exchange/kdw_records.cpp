#include "exchange/kdw_records.h"

#include "exchange/kdw_conversions.h"
#include "platform/sjis/cp932.h"

#include <QFile>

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
    part = part.leftJustified(f.width, ' ');
    // Find a lead byte left without its trail byte at the end.
    for (int i = 0; i < part.size(); ++i) {
        if (isLeadByte(static_cast<unsigned char>(part.at(i)))) {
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
        if (isLeadByte(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

void FixedRecord::setField(swcomp::Field f, const QByteArray& ascii)
{
    bytes.replace(f.offset, f.width, ascii.leftJustified(f.width, ' ', true));
}

std::vector<FixedRecord> splitRecords(const QByteArray& data, int recordLength)
{
    std::vector<FixedRecord> records;
    const qsizetype count = data.size() / recordLength;
    records.reserve(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        records.push_back({data.mid(i * recordLength, recordLength - 2)});
    return records;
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
    if (file.error() != QFileDevice::NoError) {
        result.error = FNC_MsgFormat(QStringLiteral("ファイルが読めません。$[%]$%"), {path, file.errorString()});
        return result;
    }
    if (data.size() / recordLength > kMaxRecords) {
        result.error = FNC_MsgFormat(QStringLiteral("レコード数が%件を超えています。$[%]"),
                                     {QString::number(kMaxRecords), path});
        return result;
    }
    result.records = splitRecords(data, recordLength);
    return result;
}

} // namespace exchange
