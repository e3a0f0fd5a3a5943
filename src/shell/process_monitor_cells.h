#pragma once
// What the process-registry monitor shows for one meet: usage, kind label and count.

#include "shell/process_registry.h"

#include <QString>

namespace shell {

struct MonitorCells {
    QString usage;
    QString kind;
    QString count;
};

MonitorCells monitorCells(const ProcRow& row);

} // namespace shell
