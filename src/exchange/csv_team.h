#pragma once
// The CSV team import: each accepted line of the file becomes a relay team of チームマスター,
// added or overwritten field by field (its legs emptied).

#include "exchange/import_run.h"
#include "exchange/csv_file_text.h"
#include "exchange/encoding_choice.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace dao {
class Database;
}

namespace exchange {

constexpr int kCsvTeamItems = 10;
constexpr int kMaxTeamNumber = 9999;

// A relay team as an import writes it into チームマスター.
struct CsvTeam {
    int fileNumber = 0;
    QString チーム名, ヨミガナ, 学校, 種目, 距離, エントリータイム;
    int 所属番号 = 0, 加盟団体番号 = 0, クラス番号 = 0, 性別 = 0;
};

// The team of a line, none when a check leaves it out.
std::optional<CsvTeam> csvTeam(const QStringList& items, bool useFileNumber, bool classDivision);

// Adds the team under the number, or overwrites the row of that number with its legs emptied.
void writeImportedTeam(dao::Database& db, const CsvTeam& team, int number);

struct CsvTeamRequest {
    QString path;
    bool useFileNumber = true;
    int startNumber = 1;
    bool classDivision = false;
    // The operator's choice for a file, or lines of it, that read both as CP932 and as UTF-8.
    EncodingChoice encoding = {};
};

// The checks the import runs on each line's team, for the encoding judgement of its file.
CsvRecordCheck csvTeamCheck(const CsvTeamRequest& request);

// Stops with -1 when the team numbers run out. Database errors are thrown (dao::DaoError),
// a file that cannot be read to its end ImportFileError.
ImportOutcome SUB_CsvTeamImport(dao::Database& db, const CsvTeamRequest& request,
                      const std::function<void(int number)>& shownNumber = {});

} // namespace exchange
