/*
 * Checks text functions that measure in bytes of a double-byte character set, where a kanji or
 * hiragana takes two bytes and a half-width character one. Cuts, pads and overwrites work on
 * fixed-width fields, so a character that would be split at an edge gives way to a blank. Two
 * faster routes, appendUtf8Left and ByteRecord, are held to the plain functions by comparing
 * results over many inputs instead of listing them. Positions count from 1, and cuts are limited
 * to 512 bytes.
 */
#include "common/byte_text.h"
#include "test_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Makes n blanks, so that the padding in an expected value can be counted.
QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

TEST(ByteText, LeftCutsAndPadsToExactBytes)
{
    // A cut at 5 bytes takes あい as bytes 1 to 4; う would need bytes 5 and 6, so byte 5 becomes a
    // blank. In ｶﾞｯﾁｬ the voicing mark is a byte of its own, so 3 bytes end after ｯ. Zero and
    // negative widths give an empty text.
    const struct {
        const char* text;
        int n;
        QString expected;
    } cases[] = {
        {"あいう", 5, u("あい") + sp(1)},
        {"あいう", 4, u("あい")},
        {"AB", 4, u("AB") + sp(2)},
        {"ｶﾞｯﾁｬ", 3, u("ｶﾞｯ")},
        {"あいう", 0, QString()},
        {"あいう", -3, QString()},
        {"A", 1, u("A")},
        {"あ", 1, sp(1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FNC_ByteLeft(u(c.text), c.n), c.expected) << c.text << " " << c.n;
    // The two kanji take 4 bytes and 508 blanks follow, because the requested 600 is brought down
    // to 512.
    EXPECT_EQ(FNC_ByteLen(FNC_ByteLeft(u("漢字"), 600)), 512);
}

TEST(ByteText, Utf8LeftIsTheLeftOfTheTextItDecodesTo)
{
    const QByteArray texts[] = {
        "", "   ", "ABC", "ABCDEFGHIJ", "あいう", "Aあいう", "ｶﾞｯﾁｬ漢", "𠮷あA", // a pair of surrogates: one byte
        "\xEF\xBB\xBF" "AB",         // a byte-order mark opening the text is dropped by decoding
        "A\uFEFFあ",                   // one within it is kept
        "A\xFF" "B", "A\xE3\x81",    // not UTF-8: what is not is replaced
        QByteArray("漢字").repeated(300), // past the longest cut
    };
    // The widths run from below zero to one past the limit of 512, and the small ones fall both
    // between and inside characters.
    for (const QByteArray& text : texts)
        for (int n : {-1, 0, 1, 2, 3, 4, 5, 6, 20, 513}) {
            // Both start with a character already in place, so a function that replaced its target
            // instead of appending to it would be noticed.
            QString fast = u("x"), general = u("x");
            appendUtf8Left(fast, text, n);
            appendByteLeft(general, QString::fromUtf8(text), n);
            EXPECT_EQ(fast, general) << text.toHex().toStdString() << " " << n;
        }
    QString record = u("|");
    // A and あ fill 3 bytes and い would cross the fourth, so a blank closes the first field. The
    // second field therefore starts at its proper place.
    appendUtf8Left(record, "Aあいう", 4);
    appendUtf8Left(record, "12", 4);
    EXPECT_EQ(record, u("|Aあ 12  "));
}

TEST(ByteText, LeftWithinPadsToTheWidthAndCutsOnlyBeyondTheWidest)
{
    // Shorter texts are padded to 12 bytes and longer ones cut at 18; between the two they stay as
    // they are. 山田 is 4 bytes and gets 8 blanks, and eight kanji make 16 bytes and are kept. With
    // ｱ added there are 17, so the next kanji does not fit and one blank fills byte 18.
    const struct {
        const char* text;
        QString expected;
    } cases[] = {
        {"山田", u("山田") + sp(8)},
        {"長谷川左衛門之助", u("長谷川左衛門之助")},
        {"長谷川左衛門之助藤原", u("長谷川左衛門之助藤")},
        {"長谷川左衛門之助ｱ藤", u("長谷川左衛門之助ｱ") + sp(1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(byteLeftWithin(u(c.text), 12, 18), c.expected) << c.text;
}

TEST(ByteText, MidKeepsBytePositionsAndMidCharTakesWholeCharacter)
{
    // In AあB the kana covers bytes 2 and 3. Starting at 3, the plain form gives a blank for the
    // half character and then B, while the character form steps back and returns あ whole. For あいう
    // from 4 for 3 bytes, that step back uses 2 bytes on い, and う no longer fits in the one left.
    const struct {
        const char* text;
        int start;
        int n;
        QString mid;
        QString midChar;
    } cases[] = {
        {"AあB", 3, 2, sp(1) + u("B"), u("あ")},
        {"AあB", 2, 2, u("あ"), u("あ")},
        {"AあB", 1, 3, u("Aあ"), u("Aあ")},
        {"ABC", 5, 3, sp(3), sp(3)},
        {"あいう", 4, 3, sp(1) + u("う"), u("い") + sp(1)},
        {"12345678901234567890", 11, 4, u("1234"), u("1234")},
        {"𠮷AB", 2, 2, u("AB"), u("AB")}, // a pair of surrogates is one character of one byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FNC_ByteMid(u(c.text), c.start, c.n), c.mid) << c.text << " " << c.start;
        EXPECT_EQ(FNC_ByteMidChar(u(c.text), c.start, c.n), c.midChar) << c.text << " " << c.start;
    }
    EXPECT_THROW(FNC_ByteMid(u("ABC"), 0, 1), std::invalid_argument);
    EXPECT_THROW(FNC_ByteMidChar(u("ABC"), -1, 1), std::invalid_argument);
}

TEST(ByteText, RecordCutsEveryFieldAsMidDoes)
{
    const QString texts[] = {
        QString(),
        u("ABC"),
        u("あいう"),
        u("山田 ﾀﾛｳ  ｶﾞｯ1"),
        u("AあBいCう  "),
        u("𠮷あA") + QChar(0xD800) + u("いB"), // a pair of surrogates, then a lone one: one byte each
        u("漢字").repeated(300),           // past the longest cut
    };
    for (const QString& text : texts) {
        // One record serves every cut of its text, so the loops also show that a cut does not
        // disturb later ones.
        const ByteRecord record(text);
        const int width = FNC_ByteLen(text);
        for (int start : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, width - 1, width, width + 1, 511, 512, 513, 600}) {
            // For the empty text, width - 1 and width are below 1. Such starts throw, which is
            // checked separately after the loops.
            if (start < 1)
                continue;
            for (int n : {-1, 0, 1, 2, 3, 4, 5, 7, width, width + 2, 600})
                EXPECT_EQ(record.mid(start, n), FNC_ByteMid(text, start, n))
                    << text.toStdString() << " " << start << " " << n;
        }
    }
    EXPECT_THROW(ByteRecord(u("ABC")).mid(0, 1), std::invalid_argument);
}

TEST(ByteText, MidSetOverwritesWithinTheByteWidth)
{
    // The total byte width never changes. Writing x on byte 2 of あいう destroys あ, whose first byte
    // turns blank; writing it on byte 3 destroys い and blanks byte 4. A piece is cut at the end of
    // the text, and a position outside it changes nothing.
    const struct {
        const char* text;
        int pos;
        const char* piece;
        QString expected;
    } cases[] = {
        {"ABCDEF", 3, "xy", u("ABxyEF")},
        {"ABCDEF", 5, "wxyz", u("ABCDwx")},
        {"ABCDEF", 7, "x", u("ABCDEF")},
        {"ABCDEF", 0, "x", u("ABCDEF")},
        {"ABCDEF", 2, "", u("ABCDEF")},
        {"あいう", 2, "x", sp(1) + u("xいう")},
        {"あいう", 3, "x", u("あx") + sp(1) + u("う")},
        {"ABCDEF", 5, "xあ", u("ABCDx") + sp(1)},
        {"", 1, "x", QString()},
    };
    for (const auto& c : cases) {
        // A fresh copy is needed because the call edits its argument in place.
        QString text = u(c.text);
        SUB_ByteMidSet(text, c.pos, u(c.piece));
        EXPECT_EQ(text, c.expected) << c.text << " " << c.pos << " " << c.piece;
    }
}

TEST(ByteText, PadsAlignAndNeverCut)
{
    EXPECT_EQ(FNC_BytePadLeft(u("25m"), 5), sp(2) + u("25m"));
    EXPECT_EQ(FNC_BytePadLeft(u("あ"), 3), sp(1) + u("あ"));
    EXPECT_EQ(FNC_BytePadLeft(u("ABC"), 3), u("ABC"));
    // Too wide to align: the exact form reports it, the plain form shows it unaligned.
    EXPECT_FALSE(bytePadLeftExact(u("ABCD"), 3).has_value());
    EXPECT_EQ(FNC_BytePadLeft(u("ABCD"), 3), u("ABCD"));
    EXPECT_EQ(FNC_BytePadLeft(u("あい"), -1), u("あい"));

    // Right padding adds at least one blank, so a text already 3 bytes wide comes back with 4.
    // Left padding returns such a text unchanged.
    EXPECT_EQ(FNC_BytePadRight(u("ABC"), 3), u("ABC") + sp(1));
    EXPECT_EQ(FNC_BytePadRight(u("あ"), 5), u("あ") + sp(3));
    // A null value counts as an empty text and gives blanks only; a number is first turned into
    // its digits.
    EXPECT_EQ(FNC_BytePadRight(QVariant(), 2), sp(2));
    EXPECT_EQ(FNC_BytePadRight(QVariant(12), 4), u("12") + sp(2));
}

TEST(ByteText, CutAtNullAndHalfWidthCheck)
{
    EXPECT_EQ(FNC_CutAtNull(u("abc") + QChar(u'\0') + u("def")), u("abc"));
    EXPECT_EQ(FNC_CutAtNull(u("abc")), u("abc"));
    EXPECT_TRUE(FNC_HankakuCheck(u("ｱｲｳ123 ")));
    // The empty text passes, as it has no double-byte character in it.
    EXPECT_TRUE(FNC_HankakuCheck(QString()));
    EXPECT_FALSE(FNC_HankakuCheck(u("ＡＢ")));
    EXPECT_FALSE(FNC_HankakuCheck(u("abcあ")));
}

} // namespace
