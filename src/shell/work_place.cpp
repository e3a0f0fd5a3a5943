/*
 * Makes work files and folders under random names and sweeps up those that nobody claims any more.
 * The constructor claims a base name first and creates the file or folder second; the destructor
 * removes what was made, unless it was handed over, and then the lock file. removeLeftovers()
 * looks for the same name pattern and deletes a match only through the claim check of the database
 * layer.
 */
#include "shell/work_place.h"

#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/path_claim.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {
namespace {

const QString kPrefix = QStringLiteral("BupSwim-");
const QString kFileSuffix = QStringLiteral(".MDB");

QString randomName()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = kPrefix;
    // sizeof counts the terminating zero too, so the bound is 62 and the index runs from 0 to 61.
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name;
}

// The file and the folder a work place of this base name may have left.
bool removeWork(const QString& base)
{
    // Both kinds are tried, as the base name does not tell which was made; the result depends on
    // what is left, not on these calls.
    QFile::remove(base + kFileSuffix);
    QDir(base).removeRecursively();
    return !QFile::exists(base + kFileSuffix) && !QFileInfo::exists(base);
}

void removeUnclaimed(const QString& folder)
{
    static const QRegularExpression workName(QStringLiteral("^BupSwim-[A-Za-z0-9]{6}(\\.MDB|\\.ldb)?$"));
    const QDir dir(folder);
    QSet<QString> bases;
    // File, folder and lock file of one work place shorten to the same 14 characters, so the set
    // holds each base once.
    for (const QString& name : dir.entryList({kPrefix + QLatin1Char('*')}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        if (workName.match(name).hasMatch())
            bases.insert(dir.filePath(name.left(kPrefix.size() + 6)));
    for (const QString& base : bases)
        dao::removeIfUnclaimed(base, [&] { return removeWork(base); });
}

} // namespace

WorkPlace::WorkPlace(const QString& folder, Kind kind) : kind_(kind)
{
    // A name taken by another place, or by what one left, is passed over for the next.
    for (int tries = 0; tries < 100 && claim_ == nullptr; ++tries) {
        const QString base = QDir(folder).filePath(randomName());
        try {
            claim_ = std::make_unique<dao::PathClaim>(base);
        } catch (const dao::DaoError& e) {
            error_ = dao::messageText(e);
            // Only this error leads to another name. error_ can keep the text of a failed try
            // after a later one succeeds, so isValid() decides.
            if (e.number() != dao::err::DbExclusive)
                return;
            continue;
        }
        path_ = kind == Kind::File ? base + kFileSuffix : base;
        if (const int failure = make(path_); failure != 0) {
            // Giving up the claim makes isValid() false and lets the loop go on after EEXIST.
            claim_.reset();
            error_ = QString::fromLocal8Bit(std::strerror(failure));
            if (failure != EEXIST)
                return;
        }
    }
}

int WorkPlace::make(const QString& path) const
{
    // Claimed before it exists, so that nobody takes it for left behind.
    const QByteArray name = QFile::encodeName(path);
    if (kind_ == Kind::Folder)
        return ::mkdir(name.constData(), 0700) == 0 ? 0 : errno;
    // O_EXCL makes an existing file fail with EEXIST instead of being opened and shared.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

WorkPlace::~WorkPlace()
{
    if (claim_ == nullptr)
        return;
    if (!handedOver_) {
        if (kind_ == Kind::Folder)
            QDir(path_).removeRecursively();
        else
            QFile::remove(path_);
    }
    // claim_ is a member and so outlives this body: the name stays claimed until its files are
    // gone.
    QFile::remove(dao::lockFilePath(path_));
}

QString WorkPlace::filePath(const QString& name) const { return QDir(path_).filePath(name); }

void removeLeftovers(const QString& meetFolder)
{
    removeUnclaimed(meetFolder);
    removeUnclaimed(QDir::tempPath());
}

} // namespace shell
