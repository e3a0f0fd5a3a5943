#include "platform/sjis/utf8.h"

#include "platform/sjis/cp932.h"

#include <QString>

#include <vector>

#include <gtest/gtest.h>

namespace {

QByteArray cp932(const char* text)
{
    return sjis::toCp932(QString::fromUtf8(text));
}

QByteArray utf8(const char* text)
{
    return QByteArray(text);
}

// Real names: their CP932 bytes are never UTF-8 text, their UTF-8 bytes always are, even
// where the CP932 bytes are well-formed UTF-8 too (齊田, ﾅｶﾆｼ).
TEST(Utf8Text, RealNamesAreTakenInTheEncodingTheyWereSavedIn)
{
    EXPECT_EQ(cp932("齊田"), QByteArray("\xEA\x8E\x93\x63"));
    for (const char* name : {"齊田", "髙橋", "﨑山", "①", "㈱東京", "ｶﾞｸ", "ﾃｨﾑ", "ﾅｶﾆｼ", "山田太郎,ﾔﾏﾀﾞ ﾀﾛｳ"}) {
        EXPECT_FALSE(sjis::isUtf8Text(cp932(name) + "\r\n")) << name << " in CP932";
        EXPECT_TRUE(sjis::isUtf8Text(utf8(name) + "\r\n")) << name << " in UTF-8";
    }
    for (const char* name : {"Café", "José", "Müller", "Łódź", "1×2", "25℃", "→"})
        EXPECT_TRUE(sjis::isUtf8Text(utf8(name))) << name << " in UTF-8";
}

TEST(Utf8Text, BytesThatReadAsUnlikelyCharactersAreCp932)
{
    const struct {
        const char* name;
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {"ASCII", "1,abc\r\n", false},
        {"empty", "", false},
        {"a Yi syllable (齊 and the lead byte of 田)", "\xEA\x8E\x93", false},
        {"Latin Extended-B", "\xC6\xBC", false},
        {"Greek mu, ﾎｼ in CP932", "\xCE\xBC", false},
        {"Cyrillic, ﾐｱ in CP932", "\xD0\xB1", false},
        {"a C1 control", "\xC2\x85", false},
        {"one unlikely character among likely ones", utf8("Café ") + "\xC6\xBC", false},
        {"an emoji", "\xF0\x9F\x98\x80", false},
        {"UTF-8 cut inside a character", utf8("山").left(2), false},
        {"overlong form", "\xC0\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sjis::isUtf8Text(c.bytes), c.utf8) << c.name;
}

// Common names whose CP932 bytes are well-formed UTF-8 of plausible characters as well: the
// two readings are weighed, alone, in a line of other items and in a fixed field padded with
// blanks. A name in UTF-8 stays UTF-8 wherever it stands.
TEST(Utf8Text, NamesWhoseCp932IsUtf8TooAreReadByTheirOtherReading)
{
    EXPECT_EQ(cp932("莉子"), QByteArray("\xE4\xBB\x8E\x71"));
    EXPECT_EQ(QString::fromUtf8(cp932("ﾅｶﾄｳ ﾅｵ")), QString::fromUtf8("Ŷĳ ŵ"));
    const auto placed = [](const QByteArray& name) {
        return std::vector<QByteArray>{name, "102,," + name + ",YAMADA,1\r\n", "DB_Path=/home/" + name + "/Database/",
                                       name.leftJustified(16, ' ')};
    };
    for (const char* name : {"莉子", "茉子", "茉由", "ﾅｶﾄｳ ﾅｵ", "齊田", "山田莉子", "莉子ABC"})
        for (const QByteArray& bytes : placed(cp932(name)))
            EXPECT_FALSE(sjis::isUtf8Text(bytes)) << name << " in CP932: " << bytes.toStdString();
    for (const char* name : {"莉子", "山田", "Café", "José", "茉子", "ﾅｶﾄｳ ﾅｵ", "Dvořák"})
        for (const QByteArray& bytes : placed(utf8(name)))
            EXPECT_TRUE(sjis::isUtf8Text(bytes)) << name << " in UTF-8: " << bytes.toStdString();
}

// A fixed field may end inside the last UTF-8 character its writer cut; the text up to it
// decides. Only a field takes that leave, not a line.
TEST(Utf8Text, AFieldCutInsideItsLastCharacterIsUtf8WhenTheRestIs)
{
    const QByteArray cut = utf8("José Marías L") + "\xC3";
    EXPECT_TRUE(sjis::isUtf8Text(cut, sjis::CutEnd::Allowed));
    EXPECT_FALSE(sjis::isUtf8Text(cut));
    EXPECT_TRUE(sjis::isUtf8Text(utf8("山田花子山") + "\xE5\xA4", sjis::CutEnd::Allowed));
    EXPECT_FALSE(sjis::isUtf8Text(QByteArray("ABC ") + "\xC5", sjis::CutEnd::Allowed)) << "nothing beyond ASCII before";
    EXPECT_FALSE(sjis::isUtf8Text(cp932("ﾔﾏﾀﾞ ﾀﾛｳ"), sjis::CutEnd::Allowed));
}

} // namespace
