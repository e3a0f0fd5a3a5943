#include "platform/sjis/byte_width.h"

#include "platform/sjis/cp932.h"

#include <gtest/gtest.h>

namespace {

TEST(ByteWidth, CountsCp932Bytes)
{
    const struct {
        QString text;
        int width;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("AB 1"), 4},
        {QStringLiteral("ｶﾞｯﾁｬ"), 5},   // half-width katakana are single-byte
        {QStringLiteral("あい"), 4},
        {QStringLiteral("～－①"), 6},   // Windows-only double-byte codes
        {QStringLiteral("\u00e9"), 1},  // no CP932 code: written as "?"
        {QStringLiteral("a\U0001F600"), 2}, // a surrogate pair is one "?"
    };
    for (const auto& c : cases)
        EXPECT_EQ(sjis::byteWidth(c.text), c.width) << c.text.toStdString();
}

TEST(ByteWidth, CellsFollowCharactersAcrossSurrogatesAndUnencodables)
{
    const QString text = QStringLiteral("A\U0001F600あ\u00e9ｱ");
    const auto cells = sjis::charCells(text);
    ASSERT_EQ(cells.size(), 5u);
    const int widths[] = {1, 1, 2, 1, 1};
    const qsizetype lengths[] = {1, 2, 1, 1, 1};
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].width, widths[i]) << i;
        EXPECT_EQ(cells[i].len, lengths[i]) << i;
    }
    EXPECT_EQ(cells[2].pos, 3);
}

// The widths are kept per character rather than converted per call: they must still agree
// with the encoder's own output, byte for byte, whatever the text holds.
TEST(ByteWidth, AgreesWithTheEncodedLength)
{
    const QString texts[] = {
        QStringLiteral("ﾊﾟｰﾄ ｱｲｳ"),                  // half-width katakana and their marks
        QStringLiteral("東京ＳＣ ﾄｳｷｮｳSC"),           // full-width letters beside half-width kana
        QStringLiteral("\u00e9\u00a9\u4e02\u2603"),   // characters CP932 cannot encode
        QStringLiteral("\U0001F600\U00020B9F\U0001F600"), // surrogate pairs, one of them a kanji
        QString(QChar(0xD800)) + QStringLiteral("a") + QChar(0xDC00), // lone surrogates
        QStringLiteral("\u00a5\u203e\\~"),            // the yen sign and overline beside ASCII
        QStringLiteral("\uff5e\u2225\uffe2\u2252"),   // codes only Windows maps
    };
    for (const QString& text : texts) {
        const int encoded = static_cast<int>(sjis::toCp932(text).size());
        EXPECT_EQ(sjis::byteWidth(text), encoded) << text.toStdString();
        int cells = 0;
        for (const sjis::CharCell& cell : sjis::charCells(text))
            cells += cell.width;
        EXPECT_EQ(cells, encoded) << text.toStdString();
    }
}

// Database text is measured in its UTF-8 bytes: the width must be the one its decoded text has,
// malformed bytes included.
TEST(ByteWidth, Utf8BytesMeasureAsTheirText)
{
    const QByteArray texts[] = {
        QByteArray(),
        QByteArrayLiteral("AB 1"),
        QStringLiteral("ｶﾞｯﾁｬ 東京ＳＣ ～－①").toUtf8(),
        QStringLiteral("\u00e9\u00a9\u4e02 a\U0001F600\U00020B9F").toUtf8(),
        QByteArrayLiteral("\xe6\x9d\xb1"),            // 東, whole
        QByteArrayLiteral("a\xe6\x9d"),                // cut inside a character
        QByteArrayLiteral("\xed\xa0\x80x"),           // an encoded surrogate
        QByteArrayLiteral("\xc0\xafz\xff"),           // an overlong form and a stray byte
    };
    for (const QByteArray& text : texts)
        EXPECT_EQ(sjis::utf8ByteWidth(text), sjis::byteWidth(QString::fromUtf8(text))) << text.toHex().toStdString();
}

} // namespace
