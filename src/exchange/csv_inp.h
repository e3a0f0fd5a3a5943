#pragma once
// CSVInp: the CSV swimmer import screen.

#include "exchange/import_frame.h"

namespace exchange {

class CSVInp : public ImportFrame {
    Q_OBJECT
public:
    explicit CSVInp(QWidget* parent = nullptr);

protected:
    ImportOutcome importRoutine(dao::Database& db, const QString& path) override;
    FileJudgement judgeFile(const QString& path) const override;
};

} // namespace exchange
