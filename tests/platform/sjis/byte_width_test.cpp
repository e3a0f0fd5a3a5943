#include "platform/sjis/byte_width.h"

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

} // namespace
