#pragma once
// The federation member-body files NEWNO.txt and OLDNO.txt: CP932 text, one body a
// line, bytes 1-2 the number and bytes 3-8 the name.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace setup {

struct MemberBody {
    short number = 0;  // 0 when the first two bytes are not a number
    QString name;      // exactly 6 bytes, blank-padded
};

// Every line of the file, in order. Empty lines are passed over.
std::vector<MemberBody> parseMemberBodies(const QByteArray& fileBytes);

enum class MemberBodyFile { New, Old };
QString memberBodyFilePath(const QString& programFolder, MemberBodyFile which);

// The bodies of the file; nothing when the file is missing or cannot be read.
std::optional<std::vector<MemberBody>> readMemberBodyFile(const QString& filePath);

} // namespace setup

namespace dao {
class Database;
class Workspace;
} // namespace dao

namespace setup {

// Replaces the rows of 加盟団体 by those of the file. The file is read first: when it
// cannot be read the table keeps its rows and the answer is false. The table is emptied
// and refilled in one transaction; a database error (thrown) leaves the old rows.
bool reloadMemberBodies(dao::Workspace& ws, dao::Database& db, const QString& filePath);

// Empties 加盟団体 and adds the bodies, inside the caller's transaction; throws
// dao::DaoError. The template meet database is filled this way when it is built.
void replaceMemberBodies(dao::Database& db, const std::vector<MemberBody>& bodies);

// The message for a member-body file that cannot be read: it names the file.
QString memberBodyFileUnreadableText(const QString& filePath);

} // namespace setup
