/*
 * Prints the entry lists of a whole meet in one run. It writes one event or group after another
 * into gSanka and calls the fill function that fits the stroke, keeping the report control already
 * stored there. The programme's events decide the lists; only when it has no preliminary or timed
 * final are groups formed from the entries and teams themselves. Refused prints are collected in
 * one flag, so the operator gets a single closing message.
 */
#include "reports/entry_list.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"
#include "reports/source_row.h"
#include "reports/strokes.h"
#include "reports/work_table.h"

using namespace reports;

namespace {

short printList()
{
    // The stroke alone decides, so a relay gives its team list here and not the list of its
    // swimmers.
    return isRelayStroke(gSanka.stroke) ? FNC_SankaTeamFill() : FNC_SankaKojinFill();
}

QString trimmedDistance(const SourceRow& row)
{
    return row.rightAligned(QStringLiteral("距離"), 5).trimmed();
}

// One list per preliminary and timed-final event; false when the programme has none.
bool printEvents(bool& printFailed)
{
    dao::Recordset events = swgene::gDB->openRecordset(
        QStringLiteral(
            "SELECT * FROM プログラム WHERE 予決 LIKE '予選*' OR 予決 LIKE 'タイム決勝*' ORDER BY 競技番号"),
        dao::RecordsetType::Dynaset, dao::RecordsetOption::ReadOnly);
    // The rows are copied and the recordset closed before printing starts, as each list opens
    // recordsets of its own.
    const std::vector<MapRow> rows = readAll(events);
    events.close();
    for (const MapRow& e : rows) {
        gSanka.event = e.integer(QStringLiteral("競技番号"));
        gSanka.sex = e.integer(QStringLiteral("性別"));
        gSanka.stroke = e.fixed(QStringLiteral("種目"), 14).trimmed();
        gSanka.distance = trimmedDistance(e);
        gSanka.round = e.fixed(QStringLiteral("予決"), 10).trimmed();
        gSanka.classNo = e.integer(QStringLiteral("クラス番号"));
        // The call stands on the right of |=, so it runs even after an earlier refusal and the
        // flag stays set. A list without entries returns kEntryNone and does not count as a
        // failure.
        printFailed |= printList() == kEntryPrintFailed;
    }
    // Events found count even if none of them had entries; the groups are the substitute for a
    // missing programme only.
    return !rows.empty();
}

// Without such events: one list per group of sex, distance and class of each stroke.
void printStrokeGroups(bool bClass, bool& printFailed)
{
    gSanka.event = 0;
    for (const char* strokeName :
         {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー", "リレー", "メドレーリレー"}) {
        const QString stroke = QString::fromUtf8(strokeName);
        const bool relay = isRelayStroke(stroke);
        // Set again for each stroke, because the lists printed for the one before have changed
        // gTaishoNo.
        swgene::gTaishoNo = relay ? 3 : 2;
        // The pattern is a prefix, so リレー* does not take in メドレーリレー.
        dao::Recordset rs = swgene::gDB->openRecordset(
            relay ? QStringLiteral(
                        "SELECT * FROM チームマスター WHERE 種目 LIKE ? ORDER BY 性別, 距離, クラス番号")
                  : QStringLiteral("SELECT * FROM エントリー WHERE 不参加 = 0 AND 種目 LIKE ? ORDER BY 性別, "
                                   "距離, クラス番号"),
            dao::RecordsetType::Dynaset, dao::RecordsetOption::ReadOnly, {stroke + u'*'});
        const std::vector<MapRow> rows = readAll(rs);
        rs.close();
        // The sort puts equal groups next to each other, so comparing with the last printed group
        // is enough; -1 lets the first one through. Example: sex 1 with 50 class 1, 50 class 2 and
        // 100 class 1 gives three lists with bClass and two without.
        int lastSex = -1, lastClass = -1;
        QString lastDistance;
        for (const MapRow& row : rows) {
            const int sex = row.integer(QStringLiteral("性別"));
            const QString distance = trimmedDistance(row);
            const int cls = row.integer(QStringLiteral("クラス番号"));
            // Rows lacking a value the group needs are passed over before the last group is
            // updated, so they do not split it.
            if (sex == 0 || distance.isEmpty() || (bClass && cls == 0))
                continue;
            if (sex == lastSex && distance == lastDistance && (!bClass || cls == lastClass))
                continue;
            lastSex = sex;
            lastDistance = distance;
            lastClass = cls;
            gSanka.sex = sex;
            gSanka.stroke = stroke;
            gSanka.distance = distance;
            gSanka.classNo = cls;
            printFailed |= printList() == kEntryPrintFailed;
        }
    }
}

} // namespace

void SUB_SankaAllPrt(bool bClass)
{
    bool printFailed = false;
    DbProcedure proc(QStringLiteral("種目別参加一覧"), DbProcedure::Kind::Editor);
    proc.setDataLine(1, dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("エントリーデータ")));
    proc.setDataLine(3, dberr::dataLine(QStringLiteral("チームデータ")));
    const bool ran = proc.run([&] {
        swgene::gTaishoNo = 1;
        if (!printEvents(printFailed))
            printStrokeGroups(bClass, printFailed);
    });
    // After a failed run neither closing message would be true.
    if (!ran)
        return;
    // A list the report control refused is not passed over as done.
    if (printFailed)
        ui::msgBox(QStringLiteral("印刷できませんでした。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                   dberr::appTitle());
    else
        ui::msgBox(QStringLiteral("処理を終了しました。"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   dberr::appTitle());
}
