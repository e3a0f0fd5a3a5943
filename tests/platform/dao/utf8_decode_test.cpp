// Texts read from the database decode as Qt decodes them, whatever their bytes: every
// sequence of two and three bytes, cut short or not, between other characters.

#include "platform/dao/utf8_decode.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace {

void expectAsQt(const QByteArray& bytes)
{
    const QString decoded = dao::detail::decodeUtf8(bytes.constData(), bytes.size());
    const QString byQt = QString::fromUtf8(bytes);
    ASSERT_EQ(decoded, byQt) << bytes.toHex(' ').constData();
    ASSERT_EQ(decoded.size(), byQt.size()) << bytes.toHex(' ').constData();
}

TEST(DecodeUtf8, EverySequenceOfTwoBytesDecodesAsQtDoes)
{
    for (int first = 0; first < 256; ++first)
        for (int second = 0; second < 256; ++second) {
            const char pair[] = {static_cast<char>(first), static_cast<char>(second)};
            expectAsQt(QByteArray("a") + QByteArray(pair, 2) + "z");
            expectAsQt(QByteArray(pair, 2));
        }
}

TEST(DecodeUtf8, EveryThreeByteCharacterAndItsNeighboursDecodeAsQtDo)
{
    // Every lead of three bytes with every second byte and every third, then a character
    // of four bytes and sequences cut short at the end.
    for (int lead = 0xE0; lead <= 0xEF; ++lead)
        for (int second = 0; second < 256; ++second)
            for (int third = 0; third < 256; ++third) {
                const char bytes[] = {static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third)};
                expectAsQt(QByteArray("氏") + QByteArray(bytes, 3));
            }
    for (const char* text : {"\xF0\x9F\x98\x80", "名\xF0\x9F\x98", "\xE6\xB0", "\xE6", "\xC3", "\xEF\xBB\xBF名",
                             "ｶﾅ\xEF\xBF\xBE", "\xED\xA0\x80", "\xE0\x80\x80", "\xC0\x80", "\xF4\x90\x80\x80"})
        expectAsQt(QByteArray(text));
    expectAsQt(QByteArray("選手 ｾﾝｼｭ 100m 1:02.33 ©"));
}

} // namespace
