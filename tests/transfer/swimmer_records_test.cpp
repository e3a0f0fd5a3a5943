/*
 * Turns swimmers into fixed-width 256-byte records with a supplement, and reads them back. Each
 * byte of one record is checked first, then what survives the round trip, then the limits. Much is
 * changed on the way: swimmers are renumbered by position, classes become slots, and values too
 * wide for their field are left blank. swimmerFiles spreads the records over the diskettes, and
 * supplementOf finds the part of the supplement that readSwimmerRecord needs beside the main
 * record.
 */
#include "transfer/swimmer_records.h"

#include "common/conversion.h"

#include <gtest/gtest.h>

namespace {

using transfer::Swimmer;
using transfer::SwimmerEntry;
using transfer::TransferRecord;

QByteArray blanks(int n) { return QByteArray(n, ' '); }

SwimmerEntry entry(const char* stroke, const char* distance, int classNumber, const char* time)
{
    return {QString::fromUtf8(stroke), QString::fromUtf8(distance), classNumber, QString::fromUtf8(time)};
}

// Several values are picked to change in transfer: affiliation 1200 is wider than its three
// places, 300m is not carried as such, and the federation code ends in a blank.
Swimmer sampleSwimmer()
{
    Swimmer s;
    s.number = 120;
    s.sex = 1;
    s.name = QStringLiteral("山田太郎");
    s.kana = QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ");
    s.affiliationNames = {QStringLiteral("ABC"), QString(), QStringLiteral("XYZ")};
    s.affiliationNameReadings = {QStringLiteral("ｴｰﾋﾞｰｼｰ"), QString(), QString()};
    s.affiliations = {12, 0, 1200};
    s.mainAffiliation = 4;
    s.school = QStringLiteral("中学");
    s.schoolYear = 2;
    s.federationCode = QStringLiteral("12345900315 ");
    s.newFederationCode = QStringLiteral("1234567");
    s.entries = {entry("自由形", " 100m", 7, " 1:02.30 "), entry("個人メドレー", " 300m", 3, "99:99.99 ")};
    return s;
}

TEST(SwimmerRecordsTest, SwimmerRecordByteForByte)
{
    transfer::ClassSlots table;
    // Slot 10 does not fit the single class byte, so the entry of class 7 carries a blank there,
    // just like class 3, which has no slot.
    table.slotOf[7] = 10;
    // The twelfth byte of the federation code is overwritten with 0 for sex 1. Each of the ten
    // entries takes 14 bytes: stroke 1, distance 4, class 1, time 8. The medley's 300m goes out as
    // 400 and its 99:99.99 as blanks, and eight unused entries fill up the rest.
    const QByteArray expected =
        "123459003150" + QByteArray("\x8e\x52\x93\x63\x91\xbe\x98\x59", 8) + blanks(8)
        + "ABC" + blanks(13) + blanks(16) + "XYZ" + blanks(13)
        + "2" + "2"
        + "1" + " 100" + " " + " 1:02.30" + "5" + " 400" + " " + blanks(8) + blanks(14 * 8)
        + "0" + "0"
        + QByteArray("\xd4\xcf\xc0\xde\xc0\xdb\xb3", 7) + blanks(11) + blanks(2)
        + "1" + " 12" + blanks(3) + blanks(3) + " " + "00007";
    EXPECT_EQ(transfer::swimmerRecord(sampleSwimmer(), 7, true, table).data(), expected);
    // 5 bytes of number, three readings of 15 bytes and 22 blanks put the new federation code at
    // byte 73.
    EXPECT_EQ(transfer::swimmerSupplement(sampleSwimmer(), 7),
              "00007" + QByteArray("\xb4\xb0\xcb\xde\xb0\xbc\xb0", 7) + blanks(8) + blanks(30) + blanks(22)
                  + "1234567" + " ");
}

TEST(SwimmerRecordsTest, SwimmerComesBackAsTheTransferCarriesIt)
{
    const auto files = transfer::swimmerFiles({sampleSwimmer()}, false, {});
    const Swimmer back = transfer::readSwimmerRecord(1, files.taikai2[0], transfer::supplementOf(files.supplement, 1),
                                                     false);
    // The original number 120 is not carried: the swimmer gets the number of its place in the
    // file.
    EXPECT_EQ(back.number, 1);
    EXPECT_EQ(back.sex, 1);
    EXPECT_EQ(back.federationCode, QStringLiteral("123459003150"));
    // The birth date is not sent as a field but taken from bytes 6 to 11 of the federation code:
    // 12345 900315 gives 90, 03 and 15.
    EXPECT_EQ(back.birthDate, FNC_Year4Digit(QStringLiteral("90")) + QStringLiteral("/03/15"));
    EXPECT_EQ(back.name, QStringLiteral("山田太郎") + QString(22, QLatin1Char(' ')));
    EXPECT_EQ(back.affiliations, (std::array<int, 3>{12, 0, 0})) << "affiliation 1200 does not fit";
    EXPECT_EQ(back.affiliationNames[2].trimmed(), QStringLiteral("XYZ"));
    EXPECT_EQ(back.affiliationNameReadings[0], QStringLiteral("ｴｰﾋﾞｰｼｰ") + QString(9, QLatin1Char(' ')));
    EXPECT_EQ(back.mainAffiliation, 4);
    EXPECT_EQ(back.school, QStringLiteral("中学"));
    EXPECT_EQ(back.schoolYear, 2);
    EXPECT_EQ(back.newFederationCode, QStringLiteral("1234567"));
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_EQ(back.entries[0].stroke.trimmed(), QStringLiteral("自由形"));
    EXPECT_EQ(back.entries[0].distance, QStringLiteral(" 100m"));
    // The time goes out as 1:02.30, and its final 0 comes back as #.
    EXPECT_EQ(back.entries[0].entryTime, QStringLiteral(" 1:02.3# "));
    EXPECT_EQ(back.entries[0].classNumber, 1) << "without class division every entry gets class 1";
    EXPECT_EQ(back.entries[1].distance, QStringLiteral(" 400m"));
    // Blank in the record, so the reader puts 99:99.99 back.
    EXPECT_EQ(back.entries[1].entryTime, QStringLiteral("99:99.99 "));

    // Ver2.0: no supplement, blank readings
    const Swimmer v20 = transfer::readSwimmerRecord(1, files.taikai2[0], blanks(128), false);
    EXPECT_EQ(v20.affiliationNameReadings[0], QString(16, QLatin1Char(' ')));
    EXPECT_EQ(v20.newFederationCode, QString(7, QLatin1Char(' ')));
}

TEST(SwimmerRecordsTest, SexClassAndEntryLimits)
{
    Swimmer woman = sampleSwimmer();
    woman.sex = 2;
    woman.federationCode.clear();
    woman.entries.assign(11, entry("平泳ぎ", "  50m", 12, "   35.12 "));
    transfer::ClassSlots table;
    table.slotOf[12] = 3;
    const TransferRecord record = transfer::swimmerRecord(woman, 1, true, table);
    // Without a federation code only the sex digit is written, 5 for women, and it is enough for
    // the reader to restore sex 2.
    EXPECT_EQ(record.bytes(1, 12), blanks(11) + "5");
    const Swimmer back = transfer::readSwimmerRecord(1, record, blanks(128), true);
    EXPECT_EQ(back.sex, 2);
    EXPECT_TRUE(back.birthDate.isEmpty());
    ASSERT_EQ(back.entries.size(), 10u) << "entries past the tenth are not carried";
    // The reader returns the slot, 3, and not the class number 12 that the entry had in the
    // source.
    EXPECT_EQ(back.entries[9].classNumber, 3);

    Swimmer idle = sampleSwimmer();
    idle.entries.clear();
    EXPECT_EQ(transfer::swimmerRecord(idle, 1, true, table).bytes(79, 141), blanks(141));
}

TEST(SwimmerRecordsTest, SwimmersFillTheDiskettesBy4000And1000)
{
    std::vector<Swimmer> swimmers(4000, sampleSwimmer());
    auto files = transfer::swimmerFiles(swimmers, false, {});
    EXPECT_EQ(files.count, 4000);
    EXPECT_TRUE(files.taikai3.empty()) << "4000 swimmers need no third diskette";
    EXPECT_EQ(files.taikai2[3999].bytes(252, 5), "04000");

    swimmers.resize(5001, sampleSwimmer());
    // Index 4000 is swimmer 4001, the first on the third diskette; its own code shows that the
    // supplement runs on across the change of diskette.
    swimmers[4000].newFederationCode = QStringLiteral("7654321");
    files = transfer::swimmerFiles(swimmers, false, {});
    EXPECT_EQ(files.count, 5001) << "the label counts the swimmer that ended the set";
    ASSERT_EQ(files.taikai3.size(), 1000u);
    EXPECT_EQ(files.taikai3[0].bytes(252, 5), "04001");
    EXPECT_EQ(files.taikai3[999].bytes(252, 5), "05000");
    // One supplement record serves two swimmers, so 5000 swimmers need 2500, and index 2000 starts
    // with swimmer 4001.
    EXPECT_EQ(files.supplement.size(), 2500u);
    EXPECT_EQ(transfer::supplementOf(files.supplement, 4001).mid(72, 7), "7654321");
    EXPECT_EQ(files.supplement[2000].bytes(1, 5), "04001");
}

} // namespace
