#include "exchange/csv_file_text.h"

#include "door_judgements.h"
#include "exchange/csv_swimmer_import.h"
#include "platform/sjis/cp932.h"
#include "test_text.h"

#include <gtest/gtest.h>

using namespace exchange;

TEST(CsvFileText, CodePage932IsReadAndOtherEncodingsAreRefusedAtTheirLine)
{
    const QByteArray heading = sjis::toCp932(u("番号,氏名\r\n"));
    const QByteArray kanji = sjis::toCp932(u("1,山田太郎,ﾔﾏﾀﾞ ﾀﾛｳ,①\r\n"));
    const QByteArray userDefined("2,\xF0\x40\xF9\xFC\r\n");
    // 櫂斗 in UTF-8 reads in CP932 as 讚よ沫: alone, that line reads plausibly both ways.
    const QByteArray bothWays = heading + kanji + u("2,櫂斗\r\n").toUtf8() + kanji;
    const auto chose = [](sjis::Encoding line3) { return EncodingChoice{{}, {{2, line3}}}; };
    const struct {
        const char* name;
        QByteArray bytes;
        const char* refusal; // nullptr: read as CP932
        EncodingChoice chosen = {};
    } cases[] = {
        {"kanji, half-width kana, NEC special", heading + kanji, nullptr},
        {"user-defined characters", heading + userDefined, nullptr},
        {"ASCII only", "no,name\r\n1,abc\r\n", nullptr},
        {"half-width kana only", "no,kana\r\n1,\xD4\xCF\xC0\xDE\r\n", nullptr},
        {"half-width kana that is UTF-8 too", heading + sjis::toCp932(u("1,ﾅｶﾆｼ\r\n")), nullptr},
        {"UTF-8 half-width kana", "no,kana\r\n" + u("1,ﾅｶﾆｼ\r\n").toUtf8(), "ファイルがUTF-8で保存されています。（2行目）"},
        // 東京ＳＣ in UTF-8 is no CP932 (EF BC B3): plainly UTF-8.
        {"one UTF-8 line among CP932 lines", heading + kanji + u("2,東京ＳＣ\r\n").toUtf8() + kanji,
         "UTF-8で保存された行があります。（3行目）"},
        {"UTF-8 mark", "\xEF\xBB\xBFno,name\r\n1,abc\r\n", "ファイルがUTF-8で保存されています。（1行目）"},
        {"UTF-8 without mark", "no,name\r\n1,abc\r\n" + u("2,東京ＳＣ\r\n").toUtf8(), "ファイルがUTF-8で保存されています。（3行目）"},
        {"byte that is no CP932", heading + kanji + "3,\xFD\r\n", "シフトJISの文字でないバイトがあります。（3行目）"},
        {"unassigned double-byte code", heading + "3,\x85\x40\r\n", "シフトJISの文字でないバイトがあります。（2行目）"},
        {"齊田, well-formed UTF-8 too", heading + sjis::toCp932(u("1,齊田,ｻｲﾀ\r\n")), nullptr},
        {"Western names saved as UTF-8", "no,name\r\n1,Smith\r\n" + u("2,Dvořák\r\n3,Łódź\r\n").toUtf8(),
         "ファイルがUTF-8で保存されています。（3行目）"},
        // José and Müller read in CP932 as Josﾃｩ and Mﾃｼller, names too: left to the operator.
        {"Western names that read both ways, nobody chose", "no,name\r\n1,Smith\r\n" + u("2,José\r\n3,Müller\r\n").toUtf8(),
         "シフトJISかUTF-8か判別できません。（3行目）"},
        {"CR line ends, one UTF-8 line", QByteArray(heading).replace("\r\n", "\r") + "1,abc\r" + u("2,東京ＳＣ\r").toUtf8() + kanji,
         "UTF-8で保存された行があります。（3行目）"},
        {"CR line ends, a byte that is no CP932", "no,name\r1,abc\r\r3,\xFD\r", "シフトJISの文字でないバイトがあります。（4行目）"},
        {"a line that reads both ways, taken as CP932", bothWays, nullptr, chose(sjis::Encoding::Cp932)},
        {"a line that reads both ways, taken as UTF-8", bothWays, "UTF-8で保存された行があります。（3行目）", chose(sjis::Encoding::Utf8)},
        {"a line that reads both ways, nobody chose", bothWays, "シフトJISかUTF-8か判別できません。（3行目）"},
        {"a line that reads both ways, another line chosen", bothWays, "シフトJISかUTF-8か判別できません。（3行目）",
         EncodingChoice{{}, {{1, sjis::Encoding::Cp932}, {3, sjis::Encoding::Cp932}}}},
        {"a line that reads both ways before a UTF-8 line", bothWays + u("4,東京ＳＣ\r\n").toUtf8(),
         "UTF-8で保存された行があります。（5行目）", chose(sjis::Encoding::Cp932)},
    };
    for (const auto& c : cases) {
        try {
            const QString text = csvFileText(c.bytes, u("C:/IN.CSV"), doorjudgement::kEveryLineKept, c.chosen);
            if (c.refusal)
                ADD_FAILURE() << c.name << ": read, not refused";
            else
                EXPECT_EQ(sjis::toCp932(text), c.bytes) << c.name;
        } catch (const ImportFileError& refused) {
            ASSERT_NE(c.refusal, nullptr) << c.name << ": " << refused.text().toStdString();
            EXPECT_EQ(refused.text(), u(c.refusal) + u("\r\nシフトJISで保存したファイルを指定してください。\r\n[C:/IN.CSV]")) << c.name;
        }
    }
}

