#pragma once
// The partner import as the import window starts it: the wait box while the tables are
// held elsewhere, then the log window over the owner until the run ends.

#include "platform/sjis/file_encoding.h"

#include <QString>

#include <optional>

class QWidget;

namespace exchange {

// encoding: the operator's choice for a swimmer file that reads both as CP932 and as UTF-8.
void SUB_KdwDataImport(QWidget* owner, const QString& swcompPath, const QString& swentPath, const QString& logPath,
                       bool renumber, int startNumber, std::optional<sjis::Encoding> encoding = {});

} // namespace exchange
