#include "platform/sjis/file_encoding.h"

#include "platform/sjis/cp932.h"

#include <QString>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using sjis::Verdict;

QByteArray cp932(const char* text)
{
    return sjis::toCp932(QString::fromUtf8(text));
}

QByteArray utf8(const char* text)
{
    return QByteArray(text);
}

std::string name(Verdict v)
{
    return v == Verdict::Cp932 ? "CP932" : v == Verdict::Utf8 ? "UTF-8" : "either";
}

// A text alone, in a line of other items, in a settings value and in a fixed field padded
// with blanks.
std::vector<QByteArray> placed(const QByteArray& n)
{
    return {n, "102,," + n + ",YAMADA,1\r\n", "DB_Path=\\\\SV\\SWIM\\" + n + "\\", n.leftJustified(16, ' ')};
}

// Real names: their CP932 bytes are never taken for UTF-8, their UTF-8 bytes always are, even
// where the CP932 bytes are well-formed UTF-8 too (齊田, ﾅｶﾆｼ).
TEST(FileEncoding, RealNamesAreTakenInTheEncodingTheyWereSavedIn)
{
    EXPECT_EQ(cp932("齊田"), QByteArray("\xEA\x8E\x93\x63"));
    for (const char* n : {"齊田", "髙橋", "﨑山", "①", "㈱東京", "ｶﾞｸ", "ﾃｨﾑ", "ﾅｶﾆｼ", "山田太郎,ﾔﾏﾀﾞ ﾀﾛｳ"}) {
        EXPECT_EQ(name(sjis::judgeField(cp932(n) + "\r\n").verdict), "CP932") << n << " in CP932";
        EXPECT_EQ(name(sjis::judgeField(utf8(n) + "\r\n").verdict), "UTF-8") << n << " in UTF-8";
    }
    for (const char* n : {"Café", "José", "Müller", "Łódź", "1×2", "25℃", "→"})
        EXPECT_EQ(name(sjis::judgeField(utf8(n)).verdict), "UTF-8") << n << " in UTF-8";
}

