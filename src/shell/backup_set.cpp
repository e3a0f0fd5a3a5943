/*
 * Stores and reads a backup set: a small INI text describing the archive, and the archive's bytes
 * cut into numbered volumes. For a backup, writeVolume copies one slice of the archive to a
 * volume; for a restore, appendVolume adds a volume to the joined file, so the caller must pass
 * the volumes in number order. Both run copyBlocks, which moves the data in blocks and calls the
 * hook in between, and both report trouble through CopyOutcome.
 */
#include "shell/backup_set.h"

#include "platform/ini/profile_text.h"
#include "platform/sjis/cp932.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <vector>

namespace archive {
namespace {

QString withSlash(const QString& folder)
{
    if (folder.isEmpty())
        return QStringLiteral("/");
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Copies `size` bytes (all when negative) from one open file to another.
CopyOutcome copyBlocks(QFile& from, QFileDevice& to, std::int64_t size, const BlockHook& hook)
{
    std::vector<char> buf(static_cast<std::size_t>(kCopyBlock));
    std::int64_t left = size < 0 ? from.size() - from.pos() : size;
    while (left > 0) {
        // The last block may be shorter: 2.5 MiB go as 1, 1 and 0.5 MiB, with six hook calls. A
        // read that yields less than asked is an error, so a source ending before `size` bytes
        // gives ReadError and not a short volume marked Ok.
        const qint64 want = std::min<std::int64_t>(left, kCopyBlock);
        if (from.read(buf.data(), want) != want)
            return {CopyResult::ReadError, from.errorString()};
        if (hook)
            hook();
        if (to.write(buf.data(), want) != want)
            return {CopyResult::WriteError, to.errorString()};
        if (hook)
            hook();
        left -= want;
    }
    return {};
}

} // namespace

BackupSetInfo makeBackupSetInfo(const QString& title, const QDateTime& when, std::int64_t archiveSize, int meetNo)
{
    return {title,
            when.toString(QStringLiteral("MM-dd-yyyy")),
            when.toString(QStringLiteral("HH:mm:ss")),
            QStringLiteral("1"),
            QString::number(archiveSize),
            QString::number(meetNo)};
}

QString backupIniPath(const QString& folder) { return withSlash(folder) + kBackupIniName; }

QString volumeFileName(int number)
{
    // The width 3 is a minimum: 7 gives BupSwim.007 and 1000 gives BupSwim.1000, which is why
    // isBackupSetFileName accepts three or more digits.
    return QStringLiteral("BupSwim.%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString volumePath(const QString& folder, int number) { return withSlash(folder) + volumeFileName(number); }

bool isBackupSetFileName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^BupSwim\\.(INI|[0-9]{3,})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(fileName).hasMatch();
}

bool writeBackupSetInfo(const QString& path, const BackupSetInfo& info)
{
    const std::pair<const char*, const QString*> keys[] = {
        {"Title", &info.title},       {"Date", &info.date},         {"Time", &info.time},
        {"Compress", &info.compress}, {"FileSize", &info.fileSize}, {"DataBase", &info.database},
    };
    QByteArray text = "[Backup]\r\n";
    for (const auto& [key, value] : keys)
        text += QByteArray(key) + '=' + sjis::toCp932(*value) + "\r\n";
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an earlier information file as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

std::optional<BackupSetInfo> readBackupSetInfo(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const ini::ProfileText text = ini::ProfileText::decode(file.readAll());
    // A missing key yields an empty string; nullopt is kept for a file that does not open.
    const auto value = [&](const char* key) {
        return text.value(QStringLiteral("Backup"), QString::fromLatin1(key)).value_or(QString());
    };
    return BackupSetInfo{value("Title"),    value("Date"),     value("Time"),
                         value("Compress"), value("FileSize"), value("DataBase")};
}

CopyOutcome writeVolume(const QString& source, std::int64_t offset, std::int64_t size, const QString& volume,
                        const BlockHook& hook)
{
    // The volume is opened before the source, so an existing volume of that name is already
    // emptied when the source turns out unreadable.
    QFile to(volume);
    if (!to.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {CopyResult::OpenError, to.errorString()};
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly) || !from.seek(offset))
        return {CopyResult::ReadError, from.errorString()};
    CopyOutcome outcome = copyBlocks(from, to, size, hook);
    // Buffered bytes may reach the disk as late as close, so the error is checked after it; a full
    // medium could otherwise pass as Ok. An earlier copy error is kept.
    to.close();
    if (outcome.result == CopyResult::Ok && to.error() != QFileDevice::NoError)
        outcome = {CopyResult::WriteError, to.errorString()};
    return outcome;
}

CopyOutcome appendVolume(const QString& joined, const QString& volume, const BlockHook& hook)
{
    QFile from(volume);
    if (!from.open(QIODevice::ReadOnly))
        return {CopyResult::ReadError, from.errorString()};
    QFile to(joined);
    if (!to.open(QIODevice::WriteOnly | QIODevice::Append))
        return {CopyResult::WriteError, to.errorString()};
    CopyOutcome outcome = copyBlocks(from, to, -1, hook);
    to.close();
    if (outcome.result == CopyResult::Ok && to.error() != QFileDevice::NoError)
        outcome = {CopyResult::WriteError, to.errorString()};
    return outcome;
}

} // namespace archive
