#pragma once
// CSVTeam: the CSV team import screen.

#include "exchange/csv_team.h"
#include "exchange/import_frame.h"

namespace exchange {

class CSVTeam : public ImportFrame {
    Q_OBJECT
public:
    explicit CSVTeam(QWidget* parent = nullptr);

protected:
    ImportOutcome importRoutine(dao::Database& db, const QString& path) override;
    FileJudgement judgeFile(const QString& path) const override;

private:
    // The import as the screen is set: the same for the question and the run.
    CsvTeamRequest request(const QString& path) const;
};

} // namespace exchange
