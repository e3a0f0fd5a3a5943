/*
 * Connects the partner import to the windows the operator sees. The wait box is opened before the
 * run and fed while a table is held elsewhere; once both tables are held it gives way to the log
 * window, which takes progress, states and refusals. Messages appear as boxes, and the note on
 * swimmers left out is kept until the log window has closed. The run's end result decides which of
 * the two windows is still open and has to be closed.
 */
#include "exchange/kdw_import_screen.h"

#include "common/abort_box.h"
#include "common/db_error.h"
#include "common/swgene.h"
#include "exchange/form201.h"
#include "exchange/kdw_conversions.h"
#include "exchange/kdw_import.h"
#include "platform/dao/dao_error.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QWidget>

namespace exchange {

namespace {

const QString kWriteTitle = QStringLiteral("ＫＤＷＳＹＳ作成データ取り込み");

// Feeds the wait box until the tables are held, then the log window.
class ScreenView : public KdwImportView {
public:
    ScreenView(QWidget* owner, QString logPath) : owner_(owner), logPath_(std::move(logPath)) {}

    bool lockWait(const QString& message, const QString& status, bool statusChanged) override
    {
        // Only the answer 1 counts as giving up; any other lets the run go on waiting.
        return FNC_AbortBoxUpdate(statusChanged ? 3 : 1, message, status) == 1;
    }
    void tablesLocked() override
    {
        // The wait box has to go first, and log_ is set only here, so progress, status and reject
        // may be called only after this.
        SUB_AbortBoxClose();
        log_ = &SUB_LogFormOpen(owner_, logPath_);
    }
    bool progress(int position, int count, int oldNumber, int newNumber, const FixedRecord& swimmer,
                  const std::vector<FixedRecord>& entries) override
    {
        return log_->FNC_LogFormProgress(position, count, oldNumber, newNumber, swimmer, entries);
    }
    void status(int state) override { log_->SUB_LogFormStatus(state); }
    void reject(int state, int oldNumber, int newNumber, const QString& reason) override
    {
        log_->SUB_LogFormReject(state, oldNumber, newNumber, reason);
    }
    void stopped(const QString& message) override
    {
        QApplication::beep();
        ui::msgBox(message, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QString());
    }
    void failed(const QString& message) override
    {
        ui::msgBox(message, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kWriteTitle);
    }
    void swimmerError(const dao::DaoError& error) override
    {
        ui::resetPointer();
        // These two numbers get the shared refusal text and skip the general lookup. For others a
        // non-zero result of FNC_DBErrCheck means it has filled in a text; with 0 the database's
        // own message is shown under the critical icon.
        if (error.number() == 3022 || error.number() == 3260) {
            ui::msgBox(dberr::refusalText(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QString());
            return;
        }
        QString text;
        if (FNC_DBErrCheck(error.number(), text) != 0)
            ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kWriteTitle);
        else
            ui::msgBox(dao::messageText(error), ui::MsgButtons::Ok, ui::MsgIcon::Critical, kWriteTitle);
    }
    void finished(bool whole, int heldByResults) override
    {
        // Without such swimmers the text stays empty and no closing box appears. With 3 of them a
        // whole run gives two lines, a stopped one only the line with the count.
        if (heldByResults == 0)
            return;
        // Shown once the log window has closed.
        completion_ = QStringLiteral("記録データのある登録Ｎｏのため取り込まなかった選手：%1人").arg(heldByResults);
        if (whole)
            completion_ = QStringLiteral("処理を完了しました。\r\n") + completion_;
    }
    const QString& completion() const { return completion_; }

private:
    QWidget* owner_;
    QString logPath_;
    // Null until the tables are held; the log window is not owned here.
    Form201* log_ = nullptr;
    QString completion_;
};

} // namespace

void SUB_KdwDataImport(QWidget* owner, const QString& swcompPath, const QString& swentPath, const QString& logPath,
                       bool renumber, int startNumber, const EncodingChoice& encoding)
{
    SUB_AbortBoxOpen(owner, owner ? owner->windowTitle() : QString());
    ScreenView view(owner, logPath);
    // gWs and gDB are dereferenced, so the meet must be open. The request is filled by position,
    // in the order of its members; the 0 is currentYear and means this year.
    const KdwImportEnd end =
        exchange::SUB_KdwDataImport(*swgene::gWs, *swgene::gDB, {swcompPath, swentPath, renumber, startNumber, 0, encoding}, view);
    // After giving up, tablesLocked was never called and the wait box is still there. Every other
    // end comes after it, with the log window open.
    if (end == KdwImportEnd::GaveUpWaiting)
        SUB_AbortBoxClose();
    else
        SUB_LogFormClose();
    if (!view.completion().isEmpty())
        ui::msgBox(view.completion(), ui::MsgButtons::Ok, ui::MsgIcon::Information, owner ? owner->windowTitle() : QString());
}

} // namespace exchange
