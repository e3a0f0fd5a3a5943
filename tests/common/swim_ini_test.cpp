/*
 * Checks how swim_ini::read turns a SWIM.INI into a returned Settings value and the global
 * switches and paths in swgene. Each test writes a file into a temporary program folder, reads it
 * as the start-up or the meet selection window, and compares both results. The reader matters,
 * since the two windows take different scoreboard keys. Keys that are not read leave their globals
 * as they were, so tests start from cleared globals and sometimes plant a value first.
 */
#include "common/swgene.h"
#include "test_text.h"
#include "common/swim_ini.h"
#include "platform/sjis/cp932.h"
#include "platform/ui/message_box.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A program folder holding a SWIM.INI (CP932, as installations write it) or none at all.
class SwimIni : public ::testing::Test {
protected:
    // The globals outlive a test, so they are cleared before each one. Otherwise a value from an
    // earlier file could pass for one read now.
    void SetUp() override
    {
        using namespace swgene;
        gNetworkFlg = gDenkoUse = gStxEtx = gLedUse = false;
        gTvpc1Use = gTvpc2Use = gRemoteDisp1Use = gRemoteDisp2Use = false;
        gPntPath = gDelimiter = gTvpc1Path = gTvpc2Path = gRemotePc1Path = gRemotePc2Path = QString();
        gRankDisp = gSelDen1 = gSelDen2 = gSelDen3 = gKokutaiFlg = gLedType = 0;
    }

    // Opening with WriteOnly empties the file first, so a second write in a test replaces all
    // earlier keys. The file is closed when f goes out of scope, before the following read. A
    // failed assertion leaves only this helper, not the calling test.
    void write(const char* contents)
    {
        QFile f(dir.path() + QStringLiteral("/swim.ini")); // found whatever its case
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sjis::toCp932(u(contents)));
    }

    swim_ini::Settings read(swim_ini::Reader reader = swim_ini::Reader::MeetSelection)
    {
        return swim_ini::read(reader, dir.path());
    }

    QTemporaryDir dir;
    ui::ScriptedMessageBoxes boxes;
};

