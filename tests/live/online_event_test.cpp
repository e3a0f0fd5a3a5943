/*
 * Checks how a chosen event is put into the shared swgene::gKyogiInfo slots and the caption, and
 * how the slots then move on to the next heat. SUB_KyogiInfoSet combines the programme entry with
 * the settings in swgene::gSysd, which the fixture fills before each test and empties afterwards.
 * SUB_NextKumiSet works on the slots alone, so its test needs neither a meet nor the fixture.
 */
#include "common/swgene.h"
#include "live/online_event.h"
#include "meet_fixture.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

namespace {

class OnlineEvent : public testing::Test {
protected:
    void SetUp() override
    {
        swgene::gKyogiInfo.fill(QString());
        swgene::gSysd.fill(QVariant());
        swgene::gSysd[3] = 3; // 25 m touch pads
        // Slot 4 gives the lanes of a preliminary and slot 6 those of a final. They differ so that
        // a test can tell which one was used.
        swgene::gSysd[4] = 8;
        swgene::gSysd[6] = 10;
    }
    void TearDown() override
    {
        swgene::gKyogiInfo.fill(QString());
        swgene::gSysd.fill(QVariant());
    }

    static results::ProgrammeEvent event(const char* distance, const char* round, int heats)
    {
        results::ProgrammeEvent e;
        e.number = 12;
        e.sex = 2;
        e.heats = heats;
        e.distance = QString::fromUtf8(distance);
        // Stroke and round carry trailing spaces, so the round has to be recognised despite its
        // padding.
        e.stroke = QStringLiteral("自由形        ");
        e.round = QString::fromUtf8(round);
        return e;
    }

    testsupport::MeetDatabase meet;
    testsupport::OpenedMeet opened{meet.path()};
    ui::ScriptedMessageBoxes boxes;
    QString caption;
};

TEST_F(OnlineEvent, HeatEventGetsItsLengthsLanesAndHeatInTheCaption)
{
    ASSERT_EQ(live::SUB_KyogiInfoSet(event("1500m", "予選          ", 3), QStringLiteral(" 2"), caption),
              live::OnlineEventSet::Ready);
    EXPECT_EQ(swgene::gKyogiInfo[1], QStringLiteral(" 12"));
    EXPECT_EQ(swgene::gKyogiInfo[6], QStringLiteral(" 2"));
    // 1500 m over 25 m pads is 60 lengths.
    EXPECT_EQ(swgene::gKyogiInfo[8], QStringLiteral("60"));
    EXPECT_EQ(swgene::gKyogiInfo[9], QStringLiteral("8"));
    // The padded heat " 2" appears in the caption as a full-width digit without its leading space.
    EXPECT_TRUE(caption.endsWith(QStringLiteral("　２組"))) << caption.toStdString();
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(OnlineEvent, FinalHasNoHeatInTheCaption)
{
    ASSERT_EQ(live::SUB_KyogiInfoSet(event("  50m", "決勝          ", 0), QStringLiteral("1"), caption),
              live::OnlineEventSet::Ready);
    // The leading spaces of the distance do not matter: 50 / 25 = 2.
    EXPECT_EQ(swgene::gKyogiInfo[8], QStringLiteral("2"));
    EXPECT_EQ(swgene::gKyogiInfo[9], QStringLiteral("10"));
    EXPECT_FALSE(caption.contains(QStringLiteral("組")));
}

TEST_F(OnlineEvent, TouchPadSettingOutsideOneToFourIsRefusedBeforeAnythingChanges)
{
    // The values just outside the range on both sides, and a setting that was never filled in.
    for (const QVariant& setting : {QVariant(0), QVariant(5), QVariant()}) {
        swgene::gSysd[3] = setting;
        // A marker unlike event 12: had the refused call written the slot, it would no longer read
        // 7.
        swgene::gKyogiInfo[1] = QStringLiteral("  7");
        boxes.clear();
        EXPECT_EQ(live::SUB_KyogiInfoSet(event("100m ", "予選          ", 2), QStringLiteral(" 1"), caption),
                  live::OnlineEventSet::TouchPadRefused);
        EXPECT_EQ(swgene::gKyogiInfo[1], QStringLiteral("  7"));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("タッチ板の設定")));
    }
}

TEST(OnlineNextHeat, MovesToTheNextHeatOrEvent)
{
    // The heat goes up while it is below the number of heats, and is padded to two places.
    // Otherwise the event number goes up and the heat becomes an unpadded "1". A heat of 0 also
    // leads to the next event, although 0 is below 3.
    const struct {
        const char *event, *heat, *heats;
        const char *nextEvent, *nextHeat;
    } cases[] = {
        {" 12", " 1", "3", " 12", " 2"},
        {" 12", " 3", "3", " 13", "1"},
        {" 12", " 0", "3", " 13", "1"},
        {" 12", "1", "0", " 13", "1"}, // a final
    };
    for (const auto& c : cases) {
        swgene::gKyogiInfo[1] = QString::fromLatin1(c.event);
        swgene::gKyogiInfo[6] = QString::fromLatin1(c.heat);
        swgene::gKyogiInfo[12] = QString::fromLatin1(c.heats);
        live::SUB_NextKumiSet();
        EXPECT_EQ(swgene::gKyogiInfo[1], QString::fromLatin1(c.nextEvent)) << c.event << c.heat;
        EXPECT_EQ(swgene::gKyogiInfo[6], QString::fromLatin1(c.nextHeat)) << c.event << c.heat;
    }
    // No fixture empties the shared slots here, so the test does it itself.
    swgene::gKyogiInfo.fill(QString());
}

} // namespace
