// The online heat screen's event ranking and record list, and the event print of a meet
// with classes.
#include "form27_screen.h"

#include "common/swgene.h"
#include "platform/ui/form_registry.h"
#include "results/form28.h"

#include <QListWidget>

using namespace online;
using namespace onlinetest;

namespace {

// Heat 2 of the event already swum: swimmer 102 in lane 3.
class OnlineScreenWithRanking : public OnlineScreen {
protected:
    // The extra row goes to the base constructor because the database is filled there, before a
    // test opens the screen. It belongs to heat 2, while the screen shows heat 1.
    OnlineScreenWithRanking()
        : OnlineScreen(QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 事由入力ステータス, ゴール) "
                                      "VALUES (5, 2, 3, 102, 0, ' 1:04.00 ');"))
    {
    }
    QStringList ranking() const
    {
        QStringList lines;
        // Ten characters cover place, heat and lane, as in "  1   2/ 3"; name and time are cut
        // off.
        for (int row = 0; row < form_->rankingList()->count(); ++row)
            lines << form_->rankingList()->item(row)->text().left(10);
        return lines;
    }
};

TEST_F(OnlineScreenWithRanking, TheRankingIsRebuiltOnceEveryLaneOfTheHeatIsPlaced)
{
    Form27& f = open();
    EXPECT_EQ(ranking(), QStringList{QStringLiteral("  1   2/ 3")});
    EXPECT_EQ(f.rankingList()->currentRow(), 0);
    f.takeFrame(frame('1', '1', "1:03.00", 'G'));
    EXPECT_EQ(ranking(), QStringList{QStringLiteral("  1   2/ 3")}); // lane 2 not placed yet
    // Lane 2 is the last swimmer of the heat to be placed, so this frame triggers the rebuild. The
    // stored 1:04.00 of heat 2 then falls between 1:03.00 and 1:05.00.
    f.takeFrame(frame('2', '2', "1:05.00", 'G'));
    EXPECT_EQ(ranking(), (QStringList{QStringLiteral("  1   1/ 1"), QStringLiteral("  2   2/ 3"), QStringLiteral("  3   1/ 2")}));
    EXPECT_TRUE(f.isOnline());
}

TEST_F(OnlineScreenWithRanking, ATypedGoalMarksTheRankingStaleUntilTheTabsGetTheFocus)
{
    Form27& f = open();
    QLineEdit* box = f.goalBox(1);
    box->setText(QStringLiteral("1:00.00"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter takes the goal but leaves the list at its one old row. The focus event on the tabs
    // then rebuilds it, with 1:00.00 ahead of 1:04.00; lane 2 has no goal and gets no line.
    QApplication::sendEvent(box, &enter);
    EXPECT_TRUE(f.rankingStale());
    EXPECT_EQ(ranking().size(), 1);
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(f.tabs(), &in);
    EXPECT_FALSE(f.rankingStale());
    EXPECT_EQ(ranking(), (QStringList{QStringLiteral("  1   1/ 1"), QStringLiteral("  2   2/ 3")}));
}

TEST_F(OnlineScreen, TheRecordListStartsAtTheChosenRecordKind)
{
    struct Case {
        int slot; // 新記録上段
        int currentRow;
    } const cases[] = {{0, -1}, {3, 2}, {12, -1}}; // 12 names a class kind of an event without a class
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        resultstest::setRecordNames();
        // The slot counts from 1 and the row from 0, so 3 selects row 2. Slot 0 and slot 12, which
        // lies beyond the 10 rows, select nothing and raise no message.
        swgene::gSysd[13] = c.slot;
        Form27& f = open();
        EXPECT_EQ(f.recordList()->count(), 10);
        EXPECT_EQ(f.recordList()->currentRow(), c.currentRow);
        EXPECT_TRUE(f.recordList()->item(0)->text().startsWith(QStringLiteral(" 1 日本 (NR) ")));
        EXPECT_TRUE(boxes_.shown().empty());
    }
}

TEST_F(OnlineScreen, F7WithClassesAsksForTheClassInsteadOfPrintingTheWholeEvent)
{
    QStringList prompts;
    // The hook holds a reference to this test's local list, so it must not be called after the
    // test body; the fixture's destructor clears it.
    Form27::setResultPrompt([&prompts](QWidget*, const QString& event, const QString& classText) {
        prompts << event + QLatin1Char('/') + classText;
    });
    swgene::gSysd[1] = 1;
    Form27& f = open();
    press(Qt::Key_F7);
    EXPECT_EQ(prompts, QStringList{QStringLiteral("5/")});
    EXPECT_TRUE(calls_.empty());
    EXPECT_TRUE(f.isOnline());
    // This form comes from the registry and not from the fixture, whose destructor would leave it
    // loaded for the next test.
    ui::forms::instance<results::Form28>().unload();
}

} // namespace
