/*
 * Checks how a display mode is turned into a six-character code, kept in a pattern file, and used
 * to load two layouts. Each board maps modes to codes in its own way; a code is two layout names
 * of three characters, the first for screen 0 and the second for screen 1. Choosing a mode writes
 * the file, updates the code and the shared arrays, loads the layouts and stores the choice in the
 * ini file; reading takes the code from the file and looks its mode up again. The program folder
 * and the globals are shared by the process, so every test sets them up and resets them.
 */
#include "common/profile.h"
#include "common/swgene.h"
#include "live/den_patterns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The program folder in a temporary folder, with one-record layout files whose width
// names the layout, so a test sees which file went to which screen.
class DenPatterns : public testing::Test {
protected:
    void SetUp() override
    {
        setProgramFolder(dir.path());
        // The width is the first two characters of the name: DEN17H.ini holds width 17, and
        // DEN18F.ini holds 18.
        for (const char* name : {"11F", "17H", "18F", "21F", "22F"})
            writeFile(QStringLiteral("DEN%1.ini").arg(QString::fromLatin1(name)),
                      QStringLiteral("0,\"0101\",%1,\"\"\r\n").arg(QString::fromLatin1(name).left(2)).toLatin1());
        swgene::gDenPtn.fill(QString());
        swgene::gSelDen1 = 0;
    }
    void TearDown() override
    {
        // The folder setting is global and the temporary folder disappears with the test, so the
        // setting is taken back first.
        setProgramFolder(QString());
        swgene::gDenPtn.fill(QString());
        swgene::gSelDen1 = 0;
    }
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readFile(const QString& name) const
    {
        QFile f(dir.filePath(name));
        // A missing file yields a marker, which keeps it apart from a file that exists but is
        // empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    QString code = QStringLiteral("      ");
};

TEST_F(DenPatterns, ModesAndCodesOfTheBoards)
{
    const live::DenBoard& chooser = live::heatBoard(false);
    const live::DenBoard& scoreboard = live::heatBoard(true);
    EXPECT_EQ(live::denModeOf(chooser, QStringLiteral("18F18F")), 5);
    EXPECT_EQ(live::denModeOf(chooser, QStringLiteral("17H17H")), 6);
    EXPECT_EQ(live::denModeOf(chooser, QStringLiteral("21F21F")), 11);
    // The same code can belong to one board and be unknown to another; an unknown code gives mode
    // 0.
    EXPECT_EQ(live::denModeOf(scoreboard, QStringLiteral("21F21F")), 0); // the other screen's mode 11
    EXPECT_EQ(live::denPatternCode(scoreboard, 11), QStringLiteral("22F22F"));
    EXPECT_EQ(live::denPatternCode(live::eventBoard(), 3), QStringLiteral("23F23F"));
    EXPECT_EQ(live::denPatternCode(chooser, 9), QString());
}

TEST_F(DenPatterns, ReadingAPatternFile)
{
    const struct {
        const char* name;
        const char* content; // nullptr: no file
        short mode;
        const char* code;
        const char* denPtn;
    } cases[] = {
        {"switching pattern", "17H18F@@@@\r\n", 7, "17H18F", "17H18F"},
        {"unknown code", "99Z99Z@@@\r\n", 0, "99Z99Z", "99Z99Z"},
        {"empty file", "", 0, "      ", "prev"},
        {"missing file", nullptr, 0, "11F11F", "prev"},
    };
    for (const auto& c : cases) {
        // Removed before each case, so the case without content really meets no file.
        QFile::remove(dir.filePath(QStringLiteral("denptn.ini")));
        if (c.content)
            writeFile(QStringLiteral("denptn.ini"), c.content);
        code = QStringLiteral("      ");
        // A known earlier value shows whether the read replaced it. With an empty or a missing
        // file it stays, and only the missing file puts a default into code.
        swgene::gDenPtn[1] = QStringLiteral("prev");
        EXPECT_EQ(live::SUB_DenPatternRead(live::heatBoard(false), code), c.mode) << c.name;
        EXPECT_EQ(code, QString::fromLatin1(c.code)) << c.name;
        EXPECT_EQ(swgene::gDenPtn[1], QString::fromLatin1(c.denPtn)) << c.name;
    }
}

TEST_F(DenPatterns, ChoosingTheSwitchingModeWritesTheFileLoadsBothScreensAndKeepsTheChoice)
{
    live::chooseDenLayoutMode(live::heatBoard(false), 7, code, 1);
    // The file is the code, 250 filler characters and a line end, 258 bytes in all.
    EXPECT_EQ(readFile(QStringLiteral("denptn.ini")), "17H18F" + QByteArray(250, '@') + "\r\n");
    EXPECT_EQ(code, QStringLiteral("17H18F"));
    EXPECT_EQ(swgene::gDenPtn[1], QStringLiteral("17H18F"));
    // "17H18F" is split in the middle: 17H goes to screen 0 and 18F to screen 1.
    EXPECT_EQ(swgene::gDenWidth[0][1], 17);
    EXPECT_EQ(swgene::gDenWidth[1][1], 18);
    EXPECT_EQ(swgene::gSelDen1, 7);
    QString folder;
    EXPECT_EQ(GetProfileEx(FNC_SwimIniPath(folder), QStringLiteral("Denko"), QStringLiteral("Sel_Den1")),
              QStringLiteral("7"));

    // A one-screen mode afterwards reloads screen 0 only.
    live::chooseDenLayoutMode(live::heatBoard(false), 11, code, 1);
    // The code 21F21F names one layout twice, so screen 1 is not touched and still has the 18
    // loaded before.
    EXPECT_EQ(swgene::gDenWidth[0][1], 21);
    EXPECT_EQ(swgene::gDenWidth[1][1], 18);
    EXPECT_EQ(live::SUB_DenPatternRead(live::heatBoard(false), code), 11);
}

TEST_F(DenPatterns, CodeReadFromTheFileOpensOnlyLayoutNames)
{
    // The first six characters, "/../17", are taken as the code, which splits into "/.." and
    // "/17".
    writeFile(QStringLiteral("denptn.ini"), "/../17H" + QByteArray(250, '@') + "\r\n");
    // Starting from 3, the zeros below can only come from the fields having been reset.
    swgene::gDenWidth[0][1] = 3;
    swgene::gDenWidth[1][1] = 3;
    live::SUB_DenPatternRead(live::heatBoard(false), code);
    live::loadDenPatternLayouts(code);
    EXPECT_EQ(code, QStringLiteral("/../17"));
    EXPECT_EQ(swgene::gDenWidth[0][1], 0); // "/.." is no layout name: unplaced
    EXPECT_EQ(swgene::gDenWidth[1][1], 0); // nor is "/17"
    // Still the five files of the setup, so the refused names did not create one.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("DEN*")}, QDir::Files | QDir::CaseSensitive).size(), 5);
}

TEST_F(DenPatterns, PatternFileThatCannotBeWrittenChangesNothingButTheChoiceIsKept)
{
    // A folder of that name makes opening the file for writing fail on any platform and with any
    // user rights.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("denptn2.ini"))); // a folder in the file's place
    swgene::gDenPtn[2] = QStringLiteral("12F12F");
    code = QStringLiteral("12F12F");
    // On failure the code and the shared pattern must both keep their values, so that they still
    // agree with each other.
    EXPECT_FALSE(live::SUB_DenPatternWrite(live::eventBoard(), 1, code));
    EXPECT_EQ(code, QStringLiteral("12F12F"));
    EXPECT_EQ(swgene::gDenPtn[2], QStringLiteral("12F12F"));
}

} // namespace
