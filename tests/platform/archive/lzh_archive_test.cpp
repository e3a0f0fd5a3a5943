/*
 * Packs files into an archive, unpacks them again and compares the bytes, over samples chosen for
 * the edges of the compression: nothing at all, noise, long runs and repeats at and just past the
 * window. The remaining tests make packing or unpacking fail and check that no output file is
 * left. Each test works in its own temporary folder, where inputs, archives and outputs go by
 * fixed names.
 */
#include "platform/archive/lzh_archive.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QByteArray readAll(const QString& path)
{
    // A file that cannot be opened reads as empty, the same as a file without content.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT macros need a function returning void, and a failure leaves only this helper, not the
// test that called it.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray randomBytes(int size, quint32 seed)
{
    QByteArray b(size, '\0');
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator gen(seed);
    for (auto& c : b)
        c = static_cast<char>(gen.bounded(256));
    return b;
}

// A block repeated so that every match lies exactly at the given distance.
QByteArray periodic(int period, int size)
{
    const QByteArray block = randomBytes(period, 7);
    QByteArray b;
    // Whole blocks are added until the size is reached and the excess is cut: for period 8192 and
    // size 200000, 25 blocks make 204800 bytes.
    while (b.size() < size)
        b += block;
    b.truncate(size);
    return b;
}

// A meet-like SQLite database: a few thousand rows of mixed text and numbers.
QByteArray sqliteFile(const QString& path)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // Row 100 becomes 選手100, 所属20 and 01:40.00, so names vary while affiliations and times recur.
    sqlite3_exec(db,
                 "CREATE TABLE 選手 (番号 INTEGER PRIMARY KEY, 氏名 TEXT, 所属 TEXT, 記録 TEXT);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000)"
                 " INSERT INTO 選手 SELECT i, '選手' || i, '所属' || (i % 40), printf('%02d:%02d.%02d', i%3, i%60, i%100)"
                 " FROM n;",
                 nullptr, nullptr, nullptr);
    // The connection is closed before the file is read back as plain bytes.
    sqlite3_close(db);
    return readAll(path);
}

struct Sample {
    const char* name;
    QByteArray bytes;
};

class LzhRoundTrip : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(LzhRoundTrip, EveryArchiveDecodesWithLiblhasaToTheSameBytes)
{
    QByteArray text = "Swim meet result\r\n50m 自由形 00:25.31#\r\n";
    const Sample samples[] = {
        {"empty", {}},
        {"one byte", "x"},
        {"small text", text},
        {"random 1 MiB", randomBytes(1 << 20, 42)},
        {"zeros 3 MiB", QByteArray(3 << 20, '\0')},
        {"period equal to the window", periodic(8192, 200000)},
        {"period just beyond the window", periodic(8193, 200000)},
        {"short period", periodic(5, 100000)},
        {"sqlite database", sqliteFile(path("meet.db"))},
    };
    for (const auto effort : {archive::Lh5Effort::Thorough, archive::Lh5Effort::Fast}) {
        for (const auto& sample : samples) {
            SCOPED_TRACE(std::string(sample.name) + (effort == archive::Lh5Effort::Fast ? ", fast" : ", thorough"));
            writeAll(path("in"), sample.bytes);
            const auto made = archive::createArchive(path("a.lzh"), path("in"), QStringLiteral("BupSwim.MDB"), {}, effort);
            ASSERT_TRUE(made) << made.message.toStdString();
            EXPECT_EQ(archive::archiveMembers(path("a.lzh")), QStringList{QStringLiteral("BupSwim.MDB")});
            // The name is asked for in lower case although it was stored as BupSwim.MDB, so the
            // lookup has to ignore case.
            const auto out = archive::extractMember(path("a.lzh"), QStringLiteral("bupswim.mdb"), path("out"));
            ASSERT_TRUE(out) << out.message.toStdString();
            // Comparing inside EXPECT_TRUE keeps a failure from printing up to 3 MiB of data.
            EXPECT_TRUE(readAll(path("out")) == sample.bytes);
        }
    }
}

TEST_F(LzhRoundTrip, RepetitiveDataShrinks)
{
    writeAll(path("in"), periodic(100, 1 << 20));
    ASSERT_TRUE(archive::createArchive(path("a.lzh"), path("in"), QStringLiteral("BupSwim.MDB")));
    // The input is 1048576 bytes, so the limit is just under 2 percent of it.
    EXPECT_LT(QFile(path("a.lzh")).size(), 20000);
}

TEST_F(LzhRoundTrip, DamagedOrWrongArchiveIsRefusedAndLeavesNoOutput)
{
    writeAll(path("in"), periodic(300, 50000) + randomBytes(50000, 3));
    ASSERT_TRUE(archive::createArchive(path("a.lzh"), path("in"), QStringLiteral("BupSwim.MDB")));
    QByteArray damaged = readAll(path("a.lzh"));
    // One bit is flipped. The random half of the input hardly shrinks, which puts the middle of
    // the archive in packed data, far from the header.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x40);
    writeAll(path("bad.lzh"), damaged);
    writeAll(path("text.lzh"), "not an archive at all");

    struct Case {
        const char* archive;
        const char* member;
    };
    // The third archive is intact and fails only for the member's name. As no case may succeed,
    // "out" must be absent after each of them.
    for (const Case& c : {Case{"bad.lzh", "BupSwim.MDB"}, Case{"text.lzh", "BupSwim.MDB"},
                          Case{"a.lzh", "Other.mdb"}, Case{"missing.lzh", "BupSwim.MDB"}}) {
        SCOPED_TRACE(c.archive);
        EXPECT_FALSE(archive::extractMember(path(c.archive), QString::fromUtf8(c.member), path("out")));
        EXPECT_FALSE(QFile::exists(path("out")));
    }
}

TEST_F(LzhRoundTrip, MissingSourceFailsWithoutLeavingAnArchive)
{
    EXPECT_FALSE(archive::createArchive(path("a.lzh"), path("none"), QStringLiteral("BupSwim.MDB")));
    EXPECT_FALSE(QFile::exists(path("a.lzh")));
}

// The archive is written beside its place: an archive that cannot take its place leaves
// no partial file in the folder.
TEST_F(LzhRoundTrip, AnArchiveThatCannotTakeItsPlaceLeavesNothingBehind)
{
    writeAll(path("in"), periodic(300, 50000));
    // A folder already bearing the archive's name keeps the finished file from being put there.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a.lzh")));
    EXPECT_FALSE(archive::createArchive(path("a.lzh"), path("in"), QStringLiteral("BupSwim.MDB")));
    // The listing is sorted by name and includes folders, so a leftover temporary file would show
    // up as an extra entry.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("a.lzh"), QStringLiteral("in")}));
}

} // namespace
