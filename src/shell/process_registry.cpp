#include "shell/process_registry.h"

#include "platform/ui/message_box.h"
#include "shell/sqlite_connection.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>

namespace shell {
namespace {

const QString kRegistryTitle = QStringLiteral("プロセス登録");
const QString kProgramTitle = QStringLiteral("zu");

using Mode = SqliteConnection::Mode;

void reportRegistryError(const QString& registryPath, const QString& error)
{
    ui::msgBox(error + QStringLiteral("\r\n(対象：") + registryPath + QStringLiteral(")"), ui::MsgButtons::Ok,
               ui::MsgIcon::Exclamation, kRegistryTitle);
}

void pause(const RegistryPacing& pacing) { pacing.sleep(FNC_RandomWait(300, 800, 50)); }

enum class Step { Done, Cancelled, Failed, Retry };

// Holds the registry table for this connection alone: while the exclusive transaction
// runs no other computer can read or write it.
class TableLock {
public:
    explicit TableLock(SqliteConnection& db) : db_(db), held_(db.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {}
    ~TableLock()
    {
        if (held_)
            db_.exec(QStringLiteral("ROLLBACK"));
    }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;
    bool held() const { return held_; }
    bool commit()
    {
        held_ = false;
        if (db_.exec(QStringLiteral("COMMIT")))
            return true;
        db_.exec(QStringLiteral("ROLLBACK"));
        return false;
    }

private:
    SqliteConnection& db_;
    bool held_;
};

// One read-and-update of the meet's row under the table lock.
Step applyChange(SqliteConnection& db, WaitBoxSession& box, short meetNo, short kind, short change, bool exclusive,
                 QString& error)
{
    TableLock lock(db);
    if (!lock.held()) {
        if (!db.busy()) {
            error = db.error();
            return Step::Failed;
        }
        if (box.lines(QStringLiteral("ロック獲得待ちが発生しました。再試行中です・・・"), db.error()))
            return Step::Cancelled;
        return Step::Retry;
    }
    const auto row = db.firstRow(QStringLiteral("SELECT PTYPE, PCOUNT FROM ProcMgr WHERE DBNO = ?"), {meetNo});
    if (!row && !db.error().isEmpty()) {
        error = db.error();
        return Step::Failed;
    }
    if (!row) {
        // Nothing registered: a release has nothing to give back.
        if (change < 0)
            return Step::Done;
        const bool added =
            db.exec(QStringLiteral("INSERT INTO ProcMgr (DBNO, PTYPE, PCOUNT, RSV) VALUES (?, ?, ?, 0)"),
                    {meetNo, kind, change}) &&
            lock.commit();
        error = db.error();
        return added ? Step::Done : Step::Failed;
    }
    const int count = std::max(0, (*row)[1].toInt());
    int rowKind = count == 0 ? 0 : (*row)[0].toInt();
    if (rowKind == 0)
        rowKind = kind;
    if (rowKind != kind || (exclusive && count != 0)) {
        lock.commit(); // let the other computers in before showing the wait
        if (box.lines(waitMessageForKind(static_cast<short>(rowKind)), QStringLiteral("処理実行待機中です・・・")))
            return Step::Cancelled;
        return Step::Retry;
    }
    const int newCount = count + change;
    const bool stored = db.exec(QStringLiteral("UPDATE ProcMgr SET PCOUNT = ?, PTYPE = ? WHERE DBNO = ?"),
                                {std::max(newCount, 0), newCount < 1 ? 0 : rowKind, meetNo}) &&
                        lock.commit();
    error = db.error();
    return stored ? Step::Done : Step::Retry;
}

} // namespace

QString FNC_ProcMgrDir(bool network, const QString& dbPath, const QString& programDir)
{
    if (network)
        return dbPath;
    QString dir = programDir;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QStringLiteral("Database/");
}

QString FNC_ProcMgrPath(const QString& folder)
{
    return (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')) + QStringLiteral("ProcMgr.mdb");
}

short FNC_RandomWait(short minimum, short maximum, short step)
{
    const int values = maximum / step - minimum / step + 1;
    if (values <= 1)
        return minimum;
    return static_cast<short>(minimum + step * static_cast<int>(QRandomGenerator::global()->bounded(values)));
}

RegistryPacing defaultPacing()
{
    return {[](int ms) {
                QCoreApplication::processEvents();
                QThread::msleep(static_cast<unsigned long>(ms));
            },
            20};
}

QString waitMessageForKind(short kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("他のマシンでrariviシステムを実行中です。");
    case 2:
        return QStringLiteral("他のマシンでデータベースをバックアップ中です。");
    case 3:
        return QStringLiteral("他のマシンでデータベースを復元中です。");
    default:
        return QStringLiteral("他のマシン中でデータベースを使用中です。（処理不明）");
    }
}

short FNC_ProcCountSet(WaitBox& box, const QString& registryPath, short meetNo, short kind, short change,
                       bool exclusive, const RegistryPacing& pacing)
{
    WaitBoxSession session(box,
                           QStringLiteral("プロセス管理 [ﾃﾞｰﾀﾍﾞｰｽ%1] hWND=%2").arg(meetNo).arg(box.ownerHandle()),
                           kPictureWarning);
    int silentTries = 0;
    for (;;) {
        SqliteConnection db(registryPath, Mode::ReadWrite);
        QString error = db.error();
        Step step = Step::Retry;
        if (db.isOpen()) {
            step = applyChange(db, session, meetNo, kind, change, exclusive, error);
        } else if (!db.busy()) {
            step = Step::Failed;
        } else if (session.lines(QStringLiteral("ロック獲得待ちが発生しました。再試行中です・・・"), error)) {
            step = Step::Cancelled;
        }
        switch (step) {
        case Step::Done:
            return kProcRegistered;
        case Step::Cancelled:
            return kProcCancelled;
        case Step::Failed:
            reportRegistryError(registryPath, error);
            return kProcFailed;
        case Step::Retry:
            break;
        }
        // A row held although the table is ours is retried quietly, but not for ever.
        if (!error.isEmpty() && !db.busy() && ++silentTries > pacing.silentRetries) {
            reportRegistryError(registryPath, error);
            return kProcFailed;
        }
        pause(pacing);
    }
}

short FNC_ProcTorokuPath(WaitBox& box, const QString& registryPath, short meetNo, short kind, bool exclusive,
                         const RegistryPacing& pacing)
{
    if (meetNo < 1 || meetNo > 99 || kind < 1)
        return kProcInvalid;
    return FNC_ProcCountSet(box, registryPath, meetNo, kind, 1, exclusive, pacing);
}

void SUB_ProcKaijoPath(WaitBox& box, const QString& registryPath, short meetNo, short kind,
                       const RegistryPacing& pacing)
{
    if (meetNo < 1 || meetNo > 99 || kind < 1)
        return;
    ProcRow row;
    FNC_ProcInfoGet(registryPath, meetNo, row);
    if (row.kind == kind)
        FNC_ProcCountSet(box, registryPath, meetNo, kind, -1, false, pacing);
}

short FNC_ProcInfoGet(const QString& registryPath, short meetNo, ProcRow& row)
{
    row = {};
    SqliteConnection db(registryPath, Mode::ReadOnly);
    const auto values = db.firstRow(QStringLiteral("SELECT PTYPE, PCOUNT FROM ProcMgr WHERE DBNO = ?"), {meetNo});
    if (!values)
        return 1;
    row.kind = static_cast<short>((*values)[0].toInt());
    row.count = static_cast<short>((*values)[1].toInt());
    return 0;
}

bool SUB_ProcDelete(const QString& registryPath, short meetNo, const RegistryPacing& pacing)
{
    for (int tries = 0; tries <= pacing.silentRetries; ++tries) {
        SqliteConnection db(registryPath, Mode::ReadWrite);
        if (!db.isOpen() && !db.busy())
            break;
        const bool deleted = meetNo != 0
                                 ? db.exec(QStringLiteral("DELETE FROM ProcMgr WHERE DBNO = ?"), {meetNo})
                                 : db.exec(QStringLiteral("DELETE FROM ProcMgr"));
        if (deleted)
            return true;
        if (db.isOpen() && !db.busy())
            break;
        pacing.sleep(50);
    }
    ui::msgBox(QStringLiteral("他のマシン上でrarivi処理またはバックアップ処理が実行中です。"), ui::MsgButtons::Ok,
               ui::MsgIcon::None, kProgramTitle);
    return false;
}

ProcRegistration::ProcRegistration(WaitBox& box, QString registryPath, short meetNo, ProcKind kind, bool exclusive,
                                   RegistryPacing pacing)
    : box_(box), path_(std::move(registryPath)), meetNo_(meetNo), kind_(kind), pacing_(std::move(pacing)),
      result_(FNC_ProcTorokuPath(box_, path_, meetNo_, static_cast<short>(kind_), exclusive, pacing_))
{
}

ProcRegistration::~ProcRegistration()
{
    if (registered())
        SUB_ProcKaijoPath(box_, path_, meetNo_, static_cast<short>(kind_), pacing_);
}

} // namespace shell
