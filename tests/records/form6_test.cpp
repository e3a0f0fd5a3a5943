/*
 * Works the Form6 settings screen as an operator would and checks what its boxes and lists show,
 * what it asks and what ends up stored. Tab 0 holds the record names, general and by class, tab 1
 * the records and tab 2 the standard times; the last two are driven through the same RecordPane
 * members. Edits stay in the boxes until a key registers them or a question about unregistered
 * entries is answered Yes. Stored values are read through the meet's own connection, not the
 * screen's, so a change the screen has not committed does not pass as stored.
 */
#include "records/form6.h"
#include "records/records_screens.h"

#include "gui_app.h"
#include "meet_fixture.h"
#include "screen_keys.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "shell/screen_table.h"
#include "test_text.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using records::Form6;

namespace {

// The first column of 新記録 tells the lists apart: 0 is the general records, a class number that
// class's records, and 100 more than either the standard times. Classes 1 and 3 leave a gap, so a
// position in the class list taken for a class number would show. Of the ten general names just
// two are filled in, and 新記録 starts with four rows.
const char* kMeet =
    "UPDATE 大会設定 SET クラス分け = 1;"
    "INSERT INTO 新記録名称 VALUES (0, 1, '世界', 'WR', ''), (0, 2, '日本', 'NR', ''), (0, 3, '', '', ''),"
    " (0, 4, '', '', ''), (0, 5, '', '', ''), (0, 6, '', '', ''), (0, 7, '', '', ''), (0, 8, '', '', ''),"
    " (0, 9, '', '', ''), (0, 10, '', '', '');"
    "INSERT INTO クラス (番号, クラス名称) VALUES (1, '小学生'), (3, '中学生');"
    "INSERT INTO 新記録名称 VALUES (1, 1, '県', 'PR', '学童');"
    "INSERT INTO 新記録 VALUES (0, 1, 1, '自由形', '  50m', '   21.00', '2009/07/31', '甲', 'Ａ', 'ローマ');"
    "INSERT INTO 新記録 VALUES (0, 1, 2, 'バタフライ', ' 100m', '   55.00', '', '乙', '', '');"
    "INSERT INTO 新記録 VALUES (0, 1, 2, '背泳ぎ', ' 200m', ' 2:03.00', '', '丙', '', '');"
    "INSERT INTO 新記録 VALUES (100, 1, 1, '自由形', ' 100m', '   55.00', NULL, NULL, NULL, NULL);";

// A mouse press on a list as the operator clicks it, then the line it selects.
void clickLine(QListWidget* list, int row)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The press goes to the viewport, where a list receives its mouse events. Its position is
    // fixed, so the row wanted is set separately afterwards.
    QApplication::sendEvent(list->viewport(), &event);
    list->setCurrentRow(row);
}

class RecordSettings : public testing::Test {
protected:
    RecordSettings() : meet_(QString::fromUtf8(kMeet)), opened_(meet_.path()) { guiApp(); }
    // The query runs on the connection of meet_, not on swgene::gDB which the screen writes
    // through.
    QString value(const char* sql) const { return meet_.value(u(sql)).toString(); }
    std::vector<QString> texts() const { return shownTexts(boxes_); }

    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
    ui::ScriptedMessageBoxes boxes_;
};

} // namespace

