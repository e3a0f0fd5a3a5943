/*
 * Keeps a count and a kind per meet in a shared database table, so that processes of different
 * kinds wait for each other. Registering and releasing both end in FNC_ProcCountSet, which repeats
 * applyChange until the row is updated, the operator cancels or an error ends it. applyChange
 * takes the whole table through FNC_ProcTableLock, so its read and write form one step against
 * other computers. Plain reads go through readRow or readAllRows without that lock.
 * ProcRegistration ties a registration and its release to an object's lifetime.
 */
#include "shell/process_registry.h"

#include "common/db_error.h"
#include "common/db_procedure.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

#include <QRandomGenerator>
#include <QThread>

#include <algorithm>

namespace shell {
namespace {

const QString kRegistryTitle = QStringLiteral("プロセス登録");
const QString kProgramTitle = QStringLiteral("zu");
const QString kRegistryTable = QStringLiteral("ProcMgr");

// A random wait from 300 to 800 ms keeps two computers that collided from retrying in step.
void pause(const RegistryPacing& pacing) { pacing.sleep(FNC_RandomWait(300, 800, 50)); }

enum class Lock { Found, NoRow, Cancelled };

// Opens the table for this computer alone (deny-read, deny-write) and seeks the meet's
// row; contention is shown in the box and retried until the operator cancels. Any other
// error reaches the caller's handler.
Lock FNC_ProcTableLock(short meetNo, dao::Database& db, dao::Recordset& rs, WaitBoxSession& box,
                       const RegistryPacing& pacing)
{
    for (;;) {
        try {
            // Denying reads as well as writes stops another computer from reading the old count
            // between this read and the update.
            rs = db.openRecordset(kRegistryTable, dao::RecordsetType::Table,
                                  dao::RecordsetOption::DenyWrite | dao::RecordsetOption::DenyRead);
            // Seek works on the current index, so the index has to be set first.
            rs.setIndex(QStringLiteral("DBNO"));
            rs.seek(QStringLiteral("="), meetNo);
            // In both cases the table stays open and held in rs; the caller relies on that to add
            // a missing row.
            return rs.noMatch() ? Lock::NoRow : Lock::Found;
        } catch (const dao::DaoError& e) {
            if (!isLockContention(e.number()))
                throw;
            // Closed before the wait, so that nothing is held here while the operator looks at the
            // box.
            rs.close();
            if (!waitOutLock(box, dao::messageText(e), pacing))
                return Lock::Cancelled;
        }
    }
}

enum class RowRead { Read, Missing, Held };

// The meet's row without locking; Held while another computer's step holds the table.
RowRead readRow(const QString& registryPath, short meetNo, ProcRow& row)
{
    // Cleared first, so a failed or empty read leaves kind 0 and count 0 instead of the caller's
    // old values.
    row = {};
    try {
        auto db = dao::Database::open(registryPath, false, true);
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM ProcMgr WHERE DBNO = ?"), dao::RecordsetType::Snapshot,
                                    0, {meetNo});
        if (rs.eof())
            return RowRead::Missing;
        row.kind = static_cast<short>(rs.field(QStringLiteral("PTYPE")).toInt());
        row.count = static_cast<short>(rs.field(QStringLiteral("PCOUNT")).toInt());
        return RowRead::Read;
    } catch (const dao::DaoError& e) {
        // Errors other than contention count as Missing, which tells the caller that trying again
        // is pointless.
        return isLockContention(e.number()) ? RowRead::Held : RowRead::Missing;
    }
}

// Opens the registry for writing; while other computers' steps keep the file busy the
// open is tried again quietly, a bounded number of times.
std::shared_ptr<dao::Database> openWhenFree(const QString& registryPath, const RegistryPacing& pacing)
{
    for (int tries = 0;; ++tries) {
        try {
            return dao::Database::open(registryPath);
        } catch (const dao::DaoError& e) {
            // With silentRetries at 20 the file is tried 21 times with 20 pauses between; the last
            // error then goes to the caller.
            if (!isLockContention(e.number()) || tries >= pacing.silentRetries)
                throw;
        }
        pause(pacing);
    }
}

// Waiting means the row's present use rules out the request; Held means the write was refused.
// Both lead to another attempt, but only Held is limited in number.
enum class Step { Done, Cancelled, Waiting, Held };

// One read-and-update of the meet's row while the table is held.
Step applyChange(dao::Database& db, WaitBoxSession& box, short meetNo, short kind, short change, bool exclusive,
                 const RegistryPacing& pacing)
{
    dao::Recordset rs;
    const Lock lock = FNC_ProcTableLock(meetNo, db, rs, box, pacing);
    if (lock == Lock::Cancelled)
        return Step::Cancelled;
    if (lock == Lock::NoRow) {
        // Nothing registered: a release has nothing to give back.
        if (change > 0) {
            rs.addNew();
            rs.setField(QStringLiteral("DBNO"), meetNo);
            rs.setField(QStringLiteral("PTYPE"), kind);
            rs.setField(QStringLiteral("PCOUNT"), change);
            rs.setField(QStringLiteral("RSV"), 0);
            rs.update();
        }
        return Step::Done;
    }
    rs.setLockEdits(true);
    // A negative stored count is read as 0.
    const int count = std::max(0, rs.field(QStringLiteral("PCOUNT")).toInt());
    // A count of 0 frees the row whatever kind it still names. A row with kind 2 and count 0
    // accepts a request for kind 1 and becomes kind 1.
    int rowKind = count == 0 ? 0 : rs.field(QStringLiteral("PTYPE")).toInt();
    if (rowKind == 0)
        rowKind = kind;
    // The same kind may share a meet unless the request is exclusive. With kind 1 and count 2
    // stored, a plain request for kind 1 makes it 3, an exclusive one waits for 0, and kind 2
    // waits in either case.
    if (rowKind != kind || (exclusive && count != 0)) {
        rs.close(); // let the other computers in before showing the wait
        // A true result means the operator has pressed Cancel.
        if (box.lines(waitMessageForKind(static_cast<short>(rowKind)), QStringLiteral("処理実行待機中です・・・")))
            return Step::Cancelled;
        return Step::Waiting;
    }
    try {
        rs.edit();
        // The last release takes count 1 to 0 and resets the kind to 0, which opens the meet to
        // other kinds. The stored count does not go below 0.
        const int newCount = count + change;
        rs.setField(QStringLiteral("PCOUNT"), std::max(newCount, 0));
        rs.setField(QStringLiteral("PTYPE"), newCount < 1 ? 0 : rowKind);
        rs.update();
    } catch (const dao::DaoError& e) {
        // The file is held for a moment by another computer's read: nothing was written,
        // so the step is tried again after the pause.
        if (!isLockContention(e.number()))
            throw;
        return Step::Held;
    }
    return Step::Done;
}

} // namespace

