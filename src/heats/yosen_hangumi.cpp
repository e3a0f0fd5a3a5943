/*
 * Seeds one event: it asks about rows already stored, reads the entries, plans the seats in
 * memory, asks about results to be cleared, then writes the heat count and the seats in one
 * transaction. Since planning and questions run with no transaction open, the event row and the
 * entries are read again inside it and compared; a difference rolls back and either starts another
 * pass of the loop or ends the run. swgene::gTaishoNo is kept at the number of the data line,
 * among those given to proc, that the next database calls concern.
 */
#include "heats/yosen_hangumi.h"

#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "heats/current_event.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"

#include <QStringList>

namespace heats {

namespace {

using ui::MsgAnswer;
using ui::MsgButtons;
using ui::MsgIcon;

bool hasRows(dao::Database& db, int eventNo)
{
    // COUNT(*) yields a row even when nothing matches, so the value decides, not the presence of a
    // row.
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE 競技番号 = ?"),
                                         dao::RecordsetType::Snapshot, 0, {eventNo});
    return !rs.eof() && rs.field(0).toInt() > 0;
}

void tellNotSeated(const QString& title, const std::vector<int>& numbers)
{
    QStringList list;
    for (int n : numbers)
        list << QString::number(n);
    ui::msgBox(QStringLiteral("組に入らなかったエントリーがあります。\r\n番号: ") + list.join(QStringLiteral(", ")),
               MsgButtons::Ok, MsgIcon::Exclamation, title);
}

void tellEventGone(int eventNo, const QString& title)
{
    ui::msgBox(QStringLiteral("競技No.%1は他の端末で削除されました。\r\n班組みしませんでした。").arg(eventNo), MsgButtons::Ok,
               MsgIcon::Exclamation, title);
}

// Asked again when the event's programme row changed after the operator confirmed it.
QString changedEventQuestion(int eventNo, const QString& line)
{
    // The appended text opens with a particle, so it has to follow the changed-event text
    // directly, with no line break between them.
    return changedElsewhere(eventNo, line) + QStringLiteral("の班組を実行しますか？");
}

// Another terminal made the event one the screen would have refused: nothing is seeded.
void tellEventRefused(int eventNo, const QString& line, const QString& refusal, const QString& title)
{
    ui::msgBox(changedElsewhere(eventNo, line) + refusal + QStringLiteral("\r\n班組みしませんでした。"), MsgButtons::Ok,
               MsgIcon::Exclamation, title);
}

// The entries of one reading: those taken in seeding order, and the numbers beyond the
// last heat.
struct EntriesRead {
    std::vector<SeedEntry> taken;
    std::vector<int> beyond;
    // Compares both vectors element by element, so a changed order or a different number beyond
    // the last heat counts as a change too.
    bool operator==(const EntriesRead&) const = default;
};

} // namespace

QString seedingCaption() { return QStringLiteral("予選班組 （ KDW版 ）"); }

SeedEvent currentSeedEvent()
{
    // Blank or non-numeric text gives 0 here, since toInt is used without its ok flag.
    const auto info = [](int i) { return swgene::gKyogiInfo[static_cast<size_t>(i)].trimmed().toInt(); };
    // The values go in the order SeedEvent takes them, not in index order: element 7 comes before
    // element 5.
    return {info(1), info(2), info(3), info(4), info(7), info(5)};
}

LaneSettings cachedLaneSettings()
{
    using swgene::gSysd;
    return {gSysd[4].toInt(), gSysd[35].toString(), gSysd[30].toInt(), gSysd[1].toBool(), gSysd[5].toInt()};
}

