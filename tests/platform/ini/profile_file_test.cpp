#include "platform/ini/profile_file.h"
#include "test_text.h"
#include "platform/sjis/cp932.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A copy of a fixture in a temporary folder, so that writes do not touch the original.
QString copyFixture(const QTemporaryDir& dir, const char* name, const QString& as)
{
    const QString to = dir.path() + u'/' + as;
    QFile::copy(QStringLiteral(ZU_TEST_DATA_DIR "/ini/") + QString::fromUtf8(name), to);
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return to;
}

TEST(ProfileFile, ReadsCp932FileWhateverTheCaseOfNamesAndPath)
{
    QTemporaryDir dir;
    copyFixture(dir, "cp932.ini", QStringLiteral("SWIM.INI"));
    const QString file = dir.path() + QStringLiteral("\\swim.ini");
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Path", "SystemNow", "STA"},               // blanks around the value trimmed
        {"PATH", "systemnow", "STA"},
        {" path ", "SystemNow ", "STA"},
        {"Path", "DB_Path", "C:\\SWIM\\DATA\\"},    // enclosing quotes removed
        {"Denko", "Denko_Use", "yes ; in use"},     // a comment after the value stays
        {"Denko", "Delimiter", "ＤＣ１"},
        {"LED", "LED_Use", "NO"},
        {"Path", "; comment", ""},
        {"Path", "Denko_Use", ""},                  // keys belong to their own section
        {"Orca1", "TVPC1_Use", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini::readValue(file, u(c.section), u(c.key)), u(c.expected)) << c.section << " " << c.key;
}

TEST(ProfileFile, MissingOrUnreadableFileReadsEmpty)
{
    QTemporaryDir dir;
    EXPECT_EQ(ini::readValue(dir.path() + QStringLiteral("/none.ini"), u("Path"), u("SystemNow")), QString());
    // A name that exists but cannot be read as a file (here a folder) is never replaced.
    const QString locked = dir.path() + QStringLiteral("/locked.ini");
    ASSERT_TRUE(QDir().mkpath(locked));
    EXPECT_EQ(ini::readValue(locked, u("Path"), u("SystemNow")), QString());
    EXPECT_FALSE(ini::writeValue(locked, u("Path"), u("SystemNow"), u("NET")));
}

TEST(ProfileFile, WritesBackInTheFilesOwnEncodingKeepingOtherLines)
{
    QTemporaryDir dir;
    const QString file = copyFixture(dir, "cp932.ini", QStringLiteral("SWIM.INI"));
    const QByteArray before = readFile(file);
    ASSERT_TRUE(ini::writeValue(file, u("DENKO"), u("sel_den1"), u("３")));
    ASSERT_TRUE(ini::writeValue(file, u("LED"), u("led_use"), u("YES")));
    ASSERT_TRUE(ini::writeValue(file, u("Paralympics"), u("Mode_Flg"), u("1\u00e9")));

    const QByteArray expected = before.left(before.indexOf("\r\n\r\n[LED]")) + "\r\nsel_den1=\x82\x52" +
                                "\r\n\r\n[LED]\r\nled_use=YES\r\n[Paralympics]\r\nMode_Flg=1?\r\n";
    EXPECT_EQ(readFile(file), expected);
    EXPECT_EQ(ini::readValue(file, u("Denko"), u("Delimiter")), u("ＤＣ１"));
}

TEST(ProfileFile, KeepsUtf8FilesUtf8AndCreatesNewFilesAsCp932)
{
    QTemporaryDir dir;
    const QString utf8 = dir.path() + QStringLiteral("/crsys.ini");
    {
        QFile f(utf8);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Code page 932 cannot read the bytes of １ (EF BC 91): plainly UTF-8.
        f.write(u("[Print]\nTitle=第１回賞状\n").toUtf8());
    }
    EXPECT_EQ(ini::readValue(utf8, u("print"), u("title")), u("第１回賞状"));
    ASSERT_TRUE(ini::writeValue(utf8, u("Print"), u("Title"), u("表彰状")));
    EXPECT_EQ(readFile(utf8), u("[Print]\nTitle=表彰状\n").toUtf8());

    const QString created = dir.path() + QStringLiteral("/BupSwim.INI");
    ASSERT_TRUE(ini::writeValue(created, u("Backup"), u("Title"), u("大会")));
    EXPECT_EQ(readFile(created), QByteArray("[Backup]\r\nTitle=") + sjis::toCp932(u("大会")) + "\r\n");
    EXPECT_FALSE(ini::writeValue(dir.path() + QStringLiteral("/no/folder/x.ini"), u("A"), u("B"), u("C")));
}