TEST(FileEncoding, BytesThatReadAsUnlikelyCharactersAreNoSoundUtf8)
{
    const struct {
        const char* label;
        QByteArray bytes;
    } cases[] = {
        {"a Yi syllable (齊 and the lead byte of 田)", "\xEA\x8E\x93"},
        {"Latin Extended-B", "\xC6\xBC"},
        {"a C1 control", "\xC2\x85"},
        {"one unlikely character among likely ones", utf8("Café ") + "\xC6\xBC"},
        {"an emoji", "\xF0\x9F\x98\x80"},
        {"UTF-8 cut inside a character", utf8("山").left(2)},
        {"overlong form", "\xC0\xAF"},
        {"a surrogate", "\xED\xA0\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(sjis::soundUtf8Reading(c.bytes)) << c.label;
        EXPECT_EQ(name(sjis::judgeField(c.bytes).verdict), "CP932") << c.label;
    }
    // Greek and Cyrillic letters are UTF-8 text (α波, μg), but one standing alone is what two
    // half-width kana of a CP932 file read as.
    for (const char* kana : {"ﾎｼ", "ﾐｱ"}) {
        EXPECT_TRUE(sjis::soundUtf8Reading(cp932(kana))) << kana;
        EXPECT_EQ(name(sjis::judgeField(cp932(kana)).verdict), "CP932") << kana;
    }
    EXPECT_EQ(name(sjis::judgeField("1,abc\r\n").verdict), "CP932") << "ASCII";
    EXPECT_EQ(name(sjis::judgeField("").verdict), "CP932") << "empty";
}

// Short texts that are valid in both encodings: each is read the way it was written, alone, in
// a line of other items, in a settings value and in a fixed field padded with blanks.
TEST(FileEncoding, ShortNamesValidBothWaysAreReadAsTheyWereWritten)
{
    EXPECT_EQ(cp932("莉子"), QByteArray("\xE4\xBB\x8E\x71"));
    EXPECT_EQ(QString::fromUtf8(cp932("莉望")), QString::fromUtf8("他]"));
    EXPECT_EQ(sjis::fromCp932(utf8("佐藤SC")), QString::fromUtf8("菴占陸SC"));
    for (const char* n : {"莉子", "茉子", "茉由", "莉望", "莉弓", "莉江", "莉枝", "ﾂｴ", "ﾅｶﾄｳ ﾅｵ", "齊田", "山田莉子", "莉子ABC"})
        for (const QByteArray& bytes : placed(cp932(n)))
            EXPECT_EQ(name(sjis::judgeField(bytes).verdict), "CP932") << n << " in CP932: " << bytes.toStdString();
    for (const char* n : {"佐藤SC", "秋田県SC", "野口SC", "野口望早", "齋藤SC", "莉子", "山田", "翔", "仁", "Café", "José",
                          "茉子", "ﾅｶﾄｳ ﾅｵ", "Dvořák"})
        for (const QByteArray& bytes : placed(utf8(n)))
            EXPECT_EQ(name(sjis::judgeField(bytes).verdict), "UTF-8") << n << " in UTF-8: " << bytes.toStdString();
    // Names and words of rare kanji whose UTF-8 bytes read in CP932 as kanji and kana too (囎唹
    // as 蝗主隼, 珈琲 as 迴育栖, 憔悴 as 諞疲ざ): never taken for CP932 unasked.
    for (const char* n : {"囎唹", "粗匇", "鮑勛", "珈琲", "憔悴", "藏當", "跋扈", "猖獗", "瑕瑾", "矍鑠", "菎蒻"})
        for (const QByteArray& bytes : placed(utf8(n)))
            EXPECT_NE(name(sjis::judgeField(bytes).verdict), "CP932") << n << " in UTF-8: " << bytes.toStdString();
}

// CP932 names whose bytes are UTF-8 too and go on in Latin letters or a path's "\" (莉絵SC
// reads in UTF-8 as 今GSC, 莉乃A as 仔TA): never refused; a name whose UTF-8 reading is a name
// too is asked about alone, and where more text tells, read as CP932.
TEST(FileEncoding, Cp932NamesFollowedByLettersThatReadAsUtf8TooAreNeverTakenForUtf8)
{
    EXPECT_EQ(QString::fromUtf8(cp932("莉絵SC")), QString::fromUtf8("今GSC"));
    const struct {
        const char* name;
        const char* alone; // judged alone
    } cases[] = {
        {"莉絵SC", "either"}, {"莉乃A", "either"}, {"蜻浦SC", "either"},
        // A lowercase letter glued to a kanji is no name (莉久B reads in UTF-8 as 介vB), nor is a
        // lone letter CP932 takes into the kanji before it (莉絵 reads 今G).
        {"莉久B", "CP932"}, {"螢田A", "CP932"}, {"莉絵", "CP932"},
        // 蜻浦A reads in UTF-8 as 呉YA, 隨處 as 笙|; the user-defined character F0A0 with 原 as
        // the ideograph U+20334.
        {"蜻浦A", "either"}, {"蜻浦X", "either"}, {"隨處", "CP932"},
    };
    for (const auto& [n, alone] : cases) {
        EXPECT_EQ(name(sjis::judgeField(cp932(n)).verdict), alone) << n << " alone";
        for (const QByteArray& bytes : placed(cp932(n)))
            EXPECT_NE(name(sjis::judgeField(bytes).verdict), "UTF-8") << n << " in CP932: " << bytes.toStdString();
    }
    // A user-defined character a site keeps for a rare kanji of a name (F0A0 to F0BF) before
    // 原, 藤, 島 or 橋 (F0 A0 8C B4 reads in UTF-8 as U+20334): asked about, wherever it stands.
    for (const char* userDefined : {"\xF0\xA0", "\xF0\xBF"}) {
        for (const char* kanji : {"原", "藤", "島", "橋"}) {
            for (const QByteArray& bytes : placed(QByteArray(userDefined) + cp932(kanji)))
                EXPECT_EQ(name(sjis::judgeField(bytes).verdict), "either") << kanji << ": " << bytes.toHex(' ').toStdString();
        }
    }
}

// Names CP932 cannot hold, saved as UTF-8: ideographs beyond the basic plane, an ideograph
// with its variation selector (the one-dot 辻), kanji CP932 lacks. What CP932 makes of their
// bytes lands in its user-defined area, which holds no name, or in odd kanji: never taken
// unasked.
TEST(FileEncoding, NamesCp932CannotHoldAreTakenForUtf8)
{
    const struct {
        const char* name;
        const char* verdict;
    } cases[] = {
        {"𠮷田", "UTF-8"}, {"𠮷", "UTF-8"}, {"𠮷田SC", "UTF-8"}, {"𩸽", "UTF-8"}, {"𣘺本", "UTF-8"}, {"𦚰田", "UTF-8"},
        {"辻\U000E0100", "UTF-8"},
        {"咖啡", "either"}, // 蜥門複 in CP932
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(sjis::soundUtf8Reading(utf8(c.name))) << c.name;
        for (const QByteArray& bytes : placed(utf8(c.name)))
            EXPECT_EQ(name(sjis::judgeField(bytes).verdict), c.verdict) << c.name << ": " << bytes.toStdString();
    }
}

// Two readings equally odd are left to the operator, with the first field that differs.
TEST(FileEncoding, AFileThatReadsAsPlausiblyBothWaysIsLeftOpenWithBothReadings)
{
    sjis::EncodingJudge judge;
    judge.add("1001");
    judge.add(utf8("丈刮"));
    judge.add(utf8("丈刮"));
    const sjis::EncodingJudgement j = judge.judgement();
    EXPECT_EQ(name(j.verdict), "either");
    EXPECT_EQ(j.asCp932, QString::fromUtf8("荳亥旭"));
    EXPECT_EQ(j.asUtf8, QString::fromUtf8("丈刮"));
    // A field only CP932 holds settles the whole file, wherever it stands.
    judge.add(cp932("山田"));
    EXPECT_EQ(name(judge.judgement().verdict), "CP932");
    EXPECT_FALSE(judge.utf8Sound());
}

// The readings of a file add up: names that alone read both ways are read in the encoding
// the file's other names show.
TEST(FileEncoding, AWholeFileIsJudgedOnce)
{
    sjis::EncodingJudge asUtf8;
    sjis::EncodingJudge asCp932;
    for (const char* n : {"莉子", "茉子", "佐藤SC", "秋田県SC"}) {
        asUtf8.add(utf8(n));
        asCp932.add(cp932(n));
    }
    EXPECT_EQ(name(asUtf8.judgement().verdict), "UTF-8");
    EXPECT_EQ(name(asCp932.judgement().verdict), "CP932");
}

// A fixed field may end inside the last UTF-8 character its writer cut; the text up to it
// decides. Only a field takes that leave, not a line.
TEST(FileEncoding, AFieldCutInsideItsLastCharacterIsUtf8WhenTheRestIs)
{
    const QByteArray cut = utf8("José Marías L") + "\xC3";
    EXPECT_EQ(name(sjis::judgeField(cut, sjis::CutEnd::Allowed).verdict), "UTF-8");
    EXPECT_EQ(name(sjis::judgeField(cut).verdict), "CP932");
    EXPECT_EQ(name(sjis::judgeField(utf8("山田花子山") + "\xE5\xA4", sjis::CutEnd::Allowed).verdict), "UTF-8");
    EXPECT_EQ(name(sjis::judgeField(QByteArray("ABC ") + "\xC5", sjis::CutEnd::Allowed).verdict), "CP932");
    EXPECT_EQ(name(sjis::judgeField(cp932("ﾔﾏﾀﾞ ﾀﾛｳ"), sjis::CutEnd::Allowed).verdict), "CP932");
}

} // namespace
