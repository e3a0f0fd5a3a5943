// Bad files in the place of a database, and the access rights of the files the layer
// makes beside one (lock file, compacted copy) for terminals that are different users.
#include "dao_fixture.h"
#include "holder_process.h"
#include "platform/dao/lock_file.h"

#include <QDir>
#include <QFile>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An id that differs from root's, since the tests that use it run as root and need a second user
// whose rights are really checked.
constexpr unsigned kOtherUser = 65534; // "nobody": another terminal's user
constexpr unsigned kSharedGroup = 100;

struct stat statOf(const QString& path)
{
    // Zeroed because the result of stat() is not looked at: for a missing file the caller gets
    // mode 0 and group 0, so a comparison with an expected mode such as 0660 fails instead of
    // reading garbage.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

class FileAccess : public DaoTest {
protected:
    // The lock file is removed after the close, so each test decides which user makes it, under
    // which umask and beside which database mode.
    void SetUp() override
    {
        makeDatabase(QStringLiteral("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1);"))->close();
        QFile::remove(lockPath());
    }
    QString lockPath() const { return dao::detail::LockFile::pathFor(path()); }
    // Lets another user into the folder and gives the database to the shared group.
    void shareWithGroup(mode_t databaseMode)
    {
        ::chmod(QFile::encodeName(dir_.path()).constData(), 0777);
        // An owner of -1 tells chown to leave the owner as it is and change the group alone. A
        // failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(::chown(QFile::encodeName(path()).constData(), static_cast<uid_t>(-1), kSharedGroup), 0);
        ::chmod(QFile::encodeName(path()).constData(), databaseMode);
    }
};

// The lock holder run as another user.
class OtherUser : public Holder {
public:
    // The single arg() fills both places of %1, giving --as=65534:65534 ahead of the caller's own
    // arguments.
    explicit OtherUser(const QStringList& args) : Holder(QStringList{QStringLiteral("--as=%1:%1").arg(kOtherUser)} + args) {}
};

// GTEST_SKIP returns from the function it stands in, so this must be used in the test body itself;
// inside a helper the test would run on.
#define REQUIRE_ROOT()                                                                                                 \
    if (::geteuid() != 0)                                                                                              \
    GTEST_SKIP() << "acting as another user needs root"

} // namespace

TEST_F(FileAccess, BadFilesAreRefusedWithTextsThatSayWhy)
{
    // Opening for writing is enough to make a file of zero bytes; the temporary QFile closes it at
    // the end of the statement.
    QFile(path(QStringLiteral("empty.mdb"))).open(QIODevice::WriteOnly);
    QDir(dir_.path()).mkdir(QStringLiteral("folder.mdb"));
    for (const bool readOnly : {false, true}) {
        EXPECT_EQ(errorOf([&] { dao::Database::open(path(QStringLiteral("empty.mdb")), false, readOnly); }),
                  dao::err::UnrecognizedFormat)
            << readOnly;
        for (const bool create : {false, true}) {
            try {
                if (create)
                    dao::Database::create(path(QStringLiteral("folder.mdb")));
                else
                    dao::Database::open(path(QStringLiteral("folder.mdb")), false, readOnly);
                ADD_FAILURE() << "a folder opened as a database";
            } catch (const dao::DaoError& e) {
                // The text has to contain the word for folder, so a general "cannot open" message
                // would not pass.
                EXPECT_TRUE(e.generalText().contains(QStringLiteral("フォルダー"))) << e.generalText().toStdString();
            }
        }
    }
}

TEST_F(FileAccess, ACreateThatFailsLeavesNoEmptyFile)
{
    // No byte may be written to a file: the database file is made, its first write fails.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
    // limit fails with an error that the layer can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit none = saved;
    // Only the soft limit is lowered; the hard one stays, so the saved value can be set again
    // without special rights.
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
    // The number is kept and checked after the limit is restored, because the limit holds for the
    // whole process and would also stop test output that goes to a file.
    const int number = errorOf([&] { dao::Database::create(path(QStringLiteral("new.mdb"))); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_NE(number, 0);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("new.mdb"))));
}

