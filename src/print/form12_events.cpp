/*
 * Reads the programme rows of two kinds of round, lays events out as fixed-column texts and finds
 * the events that fit a choice. The duplicate line is also read back: the screen takes the event
 * number from its first four characters and duplicateRound() the round, so these places must
 * change together.
 */
#include "print/form12_events.h"

#include "common/byte_text.h"
#include "common/swgene.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

namespace print {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
QString blanks(int n) { return QString(n, u' '); }

bool listedRound(const QString& round)
{
    return round == u8("予選") || round == u8("タイム決勝");
}

} // namespace

std::vector<ProgrammeEvent> readListedEvents()
{
    std::vector<ProgrammeEvent> events;
    dao::Recordset rs = swgene::gDB->openRecordset(
        u8("SELECT 競技番号, 性別, 種目, 距離, クラス番号, 予決 FROM プログラム ORDER BY 競技番号"),
        dao::RecordsetType::Snapshot, dao::RecordsetOption::ReadOnly);
    for (; !rs.eof(); rs.moveNext()) {
        // Cut and trimmed before the comparison, which is exact; "タイム決勝" just fills the ten bytes.
        const QString round = FNC_ByteLeft(rs.field(5).toString(), 10).trimmed();
        if (!listedRound(round))
            continue;
        events.push_back({rs.field(0).toInt(), rs.field(1).toInt(), rs.field(2).toString(), rs.field(3).toString(),
                          rs.field(4).toInt(), round});
    }
    return events;
}

QString programmeLine(const ProgrammeEvent& e, const QString& className)
{
    return FNC_BytePadLeft(QString::number(e.event), 4) + blanks(6) + FNC_SeibetsuText(static_cast<short>(e.sex)) +
           blanks(7) + FNC_ByteLeft(e.stroke, 14) + blanks(5) + FNC_BytePadLeft(e.distance.trimmed(), 5) + blanks(6) +
           FNC_ByteLeft(className, 20) + blanks(5) + QString::number(e.classNo).rightJustified(2) + e.round;
}

QString duplicateLine(const ProgrammeEvent& e)
{
    // Event 12 in the heats gives "  12  予選": four places and two blanks put the round at byte 7,
    // where duplicateRound() starts.
    return FNC_BytePadLeft(QString::number(e.event), 4) + blanks(2) + FNC_ByteLeft(e.round, 12);
}

QString duplicateRound(const QString& line)
{
    return line.isEmpty() ? blanks(10) : FNC_ByteMid(line, 7, 10);
}

std::vector<ProgrammeEvent> matchingEvents(const std::vector<ProgrammeEvent>& events, const EventChoice& choice)
{
    std::vector<ProgrammeEvent> found;
    // The class counts only with class division, and sex 3 finds only events stored as 3, not
    // those of every sex.
    for (const ProgrammeEvent& e : events)
        if (e.stroke.trimmed() == choice.stroke.trimmed() && e.distance.trimmed() == choice.distance.trimmed() &&
            e.sex == choice.sex && (!choice.classDivision || e.classNo == choice.classNo))
            found.push_back(e);
    return found;
}

} // namespace print
