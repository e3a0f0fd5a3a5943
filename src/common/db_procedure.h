#pragma once
// The error handler of a database procedure, as one helper that every procedure uses.
//
//   DbProcedure proc(QStringLiteral("新記録名称初期値投入"), DbProcedure::Kind::Editor);
//   proc.setDataLine(dberr::dataLine(QStringLiteral("新記録名称データ")));
//   proc.run([&] {
//       proc.beginTrans();                      // rolled back by the handler on a failure
//       auto rs = gDB->openRecordset(...);
//       proc.step([&] { rs.update(); }, &rs);   // 3167/3197: "Yes" repeats only this step
//       proc.commitTrans();
//   });
//
// run() catches every error at the procedure's boundary (the engine's and any other
// std::exception), rolls back the procedure's own transaction level, shows the message the
// convention gives for it under the procedure's title and returns false; nothing reaches
// the caller. A step guarded with
// tolerated numbers (gTrapErrNo slots 1 to 5) sets gTrapErrFlg to 99 and goes on.

#include "common/db_error.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

namespace dao {
class FirstRowsReadLate;
class Recordset;
} // namespace dao

class DbProcedure {
public:
    enum class Kind {
        Reader,        // messages only
        Editor,        // refusal for 3022/3260, overwrite question for 3167/3197
        ExclusiveOpen, // 3006/3045/3356 texts, then the meet is opened shared again
    };

    // A procedure on the program's workspace gWs.
    DbProcedure(const QString& title, Kind kind = Kind::Reader);
    // A procedure whose transactions run on the given workspace.
    DbProcedure(dao::Workspace& workspace, const QString& title, Kind kind = Kind::Reader);
    // A transaction the procedure began and did not commit is rolled back.
    ~DbProcedure();
    DbProcedure(DbProcedure&&) noexcept = default;
    DbProcedure& operator=(DbProcedure&&) = delete;

    // Data lines for 3008, 3189, 3261: one line for a procedure of one table, or one per
    // step number gTaishoNo.
    void setDataLine(const QString& line) { singleLine_ = line; }
    void setDataLine(short step, const QString& line) { lines_[step] = line; }
    void setWording(dberr::Wording wording) { wording_ = wording; }
    // The refusal and the question under this title instead of the program's.
    void setConflictTitle(const QString& title) { conflictTitle_ = title; }
    // Editors that skip a step whose row another terminal deleted (3167) instead of asking.
    void setSkipDeleted(bool skip) { skipDeleted_ = skip; }
    // Any other error shown with the exclamation icon instead of the stop icon.
    void setOtherErrorIcon(ui::MsgIcon icon) { otherIcon_ = icon; }
    // Called first on an error (the screen's pointer back to the arrow).
    void setOnError(std::function<void()> hook) { onError_ = std::move(hook); }
    // Exclusive opens: how the meet is opened shared again (default: gSwimMdbPath into
    // gDB through gWs).
    void setReopenShared(std::function<void()> reopen) { reopen_ = std::move(reopen); }

    // Runs the body under the handler; true when it ran to its end.
    bool run(const std::function<void()>& body);

    // One database step. Tolerated numbers are taken as an answer; in an editor a
    // conflict asks the overwrite question: Yes repeats the step, No requeries
    // `requery` (when it can be) and ends the procedure. Inside a transaction the question
    // waits until run() has rolled it back, and Yes runs the whole body again. Whenever a
    // transaction is rolled back, every recordset a step named inside it is read again
    // (a pending edit dropped), so that no row keeps what was written and undone: a step
    // that writes through a recordset names it, and the body sets the values it writes
    // on each run.
    void step(const std::function<void()>& action, dao::Recordset* requery = nullptr);

    // A step guarded with tolerated numbers written to gTrapErrNo slots 1.. for its
    // duration; true when one of them happened. Slots and gTrapErrFlg are cleared after.
    bool tolerate(std::initializer_list<short> numbers, const std::function<void()>& action);

    // The procedure's own transaction level on its workspace.
    void beginTrans();
    void commitTrans();
    void rollbackTrans() { rollbackOwn(); }
    bool inTransaction() const { return own_.has_value(); }
    // True once the operator answered No to the overwrite question.
    bool overwriteDeclined() const { return overwriteDeclined_; }

    // True while a lock wait holds a transaction of this process open (another window's commit
    // waits in the wait box): a box shown now would hold that transaction's lock, and every
    // other terminal with it, until the operator answers it. A question is then not asked: the
    // work that would ask it waits for after the wait.
    static bool waitHoldsATransaction();
    // A report of work beside the procedures (a screen's own message): shown at once, or kept
    // while a wait holds a transaction and shown with the procedures' reports once it has ended.
    static void showReport(const ui::MsgRequest& message);

private:
    void rollbackOwn() noexcept;
    dao::Workspace* workspace() const;
    void handle(const platform::Error& error);
    bool answersConflict(const dao::DaoError& error, dao::Recordset* requery);
    // The overwrite question; true for Yes. No requeries `requery` when it can be.
    bool askOverwrite(dao::Recordset* requery);
    // One run of the body; nullopt when a conflict inside a transaction waits to be settled.
    struct ConflictToSettle;
    struct HeldReport;
    // True inside another procedure's run while a transaction is open: a failure's report
    // then waits until that run has rolled back.
    static bool enclosedInTransaction();
    void report(const std::exception_ptr& failure);
    std::optional<bool> runOnce(const std::function<void()>& body, dao::FirstRowsReadLate& late,
                                std::optional<ConflictToSettle>& conflict);
    QString dataLineNow() const;

    QString title_;
    Kind kind_;
    dao::Workspace* workspace_ = nullptr; // none: the program's workspace
    QString singleLine_;
    std::map<short, QString> lines_;
    dberr::Wording wording_ = dberr::Wording::A;
    QString conflictTitle_;
    bool skipDeleted_ = false;
    ui::MsgIcon otherIcon_ = ui::MsgIcon::Critical;
    std::function<void()> onError_;
    std::function<void()> reopen_;
    bool overwriteDeclined_ = false;
    // The procedure's own transaction level while it holds one.
    std::optional<dao::Transaction> own_;
};
