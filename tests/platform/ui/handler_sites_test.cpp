// Every place where Qt's code is handed a handler of the programs (a connection, a timer, a
// queued call) goes through the guarded door of platform/ui/guarded_handler.h, so that an
// engine error leaving the handler is said there and crosses no frame of Qt's. Read from the
// sources: a connection made past the door fails here before any run could reach it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The door itself, and the layers the user interface is built on: they cannot reach it, and
// hand Qt no handler of the programs (the serial line's error flag, the printer preview's
// replay of pages already drawn).
bool outsideTheRule(const QString& path)
{
    static const QStringList exempt = {QStringLiteral("src/platform/ui/guarded_handler."),
                                       QStringLiteral("src/platform/line/"), QStringLiteral("src/platform/printer/")};
    return std::any_of(exempt.begin(), exempt.end(), [&](const QString& prefix) { return path.startsWith(prefix); });
}

// The raw calls: QObject's connect however it is named (a member of every QObject class, so
// unqualified too), QTimer's single shot, and a queued call of a functor.
const QRegularExpression& rawCall()
{
    static const QRegularExpression raw(QStringLiteral(
        R"((?<![\w:.>])(?:QObject::)?connect\(|\bQTimer::singleShot\(|\bQMetaObject::invokeMethod\(|\bcallOnTimeout\()"));
    return raw;
}

QStringList rawHandlerSites()
{
    const QDir root(QStringLiteral(ZU_SOURCE_DIR));
    QStringList sites;
    QDirIterator files(root.filePath(QStringLiteral("src")), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = root.relativeFilePath(files.next());
        if (outsideTheRule(path))
            continue;
        QFile file(root.filePath(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (qsizetype at = 0; at < lines.size(); ++at) {
            const QString code = lines[at].section(QStringLiteral("//"), 0, 0);
            if (code.contains(rawCall()))
                sites << path + QLatin1Char(':') + QString::number(at + 1) + QStringLiteral(": ") + code.trimmed();
        }
    }
    return sites;
}

} // namespace

TEST(HandlerSites, EveryConnectionTimerAndQueuedCallOfTheProgramsIsGuarded)
{
    const QStringList sites = rawHandlerSites();
    EXPECT_TRUE(sites.isEmpty()) << "made past ui::connect, ui::singleShot or ui::runQueued:\n"
                                 << sites.join(QLatin1Char('\n')).toStdString();
}

// The rule sees what it is meant to see, and lets the guarded forms and disconnects pass.
TEST(HandlerSites, TheRuleTellsARawCallFromAGuardedOne)
{
    for (const char* raw : {"connect(button, &QPushButton::clicked, this, [this] { run(); });",
                            "QObject::connect(timer, &QTimer::timeout, [] {});", "QTimer::singleShot(0, this, [] {});",
                            "QMetaObject::invokeMethod(this, [] {}, Qt::QueuedConnection);"})
        EXPECT_TRUE(QString::fromUtf8(raw).contains(rawCall())) << raw;
    for (const char* guarded : {"ui::connect(button, &QPushButton::clicked, this, [this] { run(); });",
                                "ui::singleShot(0, this, [] {});", "ui::runQueued(this, [] {});", "disconnect(button, nullptr, this, nullptr);",
                                "QObject::disconnect(connection);"})
        EXPECT_FALSE(QString::fromUtf8(guarded).contains(rawCall())) << guarded;
}
