/*
 * Checks the fixed-width command records that two kinds of terminal receive as files in their own
 * folders. The plain tests try the record builders, the check of the command letter and the
 * joining of paths by themselves; the fixture tests run both writers on temporary folders and read
 * the files back. The writers take event, heat, meet folder, use flags and paths from the swgene
 * globals, so these must be set before a writer is called. Messages are recorded, which lets a
 * test tell a silent skip from a reported failure.
 */
#include "common/swgene.h"
#include "live/terminal_commands.h"
#include "platform/ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives a marker text for a file that cannot be opened, so that an absent file and an empty one
// compare differently.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(TerminalCommands, RecordsByteForByte)
{
    // The record is the letter, the event in three digits, the heat in two and a closing X, seven
    // characters in all. The other kind puts the two-character meet folder in front, which makes
    // nine.
    EXPECT_EQ(live::orcaCmdRecord(QStringLiteral("R"), 5, 2), "R00502X");
    EXPECT_EQ(live::rmtCmdRecord(QStringLiteral("03"), QStringLiteral("R"), 5, 2), "03R00502X");
    EXPECT_EQ(live::orcaCmdRecord(QStringLiteral("S"), 0, 0), "S00000X"); // non-numeric event and heat
    EXPECT_EQ(live::orcaCmdRecord(QStringLiteral("E"), 1234, 100), "E123410"); // cut at the width
    // With an empty meet folder the text is only seven characters long, so two spaces at the end
    // fill it up to nine. The fields move to the left; the gap is not kept at the front.
    EXPECT_EQ(live::rmtCmdRecord(QString(), QStringLiteral("D"), 7, 1), "D00701X  ");
}

// The match is exact in case, length and spacing: "s", "RR" and " R" all fail, and so does the
// empty string.
TEST(TerminalCommands, OnlyTheFiveUpperCaseLettersAreCommands)
{
    for (const char* c : {"S", "I", "R", "D", "E"})
        EXPECT_TRUE(live::isTerminalCommand(QString::fromLatin1(c))) << c;
    for (const char* c : {"s", "", "X", "RR", " R"})
        EXPECT_FALSE(live::isTerminalCommand(QString::fromLatin1(c))) << c;
}

TEST(TerminalCommands, FolderAndFileNameAreJoinedWithOneSeparator)
{
    EXPECT_EQ(live::commandFilePath(QStringLiteral("/tv/1"), QStringLiteral("Orcacmd.Txt")), QStringLiteral("/tv/1/Orcacmd.Txt"));
    EXPECT_EQ(live::commandFilePath(QStringLiteral("/tv/1/"), QStringLiteral("Orcacmd.Txt")), QStringLiteral("/tv/1/Orcacmd.Txt"));
    // A closing backslash counts as a separator too, so no slash is added after it.
    EXPECT_EQ(live::commandFilePath(QStringLiteral("C:\\TV\\"), QStringLiteral("Orcacmd.Txt")), QStringLiteral("C:\\TV\\Orcacmd.Txt"));
}

// Two terminals of each kind in their own folders, event 5 heat 2 of meet folder 03.
class TerminalWriters : public testing::Test {
protected:
    // Entry 1 of gKyogiInfo gives the event and entry 6 the heat, which is where the 005 and 02 in
    // the expected records come from. In each pair the first path has no closing separator and the
    // second has one, so both forms go through the writers.
    void SetUp() override
    {
        for (const char* name : {"tv1", "tv2", "ex1", "ex2"})
            ASSERT_TRUE(QDir(root.path()).mkdir(QString::fromLatin1(name)));
        swgene::gKyogiInfo.fill(QString());
        swgene::gKyogiInfo[1] = QStringLiteral("5");
        swgene::gKyogiInfo[6] = QStringLiteral("2");
        swgene::gDBNo = QStringLiteral("03");
        swgene::gTvpc1Use = swgene::gTvpc2Use = true;
        swgene::gRemoteDisp1Use = swgene::gRemoteDisp2Use = true;
        swgene::gTvpc1Path = dir("tv1"); // no closing separator
        swgene::gTvpc2Path = dir("tv2") + QLatin1Char('/');
        swgene::gRemotePc1Path = dir("ex1");
        swgene::gRemotePc2Path = dir("ex2") + QLatin1Char('/');
    }
    // The globals outlive the fixture. Clearing the use flags keeps a later test in this process
    // from writing to folders that are removed along with root.
    void TearDown() override
    {
        swgene::gTvpc1Use = swgene::gTvpc2Use = false;
        swgene::gRemoteDisp1Use = swgene::gRemoteDisp2Use = false;
        swgene::gKyogiInfo.fill(QString());
        swgene::gDBNo.clear();
    }
    QString dir(const char* name) const { return root.filePath(QString::fromLatin1(name)); }
    QByteArray file(const char* folder, const char* name) const
    {
        return readAll(dir(folder) + QLatin1Char('/') + QString::fromLatin1(name));
    }

    QTemporaryDir root;
    ui::ScriptedMessageBoxes boxes;
};

