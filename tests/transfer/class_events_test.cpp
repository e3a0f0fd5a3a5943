/*
 * Checks how classes and programme events are packed into the fixed records of the transfer files
 * and what comes back from them. classSlots first maps class numbers to at most ten slots;
 * classRecords writes the slot names, and eventRecords uses the same table, together with the
 * diskette of each event's results, to fill the event slots. Some tests compare the records byte
 * for byte, others read them back. Reading back is not exact: slots replace class numbers, and
 * some distances and rounds change.
 */
#include "transfer/class_events.h"

#include <gtest/gtest.h>

namespace {

using transfer::ClassSlots;
using transfer::ProgrammeEvent;
using transfer::ResultVolumes;
using transfer::TransferRecord;

QByteArray blanks(int n) { return QByteArray(n, ' '); }

// Gives class n the name Cn, so a name found in a record shows which class it came from.
std::map<int, QString> namedClasses(const std::vector<int>& numbers)
{
    std::map<int, QString> names;
    for (const int n : numbers)
        names[n] = QStringLiteral("C") + QString::number(n);
    return names;
}

TEST(ClassEventsTest, NamedClassesTakeSlotsInNumberOrder)
{
    std::map<int, QString> names = namedClasses({1, 3, 7});
    // A name of blanks counts as no name: class 5 gets slot 0 and takes none from class 7.
    names[5] = QStringLiteral("  ");
    const ClassSlots four = transfer::classSlots(names, true);
    EXPECT_EQ(four.slotOf[1], 1);
    EXPECT_EQ(four.slotOf[3], 2);
    EXPECT_EQ(four.slotOf[7], 3);
    EXPECT_EQ(four.slotOf[5], 0);

    const ClassSlots twelve = transfer::classSlots(namedClasses({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), true);
    // Classes 1 to 9 have slots of their own, while 10, 11 and 12 share the tenth.
    EXPECT_EQ(twelve.slotOf[9], 9);
    EXPECT_EQ(twelve.slotOf[10], 10);
    EXPECT_EQ(twelve.slotOf[12], 10);
    EXPECT_TRUE(twelve.names[9].isEmpty()) << "slot 10 is shared and so left unnamed";

    // The false switches class division off, so even named classes get slot 0 and no names are
    // written.
    const ClassSlots none = transfer::classSlots(namedClasses({1, 2}), false);
    EXPECT_EQ(none.slotOf[1], 0);
    EXPECT_TRUE(none.names[0].isEmpty());
}

TEST(ClassEventsTest, ClassFileByteForByteAndBack)
{
    std::map<int, QString> names = namedClasses({2, 4, 6, 8, 10, 12});
    // A name field has 30 bytes. The five full-width characters take ten, which leaves room for
    // the letters A to T.
    names[2] = QStringLiteral("小学生の部ABCDEFGHIJKLMNOPQRSTUVWXYZ"); // 36 bytes
    const auto records = transfer::classRecords(transfer::classSlots(names, true));
    // Five fields of 30 bytes and 106 blanks make 256 bytes. Class 12 has slot 6 and so opens the
    // second record.
    const QByteArray first = QByteArray("\x8f\xac\x8a\x77\x90\xb6\x82\xcc\x95\x94", 10) + "ABCDEFGHIJKLMNOPQRST"
                             + "C4" + blanks(28) + "C6" + blanks(28) + "C8" + blanks(28) + "C10" + blanks(27)
                             + blanks(106);
    EXPECT_EQ(records[0].data(), first);
    EXPECT_EQ(records[1].data(), "C12" + blanks(253));

    // The numbers that come back are the slots: class 2 returns as 1 and class 12 as 6. The file
    // holds no kana, so blanks take its place.
    const auto restored = transfer::readClassRecords(records);
    ASSERT_EQ(restored.size(), 6u);
    EXPECT_EQ(restored[0].number, 1);
    EXPECT_EQ(restored[0].name, QStringLiteral("小学生の部ABCDEFGHIJ")) << "names are cut to 20 bytes";
    EXPECT_EQ(restored[0].kana, QString(20, QLatin1Char(' ')));
    EXPECT_EQ(restored[5].number, 6);
}

ProgrammeEvent event(int number, int sex, const char* stroke, const char* distance, const char* round,
                     int heats, const char* date, int classNumber)
{
    return {number, sex, QString::fromUtf8(stroke), QString::fromUtf8(distance), QString::fromUtf8(round),
            heats, QString::fromUtf8(date), classNumber};
}

TEST(ClassEventsTest, EventSlotByteForByte)
{
    // After nextDiskette() the results of event 12 belong to the second diskette, which is the
    // digit 2 read back at the end.
    ResultVolumes volumes;
    volumes.nextDiskette();
    volumes.place(12, 40);
    const ClassSlots table = transfer::classSlots(namedClasses({1, 3, 7}), true);
    // Event 0 lies outside 1 to 600 and must leave no trace; the first record is checked for that
    // below.
    const auto records = transfer::eventRecords(
        {event(12, 3, "メドレーリレー", " 100m", "Ａ決勝", 3, "2004/07/15", 7),
         event(0, 1, "自由形", "  50m", "予選", 1, "", 0)},
        table, volumes);
    ASSERT_EQ(records.size(), 60u) << "the file always holds events 1 to 600";
    // A slot has 25 bytes: nine characters, six binary bytes and ten characters. Ten slots and six
    // blanks fill a record of 256.
    const QByteArray empty = blanks(9) + QByteArray(6, '\0') + blanks(10);
    // The month 7 and the day 15 of the event's date stand as two-byte numbers, low byte first.
    const QByteArray slot12 = QByteArray("17 2004 3") + QByteArray("\x07\x00\x0f\x00\x02\x00", 6) + "3" + blanks(9);
    // Record 1 holds events 11 to 20, so event 12 is its second slot, with one empty slot before
    // it and eight after.
    EXPECT_EQ(records[1].data(), empty + slot12 + empty.repeated(8) + blanks(6));
    EXPECT_EQ(records[0].data(), empty.repeated(10) + blanks(6));
    EXPECT_EQ(transfer::eventDisketteDigit(records, 12), 2);
    EXPECT_EQ(transfer::eventDisketteDigit(records, 13), 0);
}

TEST(ClassEventsTest, EventsComeBackAsTheTransferCarriesThem)
{
    struct Case {
        ProgrammeEvent source;
        const char* stroke;
        const char* distance;
        const char* round;
        int sex;
        int classNumber;
        const char* date;
    };
    // Event by event: a relay of 100m returns as 200m and a medley of 300m as 400m; 準決勝 returns as
    // 決勝; a missing date keeps only the year. Classes 1, 3 and 7 return as slots 1, 2 and 3, while
    // the unnamed class 5 and class 0 return as 10.
    const Case cases[] = {
        {event(1, 1, "自由形", "  50m", "予選", 2, "2004/07/16", 1), "自由形", "  50m", "予選", 1, 1, "2004/07/16"},
        {event(2, 3, "リレー", " 100m", "Ｂ決勝", 1, "", 7), "リレー", " 200m", "Ｂ決勝", 1, 3, "2004/00/00"},
        {event(3, 2, "個人メドレー", " 300m", "タイム決勝", 4, "2004/07/15", 5), "個人メドレー", " 400m",
         "タイム決勝", 2, 10, "2004/07/15"},
        {event(4, 1, "平泳ぎ", " 100m", "準決勝", 1, "2004/07/15", 3), "平泳ぎ", " 100m", "決勝", 1, 2, "2004/07/15"},
        {event(600, 2, "背泳ぎ", "1500m", "決勝", 12, "2004/07/17", 0), "背泳ぎ", "1500m", "決勝", 2, 10,
         "2004/07/17"},
    };
    std::vector<ProgrammeEvent> source;
    for (const Case& c : cases)
        source.push_back(c.source);
    // The records end at event 600, so 601 has no slot to go to.
    source.push_back(event(601, 1, "自由形", "  50m", "予選", 1, "2004/07/15", 1));
    std::map<int, QString> names = namedClasses({1, 3, 7});
    names[5] = QString();
    const auto records = transfer::eventRecords(source, transfer::classSlots(names, true), ResultVolumes());
    const auto back = transfer::readEventRecords(records, true, QStringLiteral("2004"));
    ASSERT_EQ(back.size(), std::size(cases)) << "event 601 does not come back";
    for (std::size_t i = 0; i < back.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(back[i].number, c.source.number);
        EXPECT_EQ(back[i].stroke, QString::fromUtf8(c.stroke)) << i;
        EXPECT_EQ(back[i].distance, QString::fromUtf8(c.distance)) << i;
        EXPECT_EQ(back[i].round, QString::fromUtf8(c.round)) << i;
        EXPECT_EQ(back[i].sex, c.sex) << i;
        EXPECT_EQ(back[i].heats, c.source.heats) << i;
        EXPECT_EQ(back[i].classNumber, c.classNumber) << i;
        EXPECT_EQ(back[i].date, QString::fromUtf8(c.date)) << i;
    }

    // The same records hold class slots, but with the second argument false they must be ignored.
    const auto plain = transfer::readEventRecords(records, false, QStringLiteral("2004"));
    EXPECT_EQ(plain.front().classNumber, 0) << "without class division events have no class";
}

} // namespace
