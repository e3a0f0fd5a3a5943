/*
 * Turns staged qualifiers into fixed-width text files for another system. run() first loads the
 * staged rows and both master tables into memory, then checks the texts, and only after that
 * removes the old label and truncates the output files. One pass over the staged numbers then
 * sends each to the swimmer files or the team file, with line layouts taken from the partner_lines
 * functions. File steps report trouble by throwing FileFailure, which run() catches together with
 * database errors and turns into a message and a result code.
 */
#include "records/partner_export.h"

#include "common/conversion.h"
#include "common/db_error.h"
#include "common/disk_drive.h"
#include "common/unfit_text_refusal.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/sjis/cp932.h"
#include "platform/ui/message_box.h"
#include "records/partner_lines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace records {

namespace {

// A file step that failed, by the file-error numbers the messages speak of.
struct FileFailure {
    int number;
};

// Whether this process may write the path, as the kernel will judge it (effective ids).
bool mayWrite(const QString& path)
{
    // The check uses effective ids because those decide whether an open succeeds; plain access()
    // would test the real ids.
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

// Works out a number after the fact from the state of the disk, so the order matters: a missing
// folder would also fail the write check and come out as 70 instead of 76. Whatever none of the
// tests explains becomes 75.
int failureNumber(const QFile& file)
{
    const QString folder = QFileInfo(file.fileName()).absolutePath();
    if (!QFileInfo::exists(folder))
        return 76; // path not found
    if (file.error() == QFileDevice::ResourceError)
        return 61; // disk full
    if (!mayWrite(folder) || (file.exists() && !mayWrite(file.fileName())))
        return 70; // permission denied
    return 75;
}

void showFailure(int number, const QString& text, bool labelExisted)
{
    const auto info = [](const QString& message) {
        ui::msgBox(message, ui::MsgButtons::Ok, ui::MsgIcon::Information, dberr::appTitle());
    };
    const QString cannotWrite = QStringLiteral("ディスクにデータを書き込めません");
    switch (number) {
    // 75 is the unexplained failure. If a label file was there when the run began, it is reported
    // as a disk that cannot be written; otherwise it shares the invalid-operation message, which
    // carries the number.
    case 75:
        if (labelExisted) {
            info(cannotWrite);
            return;
        }
        [[fallthrough]];
    case 57: case 58: case 68: case 76:
        info(QStringLiteral("不正なファイル操作が行われました\rｴﾗｰ(") + QString::number(number) + QLatin1Char(')'));
        return;
    case 61: info(QStringLiteral("ディスクの空き容量が不足しています")); return;
    case 70: info(cannotWrite); return;
    case 71: info(QStringLiteral("ディスクが準備されていません")); return;
    default:
        // File failures arrive with an empty text, which works because the numbers thrown here
        // (61, 70, 75, 76) all have their own case above. Database errors bring their text and
        // normally end up here, shown as the text with the number in brackets.
        ui::msgBox(text + QLatin1Char('(') + QString::number(number) + QLatin1Char(')'), ui::MsgButtons::Ok,
                   ui::MsgIcon::None, dberr::appTitle());
    }
}

// One export file, written line by line in CP932 with CR LF.
class LineFile {
public:
    explicit LineFile(const QString& path) : file_(path)
    {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw FileFailure{failureNumber(file_)};
    }
    void write(const QString& line)
    {
        // The line is converted before its length is taken, so the comparison below counts CP932
        // bytes and not characters: a line with one double-byte character is a byte longer than
        // its text.
        const QByteArray bytes = sjis::toCp932(line) + "\r\n";
        if (file_.write(bytes) != bytes.size())
            throw FileFailure{failureNumber(file_)};
    }
    void close()
    {
        // QFile buffers its writes, so a full disk may show only now. QFile::close() returns
        // nothing, hence the separate flush whose result can be checked.
        if (!file_.flush())
            throw FileFailure{failureNumber(file_)};
        file_.close();
    }

private:
    QFile file_;
};

struct StagedRow {
    QVariant stroke, distance, cls, time;
};

// Every staged row by its number text, in stroke, distance, class and time order.
std::map<QString, std::vector<StagedRow>> readStaged(dao::Database& temp)
{
    std::map<QString, std::vector<StagedRow>> staged;
    // Sorting by time last puts the lowest time of each stroke, distance and class first; run()
    // relies on this when it keeps only the first of equal entries.
    dao::Recordset rs = temp.openRecordset(
        QStringLiteral("SELECT 選手番号, 種目, 距離, クラス, タイム FROM ＫＤＷＳＹＳ出 ORDER BY 選手番号, 種目, 距離, クラス, タイム"),
        dao::RecordsetType::Snapshot);
    // The map orders the numbers as text, so those beginning with "T" follow those beginning with
    // a digit. Rows under one number keep the order of the query.
    for (; !rs.eof(); rs.moveNext())
        staged[FNC_FieldConv(rs.field(0), kFieldFixedText, 5).toString()].push_back(
            {rs.field(1), rs.field(2), rs.field(3), rs.field(4)});
    return staged;
}

template <class Row> std::map<int, Row> readRows(dao::Database& meet, const QString& table, const QString& key,
                                                 Row (*rowOf)(const dao::Recordset&))
{
    std::map<int, Row> rows;
    dao::Recordset rs = meet.openRecordset(QStringLiteral("SELECT * FROM ") + table, dao::RecordsetType::Snapshot);
    // emplace keeps the row already there, so if two rows share a key the first one read wins.
    for (; !rs.eof(); rs.moveNext())
        rows.emplace(rs.field(key).toInt(), rowOf(rs));
    return rows;
}

ExportSwimmer swimmerOf(const dao::Recordset& rs)
{
    const auto f = [&rs](const char* name) { return rs.field(QString::fromUtf8(name)); };
    ExportSwimmer s{f("性別"), f("氏名"), f("カナ"), f("学校"), f("学年"), f("生年月日"), f("主所属"), f("日水連コード"),
                    f("新日水連コード"), f("検索コード"), {}, {}};
    // The columns are numbered 1 to 3 and the arrays 0 to 2, so 所属名称1 and 所属名称1カナ land in index 0.
    for (int k = 0; k < 3; ++k) {
        s.affiliation[k] = rs.field(QStringLiteral("所属名称") + QString::number(k + 1));
        s.affiliationKana[k] = rs.field(QStringLiteral("所属名称") + QString::number(k + 1) + QStringLiteral("カナ"));
    }
    return s;
}

ExportTeam teamOf(const dao::Recordset& rs)
{
    const auto f = [&rs](const char* name) { return rs.field(QString::fromUtf8(name)); };
    return {f("チーム名"), f("ヨミガナ"), f("所属番号"), f("加盟団体番号"), f("学校"),
            f("クラス番号"), f("種目"), f("距離"), f("性別"), f("エントリータイム")};
}

// A staged number names a team ("T" and four digits) or a swimmer.
struct StagedKey {
    bool team;
    int number;
};

StagedKey keyOf(const QString& staged)
{
    // "T0012" gives a team and the digits "0012"; a text without the leading T is converted whole
    // as a swimmer number.
    const bool team = staged.startsWith(QLatin1Char('T'));
    return {team, FNC_StrToInt(team ? staged.right(4) : staged)};
}

// A text holding a control character would split its fixed-width line in the partner's
// reader, and one CP932 cannot hold would be written as another character: the export refuses
// it before writing, naming the field.
QString swimmerRefusal(int number, const ExportSwimmer& s)
{
    std::vector<std::pair<QString, QString>> fields{{QStringLiteral("氏名"), s.name.toString()},
                                                    {QStringLiteral("カナ"), s.kana.toString()},
                                                    {QStringLiteral("学校"), s.school.toString()},
                                                    {QStringLiteral("生年月日"), s.birth.toString()},
                                                    {QStringLiteral("日水連コード"), s.jasfCode.toString()},
                                                    {QStringLiteral("新日水連コード"), s.newJasfCode.toString()},
                                                    {QStringLiteral("検索コード"), s.searchCode.toString()}};
    for (int k = 0; k < 3; ++k) {
        const QString caption = QStringLiteral("所属名称") + QString::number(k + 1);
        fields.emplace_back(caption, s.affiliation[k].toString());
        fields.emplace_back(caption + QStringLiteral("カナ"), s.affiliationKana[k].toString());
    }
    return unfitTextRefusal(QStringLiteral("選手番号%1").arg(number), fields);
}

QString teamRefusal(int number, const ExportTeam& t)
{
    return unfitTextRefusal(QStringLiteral("チーム番号%1").arg(number),
                            {{QStringLiteral("チーム名"), t.name.toString()}, {QStringLiteral("ヨミガナ"), t.kana.toString()}});
}

template <class Row>
QString refusalOf(const std::map<int, Row>& rows, int number, QString (*refusal)(int, const Row&))
{
    const auto found = rows.find(number);
    // A number without a master row is no reason to refuse: the empty text lets the export go on,
    // and run() later skips that number.
    return found == rows.end() ? QString() : refusal(number, found->second);
}

// The staged entries of a swimmer or team go into its entry lines as they stand.
QString stagedRefusal(const StagedKey& key, const std::vector<StagedRow>& rows)
{
    const QString owner = (key.team ? QStringLiteral("チーム番号%1") : QStringLiteral("選手番号%1")).arg(key.number);
    // Stops at the first row with an unfit text, so one message is shown even if several rows have
    // one.
    for (const StagedRow& row : rows) {
        const QString refusal = unfitTextRefusal(owner, {{QStringLiteral("種目"), row.stroke.toString()},
                                                         {QStringLiteral("距離"), row.distance.toString()},
                                                         {QStringLiteral("クラス"), row.cls.toString()},
                                                         {QStringLiteral("タイム"), row.time.toString()}});
        if (!refusal.isEmpty())
            return refusal;
    }
    return {};
}

} // namespace

// Both databases are held by reference and must outlive this object. freeBytes starts as the disk
// helper and can be replaced before run().
PartnerExport::PartnerExport(dao::Database& meet, dao::Database& temp, const QString& folder, int defaultAffiliation)
    : freeBytes(FNC_DiskFreeBytes), meet_(meet), temp_(temp), folder_(folder), defaultAffiliation_(defaultAffiliation)
{
}

PartnerExport::Result PartnerExport::run()
{
    const QDir dir(folder_);
    const QString labelPath = dir.filePath(QStringLiteral("SHIKIF.DAT"));
    // Taken before the old label is removed, because showFailure() words error 75 by whether a
    // label was there at the start.
    const bool labelExisted = QFile::exists(labelPath);
    Result result = Written;
    try {
        const auto staged = readStaged(temp_);
        const auto swimmers = readRows<ExportSwimmer>(meet_, QStringLiteral("選手マスター"), QStringLiteral("選手番号"), swimmerOf);
        const auto teams = readRows<ExportTeam>(meet_, QStringLiteral("チームマスター"), QStringLiteral("チーム番号"), teamOf);
        // All numbers are checked before the first file is touched, so a refusal leaves an earlier
        // export and its label as they were. Staged rows are checked even when their number has no
        // master row.
        for (const auto& entry : staged) {
            const StagedKey key = keyOf(entry.first);
            QString refusal = key.team ? refusalOf(teams, key.number, teamRefusal)
                                       : refusalOf(swimmers, key.number, swimmerRefusal);
            if (refusal.isEmpty())
                refusal = stagedRefusal(key, entry.second);
            if (!refusal.isEmpty()) {
                ui::msgBox(refusal, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
                return Failed;
            }
        }
        // Has to come before the text files are truncated; otherwise the old label would stand
        // beside half-written files. A fresh QFile carries no error of its own, so only the folder
        // test is used from failureNumber(), and any other cause is reported as 70.
        if (labelExisted && !QFile::remove(labelPath))
            throw FileFailure{failureNumber(QFile(labelPath)) == 76 ? 76 : 70};
        std::array<std::unique_ptr<LineFile>, 4> files;
        const std::array<QString, 4> names{QStringLiteral("SWCOMP.TXT"), QStringLiteral("SWENT.TXT"),
                                           QStringLiteral("SWCTM.TXT"), QStringLiteral("SWTEAM.TXT")};
        for (size_t i = 0; i < files.size(); ++i)
            files[i] = std::make_unique<LineFile>(dir.filePath(names[i]));
        // The names bind by position, so their order must match the file names above.
        auto& [swcomp, swent, swctm, swteam] = files;

        count_ = int(staged.size());
        int value = 0, swimmerNo = 0, teamLineNo = 0;
        for (const auto& [number, rows] : staged) {
            if (progress)
                progress(++value, count_ + 10);
            // Checked before each number, so a number once started is written with all its lines.
            // Running short ends the loop but not the function: the files are still closed, and
            // the label is left out because result is no longer Written.
            if (freeBytes(folder_) < 100000) {
                result = SpaceRanOut;
                break;
            }
            if (number.trimmed().isEmpty())
                continue;
            const auto [team, key] = keyOf(number);
            if (team) {
                const auto found = teams.find(key);
                if (found == teams.end())
                    continue;
                if (showNumber)
                    showNumber(key);
                std::vector<QString> entries;
                for (const StagedRow& row : rows) {
                    const QString entry = teamEntry(row.cls, row.stroke, row.distance, row.time);
                    // The first 23 characters are class (2), stroke (16) and distance (5). Rows
                    // arrive sorted, so equal events are neighbours and comparing with the last
                    // kept entry is enough; the first, with the lowest time, stays. At most 100
                    // are kept.
                    if (entries.size() < 100 && (entries.empty() || entries.back().left(23) != entry.left(23)))
                        entries.push_back(entry);
                }
                if (entries.empty())
                    entries.push_back(teamOwnEntry(found->second));
                for (const QString& entry : entries)
                    swteam->write(swteamLine(++teamLineNo, found->second, entry));
                continue;
            }
            const auto found = swimmers.find(key);
            if (found == swimmers.end())
                continue;
            if (showNumber)
                showNumber(key);
            const ExportSwimmer& swimmer = found->second;
            // The number is raised only after the master row was found, so skipped swimmers leave
            // no gap. The same number goes into the SWCTM and SWENT lines and ties the three files
            // together.
            swcomp->write(swcompLine(++swimmerNo, swimmer));
            swctm->write(swctmLine(swimmerNo, swimmer, defaultAffiliation_));
            std::vector<QString> entries;
            for (const StagedRow& row : rows) {
                const QString entry = swimmerEntry(swimmer, row.stroke, row.distance, row.cls, row.time);
                // Five characters hold sex, stroke, distance and class. Two rows of sex 1, stroke
                // 1, distance 3 and class 02 both begin with "11302", so only the first is kept,
                // up to ten per swimmer.
                if (entries.size() < 10 && (entries.empty() || entries.back().left(5) != entry.left(5)))
                    entries.push_back(entry);
            }
            for (size_t i = 0; i < entries.size(); ++i)
                swent->write(swentLine(swimmerNo, int(i) + 1, entries[i]));
        }
        // Closing comes before the label, since a flush that fails here throws and so keeps the
        // label from being written.
        for (auto& file : files)
            file->close();
        if (result == Written) {
            QFile label(labelPath);
            // 258 is the full size of shikifRecord(); a change to that record has to be made here
            // too.
            if (!label.open(QIODevice::WriteOnly | QIODevice::Truncate) || label.write(shikifRecord()) != 258)
                throw FileFailure{failureNumber(label)};
        }
    } catch (const FileFailure& failure) {
        showFailure(failure.number, {}, labelExisted);
        result = Failed;
    } catch (const dao::DaoError& error) {
        showFailure(error.number(), dao::messageText(error), labelExisted);
        result = Failed;
    }
    return result;
}

} // namespace records