TEST_F(TerminalWriters, EveryTerminalInUseGetsItsRecordInsideItsFolder)
{
    swgene::gTvpc2Use = false;
    live::SUB_OrcaCmdWrite(QStringLiteral("R"));
    live::SUB_RmtCmdWrite(QStringLiteral("R"));
    EXPECT_EQ(file("tv1", "Orcacmd.Txt"), "R00502X");
    EXPECT_EQ(file("tv2", "Orcacmd.Txt"), "<missing>");
    EXPECT_EQ(file("ex1", "RmtCmd.Txt"), "03R00502X");
    EXPECT_EQ(file("ex2", "RmtCmd.Txt"), "03R00502X");
    // Folder and name strung together without a separator would give a file "tv1Orcacmd.Txt" next
    // to the folder tv1.
    EXPECT_FALSE(QFile::exists(dir("tv1") + QStringLiteral("Orcacmd.Txt"))); // nothing beside the folder
    EXPECT_TRUE(boxes.shown().empty());
}

// The writers overwrite from the start of the file and do not shorten it. Of the twenty old
// letters, the seven-character record replaces a to g and leaves h to t; the nine-character one
// replaces a to i and leaves j to t.
TEST_F(TerminalWriters, AnOldLongerFileKeepsItsTail)
{
    for (const char* folder : {"tv1", "ex1"}) {
        QFile f(dir(folder) + QLatin1Char('/') + QString::fromLatin1(folder[0] == 't' ? "Orcacmd.Txt" : "RmtCmd.Txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("abcdefghijklmnopqrst");
    }
    live::SUB_OrcaCmdWrite(QStringLiteral("D"));
    live::SUB_RmtCmdWrite(QStringLiteral("D"));
    EXPECT_EQ(file("tv1", "Orcacmd.Txt"), "D00502Xhijklmnopqrst");
    EXPECT_EQ(file("ex1", "RmtCmd.Txt"), "03D00502Xjklmnopqrst");
}

// The letter is checked before any file is opened, as even an empty file would make these folders
// non-empty.
TEST_F(TerminalWriters, NoCommandLetterWritesNothingAnywhere)
{
    for (const char* c : {"r", ""}) {
        live::SUB_OrcaCmdWrite(QString::fromLatin1(c));
        live::SUB_RmtCmdWrite(QString::fromLatin1(c));
    }
    for (const char* folder : {"tv1", "tv2", "ex1", "ex2"})
        EXPECT_TRUE(QDir(dir(folder)).isEmpty()) << folder;
}

// A missing folder passes over that terminal alone: the second of each kind still gets its record,
// and no message appears.
TEST_F(TerminalWriters, MissingFirstFolderIsSkippedSilentlyAndNotCreated)
{
    swgene::gTvpc1Path = dir("gone");
    swgene::gRemotePc1Path = dir("gone") + QLatin1Char('/');
    live::SUB_OrcaCmdWrite(QStringLiteral("S"));
    live::SUB_RmtCmdWrite(QStringLiteral("R"));
    EXPECT_EQ(file("tv2", "Orcacmd.Txt"), "S00502X");
    EXPECT_EQ(file("ex2", "RmtCmd.Txt"), "03R00502X");
    EXPECT_FALSE(QFileInfo::exists(dir("gone")));
    EXPECT_TRUE(boxes.shown().empty());

    // The folder is looked for again at each call, so a terminal that was skipped once is not left
    // out for good.
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("gone"))); // back again: written normally
    live::SUB_OrcaCmdWrite(QStringLiteral("E"));
    EXPECT_EQ(file("gone", "Orcacmd.Txt"), "E00502X");
}

// Unlike a missing folder, a failed open ends the writer's round: the second terminal of that kind
// gets nothing, although its folder is fine. The two kinds do not affect each other, hence two
// messages, one from each writer in the order of the calls.
TEST_F(TerminalWriters, CommandFileThatCannotBeOpenedIsReportedOnceAndStopsThatKind)
{
    // A folder where the file should be: no open succeeds, for the superuser too.
    ASSERT_TRUE(QDir(dir("tv1")).mkdir(QStringLiteral("Orcacmd.Txt")));
    ASSERT_TRUE(QDir(dir("ex1")).mkdir(QStringLiteral("RmtCmd.Txt")));
    live::SUB_OrcaCmdWrite(QStringLiteral("R"));
    live::SUB_RmtCmdWrite(QStringLiteral("R"));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("ＴＶ速報指示端末システムのフォルダ名が認識出来ません。\r\n"
                                                    "または、ＴＶ速報指示端末の指示ファイルへ書き込めません。"));
    EXPECT_TRUE(boxes.shown()[1].text.startsWith(QStringLiteral("外部表示端末システムのフォルダ名")));
    EXPECT_EQ(boxes.shown()[1].icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(file("tv2", "Orcacmd.Txt"), "<missing>");
    EXPECT_EQ(file("ex2", "RmtCmd.Txt"), "<missing>");
}

} // namespace
