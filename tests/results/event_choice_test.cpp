/*
 * Checks how a chosen programme event and heat become the current event, and which typed numbers
 * are refused. setCurrentEvent reads the meet settings in gSysd, writes the record gKyogiInfo and
 * returns the caption line. Both arrays are globals, so the fixture prepares them before each test
 * and empties them afterwards. The tests add gSysd element 3 themselves, before the call that
 * reads it.
 */
#include "results/event_choice.h"

#include "common/byte_text.h"
#include "common/swgene.h"

#include <gtest/gtest.h>

using namespace results;

namespace {

// Number 5, sex 1 and print number 105 are fixed, so they recur in each expected record. Three
// heats are the default even for a round swum once.
ProgrammeEvent event(const QString& distance, const QString& stroke, const QString& round, int heats = 3)
{
    ProgrammeEvent ev;
    ev.number = 5;
    ev.sex = 1;
    ev.heats = heats;
    ev.printNo = 105;
    ev.distance = distance;
    ev.stroke = FNC_ByteLeft(stroke, 14);
    ev.round = round;
    return ev;
}

class EventChoice : public testing::Test {
protected:
    EventChoice()
    {
        swgene::gSysd.fill(QVariant());
        // The three lane counts differ so that element 9 of the record shows which setting was
        // taken.
        swgene::gSysd[4] = 8;  // lanes of preliminaries
        swgene::gSysd[5] = 9;  // of timed finals
        swgene::gSysd[6] = 10; // of finals
        swgene::gKyogiInfo.fill(QString());
        // setCurrentEvent must leave this element alone; clearing the whole record would lose the
        // marker.
        swgene::gKyogiInfo[10] = QStringLiteral("kept");
    }
    ~EventChoice() override
    {
        swgene::gSysd.fill(QVariant());
        swgene::gKyogiInfo.fill(QString());
    }
};

TEST_F(EventChoice, TheCurrentEventRecordFollowsTheProgrammeAndThePool)
{
    struct Case {
        const char* name;
        ProgrammeEvent ev;
        QString heat;
        int touchPad;
        // Element 8 counts laps and is at least 1: with touchPad 1, 100 / 50 gives 2 and 1500 / 50
        // gives 30, while 25 m still gives 1. With touchPad 3 a lap is 25 m, so 200 m gives 8.
        QString elements; // elements 1 to 9, 12 and 14 joined by "|"
    } const cases[] = {
        {"preliminary heat 1", event(QStringLiteral(" 100m"), QStringLiteral("自由形"), QStringLiteral("予選")), QStringLiteral(" 1"), 1,
         QStringLiteral("  5|1|3|1|1| 1|0|2|8|3|105")},
        {"1500 m, both ends of a long pool", event(QStringLiteral("1500m"), QStringLiteral("自由形"), QStringLiteral("タイム決勝")),
         QStringLiteral(" 2"), 1, QStringLiteral("  5|1|7|1|2| 2|0|30|9|3|105")},
        {"25 m in a long pool is one lap", event(QStringLiteral("  25m"), QStringLiteral("背泳ぎ"), QStringLiteral("決勝"), 1),
         QStringLiteral("1"), 1, QStringLiteral("  5|1|1|2|5|1|0|1|10|1|105")},
        {"50 m, one side of a long pool", event(QStringLiteral("  50m"), QStringLiteral("リレー"), QStringLiteral("Ａ決勝"), 1),
         QStringLiteral("1"), 2, QStringLiteral("  5|1|2|6|4|1|0|1|10|1|105")},
        {"swim-off takes the preliminary lanes", event(QStringLiteral(" 200m"), QStringLiteral("メドレーリレー"), QStringLiteral("スイムオフ"), 1),
         QStringLiteral("1"), 3, QStringLiteral("  5|1|4|7|6|1|0|8|8|1|105")},
    };
    for (const Case& c : cases) {
        swgene::gSysd[3] = c.touchPad;
        setCurrentEvent(c.ev, c.heat, QString(20, QLatin1Char(' ')));
        QStringList got;
        for (int e : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 14})
            got << swgene::gKyogiInfo[static_cast<size_t>(e)];
        EXPECT_EQ(got.join(QLatin1Char('|')), c.elements) << c.name;
        EXPECT_EQ(swgene::gKyogiInfo[10], QStringLiteral("kept")) << c.name;
    }
}

TEST_F(EventChoice, TheCaptionNamesTheHeatOnlyForEventsSwumInHeats)
{
    swgene::gSysd[3] = 1;
    const QString blanks20(20, QLatin1Char(' '));
    EXPECT_EQ(setCurrentEvent(event(QStringLiteral(" 100m"), QStringLiteral("自由形"), QStringLiteral("予選")), QStringLiteral(" 1"), blanks20),
              QStringLiteral("競技No.  5  男子   100m  自由形        ") + QString(3, QLatin1Char(' ')) + QStringLiteral("予選      ")
                  + QStringLiteral("  ") + blanks20 + QStringLiteral("    　１組"));
    // Nothing may follow the third argument here: a final's caption leaves out the heat although
    // "1" was passed.
    EXPECT_TRUE(setCurrentEvent(event(QStringLiteral(" 100m"), QStringLiteral("自由形"), QStringLiteral("決勝"), 1), QStringLiteral("1"), blanks20)
                    .endsWith(QStringLiteral("決勝        ") + blanks20));
}

TEST_F(EventChoice, TypedEventsAndHeatsAreChecked)
{
    const ProgrammeEvent ev = event(QStringLiteral(" 100m"), QStringLiteral("自由形"), QStringLiteral("予選"));
    EXPECT_EQ(eventRefusal(0, true), QStringLiteral("競技No.を入力してください。"));
    EXPECT_EQ(eventRefusal(7, false), QStringLiteral("指定の競技No.は登録されていません。"));
    EXPECT_EQ(eventRefusal(5, true), std::nullopt);
    // Heat 1 of 3 is valid, so this refusal comes from event number 0 alone.
    EXPECT_EQ(heatRefusal(0, 1, 3), QStringLiteral("競技No.を入力してください。"));
    EXPECT_EQ(heatRefusal(5, 4, 3), QStringLiteral("組数が正しくありません。"));
    EXPECT_EQ(heatRefusal(5, 0, 3), QStringLiteral("組数が正しくありません。"));
    EXPECT_EQ(heatRefusal(5, 3, 3), std::nullopt);
    EXPECT_TRUE(asksForHeat(ev));
    EXPECT_TRUE(asksForHeat(event(QStringLiteral(" 100m"), QStringLiteral("自由形"), QStringLiteral("タイム決勝"))));
    // These events also carry the default three heats, so the round decides and not the heat
    // count.
    for (const QString& round : {QStringLiteral("決勝"), QStringLiteral("Ｂ決勝"), QStringLiteral("Ａ決勝"), QStringLiteral("スイムオフ")})
        EXPECT_FALSE(asksForHeat(event(QStringLiteral(" 100m"), QStringLiteral("自由形"), round))) << round.toStdString();
}

} // namespace
