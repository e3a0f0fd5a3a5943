// The scoreboard screens' variants: the record list of a class event, and the current event
// taken without the chooser's touch-pad check or caption.
#include "online/board_screens.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "heat_fixture.h"
#include "platform/ui/message_box.h"

#include <QListWidget>

#include <gtest/gtest.h>

// Exercises two board functions through the shared swgene globals. The first test fills a table of
// blank times, puts in a single time and reads back the rows of the list widget. The second passes
// a programme event and a heat text, then reads the strings left in gKyogiInfo. Both write gSysd
// before the call and end with clearCurrentEvent, since these globals outlive a test.
TEST(BoardScreens, AClassEventListsTwentyRecordsFromTheChosenKind)
{
    guiApp();
    resultstest::setRecordNames();
    swgene::gSysd[13] = 12;
    QListWidget list;
    RecordTimeTable table;
    for (auto& column : table)
        column.fill(QString(8, QLatin1Char(' ')));
    // Inner index 11 comes out in list item 10, so table slots count from 1 and list rows from 0.
    // In the same way the chosen kind 12 selects row 11.
    table[0][11] = QStringLiteral(" 1:01.00");
    online::showRecordList(list, table, 1);
    ASSERT_EQ(list.count(), 20);
    EXPECT_EQ(list.currentRow(), 11);
    EXPECT_EQ(list.item(10)->text(), QStringLiteral("11 ク01 (C1)  1:01.00"));
    resultstest::clearCurrentEvent();
}

TEST(BoardScreens, TheCurrentEventKeepsTheBoxTextAndNeedsNoTouchPadSetting)
{
    testsupport::MeetDatabase meet;
    testsupport::OpenedMeet opened(meet.path());
    ui::ScriptedMessageBoxes boxes;
    swgene::gSysd.fill(QVariant());
    swgene::gSysd[3] = 9; // a touch-pad setting the online chooser refuses
    results::ProgrammeEvent event;
    event.number = 12;
    event.sex = 2;
    event.heats = 3;
    event.distance = QStringLiteral(" 100m");
    event.stroke = QStringLiteral("自由形        ");
    event.round = QStringLiteral("決勝          ");
    EXPECT_FALSE(online::boardKyogiInfoSet(event, QStringLiteral(" 3")));
    EXPECT_EQ(swgene::gKyogiInfo[1], QStringLiteral(" 12"));
    EXPECT_EQ(swgene::gKyogiInfo[6], QStringLiteral(" 3"));
    EXPECT_EQ(swgene::gKyogiInfo[12], QStringLiteral("3"));
    EXPECT_TRUE(boxes.shown().empty());
    resultstest::clearCurrentEvent();
}
