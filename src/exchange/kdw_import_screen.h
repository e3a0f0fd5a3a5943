#pragma once
// The partner import as the import window starts it: the wait box while the tables are
// held elsewhere, then the log window over the owner until the run ends.

#include "exchange/encoding_choice.h"

#include <QString>

class QWidget;

namespace exchange {

// encoding: the operator's choice for a swimmer file, or records of it, that read both as
// CP932 and as UTF-8.
void SUB_KdwDataImport(QWidget* owner, const QString& swcompPath, const QString& swentPath, const QString& logPath,
                       bool renumber, int startNumber, const EncodingChoice& encoding = {});

} // namespace exchange
