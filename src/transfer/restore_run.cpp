/*
 * Runs a restore from exclusive opening to the closing message. Inside one DbProcedure, runRestore
 * reopens the meet, lets the reader fill the staging database and loads the staged set; only then
 * does it begin the transaction in which emptyMeet clears the tables and convert runs the steps.
 * The outcome variable carries the result out of the procedure and decides the messages and the
 * return value. The meet is opened shared again whatever happened before.
 */
#include "transfer/restore_run.h"

#include "transfer/restore_steps.h"
#include "transfer/set_reader.h"
#include "transfer/meet_reopen.h"
#include "transfer/transfer_error.h"

#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/initial_rows_writer.h"
#include "common/settings_cache.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace transfer {

namespace {

const QString kStopped = QStringLiteral("処理を中止しました。");

// Ties each data number to the name an error message shows; gTaishoNo picks the number while the
// restore runs. Number 10, the entries, has no step of its own: the swimmer step switches to it
// midway.
void nameStepData(DbProcedure& proc)
{
    static const std::pair<short, const char*> names[] = {
        {1, "大会設定データ"}, {2, "新記録名称データ"}, {3, "クラスデータ"}, {4, "レーンボックスデータ"},
        {5, "大会プログラムデータ"}, {6, "所属名データ"}, {7, "チームデータ"}, {8, "新記録データ"},
        {9, "選手データ"}, {10, "エントリーデータ"}, {11, "プールコンディションデータ"}, {12, "記録データ"}};
    for (const auto& [number, name] : names)
        proc.setDataLine(number, dberr::dataLine(QString::fromUtf8(name)));
}

// The meet's tables emptied and the starting rows of a new meet written, from the settings
// the cache holds now; false when a starting row could not be written.
bool emptyMeet(dao::Database& meet, const RestoreHooks& hooks)
{
    hooks.status1(QStringLiteral("データを初期化中...   "));
    hooks.status2(QString());
    const QStringList& tables = tablesEmptiedByRestore();
    for (int i = 0; i < tables.size(); ++i) {
        meet.execute(QStringLiteral("DELETE FROM ") + tables[i]);
        // The bar stops at 14 while the last tables are emptied, which leaves 16 to 19 for the
        // starting rows.
        hooks.progress(19, std::min(i + 1, 14));
    }
    hooks.progress(19, 16);
    // These are still the settings from before the restore, since step 1 replaces them in the
    // cache later. The settings row must exist by then, because that step only updates it.
    const bool classes = swgene::gSysd[1].toBool();
    if (!大会設定初期値投入(classes, swgene::gSysd[20].toString()))
        return false;
    hooks.progress(19, 17);
    if (!レーンボックス初期値投入())
        return false;
    hooks.progress(19, 18);
    if (!新記録名称初期値投入(classes))
        return false;
    hooks.progress(19, 19);
    return ポイントシステム設定初期値投入();
}

void convert(dao::Database& meet, RestoreContext& context, const RestoreHooks& hooks)
{
    hooks.status1(QStringLiteral("データを展開中...        "));
    hooks.status2(QString());
    hooks.progress(11, 0);
    // The whole set is read back before the first step writes. settingsBeforeRestore also has to
    // run here, as step 1 overwrites the cache elements it reads.
    context.read = readBackSet(context.set, context.ver20, settingsBeforeRestore(), QDate::currentDate());
    int done = 0;
    for (const RestoreStep& step : restoreSteps()) {
        swgene::gTaishoNo = step.dataNumber;
        hooks.status2(step.status);
        step.run(meet, context);
        // The maximum of 11 must match the number of entries in restoreSteps.
        hooks.progress(11, ++done);
    }
}

// A result whose event did not come back is not dropped unseen: the message counts it.
QString completionText(int resultsLeftOut)
{
    QString text = QStringLiteral("処理を完了しました。");
    if (resultsLeftOut > 0)
        text += QStringLiteral("\r\n種目が復元できなかった記録 %1 件は復元していません。").arg(resultsLeftOut);
    return text;
}

} // namespace

