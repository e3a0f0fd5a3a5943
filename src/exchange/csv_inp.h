#pragma once
// CSVInp: the CSV swimmer import screen.

#include "exchange/csv_swimmer_import.h"
#include "exchange/import_frame.h"

namespace exchange {

class CSVInp : public ImportFrame {
    Q_OBJECT
public:
    explicit CSVInp(QWidget* parent = nullptr);

protected:
    ImportOutcome importRoutine(dao::Database& db, const QString& path) override;
    FileJudgement judgeFile(const QString& path) const override;

private:
    // The import as the screen is set: the same for the question and the run.
    CsvSwimmerRequest request(const QString& path) const;
};

} // namespace exchange
