#pragma once
// Where the files of a transfer set lie on a diskette (a folder here): the 大会 diskettes
// keep theirs in the folder "SWIM", the 競技 diskettes in the chosen folder itself; each
// carries its label as record 1 of "SHIKIF.DAT".

#include "transfer/diskette_labels.h"

#include <QString>

#include <optional>

namespace transfer {

// The folder of a diskette's files: "SWIM" under it for 大会 diskettes.
QString setFolder(const QString& diskette, VolumeKind kind);

// Writes the label into the folder, replacing an older one.
bool writeLabel(const QString& folder, const TransferRecord& label);

// The label record of the folder; none when SHIKIF.DAT is missing or shorter than a record.
std::optional<TransferRecord> readLabel(const QString& folder);

// True when the label names the diskette asked for: its letters and the last digit of the
// volume (a 大会１ label ends in "NTAIKAI1").
bool labelMatches(const TransferRecord& label, VolumeKind kind, int volume);

// The 大会１ diskette of a Ver2.0 set carries no swimmer supplement.
bool isVer20Set(const QString& taikai1Folder);

} // namespace transfer
