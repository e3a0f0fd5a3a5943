/*
 * Reads the member bodies from a text file and replaces the table's rows with them.
 * reloadMemberBodies joins the steps: the file is read and parsed completely before the
 * transaction opens, so an unreadable file leaves the table untouched.
 */
#include "setup/member_body.h"

#include "platform/sjis/cp932.h"
#include "setup/shared_text.h"

namespace setup {

namespace {

// A line read as one item of a comma-delimited file: up to the first comma, and
// without the double quotes of a quoted item.
QByteArray firstItem(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.startsWith('"')) {
        const int close = line.indexOf('"', 1);
        // In "01ABC" with its quotes, the closing quote is at index 6, so 5 bytes are taken from
        // index 1. Without a closing quote the rest of the line is taken.
        return close < 0 ? line.mid(1) : line.mid(1, close - 1);
    }
    const int comma = line.indexOf(',');
    return comma < 0 ? line : line.left(comma);
}

} // namespace

std::vector<MemberBody> parseMemberBodies(const QByteArray& fileBytes)
{
    std::vector<MemberBody> bodies;
    for (const QByteArray& line : fileBytes.split('\n')) {
        const QByteArray item = firstItem(line);
        // Also drops the empty piece that split leaves after a final line break.
        if (item.trimmed().isEmpty())
            continue;
        const QString text = sjis::fromCp932(item);
        // Positions count from 1: "12ABCDEF" gives number 12 and name "ABCDEF".
        bodies.push_back({FNC_StrToInt(FNC_ByteMid(text, 1, 2)), FNC_ByteMid(text, 3, 6)});
    }
    return bodies;
}

QString memberBodyFilePath(const QString& programFolder, MemberBodyFile which)
{
    return programFolder + (which == MemberBodyFile::New ? QStringLiteral("/NEWNO.txt") : QStringLiteral("/OLDNO.txt"));
}

} // namespace setup

#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

#include <QDir>
#include <QFile>

namespace setup {

std::optional<std::vector<MemberBody>> readMemberBodyFile(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll reports no failure itself, so a partly read file is recognised only here.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return parseMemberBodies(bytes);
}

void replaceMemberBodies(dao::Database& db, const std::vector<MemberBody>& bodies)
{
    db.execute(QStringLiteral("DELETE FROM 加盟団体"));
    for (const MemberBody& body : bodies)
        db.execute(QStringLiteral("INSERT INTO 加盟団体 (加盟団体番号, 加盟団体名称) VALUES (?, ?)"),
                   {body.number, body.name});
}

bool reloadMemberBodies(dao::Workspace& ws, dao::Database& db, const QString& filePath)
{
    const auto bodies = readMemberBodyFile(filePath);
    // A readable file without any bodies is not a failure: the table is then left empty.
    if (!bodies)
        return false;
    // Without the commit below, as when an insert throws, the deletion does not take effect
    // either.
    dao::Transaction transaction(ws);
    replaceMemberBodies(db, *bodies);
    transaction.commit();
    return true;
}

QString memberBodyFileUnreadableText(const QString& filePath)
{
    return QStringLiteral("加盟団体のファイル %1 を読み込めませんでした。\r加盟団体は変更していません。")
        .arg(QDir::toNativeSeparators(filePath));
}

} // namespace setup
