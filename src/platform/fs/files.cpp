/*
 * Every path goes through resolvePath first, so a name in another letter case still reaches the
 * entry on disk. Both listings share one iterator loop and differ only in their filter. The copy
 * streams through a QSaveFile, which leaves the target untouched until commit.
 */
#include "platform/fs/files.h"

#include "platform/fs/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace fs {
namespace {

QStringList entries(const QString& folder, QDir::Filters filters)
{
    QStringList names;
    QDirIterator it(resolvePath(folder), filters | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        names << it.fileName();
    }
    return names;
}

} // namespace

QStringList folderEntries(const QString& folder)
{
    return entries(folder, QDir::AllEntries);
}

QStringList subFolders(const QString& folder)
{
    return entries(folder, QDir::Dirs);
}

bool copyFile(const QString& from, const QString& to, bool overwrite)
{
    QFile source(resolvePath(from));
    const QString target = resolvePath(to);
    if (!overwrite && QFileInfo::exists(target))
        return false;
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[1 << 16];
    for (qint64 n; (n = source.read(buffer, sizeof buffer)) > 0;) {
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            return false;
        }
    }
    // A read gives 0 at the end of the file and -1 on failure, and both end the loop; only error()
    // keeps a partly read source from being committed.
    if (source.error() != QFile::NoError) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace fs
