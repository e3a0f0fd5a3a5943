/*
 * Checks how an edit to a text box is cut to what the box may hold, how text is measured against a
 * limit, and how blank padding is taken off. A table of edits drives one parameterised body: a row
 * gives the text before, the text proposed with its cursor, a limit and a one-line flag, and the
 * body compares the text, cursor and refused characters that come back. Rows share constant
 * strings but no changing state, so they do not depend on their order. Two plain tests cover the
 * measuring and the padding.
 */
#include "platform/sjis/text_input.h"

#include <gtest/gtest.h>

using sjis::TextLimit;

namespace {

// Rows fill this by position. The texts before and proposed have the same type, so swapping them
// would still compile but describe another edit.
struct EditCase {
    // Becomes the end of the GoogleTest name, so it must be unique in the table and hold only
    // ASCII letters, digits or underscores.
    const char* name;
    QString before;
    QString proposed;
    // Counted in UTF-16 units of the proposed text, not in characters: 14 kanji and one surrogate
    // pair put it at 16.
    int cursor;
    // A byte limit counts CP932 bytes and never splits a character: あいう under 5 bytes keeps あい, 4
    // bytes, and leaves one unused. A default-constructed limit sets no bound.
    TextLimit limit;
    bool oneLine;
    QString kept;
    // A position in the kept text, moved back by what was removed before it: 山田, CR LF, 花子 and a
    // tab are 7 units, three of them go, and the cursor lands on 4.
    int keptCursor;
    // Filled only for characters without a CP932 code. What is dropped for the limit or as a
    // control character leaves it empty, and the null string that {} gives compares equal to an
    // empty one.
    QString refused;
};

class TakeInput : public testing::TestWithParam<EditCase> {};

TEST_P(TakeInput, KeepsWhatTheFieldCanHold)
{
    const EditCase& c = GetParam();
    const sjis::TakenInput taken = sjis::takeInput(c.before, c.proposed, c.cursor, c.limit, c.oneLine);
    EXPECT_EQ(taken.text, c.kept);
    EXPECT_EQ(taken.cursor, c.keptCursor);
    EXPECT_EQ(taken.refused, c.refused);
}

// Takes 28 CP932 bytes, so under the 30-byte limit of its row there is still room, and the refusal
// of the character added after it cannot come from a full box.
const QString kanji14 = QStringLiteral("山田花子山田花子山田花子山田");
const QString yoshi = QString::fromUtf8("\xf0\xa0\xae\xb7"); // 𠮷, outside the basic plane and CP932
const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");
// Unicode normalisation (NFC) would turn this into the ordinary 朗, U+6717. Its row therefore fails
// if marks are composed by normalising the whole text.
const QString compatRo = QString(QChar(0xF929)); // CP932's own 朗 (FAE0)
// A letter after each class of control character: VT (a word processor's manual line break),
// FF, FS, NUL, DEL, a C1 control (NEL), the line separator, CR LF and tab.
const QString everyControlClass = QString::fromUtf16(u"A\u000bB\u000cC\u001cD\u0000E\u007fF\u0085G\u2028H\r\n\tI", 19);

// Several rows sit right at a limit. ABCDｶﾞ is 6 bytes: under 5 the ｶ alone would fit, yet it goes
// together with its mark, and under 6 both stay. The mark typed after か, which already fills 2
// bytes, is kept because the composed が also takes 2, so composing has to count before the limit
// does. Stored text of 7 characters under a limit of 5 is not cut down: an added letter is
// dropped, while a deletion to 6 is accepted although still too long.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakeInput,
    testing::Values(EditCase{"PasteCutAtWholeDoubleByteCharacter",
                             QStringLiteral(""),
                             QStringLiteral("あいう"),
                             3,
                             TextLimit::bytes(5),
                             true,
                             QStringLiteral("あい"),
                             2,
                             {}},
                    EditCase{"PasteCutInCharacters",
                             QStringLiteral(""),
                             QStringLiteral("あいうえ"),
                             4,
                             TextLimit::characters(3),
                             true,
                             QStringLiteral("あいう"),
                             3,
                             {}},
                    EditCase{"OnlyTheInsertedStretchIsCut",
                             QStringLiteral("AB"),
                             QStringLiteral("AxyzB"),
                             4,
                             TextLimit::characters(4),
                             true,
                             QStringLiteral("AxyB"),
                             3,
                             {}},
                    EditCase{"TypingAtTheByteLimitIsRefused",
                             QStringLiteral("ABCD"),
                             QStringLiteral("ABCDあ"),
                             5,
                             TextLimit::bytes(5),
                             true,
                             QStringLiteral("ABCD"),
                             4,
                             {}},
                    EditCase{"OutsideTheBasicPlaneIsRefusedWhole", kanji14, kanji14 + yoshi, 16,
                             TextLimit::bytes(30), true, kanji14, 14, yoshi},
                    EditCase{"NoCp932CodeIsRefused", QStringLiteral("A"), QStringLiteral("Aé"), 2,
                             TextLimit::bytes(30), true, QStringLiteral("A"), 1, QStringLiteral("é")},
                    EditCase{"EmojiIsRefused", QStringLiteral(""), emoji, 2, TextLimit::characters(10), true,
                             QStringLiteral(""), 0, emoji},
                    EditCase{"LineBreaksAndTabsLeaveOneLineBoxes",
                             QStringLiteral(""),
                             QStringLiteral("山田\r\n花子\t"),
                             7,
                             TextLimit::bytes(30),
                             true,
                             QStringLiteral("山田花子"),
                             4,
                             {}},
                    EditCase{"EveryControlCharacterLeavesOneLineBoxes",
                             QStringLiteral(""),
                             everyControlClass,
                             int(everyControlClass.size()),
                             TextLimit::bytes(30),
                             true,
                             QStringLiteral("ABCDEFGHI"),
                             9,
                             {}},
                    EditCase{"HalfWidthVoicedKanaIsDroppedWholeAtTheByteLimit",
                             QStringLiteral("ABCD"),
                             QStringLiteral("ABCDｶﾞ"),
                             6,
                             TextLimit::bytes(5),
                             true,
                             QStringLiteral("ABCD"),
                             4,
                             {}},
                    EditCase{"HalfWidthSemiVoicedKanaIsDroppedWholeAtTheCharacterLimit",
                             QStringLiteral(""),
                             QStringLiteral("ﾊﾟﾊﾟ"),
                             4,
                             TextLimit::characters(3),
                             true,
                             QStringLiteral("ﾊﾟ"),
                             2,
                             {}},
                    EditCase{"HalfWidthVoicedKanaIsKeptWholeWhenItFits",
                             QStringLiteral("ABCD"),
                             QStringLiteral("ABCDｶﾞ"),
                             6,
                             TextLimit::bytes(6),
                             true,
                             QStringLiteral("ABCDｶﾞ"),
                             6,
                             {}},
                    EditCase{"SeveralLineBoxesKeepLineBreaks",
                             QStringLiteral(""),
                             QStringLiteral("A\r\nB"),
                             4,
                             TextLimit::characters(10),
                             false,
                             QStringLiteral("A\r\nB"),
                             4,
                             {}},
                    EditCase{"CombiningMarkComposes",
                             QStringLiteral(""),
                             QStringLiteral("か\u3099"),
                             2,
                             TextLimit::bytes(30),
                             true,
                             QStringLiteral("が"),
                             1,
                             {}},
                    EditCase{"MarkTypedAfterItsCharacterComposes",
                             QStringLiteral("か"),
                             QStringLiteral("か\u3099"),
                             2,
                             TextLimit::bytes(2),
                             true,
                             QStringLiteral("が"),
                             1,
                             {}},
                    EditCase{"Cp932ExtensionsAreKeptAsTheyAre",
                             QStringLiteral(""),
                             QStringLiteral("髙﨑①㈱\uE000") + compatRo,
                             6,
                             TextLimit::bytes(30),
                             true,
                             QStringLiteral("髙﨑①㈱\uE000") + compatRo,
                             6,
                             {}},
                    EditCase{"StoredTextBeyondTheLimitDoesNotGrow",
                             QStringLiteral("ABCDEFG"),
                             QStringLiteral("ABCDEFGH"),
                             8,
                             TextLimit::characters(5),
                             true,
                             QStringLiteral("ABCDEFG"),
                             7,
                             {}},
                    EditCase{"StoredTextBeyondTheLimitMayShrink",
                             QStringLiteral("ABCDEFG"),
                             QStringLiteral("ABCDEF"),
                             6,
                             TextLimit::characters(5),
                             true,
                             QStringLiteral("ABCDEF"),
                             6,
                             {}},
                    EditCase{"NoLimit",
                             QStringLiteral(""),
                             QStringLiteral("ABCDEFGHIJ"),
                             10,
                             TextLimit{},
                             true,
                             QStringLiteral("ABCDEFGHIJ"),
                             10,
                             {}}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(TextMeasure, CountsBytesOrCharacters)
{
    // The limit only selects the unit here, its amount of 0 does not cap the result: 1 + 2 + 1
    // bytes.
    EXPECT_EQ(sjis::measure(QStringLiteral("Aあｱ"), TextLimit::bytes(0)), 4);
    // A surrogate pair counts once, so four UTF-16 units measure as 3 characters.
    EXPECT_EQ(sjis::measure(QStringLiteral("Aあ") + yoshi, TextLimit::characters(0)), 3);
}

TEST(TextPadding, OnlyTrailingHalfWidthBlanksGo)
{
    EXPECT_EQ(sjis::withoutPadding(QStringLiteral("JOHNATHAN SMITHSON            ")),
              QStringLiteral("JOHNATHAN SMITHSON"));
    // The leading blank and the full-width blank after 山田 must survive. QString::trimmed would
    // remove both, so it cannot stand in for this function.
    EXPECT_EQ(sjis::withoutPadding(QStringLiteral(" 山田　 ")), QStringLiteral(" 山田　"));
}

} // namespace
