// YosenEX: entry lists and start lists of the chosen events (F6, F7), one event's entries
// (F8) and the seeded marks.
#include "heats/yosen_ex.h"

#include "common/byte_text.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "heats/current_event.h"
#include "reports/entry_list.h"
#include "reports/start_list.h"
#include "platform/dao/database.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

#include <QHash>
#include <QSet>

#include <limits>
#include <QListWidget>

namespace heats {

using ui::MsgAnswer;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// The row must exist, as the item is used unchecked. An item without a number gives 0, which
// callers that care test for.
int itemEvent(const QListWidget* list, int row) { return list->item(row)->data(Qt::UserRole).toInt(); }

// Names by number from a query of number and name over one sex: swimmers of the event's
// sex, or the relay teams (whose names come with their own rows).
QHash<int, QString> namesOf(dao::Database& db, bool relay, int sex)
{
    // Both queries return the number first and the name second, so the loop below serves swimmers
    // and teams alike.
    dao::Recordset rs = db.openRecordset(relay ? QStringLiteral("SELECT チーム番号, チーム名 FROM チームマスター WHERE 性別 = ?")
                                               : QStringLiteral("SELECT 選手番号, 氏名 FROM 選手マスター WHERE 性別 = ?"),
                                         dao::RecordsetType::Snapshot, 0, {sex});
    QHash<int, QString> names;
    for (; !rs.eof(); rs.moveNext())
        names.insert(rs.field(0).toInt(), rs.field(1).toString());
    return names;
}

} // namespace

// Each selected event in list order, made current and loaded, after the question with its
// line as stored now; `print` takes that line and returns 0 when it printed.
void YosenEX::printChosen(const QString& question, const std::function<short(const QString& line, int eventNo)>& print,
                          const QString& failure)
{
    List5->clear();
    for (int i = 0; i < LsProg->count(); ++i) {
        if (!LsProg->item(i)->isSelected())
            continue;
        // NoUpdate moves the current row without touching the selection. A plain setCurrentRow()
        // would select this row alone, and the loop would then miss the remaining events.
        LsProg->setCurrentRow(i, QItemSelectionModel::NoUpdate);
        const int eventNo = itemEvent(LsProg, i);
        // Has to come before the question and the print: it fills gKyogiInfo, which the F6
        // callback reads. When it gives no line it has already told the operator, and the next
        // event follows.
        const std::optional<QString> line = SUB_KyogiInfoSet(eventNo);
        if (!line)
            continue;
        // Answering No skips this event only, and a failed print is reported without ending the
        // loop.
        if (ui::msgBox(*line + QStringLiteral("\r\n") + question, MsgButtons::YesNo, MsgIcon::Question, windowTitle())
                == MsgAnswer::Yes
            && print(*line, eventNo) != 0)
            ui::msgBox(failure, MsgButtons::Ok, MsgIcon::Exclamation, QString());
    }
}

void YosenEX::Command6_Click()
{
    printChosen(QStringLiteral("の種目別参加一覧を印刷しますか？"), [this](const QString& line, int eventNo) {
        // Parts of the line are cut out by byte position, counted from 1: bytes 17 to 30, 11 to 15
        // and 32 to 41. A change to the layout that eventLine() produces must be carried over
        // here.
        return FNC_SankaIchiranPrt(CrystalReport2, static_cast<short>(eventNo),
                                   static_cast<short>(swgene::gKyogiInfo[2].toInt()), FNC_ByteMid(line, 17, 14),
                                   FNC_ByteMid(line, 11, 5), FNC_ByteMid(line, 32, 10),
                                   static_cast<short>(swgene::gKyogiInfo[7].toInt()), 1);
    }, QStringLiteral("種目別参加一覧が印刷出来ません"));
}

void YosenEX::Command7_Click()
{
    // The line is not needed here, since the start list is printed from the event number alone.
    printChosen(QStringLiteral("のスタートリストを印刷しますか？"),
                [this](const QString&, int eventNo) { return スタートリスト印刷種目セット(CrystalReport1, eventNo, 0, 0); },
                QStringLiteral("スタートリストが印刷出来ません"));
}

void YosenEX::Command8_Click()
{
    List5->clear();
    const int row = LsProg->currentRow();
    // With no current row the number becomes -1, and the test below returns before anything is
    // loaded.
    const int eventNo = row >= 0 ? itemEvent(LsProg, row) : -1;
    if (eventNo <= 0 || !SUB_KyogiInfoSet(eventNo))
        return;
    SUB_EntryListShow();
}

void YosenEX::SUB_EntryListShow()
{
    ui::setHourglass(true);
    // Reads the current event that SUB_KyogiInfoSet() has just loaded, so this method must not be
    // called without it.
    const SeedEvent event = currentSeedEvent();
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(event.relay() ? QStringLiteral("チームデータ") : QStringLiteral("エントリーデータ")));
    proc.setOnError([] { ui::setHourglass(false); });
    proc.run([&] {
        dao::Database& db = *swgene::gDB;
        // The class clause only for one class; the order by number only after a run by number.
        const bool byNumber = swgene::gYosenOpt[1] == 4 && swgene::gYosenOpt[4] == 1;
        // With the multi-class box ticked the clause is dropped, and the entries of all classes
        // are listed together.
        const bool classClause = swgene::gSysd[1].toBool() && !mMultiClassFlg;
        std::vector<int> beyond;
        // The limit is the largest int, so the list is not cut to the number of seats and `beyond`
        // stays empty.
        const std::vector<SeedEntry> entries =
            readSeedEntries(db, event, {}, classClause, byNumber, std::numeric_limits<int>::max(), beyond);
        // The wait cursor is taken off before the message, as the operator has to answer it. The
        // return leaves only the lambda.
        if (entries.empty()) {
            ui::setHourglass(false);
            ui::msgBox(QStringLiteral("該当種目に参加はありません。"), MsgButtons::Ok, MsgIcon::Exclamation, QString());
            return;
        }
        // The names are read in one query and looked up per entry; a number without a name shows
        // an empty one.
        const QHash<int, QString> names = namesOf(db, event.relay(), event.sex);
        int sequence = 0;
        for (const SeedEntry& entry : entries)
            List5->addItem(entryListLine(++sequence, names.value(entry.number), entry.number, entry.entryTime));
    });
    ui::setHourglass(false);
}

void YosenEX::Command2_Click()
{
    ui::setHourglass(true);
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("記録データ")));
    proc.setOnError([] { ui::setHourglass(false); });
    proc.run([&] {
        // An event counts as seeded as soon as 記録マスター holds one row for it.
        dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("SELECT DISTINCT 競技番号 FROM 記録マスター"),
                                                       dao::RecordsetType::Snapshot);
        QSet<int> seeded;
        for (; !rs.eof(); rs.moveNext())
            seeded.insert(rs.field(0).toInt());
        for (int i = 0; i < LsProg->count(); ++i) {
            LsProg->setCurrentRow(i, QItemSelectionModel::NoUpdate);
            const int eventNo = itemEvent(LsProg, i);
            // lineOf() first cuts off an earlier mark, so pressing the button again replaces 未 by
            // 済 instead of adding a second mark.
            if (eventNo > 0)
                LsProg->item(i)->setText(lineOf(i) + QStringLiteral("  ") +
                                         (seeded.contains(eventNo) ? QStringLiteral("済") : QStringLiteral("未")));
        }
    });
    ui::setHourglass(false);
}

} // namespace heats
