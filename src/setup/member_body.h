#pragma once
// The federation member-body files NEWNO.txt and OLDNO.txt: CP932 text, one body a
// line, bytes 1-2 the number and bytes 3-8 the name.

#include <QByteArray>
#include <QString>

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

} // namespace setup
