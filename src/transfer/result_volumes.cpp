/*
 * Keeps count of the files and records left on the current diskette and remembers which diskette
 * each event went to. The caller asks needsNextDiskette, calls nextDiskette if told so, then
 * place, which does not check for room itself.
 */
#include "transfer/result_volumes.h"

#include <stdexcept>

namespace transfer {

QString resultFileName(int event)
{
    return QStringLiteral("MR") + QString::number(event).rightJustified(3, QLatin1Char('0'))
           + QStringLiteral("D.DAT");
}

std::array<char, kHighestEventNumber> ResultVolumes::filledWithBlanks()
{
    std::array<char, kHighestEventNumber> digits{};
    digits.fill(' ');
    return digits;
}

bool ResultVolumes::needsNextDiskette(int estimatedRecords) const
{
    if (filesLeft_ == kFilesPerResultDiskette)
        return false;
    // An oversized event leaves a negative rest, 4600 - 5000 = -400, so the next event moves on.
    return filesLeft_ <= 0 || recordsLeft_ < estimatedRecords;
}

void ResultVolumes::nextDiskette()
{
    ++volume_;
    recordsLeft_ = kRecordsPerResultDiskette;
    filesLeft_ = kFilesPerResultDiskette;
}

void ResultVolumes::place(int event, int estimatedRecords)
{
    if (event < 1 || event > kHighestEventNumber)
        throw std::out_of_range("event number outside 1 to 999");
    // Event 1 uses index 0; volume 12 would be kept as 2.
    digits_[event - 1] = char('0' + volume_ % 10);
    recordsLeft_ -= estimatedRecords;
    --filesLeft_;
}

QChar ResultVolumes::digitOf(int event) const
{
    if (event < 1 || event > kHighestEventNumber)
        return QLatin1Char(' ');
    return QLatin1Char(digits_[event - 1]);
}

} // namespace transfer
