#include "common/db_procedure.h"

#include "common/meet_database.h"
#include "common/quiet_refresh.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/events_apart.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/recordset.h"
#include "platform/dao/workspace.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"

#include <QTimer>

#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr QChar kCr(u'\r');

// Thrown to end the procedure quietly after the user answered No.
struct ProcedureEnded {};

// Procedures running, innermost last: a conflict is settled by the outermost that holds no
// transaction around it.
int runningProcedures = 0;

// The recordsets that steps wrote through inside the transactions of the running
// procedures. A rollback takes back in the file what they wrote, not in their rows.
struct WrittenThrough {
    dao::Recordset* recordset;
    std::weak_ptr<const void> alive;
};
std::vector<WrittenThrough> writtenThrough;

void noteWrittenThrough(dao::Recordset* recordset)
{
    for (const WrittenThrough& known : writtenThrough)
        if (known.recordset == recordset && !known.alive.expired())
            return;
    writtenThrough.push_back({recordset, recordset->lifetime()});
}

// After a rollback, before anyone is asked: each recordset still open holds what is stored
// again, so that a run again (or the screen's next save) compares only with what another
// terminal changed, and a change made while a question is open is asked about again.
void readWrittenThroughAgain() noexcept
{
    for (const WrittenThrough& known : writtenThrough) {
        if (known.alive.expired() || !known.recordset->isOpen())
            continue;
        try {
            known.recordset->readAgain();
        } catch (const std::exception&) {
            // Left as it was: its next write is compared with what it holds, and asked about.
        }
    }
}

// A procedure the events of a lock wait or of a routine's open transaction start (a click in
// another window, a timer) is none of the procedures running beneath: it holds no part of their
// transaction (the layer refuses its work on what they hold), so it ends on its own and returns,
// its report never thrown into them, and leaves their written-through recordsets to them.
class ApartFromTheWait {
public:
    ApartFromTheWait() : apart_(dao::eventsApart())
    {
        if (!apart_)
            return;
        beneath_ = std::exchange(runningProcedures, 0);
        writtenBeneath_ = std::exchange(writtenThrough, {});
    }
    ~ApartFromTheWait()
    {
        if (!apart_)
            return;
        runningProcedures = beneath_;
        writtenThrough = std::move(writtenBeneath_);
    }
    ApartFromTheWait(const ApartFromTheWait&) = delete;
    ApartFromTheWait& operator=(const ApartFromTheWait&) = delete;

private:
    bool apart_;
    int beneath_ = 0;
    std::vector<WrittenThrough> writtenBeneath_;
};

// The reports of such procedures while the work beneath the wait holds a transaction (its
// commit waits): no box may hold that transaction's lock, so they are shown once the
// procedures beneath have ended it.
std::vector<ui::MsgRequest> keptForAfterTheWait;

// Once no procedure runs and no transaction is open any more, the reports kept are shown.
void showKeptReports()
{
    if (keptForAfterTheWait.empty() || runningProcedures > 0 || dao::eventsApart() || dao::openTransactions() > 0)
        return;
    ui::showHeldBack(std::exchange(keptForAfterTheWait, {}));
}

// The work beneath need not be a procedure (an import's loop): the kept reports are also looked
// at from the event loop until they could be shown.
void showKeptReportsOnceFree()
{
    constexpr int kLookAgainMs = 50;
    ui::singleShot(kLookAgainMs, [] {
        showKeptReports();
        if (!keptForAfterTheWait.empty())
            showKeptReportsOnceFree();
    });
}

// Shows a report at once, or keeps it for after the wait while the work beneath holds a
// transaction.
void showOrKeep(const std::function<void()>& showReport)
{
    if (!DbProcedure::waitHoldsATransaction()) {
        showReport();
        return;
    }
    ui::HeldBackMessages holding;
    showReport();
    const bool lookingAlready = !keptForAfterTheWait.empty();
    for (ui::MsgRequest& message : holding.take())
        keptForAfterTheWait.push_back(std::move(message));
    if (!lookingAlready && !keptForAfterTheWait.empty())
        showKeptReportsOnceFree();
}

bool isTolerated(int number)
{
    for (int slot = 1; slot <= 5; ++slot)
        if (swgene::gTrapErrNo[static_cast<size_t>(slot)] != 0 && swgene::gTrapErrNo[static_cast<size_t>(slot)] == number)
            return true;
    return false;
}

void show(const QString& text, ui::MsgIcon icon, const QString& title)
{
    ui::msgBox(text, ui::MsgButtons::Ok, icon, title);
}

} // namespace

// A row changed or deleted elsewhere while a transaction was open: the question waits until
// the transaction is rolled back, and a Yes runs the procedure again from its start.
struct DbProcedure::ConflictToSettle {
    int number;
    dao::Recordset* requery;
    std::weak_ptr<const void> requeryAlive; // a recordset of the body is gone after the rollback
};

