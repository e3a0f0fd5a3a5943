/*
 * Checks the message formatting functions and the reading and writing of INI profiles. The profile
 * tests write a value, read it back and look at the recorded message boxes, because refused names
 * and failed writes are reported to the user as well as by the return value. Files lie in
 * temporary folders, and the user profile is redirected to one.
 */
#include "common/profile.h"
#include "test_text.h"
#include "platform/ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FormatMsg, TrimsAndEscapesUnlikeFormatMsg3)
{
    // FNC_FormatMsg drops the outer blanks of pattern and argument and turns $$ into one dollar
    // sign; FNC_FormatMsg3 keeps the blanks and makes each $ a carriage return.
    const QString pattern = u(" A%B$$C$ ");
    EXPECT_EQ(FNC_FormatMsg(pattern, u("  x  ")), u("AxB$C\r"));
    EXPECT_EQ(FNC_FormatMsg3(pattern, u("  x  ")), u(" A  x  B\r\rC\r "));
    // Markers beyond the last argument vanish: seven with five values give just the five values.
    EXPECT_EQ(FNC_FormatMsg(u("%%%%%%%"), u("1"), u("2"), u("3"), u("4"), u("5")), u("12345"));
    EXPECT_EQ(FNC_FormatMsg3(u("%-%-%-%"), u("1"), u("2"), u("3")), u("1-2-3-"));
    EXPECT_EQ(FNC_FormatMsg(u("a$b")), u("a\rb"));
}

TEST(Profile, ReadsAndWritesThroughTheFileAndRefusesBlankNames)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("\\SWIM.INI");
    ui::ScriptedMessageBoxes boxes;
    EXPECT_TRUE(SetProfileEx(file, u("Denko"), u("Sel_Den1"), u("3")));
    // Read with other capitals than it was written with, since section and key are matched without
    // regard to case.
    EXPECT_EQ(GetProfileEx(file, u("denko"), u("sel_den1")), u("3"));
    EXPECT_EQ(GetProfileEx2(file, u("Denko"), u("Missing")), QString());
    EXPECT_TRUE(boxes.shown().empty());

    EXPECT_EQ(GetProfileEx(u("f.ini"), u(" "), u("K")), QString());
    EXPECT_EQ(GetProfileEx2(u("f.ini"), u(" "), u("K")), QString());
    EXPECT_FALSE(SetProfileEx(u("f.ini"), u("S"), u(""), u("v")));
    ASSERT_EQ(boxes.shown().size(), 3u);
    // The two readers report a blank section differently: this one shows it trimmed to nothing,
    // GetProfileEx2 shows the blank as passed.
    EXPECT_EQ(boxes.shown()[0].text, u("GetProfileEx(f.ini,,K)"));
    EXPECT_EQ(boxes.shown()[1].text, u("GetProfileEx2(f.ini, ,K)"));
    EXPECT_EQ(boxes.shown()[2].text, u("SetProfileEx(f.ini,S,,v)"));
    for (const auto& shown : boxes.shown()) {
        EXPECT_EQ(shown.title, u("パラメタ不正検出"));
        EXPECT_EQ(shown.icon, ui::MsgIcon::Critical);
    }
    EXPECT_FALSE(QFile::exists(u("f.ini")));
}

TEST(Profile, FailedWriteIsReported)
{
    QTemporaryDir dir;
    ui::ScriptedMessageBoxes boxes;
    // The folder in between does not exist and is not created by the write, which is what makes it
    // fail.
    const QString file = dir.path() + QStringLiteral("/missing/SWIM.INI");
    EXPECT_FALSE(SetProfileEx(file, u("A"), u("B"), u("C")));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, file + u("に書き込みエラーが発生しました。"));
    EXPECT_EQ(boxes.shown()[0].title, u("SetProfileEx()"));
}

TEST(Profile, EmptyFileNameUsesTheUserProfileNotSwimIni)
{
    QTemporaryDir config;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // Redirected before the first profile call, so that the test does not write into the real
    // profile of whoever runs it.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    ui::ScriptedMessageBoxes boxes;
    EXPECT_TRUE(SetProfileEx(QString(), u("windows"), u("device"), u("PDF")));
    EXPECT_EQ(GetProfileEx(QString(), u("Windows"), u("Device")), u("PDF"));
    EXPECT_TRUE(userProfilePath().startsWith(config.path()));
    EXPECT_TRUE(QFile::exists(userProfilePath()));
    // The checks above are EXPECT and not ASSERT, so a failed one still reaches this restore.
    qputenv("XDG_CONFIG_HOME", saved);
}

TEST(Profile, SwimIniPathDropsTheTrailingSeparator)
{
    const struct {
        const char* program;
        const char* folder;
        const char* path;
    } cases[] = {
        {"/opt/zu", "/opt/zu", "/opt/zu/SWIM.INI"},
        {"/opt/zu/", "/opt/zu", "/opt/zu/SWIM.INI"},
        {"C:\\", "C:", "C:/SWIM.INI"},
        {"/", "", "/SWIM.INI"},
    };
    // One trailing separator of either kind is dropped before /SWIM.INI is added, so a root folder
    // becomes an empty text and still yields a usable path.
    for (const auto& c : cases) {
        QString folder;
        EXPECT_EQ(FNC_SwimIniPath(folder, u(c.program)), u(c.path)) << c.program;
        EXPECT_EQ(folder, u(c.folder)) << c.program;
    }
}

} // namespace