// Settings files whose bytes read both as CP932 and as UTF-8 are read in the likelier reading,
// which is the one they were written in, and written back so. In UTF-8, as a Debian editor
// saves them: folders 水泳 (in CP932 豌ｴ豕ｳ), 大会データ and 元 (in CP932 蜈ソ, the backslash
// that ends the folder taken into ソ), clubs and places with SC, a Latin
// name with an accent (José, in CP932 Josﾃｩ). In CP932: ﾅｶﾆｼ (C5 B6 C6 BC), a path holding 隨處
// (E7 AC 99 7C, in UTF-8 笙|) or ﾅイ (C5 83 43, in UTF-8 ŃC), a name 莉望 (in UTF-8 他]), a backup
// set's title 蜻浦A (in UTF-8 呉YA) or 闍彌B (in UTF-8 苜\B).
TEST(ProfileFile, ReadsTextThatReadsBothWaysInTheEncodingItWasWrittenIn)
{
    enum class Written { Cp932, Utf8 };
    const struct {
        Written written;
        const char* file;
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {Written::Utf8, "SWIM.INI", "Path", "DB_Path", "/mnt/水泳/"},
        {Written::Utf8, "SWIM.INI", "Path", "DB_Path", "/mnt/大会データ/"},
        {Written::Utf8, "SWIM.INI", "Path", "DB_Path", "/home/yamada/水泳/大会データ/"},
        {Written::Utf8, "SWIM.INI", "Path", "DB_Path", "\\\\SV\\SWIM\\元\\"},
        {Written::Utf8, "SWIM.INI", "Path", "DB_Path", "\\\\SV\\SWIM\\境\\"},
        {Written::Utf8, "SWIM.INI", "Path", "DB_Path", "\\\\SV\\SWIM\\布\\"},
        {Written::Utf8, "SWIM.INI", "Path", "DB_Path", "\\\\SV\\SWIM\\廃\\"},
        {Written::Utf8, "SWIM.INI", "Path", "DB_Path", "\\\\SV\\SWIM\\鮗\\"},
        {Written::Utf8, "SWIM.INI", "Meet", "Name", "佐藤SC"},
        {Written::Utf8, "SWIM.INI", "Meet", "Name", "秋田県SC"},
        {Written::Utf8, "SWIM.INI", "Meet", "Name", "横浜SC"},
        {Written::Utf8, "SWIM.INI", "Meet", "Name", "瀬田工中"},
        {Written::Utf8, "BupSwim.INI", "Backup", "Title", "札幌水泳"},
        {Written::Utf8, "SWIM.INI", "Meet", "Name", "Müller SC"},
        {Written::Utf8, "BupSwim.INI", "Backup", "Title", "José Martín"},
        {Written::Cp932, "SWIM.INI", "Meet", "Name", "ﾅｶﾆｼ"},
        {Written::Cp932, "SWIM.INI", "Meet", "Name", "莉望"},
        {Written::Cp932, "SWIM.INI", "Meet", "Name", "菫能"}, // 94 5C: a name's last byte, no folder's backslash
        {Written::Cp932, "SWIM.INI", "Path", "DB_Path", "\\\\SV\\SWIM\\隨處\\"},
        // 莉海 reads in UTF-8 as 今C: a kanji and a relay letter, no team's in a folder's path.
        {Written::Cp932, "SWIM.INI", "Path", "DB_Path", "\\\\SV\\SWIM\\莉海\\"},
        {Written::Cp932, "BupSwim.INI", "Backup", "Title", "蜻浦A"},
        {Written::Cp932, "SWIM.INI", "Path", "DB_Path", "\\\\SV\\SWIM\\ﾅイ\\"},
        {Written::Cp932, "SWIM.INI", "Path", "DB_Path", "\\\\SV\\SWIM\\ﾅカ\\"},
        {Written::Cp932, "SWIM.INI", "Path", "DB_Path", "\\\\SV\\SWIM\\ﾅキ\\"},
        {Written::Cp932, "SWIM.INI", "Path", "DB_Path", "\\\\SV\\SWIM\\ﾅナ\\"},
        {Written::Cp932, "SWIM.INI", "Path", "DB_Path", "\\\\SV\\SWIM\\ﾅシ\\"},
        {Written::Cp932, "SWIM.INI", "Path", "DB_Path", "\\\\SV\\SWIM\\ﾅオ\\"},
        {Written::Cp932, "BupSwim.INI", "Backup", "Title", "闍彌B"},
    };
    for (const auto& c : cases) {
        const auto encoded = [&](const char* text) { return c.written == Written::Cp932 ? sjis::toCp932(u(text)) : QByteArray(text); };
        // Both readings can be: the file is judged, not told by a byte only one encoding has.
        ASSERT_TRUE(QString::fromUtf8(encoded(c.value)).toUtf8() == encoded(c.value)) << c.value;
        ASSERT_FALSE(sjis::fromCp932(encoded(c.value)).contains(QChar(QChar::ReplacementCharacter))) << c.value;
        QTemporaryDir dir;
        const QString file = dir.path() + u("/") + u(c.file);
        const QByteArray before = QByteArray("[") + c.section + "]\r\n" + c.key + "=" + encoded(c.value) + "\r\n";
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        EXPECT_EQ(ini::readValue(file, u(c.section), u(c.key)), u(c.value)) << c.value;
        ASSERT_TRUE(ini::writeValue(file, u(c.section), u("Title2"), u("大会")));
        EXPECT_EQ(readFile(file), before + "Title2=" + encoded("大会") + "\r\n") << c.value;
    }
}