TEST_F(SwimIni, MissingFileIsNetworkModeWithoutItsMainDirectory)
{
    const auto s = read(swim_ini::Reader::StartUp);
    EXPECT_TRUE(s.network);
    EXPECT_TRUE(swgene::gNetworkFlg);
    // Without a file the mode counts as network, and a network setup needs its main directory. The
    // reason is returned for the caller to show; the read itself opens no box.
    EXPECT_EQ(s.fatalReason, u("(ﾒｲﾝﾃﾞｨﾚｸﾄﾘ識別不能)"));
    EXPECT_TRUE(swgene::gPntPath.isEmpty());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(SwimIni, StandaloneUsesTheDatabaseFolderBesideTheProgram)
{
    // The mode ignores case and outer blanks. With both database paths empty, the folders come
    // from the program folder.
    for (const char* mode : {"STA", "sta", "  STA  "}) {
        write((std::string("[Path]\nSystemNow=") + mode + "\nDB_Path=\nDB_MasterPath=\n").c_str());
        const auto s = read();
        EXPECT_TRUE(s.ok()) << mode;
        EXPECT_FALSE(s.network) << mode;
        EXPECT_EQ(s.meetRoot, dir.path() + u("/Database/"));
        EXPECT_EQ(s.templatePath, dir.path() + u("/Database/Swim.mdb"));
        EXPECT_EQ(s.reportFolder, dir.path() + u("/"));
        EXPECT_EQ(swgene::gPntPath, s.reportFolder);
    }
    // Full-width letters do not match STA, and a mode that is not STA means network.
    write("[Path]\nSystemNow=ＳＴＡ\n"); // no half-width step for the mode
    EXPECT_TRUE(read().network);
}

TEST_F(SwimIni, NetworkPathsAreTakenAsWrittenWithSlashes)
{
    // Inside the literal each backslash is doubled, so the file holds \\server\swim\, which must
    // come out as //server/swim/.
    write("[Path]\nSystemNow=NET\nDB_Path=\\\\server\\swim\\\nDB_MasterPath=C:\\ZU\\Master\\Swim.mdb\n"
          "Pnt_Path=\\\\server\\rpt\n");
    const auto s = read();
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(swgene::gNetworkFlg);
    EXPECT_EQ(s.meetRoot, u("//server/swim/"));
    EXPECT_EQ(s.templatePath, u("C:/ZU/Master/Swim.mdb"));
    EXPECT_EQ(swgene::gPntPath, u("//server/rpt")); // without its trailing separator, as written
}

TEST_F(SwimIni, NetworkWithoutTemplateStopsBeforeTheReportFolder)
{
    // A template path of blanks only counts as missing. The read stops there, so the report folder
    // and the scoreboard switch further on keep their cleared values although the file sets both.
    write("[Path]\nDB_Path=/srv/swim/\nDB_MasterPath=  \nPnt_Path=/srv/rpt/\n[Denko]\nDenko_Use=YES\n");
    const auto s = read();
    EXPECT_EQ(s.fatalReason, u("(ﾏｽﾀｰDBﾃﾞｨﾚｸﾄﾘ識別不能)"));
    EXPECT_TRUE(swgene::gPntPath.isEmpty());
    EXPECT_FALSE(swgene::gDenkoUse);
}

TEST_F(SwimIni, SwitchesReadYesInAnyWidthOrCase)
{
    const struct {
        const char* value;
        bool on;
    } cases[] = {{"YES", true}, {"yes", true}, {"Yes", true}, {"ＹＥＳ", true}, {"ｙｅｓ", true},
                 {"NO", false}, {"", false},   {"YES1", false}, {"Y", false}};
    for (const auto& c : cases) {
        write((std::string("[Path]\nSystemNow=STA\n[LED]\nLED_Use=") + c.value + "\nLED_Type=2\n").c_str());
        // With the LED display off its type is not read, so the 2 from an earlier case would
        // remain without this reset.
        swgene::gLedType = 0;
        read();
        EXPECT_EQ(swgene::gLedUse, c.on) << c.value;
        EXPECT_EQ(swgene::gLedType, c.on ? 2 : 0) << c.value;
    }
}

TEST_F(SwimIni, RankLinesAreOneToTenOrElseTen)
{
    const struct {
        const char* value;
        short rows;
    } cases[] = {{"0", 10}, {"11", 10}, {"", 10}, {"3.7", 3}, {"1", 1}, {"10", 10}, {"-2", 10}, {"x", 10}};
    // The number is cut to a whole one, 3.7 to 3. Results outside 1 to 10, empty values and text
    // all give 10.
    for (const auto& c : cases) {
        write((std::string("[Path]\nSystemNow=STA\n[Denko]\nDenko_Use=YES\nRank_Disp=") + c.value + "\n").c_str());
        read();
        EXPECT_EQ(swgene::gRankDisp, c.rows) << c.value;
    }
}

TEST_F(SwimIni, DelimiterIsHalfWidthUpperCaseWithDc1AsDefault)
{
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {{"dc1", "DC1"}, {"ｄｃ１", "DC1"}, {"", "DC1"}, {"etx", "ETX"}};
    // The value is converted to half-width and upper case, so ｄｃ１ becomes DC1, the same text an
    // empty key gives.
    for (const auto& c : cases) {
        write((std::string("[Path]\nSystemNow=STA\n[Denko]\nDenko_Use=yes\nDelimiter=") + c.value + "\n").c_str());
        read();
        EXPECT_EQ(swgene::gDelimiter, u(c.expected)) << c.value;
    }
}

TEST_F(SwimIni, ScoreboardKeysAreReadOnlyWhenInUseAndByTheirReader)
{
    write("[Path]\nSystemNow=STA\n[Denko]\nDenko_Use=NO\nDelimiter=ETX\nRank_Disp=5\nSel_Den1=4\nKokutai_Flg=1\n");
    // With the scoreboard off its keys are skipped although the file has values for them.
    read(swim_ini::Reader::StartUp);
    EXPECT_TRUE(swgene::gDelimiter.isEmpty());
    EXPECT_EQ(swgene::gRankDisp, 0);
    EXPECT_EQ(swgene::gSelDen1, 0);
    EXPECT_EQ(swgene::gKokutaiFlg, 1); // read by the start-up window whatever the switch

    write("[Path]\nSystemNow=STA\n[Denko]\nDenko_Use=YES\nStx_Etx=yes\nRank_Disp=5\nSel_Den1=4\nSel_Den2=5\n"
          "Sel_Den3=6\nKokutai_Flg=2\n");
    read(swim_ini::Reader::StartUp);
    EXPECT_TRUE(swgene::gStxEtx);
    // The start-up window does not take Rank_Disp even with the scoreboard on; the meet selection
    // window reads the 5 below.
    EXPECT_EQ(swgene::gRankDisp, 0);
    // Packs the three selections into one number, 4, 5 and 6 giving 456, so that a swapped pair
    // shows too.
    EXPECT_EQ(swgene::gSelDen1 * 100 + swgene::gSelDen2 * 10 + swgene::gSelDen3, 456);
    EXPECT_EQ(swgene::gKokutaiFlg, 2);

    // Differs from the 4 in the file, so a reader that took the key after all would be noticed.
    swgene::gSelDen1 = 9;
    read(swim_ini::Reader::MeetSelection);
    EXPECT_EQ(swgene::gRankDisp, 5);
    EXPECT_EQ(swgene::gSelDen1, 9); // the meet selection window leaves these alone
    EXPECT_EQ(swgene::gKokutaiFlg, 2);
}

TEST_F(SwimIni, TerminalFoldersAreReadOnlyWhenTheTerminalIsInUse)
{
    // The second terminal of each pair has a path but its switch is NO or empty, so the path must
    // stay empty. The full-width ｙｅｓ turns the first remote display on.
    write("[Path]\nSystemNow=STA\n[Orca1]\nTVPC1_Use=YES\nTVPC1_Path=\\\\tv1\\cmd\\\n[Orca2]\nTVPC2_Use=NO\n"
          "TVPC2_Path=/tv2/\n[Extra1]\nRemote_Disp1_Use=ｙｅｓ\nRemote_PC1_Path=/rd1/\n[Extra2]\n"
          "Remote_Disp2_Use=\nRemote_PC2_Path=/rd2/\n");
    read();
    EXPECT_TRUE(swgene::gTvpc1Use);
    EXPECT_EQ(swgene::gTvpc1Path, u("//tv1/cmd/"));
    EXPECT_FALSE(swgene::gTvpc2Use);
    EXPECT_TRUE(swgene::gTvpc2Path.isEmpty());
    EXPECT_TRUE(swgene::gRemoteDisp1Use);
    EXPECT_EQ(swgene::gRemotePc1Path, u("/rd1/"));
    EXPECT_FALSE(swgene::gRemoteDisp2Use);
    EXPECT_TRUE(swgene::gRemotePc2Path.isEmpty());
}

} // namespace
