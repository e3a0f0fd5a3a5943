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

// Real names whose bytes only their own encoding reads soundly: taken as written, whatever
// they stand in.
TEST(FileEncoding, RealNamesAreTakenInTheEncodingTheyWereSavedIn)
{
    EXPECT_EQ(cp932("齊田"), QByteArray("\xEA\x8E\x93\x63"));
    for (const char* n : {"齊田", "髙橋", "﨑山", "①", "㈱東京", "ｶﾞｸ", "ﾃｨﾑ", "ﾅｶﾆｼ", "山田太郎,ﾔﾏﾀﾞ ﾀﾛｳ"})
        EXPECT_EQ(name(sjis::judgeField(cp932(n) + "\r\n").verdict), "CP932") << n << " in CP932";
    for (const char* n : {"髙橋", "﨑山", "①", "ｶﾞｸ", "ﾃｨﾑ", "ﾅｶﾆｼ", "山田太郎,ﾔﾏﾀﾞ ﾀﾛｳ", "Łódź", "1×2", "25℃", "→", "Dvořák"})
        EXPECT_EQ(name(sjis::judgeField(utf8(n) + "\r\n").verdict), "UTF-8") << n << " in UTF-8";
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
    // Greek and Cyrillic letters are UTF-8 text (α波, μg), so two half-width kana that read as
    // one are sound both ways.
    for (const char* kana : {"ﾎｼ", "ﾐｱ"})
        EXPECT_TRUE(sjis::soundUtf8Reading(cp932(kana))) << kana;
    EXPECT_EQ(name(sjis::judgeField("1,abc\r\n").verdict), "CP932") << "ASCII";
    EXPECT_EQ(name(sjis::judgeField("").verdict), "CP932") << "empty";
}