QString FNC_ProcMgrDir(bool network, const QString& dbPath, const QString& programDir)
{
    // Returned as it is; FNC_ProcMgrPath adds the closing slash if it is missing.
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
    // For 300, 800 and 50 this is 16 - 6 + 1 = 11 values, so the draw of 0 to 10 gives 300 to 800.
    // The bounds hold when minimum is a multiple of step, and step must not be 0.
    const int values = maximum / step - minimum / step + 1;
    if (values <= 1)
        return minimum;
    return static_cast<short>(minimum + step * static_cast<int>(QRandomGenerator::global()->bounded(values)));
}

// Decides for the retry loops here whether an error is waited out or treated as a failure; a
// number added to the list is retried in all of them.
bool isLockContention(int number)
{
    // A read refused for another's lock (a fresh connection's first read, a preparation) is
    // such a lock as much as a refused write.
    return number == dao::err::TableLockRefused || number == dao::err::TableExclusive || number == dao::err::ReadLocked ||
           number == dao::err::LockedByOther || number == dao::err::DbExclusive || number == dao::err::FileInUse;
}

bool waitOutLock(WaitBoxSession& box, const QString& lockText, const RegistryPacing& pacing)
{
    // Cancel is answered before the pause, so the operator does not sit through another wait.
    if (box.lines(QStringLiteral("ロック獲得待ちが発生しました。再試行中です・・・"), lockText))
        return false;
    pause(pacing);
    return true;
}