SeedOutcome SUB_YosenHangumi(const SeedingRun& run)
{
    // gDB must point to a database before the run starts; it is dereferenced unchecked.
    dao::Database& db = *swgene::gDB;
    DbProcedure proc(seedingCaption(), DbProcedure::Kind::Editor);
    proc.setDataLine(1, dberr::dataLine(QStringLiteral("記録データ")));
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("エントリーデータ")));
    proc.setDataLine(3, dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    proc.setWording(dberr::Wording::B);

    SeedOutcome outcome = SeedOutcome::Failed;
    const bool ran = proc.run([&] {
        swgene::gTaishoNo = 1;
        // The question comes up only when rows exist, and an answer other than Yes ends the run
        // before entries are read.
        if (hasRows(db, run.event.number)
            && ui::msgBox(QStringLiteral("既にオーダーが決定しています。再班組みしますか？"), MsgButtons::YesNo,
                          MsgIcon::Exclamation, run.title) != MsgAnswer::Yes) {
            outcome = SeedOutcome::Declined;
            return;
        }
        // Worked out once for all passes: the lanes depend on the operator's settings and choices,
        // not on the event row that a later pass may replace.
        const DistributionInput lanes = distributionInput(run.lanes, run.choices, 0);
        const int usable = usableLaneCount(lanes.lanes, lanes.unusable);
        // Working copies, because a pass that finds the event row changed replaces both, while run
        // stays as confirmed.
        SeedEvent event = run.event;
        QString title = run.title;
        // Captures event by reference, so it reads for the event as last adopted. Planning and the
        // check inside the transaction both use it, which makes their results comparable.
        const auto readEntries = [&] {
            swgene::gTaishoNo = 2;
            EntriesRead read;
            read.taken = readSeedEntries(db, event, run.classes, run.lanes.classDivision, run.choices.byNumber,
                                         lanes.lanes * kMaxHeats, read.beyond);
            return read;
        };
        // Planned and asked about with nothing held, then written only while the event's
        // programme row, its entries and the results to clear are still those read:
        // otherwise planned and asked again, so that an entrant deleted meanwhile is never
        // seated and every seat is of the event as stored. An event deleted meanwhile is
        // written nothing.
        std::vector<int> notSeated;
        std::optional<QString> changedLine; // the event's line once it changed after it was confirmed
        for (bool written = false; !written;) {
            const EntriesRead entries = readEntries();
            const int count = static_cast<int>(entries.taken.size());
            // With 8 usable lanes the mixed method needs 3 * 8 + 1 = 25 entries; 24 are refused.
            // This test stands before the one for no entries, so an empty event ends as
            // TooFewEntries under this method.
            if (run.choices.method == SeedMethod::Mixed && count < 3 * usable + 1) {
                if (run.eventCount == 1)
                    ui::msgBox(QStringLiteral("エントリー数が足りません"), MsgButtons::Ok, MsgIcon::Information, title);
                outcome = SeedOutcome::TooFewEntries;
                return;
            }
            if (count == 0) {
                ui::msgBox(QStringLiteral("該当種目にエントリーがありません"), MsgButtons::Ok, MsgIcon::Information, title);
                outcome = SeedOutcome::NoEntries;
                return;
            }
            const SeedingPlan plan = planSeats(entries.taken, event, run.lanes, run.choices, run.classes);
            // Assigned afresh on each pass, so numbers from an abandoned plan are not reported.
            notSeated = plan.notSeated;
            notSeated.insert(notSeated.end(), entries.beyond.begin(), entries.beyond.end());
            // Compares the plan's own list, not the merged one: count covers only the entries
            // taken, and the numbers beyond the last heat would distort the test.
            if (static_cast<int>(plan.notSeated.size()) == count) {
                // Every lane is marked unusable for seeding: nothing is written.
                tellNotSeated(title, notSeated);
                outcome = SeedOutcome::NoSeat;
                return;
            }
            const int shown = sheetLanes(event, run.lanes);
            swgene::gTaishoNo = 1;
            // Read before the transaction so that the operator can be asked; the same list goes to
            // writeEventSeats, whose false result sends the run round again.
            const ClearedResults cleared = eventResultsCleared(db, event.number, plan.heats, shown, plan.seats);
            if ((!cleared.empty() || changedLine)
                && ui::msgBox(clearingQuestion(static_cast<int>(cleared.size()), QStringLiteral("組"),
                                               changedLine ? changedEventQuestion(event.number, *changedLine)
                                                           : QStringLiteral("班組みを実行しますか？"),
                                               title))
                       != MsgAnswer::Yes) {
                outcome = SeedOutcome::Declined;
                return;
            }
            // The operator has now agreed to the changed event. Without the reset, a pass repeated
            // only because entries changed would ask about the event again.
            changedLine.reset();
            // From here each return or continue must roll back first. The messages below come
            // after the rollback, so no transaction stays open while a box waits for an answer.
            proc.beginTrans();
            swgene::gTaishoNo = 3;
            const std::optional<StoredEvent> stored = storedEvent(db, event.number);
            if (!stored) {
                proc.rollbackTrans();
                tellEventGone(event.number, title);
                outcome = SeedOutcome::EventGone;
                return;
            }
            // The refusal rules are applied only to a row that differs from the event planned for;
            // an unchanged row goes straight on to the entries.
            if (const SeedEvent now = seedEventOf(stored->row); now != event) {
                proc.rollbackTrans();
                if (const std::optional<QString> refusal = seedRefusal(now)) {
                    tellEventRefused(now.number, eventLine(stored->row), *refusal, title);
                    outcome = SeedOutcome::EventRefused;
                    return;
                }
                event = now;
                changedLine = eventLine(stored->row);
                // An empty title stays empty; otherwise it would go on naming the event as it was
                // before the change.
                if (!title.isEmpty())
                    title = *changedLine;
                continue;
            }
            // Done after the event check, since the reading depends on event. It leaves gTaishoNo
            // at 2, which is why 3 is set again before the heat count is written.
            if (readEntries() != entries) {
                proc.rollbackTrans();
                continue;
            }
            swgene::gTaishoNo = 3;
            proc.step([&] { writeHeatCount(db, event.number, plan.heats); });
            swgene::gTaishoNo = 1;
            // A false result rolls back the heat count written just before as well, and the loop
            // plans again from fresh data.
            proc.step([&] { written = writeEventSeats(db, event.number, plan.heats, shown, plan.seats, cleared); });
            if (written)
                proc.commitTrans();
            else
                proc.rollbackTrans();
        }
        // Reached only after the commit, so the numbers reported belong to the seating actually
        // stored.
        if (!notSeated.empty())
            tellNotSeated(title, notSeated);
        outcome = SeedOutcome::Seeded;
    });
    if (!ran)
        return SeedOutcome::Failed;
    // Runs after proc.run has returned, with the seats committed. An empty function is skipped, as
    // calling it would throw.
    if (outcome == SeedOutcome::Seeded && run.choices.printStartList && run.printStartList)
        run.printStartList(run.event.number);
    return outcome;
}

} // namespace heats
