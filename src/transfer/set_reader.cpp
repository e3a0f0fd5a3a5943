/*
 * Checks the diskettes of a set one after another and copies their records into the staging table
 * under keyed rows. read empties the table, stages 大会１ and keeps its event and meet records in
 * members. The label's swimmer count then decides how many swimmer diskettes are asked for, and
 * the kept event records tell which 競技 diskette holds which result file. Each diskette is staged
 * in a batch of its own, committed before the next one is asked for. That order is needed, since
 * the later steps depend on what 大会１ held.
 */
#include "transfer/set_reader.h"

#include "transfer/class_events.h"
#include "transfer/diskette_check.h"
#include "transfer/diskette_set.h"
#include "transfer/record_tables.h"
#include "transfer/result_volumes.h"
#include "transfer/staging.h"
#include "transfer/swimmer_records.h"
#include "transfer/team_records.h"
#include "transfer/transfer_error.h"

#include "platform/dao/database.h"
#include "platform/ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace transfer {

namespace {

// Ten events of 25 characters share one record, so 600 slots take 60 records.
constexpr int kEventSlots = 600;
constexpr int kSlotWidth = 25;
const QString kWrongDiskette = QStringLiteral("フロッピーが違います。正しいＦＤＤを挿入してください。");

QString kindName(VolumeKind kind) { return kind == VolumeKind::Taikai ? QStringLiteral("大会") : QStringLiteral("競技"); }

// The whole records of a transfer file; none when it is missing.
std::vector<TransferRecord> recordsOf(const QString& path, int limit = 1 << 20)
{
    // A missing file counts as empty, while one that exists but cannot be opened ends the read
    // with an exception naming its path.
    if (!QFileInfo::exists(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TransferFileError(QStringLiteral("ファイルを読み込めません。") + u'\r' + path);
    return readRecordFile(path, limit);
}

// Stages the records of a transfer file numbered from 1, and hands them on.
std::vector<TransferRecord> stageFile(dao::Database& temp, const QString& path, StageKind kind, int limit)
{
    // The key number is the record's position in the file, and blank records are staged too, so
    // the numbering has no gaps.
    auto records = recordsOf(path, limit);
    for (std::size_t i = 0; i < records.size(); ++i)
        stageIn(temp, stageKey(kind, int(i) + 1), records[i].data());
    return records;
}

// What the reader keeps of an event slot to find its result file.
struct EventSlot {
    int disketteDigit = 0;
    int roundCode = 0;
    int heats = 0;
};

// Finds an event's slot in the event records. Event 23 lies in record index 2 at position 25 x 2 +
// 1 = 51, with its round at 57 and its heats at 58 and 59. An event past the last record gets
// zeros, and digit 0 matches no diskette.
EventSlot slotOf(const std::vector<TransferRecord>& events, int event)
{
    const std::size_t index = std::size_t((event - 1) / 10);
    if (index >= events.size())
        return {};
    const TransferRecord& record = events[index];
    const int pos = kSlotWidth * ((event - 1) % 10) + 1;
    return {(eventDisketteDigit(events, event) + 10) % 10, record.number(pos + 6, 1), record.number(pos + 7, 2)};
}

// Keeps the leading zero: 7 becomes 107 and then "07".
QString twoDigits(int n) { return QString::number(n + 100).right(2); }

} // namespace

SetReader::SetReader(QString chosenFolder, QString screenTitle, SetReaderHooks hooks)
    : chosen_(std::move(chosenFolder)), title_(std::move(screenTitle)), hooks_(std::move(hooks))
{
}

// Works from the current chosen folder at each call, so a folder picked in the prompt takes effect
// only when this is called again.
QString SetReader::folderOf(VolumeKind kind, int volume) const
{
    const QString diskette = hooks_.disketteFolder ? hooks_.disketteFolder(kind, volume) : chosen_;
    return setFolder(diskette, kind);
}

// Asks for a diskette, waits until its folder has a label file and then compares the label with
// the kind and volume wanted. A cancelled prompt or a wrong label gives false, and a wrong label
// is not asked for again here.
bool SetReader::FNC_TensoDiskCheck(VolumeKind kind, int volume)
{
    hooks_.status1(QString());
    hooks_.status2(QString());
    const ui::MsgRequest prompt = diskettePrompt(
        kindName(kind) + fullWidthNumber(volume) + QStringLiteral("フロッピーをドライブに挿入してください。"),
        ui::MsgIcon::Information, title_);
    const auto insert = [&] { return askForDiskette(prompt, chosen_, chooser); };
    // The flag is used up by the first check; every later diskette gets its prompt.
    if (skipInsertPrompt)
        skipInsertPrompt = false;
    else if (insert() == ui::MsgAnswer::Cancel)
        return false;
    QString folder = folderOf(kind, volume);
    // Without a label the prompt shows again; only a folder chosen there is looked at.
    while (!QFileInfo(QDir(folder).filePath(QStringLiteral("SHIKIF.DAT"))).isFile()) {
        // Only the answer that picks another folder keeps the loop going; a plain confirmation
        // ends it with false.
        if (insert() != ui::MsgAnswer::Extra)
            return false;
        folder = folderOf(kind, volume);
    }
    const auto label = readLabel(folder);
    // For the second 大会 diskette the label must contain "TAIKAI2", at whatever place. Only the
    // last digit of the volume is compared.
    const QByteArray word = (kind == VolumeKind::Taikai ? QByteArray("TAIKAI") : QByteArray("KYOUGI"))
                            + QByteArray::number(volume % 10);
    if (!label || !label->data().contains(word)) {
        ui::msgBox(kWrongDiskette, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title_);
        return false;
    }
    return true;
}

int SetReader::read(dao::Database& temp)
{
    // This happens before the first prompt, so cancelling there leaves the staging table empty
    // rather than holding an earlier set.
    temp.execute(QStringLiteral("DELETE FROM システム間入"));
    if (!FNC_TensoDiskCheck(VolumeKind::Taikai, 1))
        return -1;
    hooks_.status1(QStringLiteral("大会１フロッピー読込中..."));
    hooks_.progress(35, 0);
    const QDir taikai1(folderOf(VolumeKind::Taikai, 1));
    StagingBatch staging(temp);
    stageFile(temp, taikai1.filePath(QStringLiteral("MCLASD.DAT")), StageKind::Class, 2);
    hooks_.progress(35, 1);
    const auto meet = stageFile(temp, taikai1.filePath(QStringLiteral("MMEETD.DAT")), StageKind::Meet, 4);
    hooks_.progress(35, 2);
    // Kept in a member because readResultDiskettes needs the diskette, round and heats of each
    // event later.
    events_ = recordsOf(taikai1.filePath(QStringLiteral("MEVNTD.DAT")), kEventSlots / 10);
    // A record is staged when any of its ten events exists: event 11 missing leaves 12 to 20.
    for (std::size_t i = 0; i < events_.size(); ++i)
        if (eventRecordUsed(events_[i]))
            stageIn(temp, stageKey(StageKind::Event, int(i) + 1), events_[i].data());
    hooks_.progress(35, 3);
    // Three steps are done; each record table adds one more, whether its file was there or not.
    int value = 3;
    for (const QString& name : recordTableFileNames()) {
        const auto records = recordsOf(taikai1.filePath(name), 1);
        if (!records.empty())
            stageIn(temp, stageKey(StageKind::RecordTable, name.mid(1, 5).toInt()), records.front().data());
        hooks_.progress(35, ++value);
    }
    stageFile(temp, taikai1.filePath(QStringLiteral("MTEAMD.DAT")), StageKind::Team, kMaxTransferTeams);
    hooks_.progress(35, 32);
    stageFile(temp, taikai1.filePath(QStringLiteral("SYOZOKU.DAT")), StageKind::Affiliation, 200);
    hooks_.progress(35, 33);
    ver20 = isVer20Set(taikai1.path());
    hooks_.status2(ver20 ? QStringLiteral("Ver2.0形式ﾃﾞｰﾀ") : QStringLiteral("非Ver2.0形式ﾃﾞｰﾀ"));
    if (!ver20)
        stageFile(temp, taikai1.filePath(QStringLiteral("MCOMPT.DAT")), StageKind::SwimmerNumbers,
                  kSupplementRecords);
    hooks_.progress(35, 34);
    const auto label = recordsOf(taikai1.filePath(QStringLiteral("SHIKIF.DAT")), 1);
    const TransferRecord labelRecord = label.empty() ? TransferRecord(' ') : label.front();
    stageIn(temp, stageKey(StageKind::Label, 1), labelRecord.data());
    // Without a meet file a blank record takes its place, so a record from an earlier read is not
    // used for the lanes.
    meetRecord_ = meet.empty() ? TransferRecord(' ') : meet.front();
    hooks_.progress(35, 35);
    // The 大会１ rows are committed before the next prompt can wait on the operator.
    staging.commit();
    if (readSwimmerDiskettes(temp, readTaikai1Label(labelRecord, ver20).swimmerCount) != 0)
        return -1;
    return readResultDiskettes(temp);
}

// Stages the swimmers under their running place across both diskettes. 大会２ is asked for even when
// the count is 0; 大会３ only when the count exceeds what 大会２ holds. A refused diskette gives -1.
int SetReader::readSwimmerDiskettes(dao::Database& temp, int swimmerCount)
{
    int toRead = std::clamp(swimmerCount, 0, kSwimmersOnTaikai2);
    for (int volume = 2; volume <= 3; ++volume) {
        if (!FNC_TensoDiskCheck(VolumeKind::Taikai, volume))
            return -1;
        hooks_.status1(QStringLiteral("大会") + fullWidthNumber(volume) + QStringLiteral("フロッピー読込中..."));
        hooks_.progress(35, 0);
        // The places on 大会３ go on where 大会２ ends, so the keys of the two diskettes do not collide.
        const int first = volume == 2 ? 1 : kSwimmersOnTaikai2 + 1;
        StagingBatch staging(temp);
        const auto records = recordsOf(QDir(folderOf(VolumeKind::Taikai, volume)).filePath(QStringLiteral("MCOMPD.DAT")), toRead);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const int place = first + int(i);
            hooks_.status2(QStringLiteral("現在登録No.") + QString::number(place).rightJustified(4, QLatin1Char(' '))
                           + QStringLiteral("を処理中"));
            stageIn(temp, stageKey(StageKind::Swimmer, place), records[i].data());
        }
        staging.commit();
        if (swimmerCount <= kSwimmersOnTaikai2)
            break;
        toRead = kSwimmersOnTaikai3;
    }
    return 0;
}

// Stages the seats of the result files, diskette by diskette. An event's slot tells its diskette,
// heats and round, and the round tells the lanes, which together give each record's heat and lane.
int SetReader::readResultDiskettes(dao::Database& temp)
{
    const int lanesPrelim = meetRecord_.number(194, 2);
    const int lanesFinal = meetRecord_.number(197, 2);
    const int lanesTimedFinal = meetRecord_.number(199, 2);
    std::vector<EventSlot> eventSlots;
    eventSlots.reserve(kEventSlots);
    for (int e = 1; e <= kEventSlots; ++e)
        eventSlots.push_back(slotOf(events_, e));
    // Runs on over all events and diskettes, so that each staged seat has its own key.
    int counter = 1;
    for (int n = 1; n <= 9; ++n) {
        // The first diskette is asked for even if no event names it. From the second on, the first
        // number that no event names ends the reading.
        if (n > 1 && std::none_of(eventSlots.begin(), eventSlots.end(), [n](const EventSlot& s) { return s.disketteDigit == n; }))
            return 0;
        // A refused diskette does not have to end the restore: Yes goes on with the results staged
        // so far, No gives -1.
        if (!FNC_TensoDiskCheck(VolumeKind::Kyougi, n))
            return ui::msgBox(QStringLiteral("取り込みを継続しますか？"), ui::MsgButtons::YesNo, ui::MsgIcon::Question, title_)
                           == ui::MsgAnswer::Yes
                       ? 0
                       : -1;
        hooks_.status1(QStringLiteral("競技") + fullWidthNumber(n) + QStringLiteral("フロッピー読込中..."));
        hooks_.progress(35, 0);
        const QDir folder(folderOf(VolumeKind::Kyougi, n));
        StagingBatch staging(temp);
        for (int e = 1; e <= kEventSlots; ++e) {
            const EventSlot& slot = eventSlots[std::size_t(e - 1)];
            if (slot.disketteDigit != n)
                continue;
            const QString nnn = QString::number(e).rightJustified(3, QLatin1Char('0'));
            hooks_.status2(QStringLiteral("現在競技No.") + nnn + QStringLiteral("を処理中"));
            // Must be the lane count the file was written with; another one would assign the
            // records to wrong heats and lanes.
            const int lanes = slot.roundCode == 1 ? lanesPrelim : slot.roundCode == 2 ? lanesTimedFinal : lanesFinal;
            const auto records = recordsOf(folder.filePath(resultFileName(e)));
            for (int h = 1; h <= slot.heats; ++h) {
                for (int l = 1; l <= lanes; ++l) {
                    // Counted from 1: heat 3, lane 2 with 8 lanes is record 2 x 8 + 2 = 18.
                    const std::size_t r = std::size_t((h - 1) * lanes + l);
                    // A file shorter than heats x lanes just ends early; the remaining heats stop
                    // at their first lane.
                    if (r > records.size())
                        break;
                    if (records[r - 1].isBlank())
                        continue;
                    // Event 12, heat 3, lane 4 puts "0120304" in front of the record, since the
                    // record itself does not say which seat it belongs to.
                    stageIn(temp, stageKey(StageKind::Result, counter++),
                            (nnn + twoDigits(h) + twoDigits(l)).toLatin1() + records[r - 1].data());
                }
            }
        }
        staging.commit();
    }
    return 0;
}

} // namespace transfer
