/*
 * Checks the chosen events and writes their result lines onto one or more volumes.
 * SUB_ResultsDatWrite reads the settings, tests them with resultsRefusal and has readAllLines
 * build all lines in memory; only then does writeVolumes touch the medium, so a refused item ends
 * the export before a file changes. VolumeWriter carries the open file and the volume count from
 * event to event. Failures are thrown as WriteFailure or platform::Error and end in a message box,
 * and a result of true means the export did not complete.
 */
#include "exchange/jpn_results_writer.h"

#include "common/conversion.h"
#include "platform/platform_error.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/fs/files.h"
#include "platform/sjis/cp932.h"
#include "platform/ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <memory>
#include <utility>

namespace exchange {

namespace {

const QString kResultsName = QStringLiteral("RESULTS.DAT");
const QString kGamesName = QStringLiteral("Games.Dat");

// A failure that ends the run, with its message whole: a refusal quotes the stored text,
// which may hold a NUL.
struct WriteFailure {
    explicit WriteFailure(const char* text) : message(QString::fromUtf8(text)) {}
    explicit WriteFailure(QString text) : message(std::move(text)) {}
    QString message;
};

// Removes entries of folder named like name in another letter case, so that the file
// written under name is the only one a reader finds.
void removeOtherCaseNames(const QString& folder, const QString& name)
{
    // An entry with exactly this name is left alone, so an existing RESULTS.DAT stays until commit
    // replaces it.
    for (const QString& entry : fs::folderEntries(folder))
        if (entry != name && entry.compare(name, Qt::CaseInsensitive) == 0)
            QFile::remove(QDir(folder).filePath(entry));
}

// Owns the file of the current volume and counts volumes from 1. next must have returned true
// before write or flush is called, as both use file_ without a test. It holds only a reference to
// the ResultsOutput, which must outlive it.
class VolumeWriter {
public:
    explicit VolumeWriter(ResultsOutput& out) : out_(out) {}

    // Completes the current volume and prepares the next; false when the export ends.
    bool next(int currentEvent)
    {
        // The previous file is committed before diskCheck runs for the next volume, and
        // out_.folder is read only after that check, so the finished file belongs to the old
        // folder and the new ones to the folder then chosen.
        finish();
        ++volume_;
        if (out_.diskCheck(QStringLiteral("競技"), volume_) == -1)
            return false;
        if (out_.onProgramVolume()) {
            ui::msgBox(QStringLiteral("選択されたドライブはzuシステムドライブです。他を選択してください。"),
                       ui::MsgButtons::Ok, ui::MsgIcon::Critical, QString());
            return false;
        }
        out_.statusLine(QStringLiteral("競技%1フロッピー作成中...").arg(volume_));
        out_.eventLine(QStringLiteral("現在競技No.%1").arg(currentEvent, 3));
        removeOtherCaseNames(out_.folder, kGamesName);
        if (!QFile::exists(out_.gamesDatPath))
            throw WriteFailure("ファイルが見つかりません。 (53)");
        if (!fs::copyFile(out_.gamesDatPath, QDir(out_.folder).filePath(kGamesName), true))
            throw WriteFailure("ディスクに書き込めません。 (61)");
        removeOtherCaseNames(out_.folder, kResultsName);
        // QSaveFile collects the lines in a temporary file, and RESULTS.DAT takes its new content
        // only at commit.
        file_ = std::make_unique<QSaveFile>(QDir(out_.folder).filePath(kResultsName));
        if (!file_->open(QIODevice::WriteOnly))
            throw WriteFailure("ディスクに書き込めません。 (61)");
        return true;
    }

    void write(const QString& line)
    {
        // resultsLineText leaves out the line end, so it is added here before the conversion to
        // bytes.
        if (file_->write(sjis::toCp932(line + QStringLiteral("\r\n"))) < 0)
            throw WriteFailure("ディスクに書き込めません。 (61)");
    }

    // Puts the volume's file in place; before, a failure leaves no partial file behind.
    void finish()
    {
        // Without an open file, as on the first call of next, nothing is done; the reset below
        // keeps a file from being committed twice.
        if (file_ && !file_->commit())
            throw WriteFailure("ディスクに書き込めません。 (61)");
        file_.reset();
    }

