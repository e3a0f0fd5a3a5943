#pragma once
// KDWTeam: the partner team file import screen.

#include "exchange/csv_team.h"
#include "exchange/import_frame.h"

namespace exchange {

class KDWTeam : public ImportFrame {
    Q_OBJECT
public:
    explicit KDWTeam(QWidget* parent = nullptr);

protected:
    ImportOutcome importRoutine(dao::Database& db, const QString& path) override;
    FileJudgement judgeFile(const QString& path) const override;

private:
    // The import as the screen is set: the same for the question and the run.
    CsvTeamRequest request(const QString& path) const;
};

} // namespace exchange
