/*
 * Pins down the 256-byte label records, first as written and then as read back. Expected records
 * are put together by hand from a head, the shared meet items and a trailer, and compared with
 * what volumeLabel and taikai1Label produce. sampleLabel() feeds both the byte comparison and the
 * round trip, so changing one of its values means changing the expected bytes too. Record
 * positions count from 1, and the ver20 flag decides where the seeding marks lie.
 */
#include "transfer/diskette_labels.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using transfer::LabelRecordName;
using transfer::Taikai1Label;
using transfer::TransferRecord;
using transfer::VolumeKind;

QByteArray blanks(int n) { return QByteArray(n, ' '); }
// Zero bytes need an explicit length, since a QByteArray made from a plain literal stops at the
// first one. The same holds for the prefixes built with a size argument below.
QByteArray zeros(int n) { return QByteArray(n, '\0'); }

TEST(DisketteLabelsTest, VolumeLabelsByteForByte)
{
    struct Case {
        VolumeKind kind;
        int volume;
        bool continued;
        QByteArray expected;
    };
    // Each record adds up to 256 bytes: 2 for the number, 246 in the middle and 8 at the end. A
    // continued set puts '*' into the third byte, which leaves 245 blanks.
    const Case cases[] = {
        {VolumeKind::Taikai, 2, false, QByteArray("\x02\x00", 2) + blanks(246) + "NTAIKAI2"},
        {VolumeKind::Kyougi, 1, true, QByteArray("\x01\x00", 2) + "*" + blanks(245) + "NKYOUGI1"},
        // from the tenth diskette on only the last digit is shown; the integer keeps counting
        {VolumeKind::Kyougi, 12, false, QByteArray("\x0c\x00", 2) + blanks(246) + "NKYOUGI2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(transfer::volumeLabel(c.kind, c.volume, c.continued).data(), c.expected) << c.volume;
}

Taikai1Label sampleLabel()
{
    Taikai1Label label;
    label.classes = true;
    // Needs both bytes of its field: 4001 is 0x0FA1 and is stored low byte first as A1 0F.
    label.swimmerCount = 4001;
    label.teamCount = 3;
    label.printedAffiliation = QStringLiteral("2");
    label.laneDigits = QStringLiteral("1234567890");
    label.seedingUse = QStringLiteral("2111111112");
    label.names = {{QStringLiteral("世界"), QStringLiteral("WR"), QString()},
                   {QStringLiteral("日本"), QStringLiteral("NR"), QStringLiteral("大学")},
                   {QStringLiteral("中学"), QStringLiteral("JR"), QStringLiteral("中学")},
                   {QStringLiteral("学童"), QStringLiteral("ER"), QStringLiteral("小学")}};
    label.organisationName = 1;
    label.minPerHeat = 4;
    return label;
}

// The meet items up to position 45, the same in both forms.
QByteArray commonItems()
{
    // These 45 bytes follow the six-byte head and fill positions 7 to 51: affiliation at 7, lane
    // digits from 8, six names of four bytes from 18, target codes from 42, and the minimum per
    // heat, padded with a blank, at 50.
    return QByteArray("2") + "1234567890"
           + QByteArray("\x90\xa2\x8a\x45\x93\xfa\x96\x7b\x92\x86\x8a\x77\x8a\x77\x93\xb6", 16)
           + zeros(8)              // names 5 and 6 unset
           + "0421" + zeros(2)     // targets: blank, 大学, 中学, 小学
           + "*" + "1" + " 4";
}

TEST(DisketteLabelsTest, Taikai1LabelByteForByteInBothForms)
{
    const QByteArray head = QByteArray("**\xa1\x0f\x03\x00", 6);

    // The seeding marks take positions 52 to 61. A '2' in seedingUse becomes '*' and a '1' stays a
    // zero byte, so "2111111112" marks the first and last box.
    QByteArray ver20 = head + commonItems() + "*" + zeros(8) + "*";
    // 61 bytes are filled by now, so 187 zeros follow and the trailer starts at position 249.
    ver20 += zeros(256 - 8 - ver20.size()) + "NTAIKAI1";
    EXPECT_EQ(transfer::taikai1Label(sampleLabel(), true).data(), ver20);

    // The classic form also stores six short marks of two bytes and 16 more bytes, which moves the
    // seeding marks 28 positions on, to 80.
    QByteArray classic = head + commonItems() + "WRNRJRER" + zeros(4) + zeros(16)
                         + "*" + zeros(8) + "*";
    classic += zeros(256 - 8 - classic.size()) + "NTAIKAI1";
    EXPECT_EQ(transfer::taikai1Label(sampleLabel(), false).data(), classic);

    // without classes the second mark byte stays unset, not blank
    Taikai1Label plain = sampleLabel();
    plain.classes = false;
    EXPECT_EQ(transfer::taikai1Label(plain, true).bytes(2, 1), zeros(1));
}

// The same flag must be used for writing and reading, as the two forms differ after position 51.
// The ver20 record has no short marks, so there they are derived from the names.
TEST(DisketteLabelsTest, RestoreReadsTheMeetItemsTheCopyWrote)
{
    for (const bool ver20 : {true, false}) {
        const auto restored = transfer::readTaikai1Label(transfer::taikai1Label(sampleLabel(), ver20), ver20);
        EXPECT_TRUE(restored.classes);
        EXPECT_EQ(restored.printedAffiliation, 2);
        EXPECT_EQ(restored.minPerHeat, 4);
        EXPECT_EQ(restored.swimmerCount, 4001);
        EXPECT_EQ(restored.teamCount, 3);
        EXPECT_EQ(restored.laneDigits, QStringLiteral("1234567890"));
        EXPECT_EQ(restored.seedingUse, QStringLiteral("2111111112")) << "a box not used for seeding stays so";
        const QStringList kanas{QStringLiteral("WR"), QStringLiteral("NR"), QStringLiteral("JR"),
                                QStringLiteral("ER"), QString(), QString()};
        // 大学 has no target of its own on the way back; 小学 comes back as 学童
        const QStringList targets{QStringLiteral("    "), QStringLiteral("    "), QStringLiteral("中学"),
                                  QStringLiteral("学童"), QStringLiteral("    "), QStringLiteral("    ")};
        for (int n = 0; n < 6; ++n) {
            EXPECT_EQ(restored.names[n].kana, kanas[n]) << n << ver20;
            EXPECT_EQ(restored.names[n].target, targets[n]) << n << ver20;
        }
        EXPECT_EQ(restored.names[0].name, QStringLiteral("世界"));
        EXPECT_TRUE(restored.names[5].name.isEmpty());
    }
}

TEST(DisketteLabelsTest, RestoreOfABlankOrOddLabel)
{
    struct Case {
        const char* minPerHeat;
        int expected;
    };
    // The results keep to the range 3 to 10: 2 is raised, 12 is lowered, 7 passes, and a blank
    // field gives the lower limit.
    for (const Case& c : {Case{" 2", 3}, Case{"12", 10}, Case{"  ", 3}, Case{" 7", 7}}) {
        TransferRecord record(' ');
        record.setBytes(50, c.minPerHeat);
        EXPECT_EQ(transfer::readTaikai1Label(record, true).minPerHeat, c.expected) << c.minPerHeat;
    }
    TransferRecord blank(' ');
    blank.setBytes(8, "9 ");    // a lane digit kept, a blank one taken from the box number
    blank.setBytes(52, "0x3");  // "0" and other characters leave a box usable, a digit does not
    const auto restored = transfer::readTaikai1Label(blank, true);
    EXPECT_FALSE(restored.classes);
    EXPECT_EQ(restored.printedAffiliation, 0);
    // Box 1 keeps its 9, the blank boxes 2 to 9 get their own number, and box 10 gets 0.
    EXPECT_EQ(restored.laneDigits, QStringLiteral("9234567890"));
    EXPECT_EQ(restored.seedingUse, QStringLiteral("1121111111"));
    EXPECT_EQ(restored.names[0].target, QStringLiteral("    "));
    EXPECT_EQ(restored.names[0].kana, QString());

    // a Ver2.0 set derives the short marks from the names
    TransferRecord named(' ');
    // Each name fills a field of four bytes, hence the steps 18, 22 and 26. A name without a known
    // short mark, as the third, leaves the mark empty.
    named.setText(18, 4, QStringLiteral("ｱｼﾞｱ"));
    named.setText(22, 4, QStringLiteral("大会"));
    named.setText(26, 4, QStringLiteral("県"));
    const auto marks = transfer::readTaikai1Label(named, true);
    EXPECT_EQ(marks.names[0].kana, QStringLiteral("AR"));
    EXPECT_EQ(marks.names[1].kana, QStringLiteral("GR"));
    EXPECT_EQ(marks.names[2].kana, QString());
}

} // namespace