TEST_F(FileAccess, AnInterruptedCompactionsCopyIsRemovedAtTheNextOpen)
{
    const QString leftover = dao::compactionWorkPath(path());
    QFile file(leftover);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("half a database");
    file.close();
    dao::Database::open(path(), false, true);
    EXPECT_TRUE(QFile::exists(leftover)) << "a read-only open changes nothing";
    dao::Database::open(path());
    EXPECT_FALSE(QFile::exists(leftover));
}

TEST_F(FileAccess, LockFileFollowsTheDatabasesGroupAndModeWhateverTheUmask)
{
    for (const mode_t mode : {mode_t{0660}, mode_t{0664}, mode_t{0644}}) {
        // Without the removal the open would find the lock file of the previous round and its
        // mode, instead of making one.
        QFile::remove(lockPath());
        ::chmod(QFile::encodeName(path()).constData(), mode);
        // Under this mask a file created with 0660 comes out as 0600, so the expected mode is
        // reached only if it is set apart from the creation. The mask belongs to the whole process
        // and is put back right after the open.
        const mode_t savedMask = ::umask(077);
        dao::Database::open(path());
        ::umask(savedMask);
        // The mask 07777 drops the file type bits: a regular file's 0100660 becomes 0660.
        EXPECT_EQ(statOf(lockPath()).st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(statOf(lockPath()).st_gid, statOf(path()).st_gid);
    }
}

TEST_F(FileAccess, AnotherUserWritingTheDatabaseTakesTheLockThisUserMade)
{
    REQUIRE_ROOT();
    shareWithGroup(0666);
    dao::Database::open(path())->close(); // this user makes the lock file
    EXPECT_EQ(statOf(lockPath()).st_gid, kSharedGroup);
    {
        // The other process keeps its shared hold until the end of this block, so the exclusive
        // open below is refused here and succeeds after it.
        OtherUser other({path(), QStringLiteral("shared")});
        ASSERT_EQ(other.line(), QStringLiteral("ready"));
        EXPECT_EQ(errorOf([&] { dao::Database::open(path(), true); }), dao::err::DbOpenedByOthers);
    }
    // Kept in a variable so that the exclusive hold lasts while the other user tries to open.
    auto mine = dao::Database::open(path(), true);
    OtherUser refused({path(), QStringLiteral("shared")});
    EXPECT_EQ(refused.line(), QStringLiteral("error 3006"));
}

TEST_F(FileAccess, AReadWriteOpenThatCannotLockIsRefusedAndAReadOnlyOneGoesOn)
{
    REQUIRE_ROOT();
    shareWithGroup(0666);
    // A lock file another user cannot write, as one made under a narrow umask was.
    QFile lock(lockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    ::chmod(QFile::encodeName(lockPath()).constData(), 0644);
    // The temporary holder lives until the end of the statement, so its line is read while the
    // process object still exists.
    EXPECT_EQ(OtherUser({path(), QStringLiteral("shared")}).line(), QStringLiteral("error 3051"));
    EXPECT_EQ(OtherUser({path(), QStringLiteral("readonly")}).line(), QStringLiteral("ready"));
    EXPECT_TRUE(dao::errorText(dao::err::LockFileDenied).contains(QStringLiteral("ロックファイル")));
}

TEST_F(FileAccess, CompactionKeepsTheDatabasesOwnerGroupAndMode)
{
    REQUIRE_ROOT();
    shareWithGroup(0664);
    // The database gets an owner other than the user running the compaction; a copy simply put in
    // its place would belong to root.
    ASSERT_EQ(::chown(QFile::encodeName(path()).constData(), kOtherUser, kSharedGroup), 0);
    dao::compactInPlace(path());
    const struct stat after = statOf(path());
    EXPECT_EQ(after.st_uid, kOtherUser);
    EXPECT_EQ(after.st_gid, kSharedGroup);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    auto db = dao::Database::open(path(), false, true);
    // The row stored by SetUp is read back, so the test also covers the contents and not just the
    // file's attributes.
    EXPECT_EQ(db->openRecordset(QStringLiteral("t"), dao::RecordsetType::Snapshot).field(QStringLiteral("n")).toInt(), 1);
}
