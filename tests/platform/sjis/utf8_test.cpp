#include "platform/sjis/utf8.h"

#include "platform/sjis/cp932.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// Bytes both readings accept are CP932 unless their UTF-8 reading holds a character CP932
// cannot give the same bytes as half-width kana: the files are CP932 by rule.
TEST(Utf8Text, OnlyBytesThatCannotBeCp932KanaAreUtf8)
{
    const struct {
        const char* name;
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {"ASCII", "1,abc\r\n", false},
        {"CP932 half-width kana that is UTF-8 too", sjis::toCp932(QString::fromUtf8("1,ﾅｶﾆｼ\r\n")), false},
        {"CP932 kanji", sjis::toCp932(QString::fromUtf8("1,山田太郎,ﾔﾏﾀﾞ\r\n")), false},
        {"UTF-8 kanji", QString::fromUtf8("1,山田\r\n").toUtf8(), true},
        {"UTF-8 full-width kana", QString::fromUtf8("1,ヤマダ\r\n").toUtf8(), true},
        {"UTF-8 half-width kana", QString::fromUtf8("1,ﾅｶﾆｼ\r\n").toUtf8(), true},
        {"UTF-8 with kana after CP932-like pairs", "\xC5\xB6" + QString::fromUtf8("ア").toUtf8(), true},
        {"UTF-8 e acute (reads as ﾃｩ)", "caf\xC3\xA9", false},
        {"UTF-8 multiplication sign (second byte 97)", "1\xC3\x97" "2", true},
        {"UTF-8 cut inside a character", QString::fromUtf8("山").toUtf8().left(2), false},
        {"overlong form", "\xC0\xAF", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sjis::isUtf8Text(c.bytes), c.utf8) << c.name;
}

} // namespace