// What the import screens ask about before reading: the file whole when all of it reads both
// ways, else each line of a CP932 file that does on its own, with both readings of its text;
// nothing when a line plainly is UTF-8, for that refuses the file whatever is chosen. Lines
// of the same text are asked about once.
TEST(CsvFileText, EachLineOfACodePage932FileThatReadsBothWaysIsAskedAbout)
{
    const QByteArray heading = sjis::toCp932(u("番号,氏名\r\n"));
    const QByteArray kanji = sjis::toCp932(u("1,山田太郎\r\n"));
    const QByteArray kaito = u("2,櫂斗\r\n").toUtf8();
    const struct {
        const char* name;
        QByteArray bytes;
        sjis::Verdict whole;
        QStringList asked; // the numbers of the lines of one text: the CP932 reading / the UTF-8 reading
    } cases[] = {
        {"one line among CP932 lines", heading + kanji + kaito + kanji, sjis::Verdict::Cp932, {u("3:讚よ沫/櫂斗")}},
        {"two lines of one text, CR line ends", QByteArray(heading + kanji + kaito + kaito).replace("\r\n", "\r"),
         sjis::Verdict::Cp932, {u("3,4:讚よ沫/櫂斗")}},
        {"two lines of two texts", heading + kanji + kaito + u("3,俊吾\r\n").toUtf8(), sjis::Verdict::Cp932,
         {u("3:讚よ沫/櫂斗"), u("4:菫雁誓/俊吾")}},
        {"and a line that plainly is UTF-8", heading + kanji + kaito + u("4,東京ＳＣ\r\n").toUtf8(), sjis::Verdict::Cp932, {}},
        {"the file whole", "no,name\r\n" + kaito, sjis::Verdict::Either, {}},
        // The reader refuses a file with the UTF-8 mark at once: nothing to ask (咖啡 reads both ways).
        {"the file whole after the UTF-8 mark", "\xEF\xBB\xBFno,name\r\n" + kaito, sjis::Verdict::Utf8, {}},
        {"咖啡 after the UTF-8 mark", "\xEF\xBB\xBFno,name\r\n" + u("1,咖啡\r\n").toUtf8(), sjis::Verdict::Utf8, {}},
    };
    for (const auto& c : cases) {
        const FileJudgement judged = judgeCsvFile(c.bytes, doorjudgement::kEveryLineKept);
        EXPECT_EQ(judged.whole.verdict, c.whole) << c.name;
        QStringList asked;
        for (const BothWaysPart& text : judged.bothWays) {
            QStringList lines;
            for (const qsizetype line : text.indices())
                lines << QString::number(line + 1);
            asked << lines.join(u',') + u(":") + text.asCp932 + u("/") + text.asUtf8;
        }
        EXPECT_EQ(asked, c.asked) << c.name;
    }
}
