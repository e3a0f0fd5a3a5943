#pragma once
// CSVTeam: the CSV team import screen.

#include "exchange/import_frame.h"

namespace exchange {

class CSVTeam : public ImportFrame {
    Q_OBJECT
public:
    explicit CSVTeam(QWidget* parent = nullptr);

protected:
    ImportOutcome importRoutine(dao::Database& db, const QString& path) override;
    FileJudgement judgeFile(const QString& path) const override;
};

} // namespace exchange