// Texts whose bytes both encodings read soundly. Each reading is judged by the characters it
// holds, by the same rule: one is taken unasked only where the other holds a character no
// name holds; otherwise the operator is asked. Alone the verdict is the row's; in a line of
// other items, in a settings value and in a fixed field padded with blanks, a text is never
// taken in the encoding it was not written in.
TEST(FileEncoding, ATextReadableBothWaysIsJudgedByWhatEachReadingHolds)
{
    const struct {
        const char* text;
        const char* cp932Alone; // the text's CP932 bytes judged alone
        const char* utf8Alone;  // its UTF-8 bytes
    } cases[] = {
        // A team's letter, sign or lowercase letters after a kanji are what team names are: the
        // UTF-8 bytes of 神戸高A read in CP932 as 逾樊虻鬮連, of 柏_SC as 譟柔SC.
        {"神戸高A", "CP932", "either"}, {"秋田高A", "CP932", "either"}, {"熊本高B", "CP932", "either"},
        {"仙台小B", "CP932", "either"}, {"青葉小A", "CP932", "either"}, {"名古屋A", "CP932", "either"},
        {"奈良県A", "CP932", "either"}, {"江戸川A", "CP932", "either"}, {"小田原A", "CP932", "either"},
        {"柏A", "CP932", "either"},     {"呉A", "CP932", "either"},     {"上ヶ原A", "CP932", "either"},
        {"富ケ丘A", "CP932", "either"}, {"柏_SC", "CP932", "either"},   {"名古屋s.c.", "CP932", "either"},
        {"佐藤SC", "CP932", "either"},  {"秋田県SC", "CP932", "either"}, {"野口望早", "CP932", "either"},
        // Sound CP932 however rare its kanji: 驟雨A reads in UTF-8 as 酉JA, 闍彌B as 苜\B, 蜻浦A as
        // 呉YA, 莉望 as 他], 莉子 as 从q, 莉絵 as 今G; ﾅイ as ŃC.
        {"驟雨A", "either", "either"}, {"陋巷A", "either", "either"}, {"豺狼B", "either", "either"},
        {"逕路X", "either", "either"}, {"驛傳A", "either", "either"}, {"闍彌B", "either", "either"},
        {"蜃気A", "either", "UTF-8"},  {"辯解ｱｸｱ", "either", "UTF-8"}, {"蜻浦A", "either", "either"},
        {"蜻浦X", "either", "either"}, {"蜻浦SC", "either", "either"}, {"莉絵SC", "either", "either"},
        {"莉乃A", "either", "either"}, {"莉望", "either", "either"},   {"莉子", "either", "UTF-8"},
        {"茉子", "either", "UTF-8"},   {"莉絵", "either", "either"},   {"莉久B", "either", "UTF-8"},
        {"螢田A", "either", "UTF-8"},  {"ﾅイ", "either", "UTF-8"},    {"ﾅｶ", "either", "UTF-8"},
        {"ﾎｼ", "either", "UTF-8"},     {"ﾐｱ", "either", "UTF-8"},
        // Rare kanji and names CP932 cannot hold, in UTF-8: 囎唹 reads in CP932 as 蝗主隼, 珈琲 as
        // 迴育栖, 𠮷田 as a user-defined character and ｮｷ逕ｰ; Western names as Cafﾃｩ.
        {"囎唹", "CP932", "either"}, {"粗匇", "CP932", "either"}, {"鮑勛", "CP932", "either"},
        {"珈琲", "CP932", "either"}, {"憔悴", "CP932", "either"}, {"藏當", "CP932", "either"},
        {"跋扈", "CP932", "either"}, {"猖獗", "CP932", "either"}, {"瑕瑾", "CP932", "either"},
        {"矍鑠", "CP932", "either"}, {"菎蒻", "CP932", "either"}, {"咖啡", "CP932", "either"},
        {"𠮷田", "CP932", "either"}, {"𩸽", "CP932", "either"},   {"Café", "CP932", "either"},
        // A reading holding a character no name holds gives way: 小金井A reads in CP932 as
        // 蟆城≡莠柊, チェナブ川SC as 繝√ぉ…, ﾂｴ in UTF-8 as ´, 隨處 as 笙|.
        {"小金井A", "CP932", "UTF-8"}, {"チェナブ川SC", "CP932", "UTF-8"}, {"ﾂｴ", "CP932", "UTF-8"},
        {"隨處", "CP932", "UTF-8"},
    };
    for (const auto& c : cases) {
        const QByteArray inCp932 = cp932(c.text);
        const QByteArray inUtf8 = utf8(c.text);
        EXPECT_EQ(name(sjis::judgeField(inCp932).verdict), c.cp932Alone) << c.text << " in CP932";
        EXPECT_EQ(name(sjis::judgeField(inUtf8).verdict), c.utf8Alone) << c.text << " in UTF-8";
        for (const QByteArray& bytes : placed(inCp932))
            EXPECT_NE(name(sjis::judgeField(bytes).verdict), "UTF-8") << c.text << " in CP932: " << bytes.toStdString();
        for (const QByteArray& bytes : placed(inUtf8))
            EXPECT_NE(name(sjis::judgeField(bytes).verdict), "CP932") << c.text << " in UTF-8: " << bytes.toStdString();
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

// Each character of the closed list, held by one reading only, settles the file for the other.
TEST(FileEncoding, ACharacterNoNameHoldsSetsItsReadingAside)
{
    const char32_t listed[] = {U'｡', U'｢', U'｣', U'､', U'´', U'¨', U'｀', U'＾', U'￣', U'∀', U'∃', U'∂', U'∇', U'∈', U'∋',
                               U'⊆', U'⊇', U'⊂', U'⊃', U'∪', U'∩', U'∧', U'∨', U'¬', U'￢', U'⇒', U'⇔', U'∠', U'⊥', U'⌒',
                               U'≡', U'≒', U'≪', U'≫', U'√', U'∽', U'∝', U'∵', U'∴', U'∫', U'∬', U'∮', U'∑', U'∟', U'⊿',
                               U'§', U'¶', U'†', U'‡', U'‰', U'※', U'〒', U'─', U'╋', U'^', U'`', U'{', U'|', U'}'};
    for (const char32_t c : listed)
        EXPECT_TRUE(sjis::isNoNameCharacter(c)) << QString::fromUcs4(&c, 1).toStdString();
    // What names, words, club names and paths hold, however rarely.
    for (const char32_t c : {U'A', U'z', U'_', U'@', U'[', U']', U'~', U'\\', U'.', U'-', U'ｱ', U'･', U'ｰ', U'α', U'μ', U'б',
                             U'Ω', U'é', U'Ŷ', U'①', U'㈱', U'Ⅱ', U'〓', U'ゞ', U'々', U'＆', U'★', U'♪', U'∞', U'×', U'℃'})
        EXPECT_FALSE(sjis::isNoNameCharacter(c)) << QString::fromUcs4(&c, 1).toStdString();
    // One reading holding one, the other none: 小金井A in UTF-8 reads in CP932 as 蟆城≡莠柊, ﾂｴ
    // in CP932 reads in UTF-8 as ´.
    EXPECT_EQ(sjis::fromCp932(utf8("小金井A")), QString::fromUtf8("蟆城≡莠柊"));
    EXPECT_EQ(name(sjis::judgeField(utf8("小金井A")).verdict), "UTF-8");
    EXPECT_EQ(name(sjis::judgeField(cp932("ﾂｴ")).verdict), "CP932");
    // Both readings holding one: the operator decides.
    EXPECT_EQ(name(sjis::judgeField(utf8("小金井A") + "|").verdict), "either");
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
TEST(FileEncoding, AFieldCutInsideItsLastCharacterIsSoundUtf8WhenTheRestIs)
{
    // Both cut texts read in CP932 too (JosﾃｩMarﾃｭas Lﾃ, 螻ｱ逕ｰ…): asked about.
    const QByteArray cut = utf8("José Marías L") + "\xC3";
    EXPECT_EQ(name(sjis::judgeField(cut, sjis::CutEnd::Allowed).verdict), "either");
    EXPECT_EQ(name(sjis::judgeField(cut).verdict), "CP932");
    EXPECT_EQ(name(sjis::judgeField(utf8("山田花子山") + "\xE5\xA4", sjis::CutEnd::Allowed).verdict), "either");
    EXPECT_EQ(name(sjis::judgeField(utf8("東京ＳＣ山") + "\xE5\xA4", sjis::CutEnd::Allowed).verdict), "UTF-8");
    EXPECT_EQ(name(sjis::judgeField(QByteArray("ABC ") + "\xC5", sjis::CutEnd::Allowed).verdict), "CP932");
    EXPECT_EQ(name(sjis::judgeField(cp932("ﾔﾏﾀﾞ ﾀﾛｳ"), sjis::CutEnd::Allowed).verdict), "CP932");
}

// A UTF-8 team name cut to a partner field's 16 bytes may leave a letter after its last kanji
// (チェナブ川SC as チェナブ川S): the cut tells nothing, so it is never read as CP932, alone or
// beside another field of the record.
TEST(FileEncoding, AUtf8FieldCutAtItsWidthIsNeverReadAsCp932)
{
    for (const char* team : {"チェナブ川SC", "ヘルマンドSS　Ａ", "神戸高校水泳部A", "名古屋s.c.クラブ"}) {
        const QByteArray cut = utf8(team).left(16);
        ASSERT_EQ(cut.size(), 16) << team;
        EXPECT_NE(name(sjis::judgeField(cut, sjis::CutEnd::Allowed).verdict), "CP932") << team;
        sjis::EncodingJudge record(sjis::CutEnd::Allowed);
        record.add(QByteArray("YAMADA").leftJustified(16, ' '));
        record.add(cut);
        EXPECT_NE(name(record.judgement().verdict), "CP932") << team << " in a record";
    }
}

} // namespace