// A setting that names a folder ends in the folder's backslash: of two readings of a file, the
// one in which it does is the file's. \\SV\SWIM\偃\ saved as UTF-8 reads in CP932 as
// \\SV\SWIM\蛛ソ, the backslash taken into the last character, and so do 埃, 寃, 弃, 鮃, 梃 and
// 會; in CP932 each reads as written too, in SWIM.INI and in the certificate program's CRSYS.ini.
TEST(ProfileFile, AFolderSettingIsReadInTheReadingThatEndsInTheFoldersBackslash)
{
    const struct {
        const char* file;
        const char* section;
        const char* key;
    } settings[] = {{"SWIM.INI", "Path", "DB_Path"}, {"SWIM.INI", "Path", "Pnt_Path"}, {"CRSYS.ini", "D_B", "DB_Path"}};
    for (const auto& setting : settings) {
        for (const char* kanji : {"偃", "埃", "寃", "弃", "鮃", "梃", "會"}) {
            const QString folder = u("\\\\SV\\SWIM\\") + u(kanji) + u("\\");
            for (const QByteArray& bytes : {folder.toUtf8(), sjis::toCp932(folder)}) {
                QTemporaryDir dir;
                const QString file = dir.path() + u("/") + u(setting.file);
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(QByteArray("[") + setting.section + "]\r\n" + setting.key + "=" + bytes
                        + "\r\n");
                f.close();
                EXPECT_EQ(ini::readValue(file, u(setting.section), u(setting.key)), folder)
                    << setting.file << " " << setting.key << " " << bytes.toHex(' ').toStdString();
            }
        }
    }
}

TEST(ProfileFile, CutsLongValuesOnACharacterBoundary)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/long.ini");
    ASSERT_TRUE(ini::writeValue(file, u("A"), u("K"), u("x") + QString(200, QChar(u'あ'))));
    const QString value = ini::readValue(file, u("A"), u("K"));
    EXPECT_EQ(value, u("x") + QString(127, QChar(u'あ'))); // 255 bytes
}

