#pragma once
// Another process holding a database until destroyed (the lock holder program).

#include <QProcess>
#include <QString>
#include <QStringList>

class Holder {
public:
    explicit Holder(const QStringList& args)
    {
        process_.start(QStringLiteral(ZU_LOCK_HOLDER), args);
        process_.waitForReadyRead(10000);
        line_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~Holder()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    // "ready", or "error N" with the engine number that refused the open.
    const QString& line() const { return line_; }

private:
    QProcess process_;
    QString line_;
};
