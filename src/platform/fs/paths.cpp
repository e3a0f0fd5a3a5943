/*
 * Turns a path as written into one the file system knows. resolvePath asks findExisting first and
 * falls back to the path with its separators changed, so a file yet to be created keeps the
 * caller's spelling.
 */
#include "platform/fs/paths.h"

#include <QDir>
#include <QFileInfo>

namespace fs {

QString normalizeSeparators(const QString& path)
{
    QString out = path;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

std::optional<QString> findExisting(const QString& path)
{
    const QString clean = QDir::cleanPath(normalizeSeparators(path));
    if (clean.isEmpty())
        return std::nullopt;
    if (QFileInfo::exists(clean))
        return clean;

    const bool absolute = clean.startsWith(QLatin1Char('/'));
    // Walks down one component at a time, listing a folder only where the exact name is missing.
    // With data/Swim.mdb on disk, "Data\SWIM.mdb" first becomes "data", then "data/Swim.mdb". An
    // empty found means a relative path, listed from ".".
    QString found = absolute ? QStringLiteral("/") : QString();
    for (const QString& part : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString base = found.isEmpty() ? QStringLiteral(".") : found;
        QString next = found.isEmpty() || found.endsWith(QLatin1Char('/')) ? found + part : found + u'/' + part;
        if (!QFileInfo::exists(next)) {
            const QStringList entries =
                QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            const auto it = std::find_if(entries.begin(), entries.end(), [&](const QString& e) {
                return e.compare(part, Qt::CaseInsensitive) == 0;
            });
            if (it == entries.end())
                return std::nullopt;
            next = found.isEmpty() || found.endsWith(QLatin1Char('/')) ? found + *it : found + u'/' + *it;
        }
        found = next;
    }
    return found;
}

QString resolvePath(const QString& path)
{
    return findExisting(path).value_or(normalizeSeparators(path));
}

} // namespace fs
