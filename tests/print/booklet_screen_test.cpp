// The booklet screens driven as an operator would: lists, print methods, keys, and what a
// change by another terminal does to a print run.

#include "print/booklet_screen.h"

#include "booklet_meet.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "shell/screen_table.h"
#include "print/print_screens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace print;

namespace {

// Drives the three booklet forms through their own buttons, lists and keys, and checks the lists,
// the message boxes and the recorded printer output. Keys are sent synchronously, so a form has
// handled one before the next statement runs. The fixture supplies the opened meet, a recorder for
// message boxes and a printer surface that keeps its operations. Two tests open a second
// connection to the same database file to play the other terminal, once deleting an event and once
// holding a lock.
void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &event);
}

QStringList lines(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Member order matters: the database file must exist before it is opened, and both outlive the
// forms. Tests that build a form on the stack lose it when the test body ends; forms held by the
// registry are unloaded in the destructor body, which runs before any member is destroyed.
class BookletScreens : public ::testing::Test {
protected:
    BookletScreens() { guiApp(); printer::setSystemPrinterSurface(surface); }
    ~BookletScreens() override { ui::forms::unloadAll(); }

    testsupport::MeetDatabase meet{bookletmeet::meetSql()};
    testsupport::OpenedMeet opened{meet.path()};
    ui::ScriptedMessageBoxes boxes;
    std::shared_ptr<printer::RecordingSurface> surface = std::make_shared<printer::RecordingSurface>();
};

// The screens must be registered before they can be opened by name. The editions differ in the
// methods they offer: Form55 has only Option4, already chosen, Form32 starts with none chosen, and
// Form13 hides Option5.
TEST_F(BookletScreens, MenuOpensEachEditionWithItsMethods)
{
    registerScreens();
    for (const char* name : {"Form55", "Form32", "Form13"})
        ASSERT_TRUE(shell::openScreen(QString::fromUtf8(name), nullptr)) << name;
    Form55& twelve = ui::forms::instance<Form55>();
    Form32& eight = ui::forms::instance<Form32>();
    Form13& ten = ui::forms::instance<Form13>();
    EXPECT_EQ(twelve.windowTitle(), QStringLiteral("プログラム印刷　［１２組版］ （ KDW版 ）"));
    EXPECT_TRUE(twelve.Option4->isChecked() && twelve.Option3->isHidden() && twelve.Option5->isHidden());
    EXPECT_TRUE(twelve.Check1->isHidden());
    ASSERT_NE(twelve.Label6, nullptr);
    EXPECT_FALSE(eight.Option3->isChecked() || eight.Option4->isChecked() || eight.Option5->isChecked());
    EXPECT_TRUE(ten.Option5->isHidden() && !ten.Option3->isHidden());
    EXPECT_EQ(ten.Label1->text(), QStringLiteral("春季大会"));
    EXPECT_EQ(lines(ten.List1).size(), 3);
    EXPECT_EQ(ten.Label4->text(), QStringLiteral("競技No   性別  種 目           距 離  予 決"));
    // The columns line up with the heading in Label4: the number is right-aligned in six bytes,
    // three blanks follow, and 男子 then stands under 性別.
    EXPECT_EQ(lines(ten.List1).front(),
              QStringLiteral("     1   男子  自由形            50m  予選        "));

    // 設定(F1) shows the start heat only while a continuous method is chosen.
    press(&twelve, Qt::Key_F1, Qt::ShiftModifier);
    // isVisibleTo asks whether the box would show if its form did, so the result does not depend
    // on the form being on the screen. Here Shift+F1 works like F1 alone.
    EXPECT_TRUE(twelve.Combo1->isVisibleTo(&twelve));
    EXPECT_EQ(twelve.Combo1->currentText(), QStringLiteral(" 1"));
    press(&eight, Qt::Key_F1);
    EXPECT_FALSE(eight.Combo1->isVisibleTo(&eight));
    eight.Option5->click();
    press(&eight, Qt::Key_F1);
    EXPECT_TRUE(eight.Combo1->isVisibleTo(&eight));
    eight.Combo1->setEditText(QStringLiteral(" 5"));
    // Leaving the continuous method both hides the start heat and puts it back to 1, so the 5
    // typed above cannot carry over to a later run.
    eight.Option3->click();
    EXPECT_FALSE(eight.Combo1->isVisibleTo(&eight));
    EXPECT_EQ(eight.Combo1->currentText(), QStringLiteral(" 1"));
    ten.Option4->click();
    press(&ten, Qt::Key_F1);
    EXPECT_TRUE(ten.Combo1->isVisibleTo(&ten));
}

TEST_F(BookletScreens, ListsMoveSortAndRefill)
{
    Form32 form;
    // Selected in reverse, third row before first, to show that the lower list comes out in event
    // order and not in the order of selection.
    form.List1->item(2)->setSelected(true);
    form.List1->item(0)->setSelected(true);
    form.CommandA->click();
    EXPECT_EQ(lines(form.List2).size(), 2);
    EXPECT_TRUE(lines(form.List2)[0].startsWith(QStringLiteral("     1")));
    EXPECT_TRUE(lines(form.List2)[1].startsWith(QStringLiteral("     3")));
    // The click goes to the viewport because that is the widget in a Qt list that receives mouse
    // events. It decides which pair of buttons is enabled: the lower list enables B and D, the
    // upper one A and C.
    QTest::mouseClick(form.List2->viewport(), Qt::LeftButton);
    EXPECT_TRUE(form.CommandB->isEnabled() && form.CommandD->isEnabled());
    EXPECT_FALSE(form.CommandA->isEnabled() || form.CommandC->isEnabled());
    // click() on a disabled button does nothing, so the two events moved before stay as they are.
    form.CommandC->click();
    EXPECT_EQ(lines(form.List2).size(), 2) << "▼▼ is disabled after a press in the lower list";
    QTest::mouseClick(form.List1->viewport(), Qt::LeftButton);
    form.CommandC->click(); // ▼▼ whatever the lists held
    EXPECT_TRUE(lines(form.List1).isEmpty());
    EXPECT_EQ(lines(form.List2).size(), 3);
    QTest::mouseClick(form.List2->viewport(), Qt::LeftButton);
    form.CommandD->click();
    EXPECT_EQ(lines(form.List1).size(), 3);
    EXPECT_TRUE(lines(form.List2).isEmpty());
}

TEST_F(BookletScreens, F4PrintsTheChosenEventsAndReportsCompletion)
{
    Form32 form;
    form.CommandC->click();
    form.Option4->click();
    // The key is sent to the list and not to the form, as happens when the list has the focus; the
    // form must still start printing.
    press(form.List2, Qt::Key_F4);
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("印刷完了"));
    EXPECT_EQ(boxes.shown()[0].title, form.windowTitle());
    EXPECT_TRUE(form.Command4->isEnabled());
    EXPECT_FALSE(bookletmeet::displayList(surface->ops()).filter(QStringLiteral("山田　太郎")).isEmpty());
}