// The report of a procedure that failed inside an enclosing procedure's transaction: shown
// once that procedure has rolled its transaction back, so that no box holds the lock.
struct DbProcedure::HeldReport {
    std::vector<ui::MsgRequest> messages;
};

DbProcedure::DbProcedure(const QString& title, Kind kind) : title_(title), kind_(kind) {}

DbProcedure::DbProcedure(dao::Workspace& workspace, const QString& title, Kind kind)
    : title_(title), kind_(kind), workspace_(&workspace)
{
}

dao::Workspace* DbProcedure::workspace() const { return workspace_ != nullptr ? workspace_ : swgene::gWs.get(); }

DbProcedure::~DbProcedure() { rollbackOwn(); }

void DbProcedure::rollbackOwn() noexcept
{
    const bool held = own_.has_value();
    own_.reset();
    if (held)
        readWrittenThroughAgain();
}

bool DbProcedure::run(const std::function<void()>& body)
{
    const bool ran = [&] {
        const ApartFromTheWait apart;
        // Before the body, outside its handler: what an enclosing procedure left unread is read
        // first, and a refusal of it is that procedure's. The tables this body leaves unread are
        // its own, read at its end inside its handler.
        dao::FirstRowsReadLate late;
        for (;;) {
            std::optional<ConflictToSettle> conflict;
            const std::optional<bool> once = runOnce(body, late, conflict);
            if (once)
                return *once;
            // Nothing is held now: the operator is asked, and Yes writes again from the start.
            if (!askOverwrite(conflict->requeryAlive.expired() ? nullptr : conflict->requery))
                return false;
        }
    }();
    showKeptReports();
    return ran;
}

std::optional<bool> DbProcedure::runOnce(const std::function<void()>& body, dao::FirstRowsReadLate& late,
                                         std::optional<ConflictToSettle>& conflict)
{
    // The procedure's own transaction level goes back on every way out of the body, before
    // a message box holds the write lock open while the operator reads it.
    // A body that failed may have rolled back a transaction of its own as well.
    struct Guard {
        DbProcedure& proc;
        ~Guard()
        {
            if (proc.own_)
                proc.rollbackOwn();
            else if (std::uncaught_exceptions() > 0)
                readWrittenThroughAgain();
            --runningProcedures;
        }
    };
    if (runningProcedures == 0)
        writtenThrough.clear();
    try {
        ++runningProcedures;
        Guard guard{*this};
        // A table the body opens and seeks reads the sought row alone; one it leaves unread is
        // read here, where a refusal is still the procedure's.
        body();
        late.readNow();
        return true;
    } catch (const ConflictToSettle& unsettled) {
        if (enclosedInTransaction())
            throw; // an enclosing procedure holds its transaction: it settles
        if (dao::openTransactions() > 0) {
            showOrKeep([&] { handle(dao::DaoError(unsettled.number)); });
            return false;
        }
        conflict = unsettled;
        return std::nullopt;
    } catch (const HeldReport& report) {
        if (enclosedInTransaction())
            throw;
        showOrKeep([&] { ui::showHeldBack(report.messages); });
    } catch (const ProcedureEnded&) {
    } catch (...) {
        if (!enclosedInTransaction()) {
            const std::exception_ptr failure = std::current_exception();
            showOrKeep([&] { report(failure); });
            return false;
        }
        HeldReport held;
        {
            ui::HeldBackMessages holding;
            report(std::current_exception());
            held.messages = holding.take();
        }
        throw held;
    }
    return false;
}

bool DbProcedure::waitHoldsATransaction() { return dao::eventsApart() && dao::openTransactions() > 0; }

void DbProcedure::showReport(const ui::MsgRequest& message)
{
    showOrKeep([&] { ui::msgBox(message); });
}

bool DbProcedure::enclosedInTransaction() { return runningProcedures > 0 && dao::openTransactions() > 0; }

void DbProcedure::report(const std::exception_ptr& failure)
{
    if (common::refreshingQuietly()) {
        common::noteQuietFailure(); // the screen keeps what it shows
        return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const platform::Error& error) {
        handle(error); // the engine's and the other layers' (a report that cannot print)
    } catch (const std::exception& error) {
        // Any other failure of a step (a printer surface, a text conversion, a wrong
        // argument) is an error the convention does not classify.
        ui::resetPointer();
        if (onError_)
            onError_();
        swgene::gErrMsg.clear();
        show(QString::fromUtf8(error.what()), otherIcon_, title_);
    }
}

void DbProcedure::step(const std::function<void()>& action, dao::Recordset* requery)
{
    if (requery != nullptr && dao::openTransactions() > 0)
        noteWrittenThrough(requery);
    for (;;) {
        try {
            action();
            return;
        } catch (const dao::DaoError& error) {
            if (isTolerated(error.number())) {
                swgene::gTrapErrFlg = 99;
                return;
            }
            if (kind_ != Kind::Editor)
                throw;
            if (error.number() == dao::err::RecordDeleted && skipDeleted_)
                return;
            if (!answersConflict(error, requery))
                throw;
        }
    }
}