    // Hands the buffered lines to the system after each event, so that they are out of the buffer
    // before free space is measured for the next one and a write error shows at that event.
    void flush()
    {
        if (!file_->flush())
            throw WriteFailure("ディスクに書き込めません。 (61)");
    }

private:
    ResultsOutput& out_;
    int volume_ = 0;
    std::unique_ptr<QSaveFile> file_;
};

using EventLines = std::vector<std::pair<int, ResultsEventLines>>;

// The lines of every chosen event that is in the programme, read before anything is
// written; a line that cannot be written refuses the whole export.
EventLines readAllLines(dao::Database& db, const ResultsMeetSettings& settings, const QList<int>& events)
{
    EventLines all;
    for (const int eventNo : events) {
        auto lines = readResultsEventLines(db, settings, eventNo);
        // An event that is not in the programme is passed over without a message.
        if (!lines)
            continue;
        if (!lines->refusal.isEmpty())
            throw WriteFailure(lines->refusal);
        all.emplace_back(eventNo, std::move(*lines));
    }
    return all;
}

// Returns true when the operator or a check ends the export early, false when the last volume is
// in place. If a failure is thrown, the writer is destroyed and its uncommitted file is discarded.
bool writeVolumes(const EventLines& events, ResultsOutput& out)
{
    VolumeWriter volumes(out);
    // No event has been started yet, so the first volume shows event number 0.
    if (!volumes.next(0))
        return true;
    for (const auto& [eventNo, lines] : events) {
        if (lines.rowCount == 0)
            continue;
        out.eventLine(QStringLiteral("現在競技No.%1").arg(eventNo, 3));
        // Reckons 1000 bytes for each seat row, so 40 rows ask for 40000 bytes. A new volume is
        // begun only here, ahead of the event's first line, which keeps the lines of an event
        // together on one volume. If next returns false, the volume before it has already been
        // committed.
        if (out.freeBytes() < std::int64_t(lines.rowCount) * 1000 && !volumes.next(eventNo))
            return true;
        int written = 0;
        // The range is two more than the rows, so 40 rows give a range of 42 and the bar stops
        // short of its end.
        out.progress(lines.rowCount + 2, 0);
        for (const QString& line : lines.lines) {
            volumes.write(line);
            out.progress(lines.rowCount + 2, ++written);
        }
        volumes.flush();
    }
    volumes.finish();
    return false;
}

} // namespace

ResultsMeetSettings readResultsMeetSettings(dao::Database& db, int& touchPad)
{
    auto rs = db.openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Snapshot);
    ResultsMeetSettings s;
    touchPad = 0;
    // Without a settings row touchPad stays 0, which resultsRefusal turns down.
    if (rs.eof())
        return s;
    auto number = [&rs](const char* field) {
        return short(FNC_FieldConv(rs.field(QString::fromUtf8(field)), kFieldInteger, 0).toInt());
    };
    s.classDivision = rs.field(QStringLiteral("クラス分け")).toBool();
    touchPad = number("タッチ板");
    // An invalid setting gives lap length 0, which SUB_ResultsSplitSet would divide by;
    // resultsRefusal has to run before any lines are composed.
    s.lapLength = lapLengthOfTouchPad(touchPad).value_or(0);
    s.lanesPreliminary = number("使用水路予選");
    s.lanesTimedFinal = number("使用水路タイム決勝");
    s.lanesFinal = number("使用水路決勝");
    return s;
}

QString resultsRefusal(dao::Database& db, int touchPad, const QList<int>& eventNos)
{
    if (!lapLengthOfTouchPad(touchPad))
        return QStringLiteral("大会設定のタッチ板が１～４のいずれでもありません。");
    // The whole programme is read, but only the chosen events need a date, which becomes item 29
    // of their lines.
    auto rs = db.openRecordset(QStringLiteral("SELECT 競技番号, 日付 FROM プログラム"), dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        if (eventNos.contains(rs.field(QStringLiteral("競技番号")).toInt())
            && rs.field(QStringLiteral("日付")).toString().trimmed().isEmpty())
            return QStringLiteral("競技No.%1の日付が登録されていません。").arg(rs.field(QStringLiteral("競技番号")).toInt());
    return {};
}

QList<int> chosenEventNumbers(const QStringList& entries)
{
    QList<int> numbers;
    // Relies on the layout of eventListEntry: an entry starting with two blanks and "7" gives
    // event 7.
    for (const QString& entry : entries)
        numbers.append(FNC_StrToInt(entry.left(3)));
    return numbers;
}

bool SUB_ResultsDatWrite(dao::Database& db, const QStringList& chosenEntries, ResultsOutput& out)
{
    bool aborted = true;
    try {
        int touchPad = 0;
        const ResultsMeetSettings settings = readResultsMeetSettings(db, touchPad);
        const QList<int> events = chosenEventNumbers(chosenEntries);
        const QString refusal = resultsRefusal(db, touchPad, events);
        if (!refusal.isEmpty())
            throw WriteFailure(refusal);
        // readAllLines finishes as the argument before writeVolumes starts, which is what keeps
        // refusals ahead of all writing.
        aborted = writeVolumes(readAllLines(db, settings, events), out);
    } catch (const WriteFailure& e) {
        ui::msgBox(e.message, ui::MsgButtons::Ok, ui::MsgIcon::None, QString());
        return true;
    } catch (const platform::Error& e) {
        ui::msgBox(QStringLiteral("%1 (%2)").arg(dao::messageText(e)).arg(e.number()), ui::MsgButtons::Ok, ui::MsgIcon::None,
                   QString());
        return true;
    }
    // Reached both after a complete export and after one ended in next, so the display is cleared
    // in either case.
    out.statusLine(QString());
    out.eventLine(QString());
    out.progress(0, 0);
    return aborted;
}

} // namespace exchange