RegistryPacing defaultPacing()
{
    return {[](int ms) {
                // Events run before the thread sleeps, so the wait box can repaint and take a
                // click on Cancel.
                ui::processPendingEvents();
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
    DbProcedure proc(kRegistryTitle);
    proc.setDataLine(dberr::dataLine(registryPath));
    // Stays in force unless a step ends as Done or Cancelled, so an error inside run is reported
    // as a failure.
    short result = kProcFailed;
    proc.run([&] {
        // Opened once for all attempts: during a wait the database stays open, and only the table
        // is let go.
        auto db = openWhenFree(registryPath, pacing);
        int heldTries = 0;
        for (;;) {
            const Step step = applyChange(*db, session, meetNo, kind, change, exclusive, pacing);
            // Waiting for another kind has no time limit; it ends when the row becomes free or the
            // operator cancels.
            if (step == Step::Done || step == Step::Cancelled) {
                result = step == Step::Done ? kProcRegistered : kProcCancelled;
                return;
            }
            // A row that stays held although the table is ours is not retried for ever.
            if (step == Step::Held && ++heldTries > pacing.silentRetries)
                throw dao::DaoError(dao::err::LockedByOther);
            pause(pacing);
        }
    });
    return result;
}

short FNC_ProcTorokuPath(WaitBox& box, const QString& registryPath, short meetNo, short kind, bool exclusive,
                         const RegistryPacing& pacing)
{
    // Checked before the box or the file is touched. Kinds above 3 pass, and waitMessageForKind
    // has a general text for them.
    if (meetNo < 1 || meetNo > 99 || kind < 1)
        return kProcInvalid;
    return FNC_ProcCountSet(box, registryPath, meetNo, kind, 1, exclusive, pacing);
}

void SUB_ProcKaijoPath(WaitBox& box, const QString& registryPath, short meetNo, short kind,
                       const RegistryPacing& pacing)
{
    if (meetNo < 1 || meetNo > 99 || kind < 1)
        return;
    // A read that meets another computer's registration step is tried again: given up,
    // it would leave this process counted for good.
    ProcRow row;
    RowRead read = readRow(registryPath, meetNo, row);
    for (int tries = 0; read == RowRead::Held && tries < pacing.silentRetries; ++tries) {
        pause(pacing);
        read = readRow(registryPath, meetNo, row);
    }
    // Only a row of the same kind is counted down. Without this test applyChange would take
    // another kind's row as a reason to wait, and a mere release would hold up the operator.
    if (read == RowRead::Read && row.kind == kind)
        FNC_ProcCountSet(box, registryPath, meetNo, kind, -1, false, pacing);
}

short FNC_ProcInfoGet(const QString& registryPath, short meetNo, ProcRow& row)
{
    // A row that is held at this moment also gives 1, as there is no retry here.
    return readRow(registryPath, meetNo, row) == RowRead::Read ? 0 : 1;
}

std::optional<std::map<short, ProcRow>> readAllRows(const QString& registryPath)
{
    try {
        auto db = dao::Database::open(registryPath, false, true);
        auto rs = db->openRecordset(QStringLiteral("SELECT DBNO, PTYPE, PCOUNT FROM ProcMgr"),
                                    dao::RecordsetType::Snapshot);
        std::map<short, ProcRow> rows;
        for (; !rs.eof(); rs.moveNext()) {
            const auto meet = static_cast<short>(rs.field(0).toInt());
            // If a meet has several rows, the first one read counts.
            if (!rows.contains(meet))
                rows[meet] = {static_cast<short>(rs.field(1).toInt()), static_cast<short>(rs.field(2).toInt())};
        }
        return rows;
    } catch (const dao::DaoError&) {
        // Rows read before the error are dropped. An empty map, by contrast, means the table was
        // read and has no rows.
        return std::nullopt;
    }
}

bool registryOpens(const QString& registryPath)
{
    try {
        auto db = dao::Database::open(registryPath, false, true);
        // Opening the file is not enough: the query fails if the table is missing. A file that is
        // merely locked at this moment gives false too.
        db->openRecordset(QStringLiteral("SELECT * FROM ProcMgr"), dao::RecordsetType::Snapshot);
        return true;
    } catch (const dao::DaoError&) {
        return false;
    }
}

bool SUB_ProcDelete(const QString& registryPath, short meetNo, const RegistryPacing& pacing)
{
    std::shared_ptr<dao::Database> db;
    try {
        // Tried once only; the retries below cover the delete, not the opening.
        db = dao::Database::open(registryPath);
    } catch (const dao::DaoError&) {
        ui::msgBox(QStringLiteral("他のマシン上でrarivi処理またはバックアップ処理が実行中です。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::None, kProgramTitle);
        return false;
    }
    // Another computer's registration step holds the table only for a moment.
    for (int tries = 0; tries <= pacing.silentRetries; ++tries) {
        try {
            if (meetNo != 0)
                db->execute(QStringLiteral("DELETE FROM ProcMgr WHERE DBNO = ?"), {meetNo});
            else
                db->execute(QStringLiteral("DELETE FROM ProcMgr"));
            // Also true when no row matched, since a delete without matches raises no error.
            return true;
        } catch (const dao::DaoError& e) {
            // An error that waiting cannot cure leaves the loop at once and ends in the same
            // message as used-up retries.
            if (!isLockContention(e.number()))
                break;
        }
        // A short fixed wait: with 20 retries there are 21 tries, so the sleeps add up to about a
        // second.
        pacing.sleep(50);
    }
    ui::msgBox(QStringLiteral("他のマシン上でrarivi処理またはバックアップ処理が実行中です。"), ui::MsgButtons::Ok,
               ui::MsgIcon::None, kProgramTitle);
    return false;
}

// Registers while constructing and may block there until other kinds have left the meet or the
// operator cancels. result_ is declared last in the class, and has to be, because its initialiser
// uses the other members. The caller must ask registered() before working on the meet.
ProcRegistration::ProcRegistration(WaitBox& box, QString registryPath, short meetNo, ProcKind kind, bool exclusive,
                                   RegistryPacing pacing)
    : box_(box), path_(std::move(registryPath)), meetNo_(meetNo), kind_(kind), pacing_(std::move(pacing)),
      result_(FNC_ProcTorokuPath(box_, path_, meetNo_, static_cast<short>(kind_), exclusive, pacing_))
{
}

ProcRegistration::~ProcRegistration()
{
    // A cancelled or failed registration counted nothing, so releasing it would take away another
    // process's count. box_ is a reference, so the wait box must outlive this object.
    if (registered())
        SUB_ProcKaijoPath(box_, path_, meetNo_, static_cast<short>(kind_), pacing_);
}

} // namespace shell
