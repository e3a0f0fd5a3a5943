#pragma once
// The meet list of the meet selection window: which folders of the meet-data root are meets,
// how each is shown, the numbers behind the lines and the meet list file. Plain logic over
// values the caller has read; no file or database access here.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace shell {

// How a meet folder's database answered when the list was built.
enum class MeetStatus {
    Named,        // 大会名1 read
    Unregistered, // no settings row, or 大会名1 null or blank
    Maintenance,  // another terminal holds it exclusively
    Locked,       // another terminal's lock kept its name from being read (the wait given up)
    Damaged,      // the file is not a readable meet database
};

struct MeetRecord {
    QString folder; // the folder's name under the meet-data root
    MeetStatus status = MeetStatus::Named;
    QString name; // 大会名1 as stored (untrimmed), for Named
};

// From this many folders on, a new meet can no longer be created.
inline constexpr int kMeetFolderLimit = 99;

// The number shown for a folder: the last two characters of "00" and the trimmed name.
QString meetNumberOf(const QString& folderName);

// The line of the list: number, one blank, the name or the status mark.
QString meetListLine(const MeetRecord& meet);

// The list lines in the list's order (sorted).
QStringList meetListLines(const std::vector<MeetRecord>& meets);

// The number behind each line (its first two characters as a number; 0 when not one).
std::vector<int> meetNumberTable(const QStringList& lines);

// The line to select after loading: the meet chosen last when listed, else the first.
int lineToSelect(const std::vector<int>& numberTable, int lastChosen);

// The list line for a number, or -1 when no line has it.
int lineOfNumber(const std::vector<int>& numberTable, int number);

// The value of the meet-number box when it names a meet number 1 to 99.
std::optional<int> meetNumberOfBox(const QString& boxText);

// The folder name a meet number is created and opened in ("01" to "99").
QString meetFolderName(int number);

// The name a new meet gets when none is typed: "(新規大会No.5)".
QString newMeetName(int number);

// The meet folder that the deletion may touch: only a box holding exactly two digits
// 01 to 99, so that ".", ".." or a path can never reach a file operation.
std::optional<QString> deletionFolderOfBox(const QString& boxText);

// The meet list file: every line in double quotes, CR LF, in code page 932.
QByteArray meetListFileContent(const QStringList& lines);

} // namespace shell
