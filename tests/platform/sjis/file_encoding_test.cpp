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

// The verdict, and with Either the reading offered first.
std::string shown(const sjis::EncodingJudgement& j)
{
    if (j.verdict != Verdict::Either)
        return name(j.verdict);
    return j.offered == sjis::Encoding::Cp932 ? "either, CP932 first" : "either, UTF-8 first";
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
    for (const char* n : {"髙橋", "﨑山", "①", "ｶﾞｸ", "ﾃｨﾑ", "ﾅｶﾆｼ", "山田太郎,ﾔﾏﾀﾞ ﾀﾛｳ", "Łódź", "1×2", "25℃", "→"})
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

// Texts whose bytes both encodings read soundly. Neither reading is set aside unasked, however
// odd its characters: the operator is asked, the likelier reading by its characters offered
// first. Alone the verdict is the row's; in a line of other items, in a settings value and in
// a fixed field padded with blanks, a text is never taken unasked in the encoding it was not
// written in.
TEST(FileEncoding, ATextReadableBothWaysIsAskedAboutWithTheLikelierReadingFirst)
{
    const char* const cp932First = "either, CP932 first";
    const char* const utf8First = "either, UTF-8 first";
    const struct {
        const char* text;
        const char* cp932Alone; // the text's CP932 bytes judged alone
        const char* utf8Alone;  // its UTF-8 bytes
    } cases[] = {
        // A team's letter, sign or lowercase letters after a kanji are what team names are: the
        // UTF-8 bytes of 神戸高A read in CP932 as 逾樊虻鬮連, of 柏_SC as 譟柔SC.
        {"神戸高A", "CP932", utf8First}, {"秋田高A", "CP932", utf8First}, {"熊本高B", "CP932", utf8First},
        {"仙台小B", "CP932", utf8First}, {"青葉小A", "CP932", utf8First}, {"名古屋A", "CP932", utf8First},
        {"奈良県A", "CP932", utf8First}, {"江戸川A", "CP932", utf8First}, {"小田原A", "CP932", utf8First},
        {"上ヶ原A", "CP932", utf8First}, {"富ケ丘A", "CP932", utf8First}, {"柏_SC", "CP932", utf8First},
        {"名古屋s.c.", "CP932", utf8First}, {"佐藤SC", "CP932", utf8First}, {"秋田県SC", "CP932", utf8First},
        {"野口望早", "CP932", utf8First}, {"瀬田工中", "CP932", utf8First}, {"水泳", "CP932", utf8First},
        {"大会データ", "CP932", utf8First},
        // A UTF-8 kanji whose last byte takes the letter after it reads in CP932 as a lone kana
        // or a full-width sign before the rest: 三股SSC-A as 荳芽ぃSSC-A, 桂SC as 譯４C, 土肥s.c. as
        // 蝨溯ぇs.c., 伊那_SC as 莨企ぅ_SC, 佃SS as 菴ゴS, 境SCA as 蠅ゴCA, 丁_SC as 荳＼SC.
        {"三股SSC-A", "CP932", utf8First}, {"桂SC", "CP932", utf8First}, {"土肥s.c.", "CP932", utf8First},
        {"伊那_SC", "CP932", utf8First}, {"佃SS", "CP932", utf8First}, {"境SCA", "CP932", utf8First},
        {"境SC", "CP932", utf8First}, {"丁_SC", "CP932", utf8First},
        // Marks a name rarely holds, in UTF-8: the CP932 readings 譚ｱ莠ｬSC窶ｻ, 縲呈擲莠ｬ, ﾂｧ譚ｱ莠ｬ,
        // 螻ｱ逕ｰ窶ｰSC, OﾂｴNEIL SC and TEAM ﾂｨA are no names either, and are not taken unasked.
        {"東京SC※", "CP932", utf8First}, {"〒東京", "CP932", utf8First}, {"§東京", "CP932", utf8First},
        {"山田‰SC", "CP932", utf8First}, {"O´NEIL SC", "CP932", utf8First}, {"TEAM ¨A", "CP932", utf8First},
        {"José", "CP932", utf8First}, {"Dvořák", "CP932", utf8First},
        // Sound CP932 however rare its kanji: 驟雨A reads in UTF-8 as 酉JA, 闍彌B as 苜\B, 蜻浦A as
        // 呉YA, 莉望 as 他], 莉絵 as 今G; ﾅイ as ŃC; ﾂｴ as ´, 隨處 as 笙|.
        {"驟雨A", cp932First, utf8First}, {"驛傳A", cp932First, utf8First}, {"陋巷A", cp932First, utf8First},
        {"豺狼B", cp932First, utf8First},
        {"闍彌B", cp932First, utf8First}, {"辯解ｱｸｱ", cp932First, "UTF-8"}, {"蜻浦A", cp932First, utf8First},
        {"蜻浦SC", cp932First, utf8First}, {"莉絵SC", cp932First, utf8First}, {"莉乃A", cp932First, utf8First},
        {"莉望", cp932First, utf8First}, {"莉子", cp932First, "UTF-8"}, {"茉子", cp932First, "UTF-8"},
        {"莉絵", cp932First, utf8First}, {"莉久B", cp932First, "UTF-8"}, {"螢田A", cp932First, utf8First},
        {"ﾅイ", cp932First, "UTF-8"}, {"ﾅｶ", cp932First, "UTF-8"}, {"ﾎｼ", cp932First, "UTF-8"},
        {"ﾐｱ", cp932First, "UTF-8"}, {"隨處", cp932First, "UTF-8"},
        // 關山s.c.A reads in UTF-8 as 萎Rs.c.A, 關山Jr as 萎RJr, 莉１C as 仂PC, 蜀江BA as 再]BA
        // and 菫能 as 俔\: a letter or sign that runs on from a kanji, no team's letters.
        {"關山s.c.A", cp932First, utf8First}, {"關山Jr", cp932First, utf8First}, {"莉１C", cp932First, utf8First},
        {"蜀江BA", cp932First, "UTF-8"}, {"菫能", cp932First, utf8First},
        // 雍州SSC reads in UTF-8 as 贏BSSC: a relay team's letter stands alone, not before SSC.
        {"雍州SSC", cp932First, utf8First},
        // Rare kanji and names CP932 cannot hold, in UTF-8: 囎唹 reads in CP932 as 蝗主隼, 珈琲 as
        // 迴育栖, 𠮷田 as a user-defined character and ｮｷ逕ｰ; Western names as Cafﾃｩ; 小金井A as
        // 蟆城≡莠柊; チェナブ川SC as 繝√ぉ….
        {"囎唹", "CP932", utf8First}, {"粗匇", "CP932", utf8First}, {"鮑勛", "CP932", utf8First},
        {"珈琲", "CP932", utf8First}, {"憔悴", "CP932", utf8First}, {"藏當", "CP932", utf8First},
        {"跋扈", "CP932", utf8First}, {"猖獗", "CP932", utf8First}, {"瑕瑾", "CP932", utf8First},
        {"矍鑠", "CP932", utf8First}, {"菎蒻", "CP932", utf8First}, {"𠮷田", "CP932", utf8First},
        {"𩸽", "CP932", utf8First}, {"Café", "CP932", utf8First}, {"小金井A", "CP932", utf8First},
        {"チェナブ川SC", "CP932", utf8First},
        // One kanji and a team's letters in UTF-8 read in CP932 as two kanji, a kanji and a sign
        // or kana (柏A as 譟就, 荒A as 闕但, 広s.c. as 蠎ピ.c., 勇Jr as 蜍⑪r, 元Jr as 蜈カr): UTF-8
        // is offered, as where the score cannot tell the readings apart, since Enter then refuses
        // a CP932 file instead of storing a UTF-8 one garbled.
        {"柏A", "CP932", utf8First}, {"呉A", "CP932", utf8First}, {"荒A", "CP932", utf8First},
        {"広s.c.", "CP932", utf8First}, {"勇Jr", "CP932", utf8First}, {"元Jr", "CP932", utf8First},
        // Two relay letters are a team's as one is: 井CC reads in CP932 as 莠匹C, 首AA as 鬥泡A,
        // 違背AA as 驕戊レAA, 鞍部BB as 髷埼ΚBB.
        {"井CC", "CP932", utf8First}, {"首AA", "CP932", utf8First}, {"違背AA", "CP932", utf8First},
        {"鞍部BB", "CP932", utf8First},
        // A UTF-8 word holding a kanji CP932 cannot hold reads in CP932 as kanji it holds (保鏢 as
        // 菫晞召, 薏苡 as 阮剰僑): UTF-8 is offered unless CP932 is the likelier without the charge
        // for what it cannot store, as answered UTF-8 such a text is refused.
        {"保鏢", "CP932", utf8First}, {"薏苡", "CP932", utf8First}, {"蠑螈", "CP932", utf8First},
        // ﾂｴ in CP932 reads in UTF-8 as ´, which scores alike, and 蜃気A as 凋CA, a kanji and a
        // relay team's letters, which scores lower, as 荒A does against 闕但: UTF-8 is offered.
        {"ﾂｴ", utf8First, "UTF-8"}, {"蜃気A", utf8First, "UTF-8"},
        // Where the misreading is as likely by its characters, the other reading is offered first
        // and the operator must pick the written one: 逕路X in CP932 reads in UTF-8 as 甘HX, 蜻浦X
        // as 呉YX, and 咖啡, which CP932 cannot store, reads as the kanji 蜥門複. Such texts are
        // rare in names (the dictionary run counts them).
        {"咖啡", "CP932", cp932First}, {"逕路X", utf8First, utf8First},
        {"蜻浦X", utf8First, utf8First},
    };
    for (const auto& c : cases) {
        const QByteArray inCp932 = cp932(c.text);
        const QByteArray inUtf8 = utf8(c.text);
        EXPECT_EQ(shown(sjis::judgeField(inCp932)), c.cp932Alone) << c.text << " in CP932";
        EXPECT_EQ(shown(sjis::judgeField(inUtf8)), c.utf8Alone) << c.text << " in UTF-8";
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

// A reading is set aside unasked only where it cannot be: bytes CP932 cannot read (ＳＣ in
// UTF-8, EF BC B3 EF BC A3), bytes that are no sound UTF-8 (山田 in CP932). A mark either
// reading holds decides nothing: both ways, the operator is asked.
TEST(FileEncoding, OnlyAReadingThatCannotBeIsSetAsideUnasked)
{
    EXPECT_EQ(shown(sjis::judgeField(utf8("東京ＳＣ"))), "UTF-8");
    EXPECT_EQ(shown(sjis::judgeField(cp932("山田"))), "CP932");
    // 小金井A in UTF-8 reads in CP932 as 蟆城≡莠柊, ﾂｴ in CP932 reads in UTF-8 as ´.
    EXPECT_EQ(sjis::fromCp932(utf8("小金井A")), QString::fromUtf8("蟆城≡莠柊"));
    EXPECT_EQ(name(sjis::judgeField(utf8("小金井A")).verdict), "either");
    EXPECT_EQ(name(sjis::judgeField(cp932("ﾂｴ")).verdict), "either");
    EXPECT_EQ(name(sjis::judgeField(utf8("小金井A") + "|").verdict), "either");
    for (const char* mark : {"※", "〒", "§", "‰", "†", "¶", "√", "∵", "≡", "─"}) {
        const QByteArray text = utf8("東京") + utf8(mark) + "SC";
        if (!sjis::fromCp932(text).contains(QChar(QChar::ReplacementCharacter))) {
            EXPECT_EQ(name(sjis::judgeField(text).verdict), "either") << mark;
        }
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