TEST(ProfileFile, WritingOneKeyChangesNoByteOfAnyOtherLine)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/SWIM.INI");
    // Bytes that are no CP932 text, a line with a bare LF, and a last line without its end.
    const QByteArray broken("Name=\x82\xA0\xFF\x80\xEF\xBB");
    const QByteArray before = "[Path]\r\n" + broken + "\r\nSystemNow=STA\n;\x85\x40=x\r\n[Other]\r\nKey=1";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        QByteArray expected;
    } cases[] = {
        {"path", "SystemNow", "NET", "[Path]\r\n" + broken + "\r\nSystemNow=NET\n;\x85\x40=x\r\n[Other]\r\nKey=1"},
        {"Other", "Key", "2", "[Path]\r\n" + broken + "\r\nSystemNow=NET\n;\x85\x40=x\r\n[Other]\r\nKey=2"},
        {"Path", "DB_Path", "D:\\", "[Path]\r\n" + broken + "\r\nSystemNow=NET\n;\x85\x40=x\r\nDB_Path=D:\\\r\n"
                                                            "[Other]\r\nKey=2"},
        {"New", "A", "b", "[Path]\r\n" + broken + "\r\nSystemNow=NET\n;\x85\x40=x\r\nDB_Path=D:\\\r\n"
                                                     "[Other]\r\nKey=2\r\n[New]\r\nA=b\r\n"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ini::writeValue(file, QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value)));
        EXPECT_EQ(readFile(file), c.expected) << c.section << "/" << c.key;
        EXPECT_EQ(ini::readValue(file, QString::fromUtf8(c.section), QString::fromUtf8(c.key)), QString::fromUtf8(c.value));
    }
}

// A line of 50 MB that looks like a key is read past, and kept whole when another key of its
// section is written. (How fast that is stays a matter for benchmarks, not for a timed test.)
TEST(ProfileFile, AHugeLineIsReadPastAndKeptWhenItsSectionIsWritten)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/big.ini");
    const QByteArray huge(50 * 1024 * 1024, 'x');
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[A]\r\n" + huge + "=1\r\nKey=\x82\xA0\r\n");
    }
    EXPECT_EQ(ini::readValue(file, u("A"), u("Key")), u("あ"));
    ASSERT_TRUE(ini::writeValue(file, u("A"), u("Key"), u("い")));
    EXPECT_EQ(ini::readValue(file, u("A"), u("Key")), u("い"));
    EXPECT_EQ(readFile(file), "[A]\r\n" + huge + "=1\r\nKey=\x82\xA2\r\n");
}

} // namespace

// An editor may end lines with CR alone, LF alone or CR LF: each reads the same, and a key
// written goes in its own section with the file's own line end, replacing its old value.
TEST(ProfileFile, ReadsAndWritesEveryKindOfLineEndInTheFilesOwn)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/SWIM.INI");
    for (const QByteArray& end : {QByteArray("\r"), QByteArray("\n"), QByteArray("\r\n")}) {
        const auto lines = [&end](std::initializer_list<const char*> texts) {
            QByteArray bytes;
            for (const char* text : texts)
                bytes += sjis::toCp932(u(text)) + end;
            return bytes;
        };
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(lines({"[Path]", "DB_Path=C:\\SWIM\\莉子\\", "SystemNow=STA", "[LED]", "LED_Use=NO"}));
        }
        const std::string where = "line end " + end.toHex().toStdString();
        EXPECT_EQ(ini::readValue(file, u("Path"), u("DB_Path")), u("C:\\SWIM\\莉子\\")) << where;
        EXPECT_EQ(ini::readValue(file, u("LED"), u("LED_Use")), u("NO")) << where;
        ASSERT_TRUE(ini::writeValue(file, u("Path"), u("SystemNow"), u("NET")));
        ASSERT_TRUE(ini::writeValue(file, u("LED"), u("LED_Port"), u("2")));
        EXPECT_EQ(readFile(file),
                  lines({"[Path]", "DB_Path=C:\\SWIM\\莉子\\", "SystemNow=NET", "[LED]", "LED_Use=NO", "LED_Port=2"}))
            << where;
    }
}
