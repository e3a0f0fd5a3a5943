/*
 * Writes a meet as a set of diskettes. Before the first diskette is asked for it refuses texts
 * that do not fit, has the operator agree to what is lost and builds the meet record. The swimmers
 * come first, then the result files, and 大会１ last, because its event file needs the diskette of
 * each result file and its label the final counts. Swimmers and teams are staged with their
 * transfer numbers, which the result files then use in place of the meet's numbers. A diskette
 * that is not accepted ends the copy with -1, and those already written stay as they are.
 */
#include "transfer/set_writer.h"

#include "transfer/copy_limits.h"
#include "transfer/diskette_set.h"
#include "transfer/meet_source.h"
#include "transfer/result_plan.h"
#include "transfer/result_records.h"
#include "transfer/source_texts.h"
#include "transfer/transfer_error.h"

#include "platform/dao/database.h"
#include "platform/ui/message_box.h"

#include <QDir>

namespace transfer {

namespace {

const QString kSwimmerFile = QStringLiteral("MCOMPD.DAT");

void writeFile(const QString& folder, const QString& name, const std::vector<TransferRecord>& records)
{
    // The folder is made if needed; failure of either step throws with the full path, which ends
    // the copy.
    if (!QDir().mkpath(folder) || !writeRecordFile(QDir(folder).filePath(name), records))
        throw TransferFileError(QStringLiteral("ファイルに書き込めません。") + u'\r' + QDir(folder).filePath(name));
}

void labelDiskette(const QString& folder, const TransferRecord& label)
{
    writeFile(folder, QStringLiteral("SHIKIF.DAT"), {label});
}

// Swimmer 42 gets "CP   42"; stagedNumbers drops the two letters and reads the rest as the number.
QString swimmerStageKey(int number) { return QStringLiteral("CP") + QString::number(number).rightJustified(5, QLatin1Char(' ')); }

// Transfer numbers of the staged rows, by the meet's number.
struct StagedNumbers {
    std::map<int, int> transfer;
    std::map<int, QByteArray> data;
};

// Reads staged rows back into maps by the meet's number. The first digits characters of a text are
// the transfer number, and the whole text is kept for its other fields. For a repeated key the
// last row counts.
StagedNumbers stagedNumbers(const std::vector<StagedText>& rows, int digits)
{
    StagedNumbers numbers;
    for (const StagedText& row : rows) {
        const int number = row.key.mid(2).trimmed().toInt();
        numbers.transfer[number] = row.text.left(digits).trimmed().toInt();
        numbers.data[number] = row.text;
    }
    return numbers;
}

// A number that was not staged gives 0, which resultRecord writes as blanks.
int lookup(const std::map<int, int>& numbers, int key)
{
    const auto it = numbers.find(key);
    return it == numbers.end() ? 0 : it->second;
}

// Builds one event's file with a record for every heat and lane, taken or not. The reader finds a
// seat by position alone, so leaving out an empty lane would move all seats behind it.
std::vector<TransferRecord> resultFile(const ResultFilePlan& plan, const EventSeats& seats, const StagedNumbers& swimmers,
                                       const StagedNumbers& teams, bool everySecondCell)
{
    std::vector<TransferRecord> records;
    records.reserve(std::size_t(plan.heats * plan.lanes));
    for (int heat = 1; heat <= plan.heats; ++heat) {
        for (int lane = 1; lane <= plan.lanes; ++lane) {
            const auto it = seats.find({heat, lane});
            ResultSeat seat;
            if (it != seats.end()) {
                const ResultRow& row = it->second;
                seat.present = true;
                seat.status = row.status;
                seat.disqualifiedLeg = row.disqualifiedLeg;
                seat.laps = row.laps;
                // Prelims and timed finals, codes 1 and 2, carry the entry time; the finals carry
                // the prelim time in the same field.
                seat.seedTime = plan.roundCode <= 2 ? row.entryTime : row.prelimTime;
                if (plan.relay) {
                    seat.transferNumber = lookup(teams.transfer, row.competitor);
                    if (const auto team = teams.data.find(row.competitor); team != teams.data.end())
                        seat.teamText = team->second.mid(3, 20);
                    for (int leg = 0; leg < 4; ++leg)
                        seat.legs[std::size_t(leg)] = lookup(swimmers.transfer, row.legs[std::size_t(leg)]);
                } else {
                    seat.transferNumber = lookup(swimmers.transfer, row.competitor);
                }
            }
            records.push_back(resultRecord(seat, plan.relay, everySecondCell));
        }
    }
    return records;
}

} // namespace

SetWriter::SetWriter(DisketteCheck& check, SetWriterHooks hooks, bool ver20)
    : check_(check), hooks_(std::move(hooks)), ver20_(ver20)
{
}

// What the set cannot carry is named before the first diskette; only Yes goes on.
bool SetWriter::carriesOrAgreed(const MeetSource& source, const std::map<int, EventSeats>& results) const
{
    std::vector<int> resultEvents;
    for (const auto& entry : results)
        resultEvents.push_back(entry.first);
    const QStringList lines = uncarriedData(source, resultEvents);
    return lines.isEmpty()
           || ui::msgBox(uncarriedQuestion(lines), ui::MsgButtons::YesNo, ui::MsgIcon::Question, check_.screenTitle, 2)
                  == ui::MsgAnswer::Yes;
}

// True when the diskette asked for is accepted; it is then in check_.folder.
bool SetWriter::ask(VolumeKind kind, int volume)
{
    // With the hook set, the folder is replaced before the check; otherwise the check starts from
    // the folder used last.
    if (hooks_.disketteFolder)
        check_.folder = hooks_.disketteFolder(kind, volume);
    return check_.SUB_OutputDiskCheck(kind == VolumeKind::Taikai ? QStringLiteral("大会") : QStringLiteral("競技"),
                                      volume) == 0;
}

int SetWriter::write(dao::Database& meet, dao::Database& temp)
{
    LayerCopyData data(meet, temp);
    return write(data);
}

int SetWriter::write(CopyData& data)
{
    const MeetSource source = data.meetSource();
    // Comes before anything is asked or staged, so a refused copy changes nothing.
    if (const QString refusal = unfitTextRefusal(source); !refusal.isEmpty())
        throw TransferFileError(refusal);
    const std::map<int, EventSeats> results = data.resultRows();
    if (!carriesOrAgreed(source, results))
        return -1;
    // A meet period the record cannot hold stops the copy before any diskette is written.
    TransferRecord meetFirst(' ');
    try {
        // Built here although it is written last, so that an invalid period shows up in time.
        meetFirst = meetRecord(source.settings);
    } catch (const std::invalid_argument&) {
        throw TransferFileError(QStringLiteral("大会期間が正しくないため複製できません。"));
    }
    const bool classes = source.label.classes;
    const ClassSlots slotTable = classSlots(source.classNames, classes);
    // Rows left from an earlier copy would otherwise be read back as transfer numbers of this one.
    data.clearStaged();

    // 大会２ and 大会３: the swimmers.
    if (!ask(VolumeKind::Taikai, 2))
        return -1;
    hooks_.status1(QStringLiteral("大会２フロッピー作成中..."));
    const SwimmerFiles swimmers = swimmerFiles(source.swimmers, classes, slotTable);
    const QString taikai2 = setFolder(check_.folder, VolumeKind::Taikai);
    writeFile(taikai2, kSwimmerFile, swimmers.taikai2);
    // The label follows the data: if writing the swimmers throws, no new label is put on the
    // diskette.
    labelDiskette(taikai2, volumeLabel(VolumeKind::Taikai, 2, false));
    if (!swimmers.taikai3.empty()) {
        if (!ask(VolumeKind::Taikai, 3))
            return -1;
        hooks_.status1(QStringLiteral("大会３フロッピー作成中..."));
        const QString folder = setFolder(check_.folder, VolumeKind::Taikai);
        writeFile(folder, kSwimmerFile, swimmers.taikai3);
        labelDiskette(folder, volumeLabel(VolumeKind::Taikai, 3, false));
    }
    std::vector<StagedText> swimmerRows;
    int place = 0;
    for (const Swimmer& s : source.swimmers) {
        // The place is counted for every swimmer, also for one whose number is below 1 and who
        // gets no row. Numbers 5, 0 and 9 thus give places 1 and 3.
        if (++place > kMaxTransferSwimmers)
            break;
        hooks_.status2(QStringLiteral("現在選手No.") + QString::number(s.number).rightJustified(5, QLatin1Char(' ')));
        if (s.number >= 1 && !ver20_)
            swimmerRows.push_back({swimmerStageKey(s.number), swimmerSupplement(s, place)});
    }
    data.stage(swimmerRows);
    hooks_.status2(QStringLiteral("現在選手ﾃﾞｰﾀ調整中"));

    // 競技: the teams' transfer numbers, then one result file per event.
    hooks_.status2(QStringLiteral("現在ﾁｰﾑﾃﾞｰﾀを調整中"));
    if (!ask(VolumeKind::Kyougi, 1))
        return -1;
    hooks_.status1(QStringLiteral("競技１フロッピー作成中..."));
    std::vector<StagedText> teamRows;
    int teamCount = 0;
    for (const RelayTeam& team : source.teams) {
        // Unlike the swimmers, a team without a valid number takes no place in the count.
        if (team.number < 1)
            continue;
        if (++teamCount > kMaxTransferTeams)
            break;
        teamRows.push_back({teamStageKey(team.number), teamStageText(teamCount, team)});
    }
    data.stage(teamRows);
    // The loop stops with the count one above the limit when there are too many teams; the label
    // needs the number staged.
    teamCount = std::min(teamCount, kMaxTransferTeams);
    hooks_.status2(QString());
    // The transfer number fills the first 5 characters of a swimmer's text and the first 3 of a
    // team's.
    const StagedNumbers swimmerNumbers = stagedNumbers(data.staged(QStringLiteral("CP")), 5);
    const StagedNumbers teamNumbers = stagedNumbers(data.staged(QStringLiteral("TM")), 3);
    ResultVolumes volumes;
    // All events are booked before the first result file is written. The same volumes object later
    // gives the event file its diskette digits.
    const std::vector<ResultFilePlan> plans = planResultFiles(source.events, source.settings, volumes);
    const EventSeats none;
    int volume = 1;
    for (const ResultFilePlan& plan : plans) {
        if (plan.volume != volume) {
            // The diskette being left is labelled before the next is asked for, because ask may
            // change check_.folder. The last argument is true here and false for the final 競技
            // diskette.
            labelDiskette(check_.folder, volumeLabel(VolumeKind::Kyougi, volume, true));
            volume = plan.volume;
            if (!ask(VolumeKind::Kyougi, volume))
                return -1;
            hooks_.status1(QStringLiteral("競技") + fullWidthNumber(volume) + QStringLiteral("フロッピー作成中..."));
        }
        hooks_.status2(QStringLiteral("現在競技No.") + QString::number(plan.event).rightJustified(3, QLatin1Char(' ')));
        const auto seats = results.find(plan.event);
        // A planned event without any seats still gets its file, made of blank records.
        writeFile(check_.folder, resultFileName(plan.event),
                  resultFile(plan, seats == results.end() ? none : seats->second, swimmerNumbers, teamNumbers,
                             source.settings.touchPads == 3));
    }
    // Stands outside the loop, so the first diskette is labelled even when no event was planned.
    labelDiskette(check_.folder, volumeLabel(VolumeKind::Kyougi, volume, false));

    // 大会１: everything else, its label last but one and the meet file last.
    if (!ask(VolumeKind::Taikai, 1))
        return -1;
    hooks_.status1(QStringLiteral("大会１フロッピー作成中..."));
    hooks_.status2(QString());
    const QString folder = setFolder(check_.folder, VolumeKind::Taikai);
    // The reader takes a set without this file for Ver2.0 data, so it must not be written in that
    // form.
    if (!ver20_)
        writeFile(folder, QStringLiteral("MCOMPT.DAT"), swimmers.supplement);
    hooks_.progress(1);
    const auto classFile = classRecords(slotTable);
    writeFile(folder, QStringLiteral("MCLASD.DAT"), {classFile.begin(), classFile.end()});
    hooks_.progress(2);
    // Depends on the bookings made by planResultFiles; without them the events would carry no
    // diskette digit.
    writeFile(folder, QStringLiteral("MEVNTD.DAT"), eventRecords(source.events, slotTable, volumes));
    hooks_.progress(3);
    for (const auto& [name, record] : recordTableFiles(source.tableRecords))
        writeFile(folder, name, {record});
    hooks_.progress(4);
    writeFile(folder, QStringLiteral("MTEAMD.DAT"), teamRecords(source.teams));
    hooks_.progress(5);
    writeFile(folder, QStringLiteral("SYOZOKU.DAT"), affiliationRecords(source.affiliations));
    hooks_.progress(6);
    // Works on a copy, since the source is constant. The counts are those of the files written,
    // not of the meet.
    Taikai1Label label = source.label;
    label.swimmerCount = swimmers.count;
    label.teamCount = teamCount;
    hooks_.progress(8);
    const TransferRecord meetSecond = poolConditionRecord(source.pool);
    hooks_.progress(9);
    labelDiskette(folder, taikai1Label(label, ver20_));
    // The period record comes first and the pool conditions second; the reader takes the lanes of
    // each round from the first.
    writeFile(folder, QStringLiteral("MMEETD.DAT"), {meetFirst, meetSecond});
    hooks_.progress(10);
    return 0;
}

} // namespace transfer
