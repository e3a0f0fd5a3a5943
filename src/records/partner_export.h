#pragma once
// Writes the qualifiers of ＫＤＷＳＹＳ出 as the partner-system files in the output folder:
// SWCOMP.TXT, SWCTM.TXT, SWENT.TXT and SWTEAM.TXT, then the label file SHIKIF.DAT, which is
// written only when every text file is complete (an old label is removed first), so a
// stopped export never leaves a label beside partial files.

#include <QString>

#include <cstdint>
#include <functional>

namespace dao {
class Database;
}

namespace records {

class PartnerExport {
public:
    enum Result { Written = 0, SpaceRanOut = -1, Failed = -999 };

    PartnerExport(dao::Database& meet, dao::Database& temp, const QString& folder, int defaultAffiliation);

    // Free bytes of the output folder, read before each number (the disk helper by default).
    std::function<std::int64_t(const QString&)> freeBytes;
    std::function<void(int value, int maximum)> progress;
    std::function<void(int)> showNumber;

    // Writes the files; a file or database error, or a text that would split a line, has been
    // shown when Failed comes back (a refused text before anything is written).
    Result run();
    // The distinct numbers of the staging table, as the last run counted them.
    int count() const { return count_; }

private:
    dao::Database& meet_;
    dao::Database& temp_;
    QString folder_;
    int defaultAffiliation_;
    int count_ = 0;
};

} // namespace records
