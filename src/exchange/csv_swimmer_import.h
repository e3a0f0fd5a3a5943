#pragma once
// The CSV swimmer import: each accepted line of the file becomes a swimmer of 選手マスター
// (added, or updated in place) with its entries of エントリー replacing the old ones.

#include "exchange/csv_file_text.h"
#include "exchange/import_run.h"
#include "exchange/encoding_choice.h"

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace dao {
class Database;
}

namespace exchange {

// An import file that cannot be read to its end; the run is undone.
class ImportFileError : public std::runtime_error {
public:
    explicit ImportFileError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

struct CsvSwimmerRequest {
    QString path;
    bool useFileNumber = true;
    int startNumber = 1;
    bool classDivision = false;
    // The operator's choice for a file, or lines of it, that read both as CP932 and as UTF-8.
    EncodingChoice encoding = {};
};

// The checks the import runs on each record, for the encoding judgement of its file.
CsvRecordCheck csvSwimmerCheck(const CsvSwimmerRequest& request);

// The statements each accepted line is written with: the swimmer added or updated in place
// (選手番号, 性別, 氏名, カナ, 所属名称1..3, 所属名称1..3カナ, 主所属, 学校, 学年, 生年月日, 日水連コード,
// 新日水連コード bound in this order), its entries deleted by number, each entry inserted.
struct CsvSwimmerStatements {
    QString swimmer;
    QString clearEntries;
    QString entry;
};
const CsvSwimmerStatements& csvSwimmerStatements();

// Stops with -1 when the numbers run out (the swimmers before stay). Database errors are
// thrown (dao::DaoError), a file that cannot be read to its end ImportFileError; the
// caller's transaction undoes the run then.
ImportOutcome SUB_CsvSenshuImport(dao::Database& db, const CsvSwimmerRequest& request,
                        const std::function<void(int number)>& shownNumber = {});

} // namespace exchange