TEST_F(BookletScreens, AnEventDeletedByAnotherTerminalStopsTheRunAndRefillsTheLists)
{
    Form13 form;
    form.CommandC->click();
    form.Option4->click();
    auto other = dao::Database::open(meet.path());
    // Deleted only after the lower list has been filled, so the run still holds event 2 and finds
    // it gone when its turn comes. The form then drops the selection and reads the upper list
    // again, which leaves two of the three events.
    other->execute(QStringLiteral("DELETE FROM プログラム WHERE 競技番号 = 2"));
    form.Command4->click();
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("他のユーザーによりデータベースが書き換えられた恐れがあります。\r"
                                                    "正しく印刷するため、再度選択し直してください。"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(lines(form.List1).size(), 2);
    EXPECT_TRUE(lines(form.List2).isEmpty());
    EXPECT_TRUE(form.Command4->isEnabled());
    EXPECT_TRUE(surface->ops().empty()) << "event 1's heats were queued but never flushed";
}

TEST_F(BookletScreens, ARefillThatFailsIsReportedUnderTheCaption)
{
    Form32 form;
    auto other = dao::Database::open(meet.path());
    // Keeps other connections from reading until the ROLLBACK, so the move started by CommandC
    // fails while it reads the events. The lock is released before the checks, because a failing
    // ASSERT leaves the test at once.
    other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    form.CommandC->click();
    other->execute(QStringLiteral("ROLLBACK"));
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("(3187)"))) << "a read refused by another's lock";
    EXPECT_EQ(boxes.shown()[0].title, form.windowTitle());
    EXPECT_EQ(lines(form.List1).size(), 3) << "the upper list keeps its events";
    EXPECT_TRUE(lines(form.List2).isEmpty());
    press(&form, Qt::Key_F10);
    EXPECT_EQ(ui::forms::findLoaded<Form32>(), nullptr);
}

} // namespace
