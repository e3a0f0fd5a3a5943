#pragma once
// Shared pieces of the shell tests: a scripted wait box and small database files.

#include "shell/process_registry.h"
#include "shell/wait_box.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace shelltest {

// Records every line and answers Cancel as the hook decides (never by default).
class FakeWaitBox : public shell::WaitBox {
public:
    std::function<bool(const QString& message, const QString& status)> onUpdate;
    QStringList captions;
    QStringList messages;
    QStringList statuses;
    int opens = 0;
    int closes = 0;

    void open(const QString& caption, short) override
    {
        captions << caption;
        ++opens;
    }
    bool update(short flags, const QString& message, const QString& status) override
    {
        if (flags & shell::kUpdateMessage)
            messages << message;
        if (flags & shell::kUpdateStatus)
            statuses << status;
        return onUpdate ? onUpdate(message, status) : false;
    }
    void close() override { ++closes; }
};

// Pacing that never sleeps.
shell::RegistryPacing noPause();

// Creates an empty registry file with its table and index.
void makeRegistry(const QString& path);
// Runs SQL on a database file (created when missing).
void execSql(const QString& path, const QString& sql);
shell::ProcRow rowOf(const QString& registryPath, short meetNo);
bool hasRow(const QString& registryPath, short meetNo);

} // namespace shelltest