TEST_F(RecordSettings, OpensOnTheRecordsWithTheFirstMensLineLoaded)
{
    Form6 form;
    ASSERT_TRUE(form.loadedOk());
    EXPECT_EQ(form.SSTab1->currentIndex(), 1);
    // Three choices: the general list and the two classes. The third is 中学生 though its class
    // number is 3.
    EXPECT_EQ(form.records.category->count(), 3);
    EXPECT_EQ(form.records.category->itemText(2), u("中学生"));
    // The eight general names that are empty rows are left out of the choices.
    EXPECT_EQ(form.records.name->itemText(1), u(" 2 日本"));
    EXPECT_EQ(form.records.lists[0]->count(), 1);
    // 背泳ぎ comes first although バタフライ was inserted before it: the list is ordered by stroke, not by
    // the order of the rows.
    EXPECT_EQ(form.records.lists[1]->item(0)->text().left(12), u("背泳ぎ     200m"));
    EXPECT_EQ(form.records.distance->currentText(), u("  50m"));
    EXPECT_EQ(form.records.boxes[0]->text(), u("   21.00"));
    EXPECT_EQ(form.records.boxes[4]->text(), u("ローマ"));
    EXPECT_EQ(form.standards.lists[0]->item(0)->text(), u("自由形           100m     55.00"));
    EXPECT_EQ(form.standards.boxes[0]->text(), u("   55.00"));
    EXPECT_EQ(form.Text3[1]->text(), u("日本"));
    EXPECT_EQ(form.List1->item(0)->text(), u("  小学生            ◯"));
    QStringList headings;
    for (const QLabel* label : form.Frame2->findChildren<QLabel*>())
        if (label->geometry().bottom() < form.List1->geometry().top())
            headings << label->text();
    EXPECT_TRUE(headings.contains(u("クラス別選択")) && headings.contains(u("設定済"))) << headings.join(u(",")).toStdString();
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(RecordSettings, EndAsksAboutTheFirstUnregisteredEditThenCloses)
{
    // The opener is cleared and registered again, so the one in force is the real one whatever an
    // earlier test left behind.
    shell::setScreenOpener(QStringLiteral("Form6"), nullptr);
    records::registerScreens();
    ASSERT_TRUE(shell::openScreen(QStringLiteral("Form6"), nullptr));
    Form6* form = ui::forms::findLoaded<Form6>();
    ASSERT_TRUE(form && form->isVisible());
    // Two separate edits are made, one to the names and one to a record, so the end has two things
    // to ask about and the order of the questions can be seen.
    form->Text3[2]->setText(u("大会"));
    form->Text4[2]->setText(u("GR"));
    form->records.boxes[0]->setText(u("   20.50"));
    boxes_.push(ui::MsgAnswer::Yes);
    press(form, Qt::Key_F10);
    EXPECT_EQ(texts(), std::vector<QString>{u("まだ未登録の' 優先記録の設定 'があります。今登録しますか？")});
    // The screen turns to the tab of the entry it asks about, here from the records to the names.
    EXPECT_EQ(form->SSTab1->currentIndex(), 0);
    EXPECT_EQ(value("SELECT 記録名称 || カナ FROM 新記録名称 WHERE 記録区分番号 = 0 AND 記録名称番号 = 3"), u("大会GR"));
    // The new name joins the choices of the records pane at once, which makes three. Yes registers
    // the names but leaves the screen open.
    EXPECT_EQ(form->records.name->count(), 3);

    // The record entry was kept through the names' registration and is asked about next.
    boxes_.clear();
    boxes_.push(ui::MsgAnswer::Cancel);
    press(form, Qt::Key_F10);
    EXPECT_EQ(texts(), std::vector<QString>{u("まだ未登録の' 新記録 'があります。今登録しますか？")});
    ASSERT_NE(ui::forms::findLoaded<Form6>(), nullptr);
    // No drops the edit, so the screen closes and the stored 21.00 stays.
    boxes_.push(ui::MsgAnswer::No);
    press(form, Qt::Key_F10);
    EXPECT_EQ(ui::forms::findLoaded<Form6>(), nullptr);
    EXPECT_EQ(value("SELECT 記録 FROM 新記録 WHERE 距離 = '  50m'"), u("   21.00"));
}

TEST_F(RecordSettings, RegisteringARecordChecksStoresAndKeepsTheChosenLine)
{
    Form6 form;
    auto& pane = form.records;
    struct Case {
        int stroke, distance;
        const char* time;
        const char* refusal;
    };
    // Index 7 is 300 m, too long for バタフライ but allowed for 自由形, so the third case gets past the
    // distance check and is refused for the letter in its time.
    const Case cases[] = {
        {1, 4, "2:00.00", "背泳ぎは 25m～ 200mです。"},
        {3, 7, "3:00.00", "バタフライは 25m～ 200mです。"},
        {0, 7, "1.2a", "指定以外の入力があります。"},
    };
    for (const Case& c : cases) {
        boxes_.clear();
        pane.stroke->setCurrentIndex(c.stroke);
        pane.distance->setCurrentIndex(c.distance);
        pane.boxes[0]->setText(u(c.time));
        press(pane.boxes[0], Qt::Key_F5);
        EXPECT_EQ(texts(), std::vector<QString>{u(c.refusal)}) << c.refusal;
    }
    // None of the refused entries was stored: the four rows of the meet are still all there.
    EXPECT_EQ(value("SELECT count(*) FROM 新記録"), u("4"));

    // 自由形 300 m is a freestyle distance; a zero time is stored as blanks.
    boxes_.clear();
    // Stroke and distance are still those of the last refused case, 自由形 at index 7, so F5 files
    // this entry under 300 m. The holder's name is stored without its outer blanks.
    pane.boxes[0]->setText(u("00:00.00"));
    pane.boxes[2]->setText(u(" 丁 "));
    press(pane.boxes[0], Qt::Key_F5);
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(value("SELECT '[' || 記録 || '][' || 記録保持者 || ']' FROM 新記録 WHERE 距離 = ' 300m'"), u("[        ][丁]"));
    ASSERT_EQ(pane.lists[0]->count(), 2);
    EXPECT_EQ(pane.lists[0]->currentRow(), 0);
    EXPECT_EQ(pane.distance->currentText(), u("  50m")); // the line now at the chosen position

    // F8 after editing a loaded women's line refuses; F8 on the loaded line deletes it.
    pane.lists[1]->setCurrentRow(1);
    EXPECT_EQ(pane.stroke->currentText(), u("バタフライ"));
    // The stored time is 55.00, so the entry no longer matches the loaded line and F8 finds
    // nothing to delete. Putting 55.00 back makes it match again.
    pane.boxes[0]->setText(u("   54.00"));
    boxes_.clear();
    press(pane.boxes[0], Qt::Key_F8);
    EXPECT_EQ(texts(), std::vector<QString>{u("削除する対象が選択されていません。")});
    pane.boxes[0]->setText(u("   55.00"));
    boxes_.clear();
    boxes_.push(ui::MsgAnswer::Ok);
    press(pane.boxes[0], Qt::Key_F8);
    EXPECT_EQ(texts(), (std::vector<QString>{u("'女子 バタフライ  100m' を削除してよろしいですか？"), u("削除しました。")}));
    EXPECT_EQ(value("SELECT count(*) FROM 新記録 WHERE 種目 = 'バタフライ'"), u("0"));
}

TEST_F(RecordSettings, OnlyAMouseChoiceOfALineAsksAboutTheEdit)
{
    Form6 form;
    auto& pane = form.records;
    pane.boxes[0]->setText(u("   20.00"));
    // The 20.00 typed above is dropped without a question, because the line was not chosen with
    // the mouse.
    pane.lists[1]->setCurrentRow(1); // by keys: loads without asking
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(pane.sex->currentText(), u("女子"));
    pane.boxes[0]->setText(u("   54.00"));
    boxes_.push(ui::MsgAnswer::No);
    clickLine(pane.lists[1], 0);
    EXPECT_EQ(texts(), std::vector<QString>{u("まだ未登録の' 新記録 'があります。今登録しますか？")});
    // After No the clicked line is loaded over the edit: row 0 of the women's list, the 200 m
    // backstroke.
    EXPECT_EQ(pane.boxes[0]->text(), u(" 2:03.00"));

    // Cancel clears the entry to 男子 自由形 25 m: nothing unregistered, no selection.
    boxes_.clear();
    press(pane.boxes[0], Qt::Key_F9);
    EXPECT_EQ(pane.stroke->currentIndex(), 0);
    EXPECT_TRUE(pane.boxes[1]->text().isEmpty());
    EXPECT_TRUE(pane.lists[0]->selectedItems().isEmpty());
    EXPECT_EQ(pane.table.changeState(records::RecordEntry{0, 1, 0, 0, 0, {}, {}, {}, {}, {}}), 0);
}

namespace {

// A women's 50 m record of the first class and its standard time, as another terminal stored them.
const char* kWomens50m =
    "INSERT INTO 新記録 VALUES (1, 1, 2, '自由形', '  50m', '   29.10', '2020/08/01', '山本　花子', 'Ｂ', '辰巳');"
    "INSERT INTO 新記録 VALUES (101, 1, 2, '自由形', '  50m', '   31.00', NULL, NULL, NULL, NULL);";

struct Pane {
    const char* name;
    int tab;
    // A pointer to member, so that the same steps can be run on either pane of whichever form is
    // open at the time.
    records::RecordPane Form6::*pane;
    const char* time;   // the stored time
    const char* stored; // the stored row, read through another connection
};
// The two panes differ in the tab and in the list number, 1 for the class's records and 101 for
// its standard times. The standard row has no date, and joining NULL with || makes the whole text
// NULL; without ifnull the comparison before and after would see no change at all. With it the row
// reads "   31.00|null".
const Pane kPanes[] = {
    {"the records", 1, &Form6::records, "   29.10",
     "SELECT 記録 || '|' || 日付 || '|' || 記録保持者 || '|' || 所属 || '|' || 会場 FROM 新記録 WHERE 記録区分番号 = 1"},
    {"the standard times", 2, &Form6::standards, "   31.00",
     "SELECT 記録 || '|' || ifnull(日付, 'null') FROM 新記録 WHERE 記録区分番号 = 101"},
};

// The operator looks for the stored record: the tab clicked, ｷｬﾝｾﾙ(F9), then 小学生, 女子 and 50 m
// chosen by keys, every box empty.
records::RecordPane& chooseTheWomens50m(Form6& form, const Pane& c)
{
    records::RecordPane& pane = form.*c.pane;
    QTabBar* tabs = form.SSTab1->tabBar();
    // A real click needs the form on view, so it must have been opened by openedFromTheMenu.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.tab).center());
    QTest::keyClick(pane.boxes[0], Qt::Key_F9);
    // F9 has put the choices back to the start, so one step down in each gives the first class, 女子
    // and 50 m. Without the F9 the steps would count from whatever line was loaded.
    for (QComboBox* choice : {pane.category, pane.sex, pane.distance})
        QTest::keyClick(choice, Qt::Key_Down);
    return pane;
}

// The screen as the main menu opens it, on view.
Form6& openedFromTheMenu()
{
    shell::setScreenOpener(QStringLiteral("Form6"), nullptr);
    records::registerScreens();
    shell::openScreen(QStringLiteral("Form6"), nullptr);
    Form6* form = ui::forms::findLoaded<Form6>();
    // A function returning a reference cannot use ASSERT, which returns nothing, so the failure is
    // thrown and gtest reports it.
    if (form == nullptr)
        throw std::runtime_error("the record settings did not open");
    QApplication::processEvents();
    return *form;
}

void unloadEverything()
{
    ui::forms::unloadAll();
    // Widgets given to deleteLater are deleted here, not at some later event loop, so the next
    // pane starts without the old form. References to the form and its panes are dead after this
    // call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The stored women's 50 m of the first class, looked for on each pane in turn: whatever the
// operator does then, the stored row stays as it was, read through another connection.
class StoredWomens50m : public RecordSettings {
protected:
    // The rows are inserted once, before a form is opened, and each pane then gets a screen of its
    // own. The action may close the screen itself, so form and pane are not used after it. An
    // ASSERT that fails inside the action leaves just the action; the checks on the stored row
    // still run.
    void onEachPane(const std::function<void(Form6&, records::RecordPane&, const Pane&)>& operatorDoes)
    {
        meet_.exec(u(kWomens50m));
        for (const Pane& c : kPanes) {
            SCOPED_TRACE(c.name);
            const QString storedBefore = value(c.stored);
            Form6& form = openedFromTheMenu();
            records::RecordPane& pane = chooseTheWomens50m(form, c);
            ASSERT_EQ(pane.sex->currentText(), u("女子"));
            ASSERT_EQ(pane.distance->currentText(), u("  50m"));
            ASSERT_TRUE(pane.boxes[0]->text().isEmpty());
            // What the search itself may have shown is dropped, so the action sees just its own
            // boxes.
            boxes_.clear();
            operatorDoes(form, pane, c);
            EXPECT_EQ(value(c.stored), storedBefore);
            // A transaction left open would hide a change from the other connection, and the
            // comparison above would then prove nothing.
            EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
            unloadEverything();
        }
    }
};

TEST_F(StoredWomens50m, ChoicesAloneAreNoUnregisteredRecordAndTheClickedLineLoadsUnasked)
{
    onEachPane([this](Form6&, records::RecordPane& pane, const Pane& c) {
        QListWidget* women = pane.lists[1];
        ASSERT_EQ(women->count(), 1);
        // The click lands in the middle of the line's own rectangle, in viewport coordinates, so
        // it is the list that finds the line from the mouse.
        QTest::mouseClick(women->viewport(), Qt::LeftButton, {}, women->visualItemRect(women->item(0)).center());
        EXPECT_TRUE(texts().empty()) << texts().front().toStdString();
        EXPECT_EQ(pane.boxes[0]->text(), u(c.time)) << "the line clicked is loaded";

        // Nor do the choices alone count at the end.
        QTest::keyClick(pane.boxes[0], Qt::Key_F9);
        for (QComboBox* choice : {pane.sex, pane.distance})
            QTest::keyClick(choice, Qt::Key_Down);
        // F10 must close the screen without asking: moving the choices with the boxes empty is not
        // an entry.
        QTest::keyClick(pane.boxes[0], Qt::Key_F10);
        EXPECT_TRUE(texts().empty());
        EXPECT_EQ(ui::forms::findLoaded<Form6>(), nullptr) << "F10 closed the screen";
    });
}

TEST_F(StoredWomens50m, AnEmptyTimeOverAStoredRecordIsRefused)
{
    onEachPane([this](Form6&, records::RecordPane& pane, const Pane&) {
        // The choices name a stored record but its time box is empty. F5 must refuse instead of
        // writing blanks over the time, and onEachPane then compares the row.
        QTest::keyClick(pane.boxes[0], Qt::Key_F5);
        EXPECT_EQ(texts(), std::vector<QString>{u("記録が入力されていないため、登録されている記録を更新できません。")});
    });
}

TEST_F(RecordSettings, ClassChangesAskByKeysToo_AndAFailedRegistrationKeepsTheClass)
{
    Form6 form;
    form.SSTab1->setCurrentIndex(0);
    form.List1->setCurrentRow(0);
    // Boxes 0 to 9 hold the general names and the class's names start at box 10, so box 11 is the
    // class's second name.
    EXPECT_EQ(form.Text3[10]->text(), u("県"));
    EXPECT_TRUE(boxes_.shown().empty());

    // A name without its kana cannot be registered: the class stays with what was typed.
    form.Text3[11]->setText(u("市"));
    boxes_.push(ui::MsgAnswer::Yes);
    // Down would move to class 3. The question comes first, and since the registration then fails,
    // the list must go back to row 0 or the typed name would stand under the wrong class.
    press(form.List1, Qt::Key_Down);
    EXPECT_EQ(texts(), (std::vector<QString>{u("まだ未登録の' クラスの新記録の設定 'があります。今登録しますか？"),
                                             u("クラス別優先順２の設定に誤りがあります。")}));
    EXPECT_EQ(form.List1->currentRow(), 0);
    EXPECT_EQ(form.Text3[11]->text(), u("市"));

    // With the kana the edits are stored under the class that was shown, then class 2 shows.
    form.Text4[11]->setText(u("CR"));
    boxes_.clear();
    boxes_.push(ui::MsgAnswer::Yes);
    // The same question is raised when the row is set by the program instead of by a key.
    form.List1->setCurrentRow(1);
    EXPECT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(value("SELECT group_concat(記録名称, '') FROM 新記録名称 WHERE 記録区分番号 = 1"), u("県市"));
    // The edit must not be filed under the class being moved to, whose list is still empty.
    EXPECT_EQ(value("SELECT count(*) FROM 新記録名称 WHERE 記録区分番号 = 3"), u("0"));
    EXPECT_EQ(form.List1->currentRow(), 1);
    EXPECT_TRUE(form.Text3[10]->text().isEmpty());
}

TEST_F(RecordSettings, AClassListIsFiledUnderItsClassNumber)
{
    Form6 form;
    auto& pane = form.standards;
    pane.category->setCurrentIndex(2); // 中学生, class 3 behind a gap
    // Setting the index does not emit activated, so the signal a user's choice would send is
    // called by hand.
    pane.category->activated(2);
    pane.stroke->setCurrentIndex(2);
    pane.distance->setCurrentIndex(3);
    pane.boxes[0]->setText(u("2:40.00"));
    // Return registers the entry in the same way as F5 does elsewhere.
    press(pane.boxes[0], Qt::Key_Return);
    EXPECT_TRUE(boxes_.shown().empty());
    // Choice 2 is class 3, so the standard time is filed under 100 + 3 = 103; taking the position
    // for the class number would give 102.
    EXPECT_EQ(value("SELECT 記録区分番号 || 種目 || 距離 || 記録 FROM 新記録 WHERE 種目 = '平泳ぎ'"), u("103平泳ぎ 200m 2:40.00"));
    EXPECT_EQ(pane.lists[0]->count(), 1);

    form.SSTab1->setCurrentIndex(0);
    form.List1->setCurrentRow(1);
    form.Text3[10]->setText(u("市"));
    form.Text4[10]->setText(u("CR"));
    press(form.Text3[10], Qt::Key_F5);
    EXPECT_EQ(value("SELECT 記録名称 FROM 新記録名称 WHERE 記録区分番号 = 3 AND 記録名称番号 = 1"), u("市"));
    // Class 3 had no names when the screen opened; its mark must follow the registration without a
    // reload of the screen.
    EXPECT_EQ(form.List1->item(1)->text(), u("  中学生            ◯"));
}

TEST_F(RecordSettings, AScreenWhoseTablesCannotBeOpenedDoesNotComeUp)
{
    // The table goes before the screen opens, so it is the loading that fails.
    meet_.exec(u("DROP TABLE 新記録名称"));
    shell::setScreenOpener(QStringLiteral("Form6"), nullptr);
    records::registerScreens();
    // The opener was found and run, so the result is true even though no form stays loaded; the
    // lookup below is what shows the failure.
    ASSERT_TRUE(shell::openScreen(QStringLiteral("Form6"), nullptr));
    EXPECT_EQ(ui::forms::findLoaded<Form6>(), nullptr);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, u("新記録設定 （ KDW版 ）"));
}

TEST_F(RecordSettings, PrintAsksAboutAnUnregisteredRecordFirst)
{
    int listsOpened = 0;
    // The list screen is replaced by a counter, so that F4 can be followed without opening it. The
    // lambda holds a reference to a local variable, so it must be removed before the test ends.
    shell::setScreenOpener(QStringLiteral("Form16"), [&listsOpened](QWidget*) { ++listsOpened; });
    Form6 form;
    form.records.boxes[0]->setText(u("   20.90"));
    const QString question = u("まだ未登録の' 新記録 'があります。今登録しますか？");
    struct Case {
        ui::MsgAnswer answer;
        int opened;
        const char* stored;
    };
    // The count of opened lists is a running total over the three rounds on one form. Cancel opens
    // nothing, No brings it to 1, and Yes registers 20.90 but opens no further list, so it stays
    // at 1. The edit outlives both Cancel and No, which is why the question comes up again each
    // time.
    const Case cases[] = {{ui::MsgAnswer::Cancel, 0, "   21.00"}, {ui::MsgAnswer::No, 1, "   21.00"}, {ui::MsgAnswer::Yes, 1, "   20.90"}};
    for (const Case& c : cases) {
        boxes_.clear();
        boxes_.push(c.answer);
        if (c.answer == ui::MsgAnswer::Yes)
            boxes_.push(ui::MsgAnswer::Ok); // the update question of the register
        press(form.records.boxes[0], Qt::Key_F4);
        // On Yes a second box follows for the update, so just the first box is compared with the
        // question.
        EXPECT_EQ(boxes_.shown()[0].text, question);
        EXPECT_EQ(listsOpened, c.opened);
        EXPECT_EQ(value("SELECT 記録 FROM 新記録 WHERE 距離 = '  50m'"), u(c.stored));
    }
    EXPECT_EQ(form.SSTab1->currentIndex(), 1);
    shell::setScreenOpener(QStringLiteral("Form16"), nullptr);
}
