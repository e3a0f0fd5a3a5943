#pragma once
// KDWTeam: the partner team file import screen.

#include "exchange/import_frame.h"

namespace exchange {

class KDWTeam : public ImportFrame {
    Q_OBJECT
public:
    explicit KDWTeam(QWidget* parent = nullptr);

protected:
    ImportOutcome importRoutine(dao::Database& db, const QString& path) override;
    FileJudgement judgeFile(const QString& path) const override;
};

} // namespace exchange
