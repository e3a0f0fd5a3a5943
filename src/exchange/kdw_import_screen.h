#pragma once
// The partner import as the import window starts it: the wait box while the tables are
// held elsewhere, then the log window over the owner until the run ends.

#include <QString>

class QWidget;

namespace exchange {

void SUB_KdwDataImport(QWidget* owner, const QString& swcompPath, const QString& swentPath, const QString& logPath,
                       bool renumber, int startNumber);

} // namespace exchange
