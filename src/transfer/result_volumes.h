#pragma once
// How the copy fills the 競技 diskettes: each holds at most 180 result files and 4600
// records; an event's file is never split, so before it is opened the estimate of its
// records (heats times the largest lanes-per-round setting) decides whether the next
// diskette is needed. The digit of the diskette that holds each event's file travels in
// the event file, so that the restore finds it.

#include <QString>

#include <array>

namespace transfer {

inline constexpr int kRecordsPerResultDiskette = 4600;
inline constexpr int kFilesPerResultDiskette = 180;
inline constexpr int kHighestEventNumber = 999;

// "MR" + the event number in three digits + "D.DAT".
QString resultFileName(int event);

class ResultVolumes {
public:
    int volume() const { return volume_; }

    // True when the event must start the next diskette: no file is left, or its estimate
    // does not fit the records left. A diskette that holds no file yet takes any event, so
    // an event larger than a whole diskette is written alone rather than after an empty one.
    bool needsNextDiskette(int estimatedRecords) const;
    void nextDiskette();

    // Books the event's file onto the current diskette with its estimate.
    void place(int event, int estimatedRecords);

    // The last digit of the diskette holding the event's file; a blank for none.
    QChar digitOf(int event) const;

private:
    int volume_ = 1;
    int recordsLeft_ = kRecordsPerResultDiskette;
    int filesLeft_ = kFilesPerResultDiskette;
    std::array<char, kHighestEventNumber> digits_ = filledWithBlanks();

    static std::array<char, kHighestEventNumber> filledWithBlanks();
};

} // namespace transfer