const QStringList& tablesEmptiedByRestore()
{
    static const QStringList tables = {
        QStringLiteral("記録マスター"), QStringLiteral("大会設定"), QStringLiteral("プールコンディション"),
        QStringLiteral("レーンボックス"), QStringLiteral("エントリー"), QStringLiteral("チームマスター"),
        QStringLiteral("クラス"), QStringLiteral("プログラム"), QStringLiteral("所属"), QStringLiteral("新記録"),
        QStringLiteral("選手マスター"), QStringLiteral("団体"), QStringLiteral("新記録名称"), QStringLiteral("SWPSET"),
        QStringLiteral("SWPNT"), QStringLiteral("SWPTOT"), QStringLiteral("SWRSTN"), QStringLiteral("SWPGRP"),
        QStringLiteral("SWPSYS")};
    return tables;
}

RestoreEnd runRestore(const QString& title, SetReader& reader, dao::Database& temp, const RestoreHooks& hooks)
{
    if (!swgene::gWs)
        swgene::gWs = std::make_shared<dao::Workspace>();
    DbProcedure proc(title, DbProcedure::Kind::ExclusiveOpen);
    proc.setOtherErrorIcon(ui::MsgIcon::Exclamation);
    proc.setReopenShared([] {}); // every way out reopens it below
    nameStepData(proc);
    // Starting at Stopped lets the procedure simply return when the reader reports a nonzero
    // result.
    enum class Outcome { Completed, Stopped, NotEmptied, FileError } outcome = Outcome::Stopped;
    QString fileError;
    int resultsLeftOut = 0;
    std::optional<ui::WaitCursor> hourglass(std::in_place);
    bool held = false; // the meet is open exclusively: a failure after it is followed by the stop message
    const bool ran = proc.run([&] {
        // Number 0 has no name in nameStepData, so a failure while opening or reading is not
        // blamed on one of the restored tables.
        swgene::gTaishoNo = 0;
        reopenMeet(true);
        held = true;
        // A refused file is caught here, inside the procedure, so that its own text can be shown
        // afterwards. No transaction has begun yet.
        try {
            if (reader.read(temp) != 0)
                return;
        } catch (const TransferFileError& error) {
            fileError = error.text();
            outcome = Outcome::FileError;
            return;
        }
        RestoreContext context;
        context.set = loadStagedSet(temp);
        context.ver20 = reader.ver20;
        proc.beginTrans();
        if (!emptyMeet(*swgene::gDB, hooks)) {
            outcome = Outcome::NotEmptied;
            return; // the procedure rolls the emptying back
        }
        convert(*swgene::gDB, context, hooks);
        proc.commitTrans();
        // The context ends with the lambda, so the count is copied out for the message. Completed
        // is set only after the commit has returned.
        resultsLeftOut = context.resultsLeftOut;
        outcome = Outcome::Completed;
    });
    // The wait cursor ends before a message box waits for the user.
    hourglass.reset();
    if (ran && outcome == Outcome::NotEmptied)
        ui::msgBox(QStringLiteral("初期化できませんでした。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, QString());
    if (ran && outcome == Outcome::FileError)
        ui::msgBox(fileError, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
    // An unfinished restore ends with the stop message, after any more specific one. It is left
    // out only when the procedure failed before the meet was held.
    if (ran && outcome == Outcome::Completed)
        ui::msgBox(completionText(resultsLeftOut), ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
    else if (ran || held)
        ui::msgBox(kStopped, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
    DbProcedure(title).run([] { reopenMeet(false); });
    if (ran && outcome == Outcome::Completed && swgene::gDB)
        Ｓｙｓｄ取得(0);
    hooks.status1(QString());
    hooks.status2(QString());
    hooks.progress(11, 0);
    // A cancel, a refused file and a failed emptying all return Stopped; Failed is kept for a
    // procedure that did not run through.
    if (!ran)
        return RestoreEnd::Failed;
    return outcome == Outcome::Completed ? RestoreEnd::Completed : RestoreEnd::Stopped;
}

} // namespace transfer