bool DbProcedure::answersConflict(const dao::DaoError& error, dao::Recordset* requery)
{
    if (error.number() != dao::err::RecordDeleted && error.number() != dao::err::WriteConflict)
        return false;
    if (dao::openTransactions() > 0)
        throw ConflictToSettle{error.number(), requery,
                               requery != nullptr ? requery->lifetime() : std::weak_ptr<const void>()};
    if (askOverwrite(requery))
        return true;
    throw ProcedureEnded{};
}

bool DbProcedure::askOverwrite(dao::Recordset* requery)
{
    ui::resetPointer();
    if (onError_)
        onError_();
    swgene::gErrMsg = dberr::overwriteQuestion(wording_);
    const QString title = conflictTitle_.isEmpty() ? dberr::appTitle() : conflictTitle_;
    const ui::MsgAnswer answer =
        ui::msgBox(swgene::gErrMsg, ui::MsgButtons::YesNo, ui::MsgIcon::Question, title, 2);
    if (answer == ui::MsgAnswer::Yes)
        return true;
    overwriteDeclined_ = true;
    if (requery != nullptr && requery->isOpen() && requery->restartable()) {
        if (requery->editMode() != dao::EditMode::None)
            requery->cancelUpdate();
        requery->requery();
    }
    return false;
}

bool DbProcedure::tolerate(std::initializer_list<short> numbers, const std::function<void()>& action)
{
    swgene::gTrapErrFlg = 0;
    size_t slot = 1;
    for (short n : numbers)
        if (slot < swgene::gTrapErrNo.size())
            swgene::gTrapErrNo[slot++] = n;
    try {
        step(action);
    } catch (...) {
        for (size_t i = 1; i < slot; ++i)
            swgene::gTrapErrNo[i] = 0;
        throw;
    }
    const bool hit = swgene::gTrapErrFlg == 99;
    for (size_t i = 1; i < slot; ++i)
        swgene::gTrapErrNo[i] = 0;
    swgene::gTrapErrFlg = 0;
    return hit;
}

void DbProcedure::beginTrans() { own_.emplace(*workspace()); }

void DbProcedure::commitTrans()
{
    if (!own_)
        return;
    std::optional<dao::Transaction> ending = std::exchange(own_, std::nullopt);
    ending->commit();
}

QString DbProcedure::dataLineNow() const
{
    if (!lines_.empty()) {
        const auto it = lines_.find(swgene::gTaishoNo);
        return it != lines_.end() ? it->second : swgene::gTaishoMsg;
    }
    return singleLine_.isEmpty() ? swgene::gTaishoMsg : singleLine_;
}

void DbProcedure::handle(const platform::Error& error)
{
    ui::resetPointer();
    if (onError_)
        onError_();
    const int number = FNC_DBErrCheck(error.number(), swgene::gErrMsg);
    if (number == 0) {
        show(dao::messageText(error), otherIcon_, title_);
        return;
    }
    const QString conflictTitle = conflictTitle_.isEmpty() ? dberr::appTitle() : conflictTitle_;
    if (kind_ == Kind::Editor && (number == dao::err::Duplicate || number == dao::err::LockedByOther)) {
        swgene::gErrMsg = dberr::refusalText();
        show(swgene::gErrMsg, ui::MsgIcon::Exclamation, conflictTitle);
        return;
    }
    if (kind_ == Kind::ExclusiveOpen
        && (number == dao::err::DbExclusive || number == dao::err::FileInUse || number == dao::err::DbOpenedByOthers)) {
        swgene::gErrMsg = number == dao::err::DbOpenedByOthers ? dberr::inUseText() : dberr::maintenanceText();
        show(swgene::gErrMsg, ui::MsgIcon::Exclamation, title_);
        if (reopen_) {
            reopen_();
        } else if (swgene::gWs) {
            try {
                swgene::gDB = common::openMeetDatabase(*swgene::gWs, swgene::gSwimMdbPath);
            } catch (const dao::DaoError& again) {
                show(dao::errorText(again.number()), ui::MsgIcon::Critical, title_);
            }
        }
        return;
    }
    const bool namesItsData = !singleLine_.isEmpty() || !lines_.empty();
    if (namesItsData && (number == 3008 || number == 3189 || number == 3261)) {
        swgene::gTaishoMsg = dataLineNow();
        show(swgene::gErrMsg + kCr + swgene::gTaishoMsg, ui::MsgIcon::Exclamation, title_);
        return;
    }
    show(swgene::gErrMsg, ui::MsgIcon::Exclamation, title_);
}
