#pragma once
// Shared pieces of the shell tests: a scripted wait box and small database files.

#include "shell/process_registry.h"
#include "shell/wait_box.h"

#include <QProcess>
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

// Another program run beside the test: its first line of output tells that it is in place
// ("ready"); it ends when its input closes, or is killed.
class OtherProcess {
public:
    OtherProcess(const QString& program, const QStringList& args)
    {
        process_.start(program, args);
        process_.waitForReadyRead(20000);
        first_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~OtherProcess() { kill(); }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    const QString& firstLine() const { return first_; }
    // Lets it go on to its end; what it printed after its first line.
    QString finish()
    {
        process_.closeWriteChannel();
        process_.waitForFinished(60000);
        return QString::fromUtf8(process_.readAllStandardOutput()).trimmed();
    }
    // Stops it at once, as a crash or a power loss would.
    void kill()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished(5000);
    }

private:
    QProcess process_;
    QString first_;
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
