/*
 * Exercises the list helpers and ClistBox on real Qt widgets, offscreen. The helpers take a plain
 * widget pointer, so the same checks run over a list box and a combo box, and the differences
 * between the two are checked apart. The move cases look at which rows travel, whether item data
 * goes with them and what stays in view. The ClistBox cases need a client set first, then follow
 * the horizontal scroll bar as items come and go.
 */
#include "common/clist_box.h"
#include "common/list_helpers.h"

#include "platform/ui/list_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"

#include "gui_app.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ListHelpersTest : public ::testing::Test {
protected:
    // Qt requires the application object before the first widget is built, and the cases build
    // theirs as locals.
    void SetUp() override { guiApp(); }
};

QStringList textsOf(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

TEST_F(ListHelpersTest, ItemDataFindsAndSelectsInListsAndCombos)
{
    QListWidget list;
    QComboBox combo;
    for (QWidget* control : {static_cast<QWidget*>(&list), static_cast<QWidget*>(&combo)}) {
        SUB_AddItemData(control, QStringLiteral("男子"), 10);
        SUB_AddItemData(control, QStringLiteral("女子"), 20);
        // Shares 20 with the item before it, so the lookup below shows that the first match wins:
        // row 1, not 2.
        SUB_AddItemData(control, QStringLiteral("混合"), 20);
        // A combo box selects its first item by itself, so the selection is cleared to start both
        // controls alike.
        ui::ListControl::of(control)->setSelectedIndex(-1);
        EXPECT_EQ(FNC_ListItemData(control), -1);
        EXPECT_EQ(FNC_ListDataIndex(control), -1);
        // With a value the function returns the row that carries it; without one, as on the lines
        // around, it returns the data of the selected item, or -1 when nothing is selected.
        EXPECT_EQ(FNC_ListDataIndex(control, 20), 1);
        SUB_ListDataSelect(control, 20);
        EXPECT_EQ(FNC_ListItemData(control), 20);
        EXPECT_EQ(FNC_ListDataIndex(control), 20);
        SUB_ListDataSelect(control, 99);
        EXPECT_EQ(ui::ListControl::of(control)->selectedIndex(), -1) << "no item carries 99";
    }
}

TEST_F(ListHelpersTest, SelectTextByPrefixAndFindTextByTrimmedText)
{
    QListWidget list;
    QComboBox combo;
    for (QWidget* control : {static_cast<QWidget*>(&list), static_cast<QWidget*>(&combo)}) {
        for (const char* t : {"Alpha ", "beta", "Bravo"})
            SUB_AddItemData(control, QString::fromUtf8(t), 0);
        // The prefix passes over "beta" at row 1 and reaches "Bravo" at row 2, which also becomes
        // the selection the checks after the loop start from.
        EXPECT_EQ(FNC_ListSelectText(control, QStringLiteral("br")), 2) << "case is ignored";
        EXPECT_EQ(FNC_ListFindText(control, QStringLiteral(" Alpha")), 0) << "blanks around are ignored";
        EXPECT_EQ(FNC_ListFindText(control, QStringLiteral("   ")), -1);
        // Unlike the prefix selection, this search needs the whole trimmed text to match.
        EXPECT_EQ(FNC_ListFindText(control, QStringLiteral("Alp")), -1);
    }
    EXPECT_EQ(FNC_ListSelectText(&combo, QStringLiteral("zz")), -1);
    EXPECT_EQ(combo.currentIndex(), -1) << "a combo box keeps no selection";
    EXPECT_EQ(FNC_ListSelectText(&list, QStringLiteral("zz")), -1);
    EXPECT_EQ(list.currentRow(), 2) << "a list box keeps its selection";
    // The return value is -1 although row 0 gets selected, so a caller can't tell from it that the
    // selection moved.
    EXPECT_EQ(FNC_ListSelectText(&list, QString()), -1);
    EXPECT_EQ(list.currentRow(), 0) << "an empty text selects the first item";
    // A control that is neither a list nor a combo box gives -1 as well.
    QLineEdit other;
    EXPECT_EQ(FNC_ListSelectText(&other, QStringLiteral("a")), -1);
}

// A window with the two lists the move helpers work on. They are handed the window alone, hence
// the object names List1 and List2.
class TwoLists : public QWidget {
public:
    TwoLists()
    {
        list1 = new QListWidget(this);
        list1->setObjectName(QStringLiteral("List1"));
        list1->setSelectionMode(QAbstractItemView::MultiSelection);
        list1->setGeometry(0, 0, 200, 40); // two or three rows in view
        list2 = new QListWidget(this);
        list2->setObjectName(QStringLiteral("List2"));
        list2->setGeometry(0, 100, 200, 80);
        resize(200, 200);
        for (int i = 0; i < 10; ++i)
            list1->addItem(QStringLiteral("item%1").arg(i));
        list2->addItem(QStringLiteral("chosen"));
    }
    QListWidget* list1;
    QListWidget* list2;
};

// Rows 3 to 6 are selected and row 5 is on top. Going up from 5, the first row that stays is
// item2, so it must be on top once the four are gone.
TEST_F(ListHelpersTest, MoveKeepsTheNearestUnselectedItemAboveTheTopInView)
{
    TwoLists window;
    // Scrolling to a top row needs a laid-out list, so the window is shown first; the assertion on
    // the top index guards this setup.
    window.show();
    for (int i = 3; i <= 6; ++i)
        window.list1->item(i)->setSelected(true);
    auto list1 = ui::ListControl::of(window.list1);
    list1->setTopIndex(5);
    ASSERT_EQ(list1->topIndex(), 5);

    SUB_ListMove1To2(&window);
    EXPECT_EQ(textsOf(*window.list2), QStringList({QStringLiteral("chosen"), QStringLiteral("item3"),
                                                   QStringLiteral("item4"), QStringLiteral("item5"),
                                                   QStringLiteral("item6")}));
    EXPECT_EQ(window.list2->item(1)->data(Qt::UserRole).toInt(), 0) << "moved without item data";
    EXPECT_EQ(window.list1->count(), 6);
    EXPECT_EQ(window.list1->item(list1->topIndex())->text(), QStringLiteral("item2"));
}

// With all ten rows selected there is no unselected row to keep in view, and the source must still
// end up empty. The target then holds 10 + 1 rows, of which the selected first one goes back
// alone.
TEST_F(ListHelpersTest, MovingEveryItemEmptiesTheSource)
{
    TwoLists window;
    window.show();
    window.list1->selectAll();
    SUB_ListMove1To2(&window);
    EXPECT_EQ(window.list1->count(), 0);
    EXPECT_EQ(window.list2->count(), 11);
    window.list2->item(0)->setSelected(true);
    SUB_ListMove2To1(&window);
    EXPECT_EQ(textsOf(*window.list1), QStringList({QStringLiteral("chosen")}));
}

TEST_F(ListHelpersTest, MoveSelectedCarriesItemData)
{
    QListWidget source, target;
    source.setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 1; i <= 4; ++i)
        SUB_AddItemData(&source, QStringLiteral("e%1").arg(i), i * 100);
    source.item(1)->setSelected(true);
    source.item(3)->setSelected(true);
    // The search starts at row 2, so it skips the selected row 1 and finds row 3.
    EXPECT_EQ(FNC_ListFirstSelected(&source, 2), 3);
    SUB_ListMoveSelected(&source, &target);
    EXPECT_EQ(textsOf(source), QStringList({QStringLiteral("e1"), QStringLiteral("e3")}));
    ASSERT_EQ(target.count(), 2);
    // The fourth entry arrives as the second row of the target and still carries 4 * 100, whereas
    // the move between List1 and List2 drops item data.
    EXPECT_EQ(FNC_ListDataIndex(&target, 400), 1);
    EXPECT_EQ(FNC_ListFirstSelected(&source), -1);
}

