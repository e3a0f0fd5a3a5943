#pragma once
// Another terminal holding the meet's write lock in a save of its own until released: the
// lock holder program (its path in ZU_LOCK_HOLDER) in its "write" mode. With `sql`, its save
// writes that (statements separated by ";") and commits after `forMs`.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

class OtherTerminalSaving {
public:
    // With `forMs`, the other save writes and commits by itself after that many milliseconds.
    explicit OtherTerminalSaving(const QString& path, int forMs = -1, const QString& sql = {})
    {
        QStringList args{path, QStringLiteral("write")};
        if (forMs >= 0)
            args << QString::number(forMs);
        if (forMs >= 0 && !sql.isEmpty())
            args << sql;
        process_.start(QStringLiteral(ZU_LOCK_HOLDER), args);
        process_.waitForReadyRead(10000);
        ready_ = process_.readLine().trimmed() == "ready";
    }
    ~OtherTerminalSaving() { release(); }
    OtherTerminalSaving(const OtherTerminalSaving&) = delete;
    OtherTerminalSaving& operator=(const OtherTerminalSaving&) = delete;
    bool ready() const { return ready_; }
    // Ends the other save (its transaction is rolled back unless it commits by itself) and
    // waits for the terminal to go.
    void release()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }
    // Waits for a save that commits by itself; true once it has committed.
    bool committed()
    {
        return process_.waitForFinished(10000) && process_.exitStatus() == QProcess::NormalExit
               && process_.exitCode() == 0;
    }

private:
    QProcess process_;
    bool ready_ = false;
};

} // namespace testsupport