TEST_F(ListHelpersTest, ClistBoxSizesTheExtentToTheWidestItem)
{
    // As the swimmer search sets it up: 7815 twips wide, scrolling on, a cap of 900.
    QWidget window;
    auto* list = new QListWidget(&window);
    list->setGeometry(0, 0, ui::twipsToPixels(7815), 200);
    window.resize(list->size());
    window.show();
    QScrollBar* bar = list->horizontalScrollBar();
    // Qt updates scroll bars through posted events, so these are run before the bar is examined.
    const auto laidOut = [] { QCoreApplication::processEvents(); };

    ClistBox box;
    // The client must be set before the width; the other way round throws.
    EXPECT_THROW(box.setWidth(7815), std::logic_error) << "no client yet";
    box.setClient(list);
    box.setWidth(7815);
    box.setHScroll(true);
    box.setHScrollWidth(900);
    box.ClearListBox();
    box.AddItem(QStringLiteral("short"));
    laidOut();
    EXPECT_FALSE(bar->isVisible());
    box.AddItem(QString(200, u'W'));
    laidOut();
    EXPECT_TRUE(bar->isVisible());
    // A bar's maximum is the extent minus the visible width, so this value means an extent of
    // exactly 900.
    EXPECT_EQ(bar->maximum(), 900 - list->viewport()->width()) << "the cap limits how far the list scrolls";
    box.AddItem(QStringLiteral("third"));
    laidOut();
    // Adding an item also selects it.
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(bar->maximum(), 900 - list->viewport()->width()) << "the cap outlasts the list's own layout";

    box.RemoveItem(2);
    EXPECT_EQ(list->currentRow(), 1) << "the new last item is selected";
    // Takes out the wide item, so the extent must shrink back to that of "short".
    box.RemoveItem(1);
    laidOut();
    EXPECT_FALSE(bar->isVisible()) << "the widest item is gone";
    box.RemoveItem(0);
    EXPECT_EQ(list->currentRow(), -1);
    laidOut();
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(ListHelpersTest, ClistBoxRefusesAComboBoxAndKeepsItsClient)
{
    ui::ScriptedMessageBoxes boxes;
    QListWidget list;
    QComboBox combo;
    combo.setObjectName(QStringLiteral("Combo1"));
    ClistBox box;
    box.setClient(&list);
    // The refused control leaves the earlier client in place, and the caller learns of it by a
    // message, not an exception.
    box.setClient(&combo);
    EXPECT_EQ(box.client(), &list);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Combo1 is not a ListBox. Cannot make it a new client. Ignored."));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("ListBox Class Error"));
    EXPECT_EQ(boxes.shown()[0].buttons, ui::MsgButtons::Ok);
}

} // namespace
