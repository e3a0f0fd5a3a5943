// The entry lists by event: what the screen hands to the report engine's entry-list print
// for each way of choosing an event.

#include "print/form12.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "master_list_meet.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "reports/entry_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace print;
using printtest::press;

namespace {

// The parenthesis makes this a call; u8 written directly against a quote would be the language's
// own literal prefix.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Classes 2 and 5 only: a class's place in the box is not its number.
const char* const kProgramme = R"SQL(
UPDATE 大会設定 SET 大会名1 = '春季水泳競技大会', クラス分け = %1, 選手エントリーチェック = 1;
INSERT INTO クラス (番号, クラス名称) VALUES (2, '小学生の部'), (5, '一般の部');
INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES
 (1, 1, '自由形', ' 100m', '予選', 2, 5),
 (2, 1, '自由形', ' 100m', '決勝', 1, 5),
 (3, 2, 'リレー', ' 400m', 'タイム決勝', 1, 2),
 (4, 1, '自由形', ' 100m', 'タイム決勝', 1, 5),
 (6, 2, '平泳ぎ', '  50m', '予選', 1, 5),
 (7, 2, '平泳ぎ', '  50m', '予選', 1, 2);
)SQL";

// Opens a meet and the screen, then compares the request left in reports::gSanka with the choice
// made. kProgramme holds no entries, so a print ends in a message, but the request has been filled
// by then and can be read.
class EntryLists : public testing::Test {
protected:
    void openMeet(bool classes)
    {
        // Comes first because widgets can only be created once the application object exists.
        guiApp();
        // Fills the single %1 of kProgramme, the class division: -1 for on, 0 for off.
        meet_ = std::make_unique<printtest::PrintMeet>(u8(kProgramme).arg(classes ? -1 : 0));
    }
    // Runs before the members are destroyed, so the screens are closed while the meet is still
    // open.
    void TearDown() override { ui::forms::unloadAll(); }

    Form12& open()
    {
        // The registry hands out the form, so a test that wants fresh choices has to unload it
        // before calling open again.
        Form12& form = ui::forms::instance<Form12>();
        form.showModeless();
        form.activateWindow();
        QApplication::processEvents();
        return form;
    }

    // The arguments the last print handed on (the engine keeps them, trimmed).
    static EntryListArguments printed()
    {
        // gSanka is global and keeps its last values. Tests reset it before pressing a key, so
        // that an old request cannot pass for a new one.
        const reports::EntryListRequest& r = reports::gSanka;
        return {r.event, r.sex, r.stroke, r.distance, r.round, r.classNo, r.relayMode};
    }

    static int lineOf(const Form12& form, int event)
    {
        // Looks the number up in the event box and uses its place as the row of List1, which works
        // only while both hold the same events in the same order. The match is exact, and an event
        // that is not listed, such as the final 2, gives -1.
        return form.Combo[0]->findText(QString::number(event));
    }

    std::unique_ptr<printtest::PrintMeet> meet_;
};

} // namespace

TEST_F(EntryLists, ProgrammeLinesListPreliminaryAndTimedFinalEvents)
{
    openMeet(true);
    Form12& form = open();
    // Six events are stored; event 2 is a final and is left out, which puts event 3 on the second
    // line.
    ASSERT_EQ(form.List1->count(), 5);
    // Byte columns: number 1-4, sex 11-14, stroke 22-35, distance 41-45, class name 52-71,
    // class number 77-78, round from 79.
    const QString blanks = u8(" ");
    // Full-width characters count as two bytes. The class name 一般の部 takes 8 of its 20, so 12
    // blanks follow, then 5 more up to the class number.
    EXPECT_EQ(form.List1->item(0)->text().toStdString(),
              (u8("   1") + blanks.repeated(6) + u8("男子") + blanks.repeated(7) + u8("自由形") + blanks.repeated(8) +
               blanks.repeated(5) + u8(" 100m") + blanks.repeated(6) + u8("一般の部") + blanks.repeated(12) +
               blanks.repeated(5) + u8(" 5予選"))
                  .toStdString());
    EXPECT_EQ(form.List1->item(1)->text().left(4), u8("   3"));
    EXPECT_TRUE(form.Combo[0]->isEnabled());
}

TEST_F(EntryLists, ArgumentsOfEachWayOfChoosing)
{
    openMeet(true);
    const struct {
        // A picked line passes on its number and round, while boxes that match no event give
        // number 0 and an empty round. The class is passed by number: the second class of the box
        // arrives as 5, and the first, left selected in the last two cases, as 2. The relay mode
        // is 1 unless the second option is checked.
        const char* name;
        std::function<void(Form12&)> choose;
        EntryListArguments expected;
    } cases[] = {
        {"a relay line with swimmers only",
         [](Form12& f) {
             f.List1->setCurrentRow(lineOf(f, 3));
             f.Option1[1]->setChecked(true);
         },
         {3, 2, u8("リレー"), u8("400m"), u8("タイム決勝"), 2, 2}},
        {"a line of class 5, the second class of the box",
         [](Form12& f) { f.List1->setCurrentRow(lineOf(f, 6)); },
         {6, 2, u8("平泳ぎ"), u8("50m"), u8("予選"), 5, 1}},
        {"boxes that match no event",
         [](Form12& f) {
             f.Combo[1]->setCurrentIndex(1);
             f.Combo[2]->setCurrentIndex(3);
             f.Combo[3]->setCurrentIndex(3);
             f.Combo[4]->setCurrentIndex(0);
         },
         {0, 2, u8("バタフライ"), u8("200m"), u8(""), 2, 1}},
        {"mixed sex",
         [](Form12& f) {
             f.Combo[1]->setCurrentIndex(2);
             f.Combo[2]->setCurrentIndex(5);
         },
         {0, 3, u8("リレー"), u8("25m"), u8(""), 2, 1}},
    };
    for (const auto& c : cases) {
        Form12& form = open();
        c.choose(form);
        ui::ScriptedMessageBoxes boxes;
        reports::gSanka = {};
        press(&form, Qt::Key_F4);
        EXPECT_TRUE(printed() == c.expected) << c.name << ": event " << printed().event << " sex " << printed().sex
                                             << " class " << printed().classNo << " relay " << printed().relayMode
                                             << " " << printed().stroke.toStdString() << printed().distance.toStdString();
        ASSERT_FALSE(boxes.shown().empty()) << c.name;
        EXPECT_TRUE(boxes.shown().back().text.endsWith(u8("エントリーされていません。"))) << c.name;
        // Unloading gives the next case a form with its starting choices; otherwise the boxes set
        // here would carry over.
        form.unload();
    }
}

// Two events share sex, stroke, distance and class: the first F4 asks which, Enter on a
// line prints that one with its number and round.
TEST_F(EntryLists, SharedEventsAreChosenFromTheDuplicateList)
{
    openMeet(false);
    Form12& form = open();
    // Events 1 and 4 agree in everything but number and round. Event 2 matches as well but, being
    // a final, is not offered, so the list has two lines.
    form.List1->setCurrentRow(lineOf(form, 1));
    ui::ScriptedMessageBoxes boxes;
    reports::gSanka = {};
    press(&form, Qt::Key_F4);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u8("印刷対象が重複しています。\r\n印刷対象を選択して下さい。"));
    EXPECT_EQ(reports::gSanka.control, nullptr) << "nothing printed yet";
    ASSERT_TRUE(form.Frame2->isVisible());
    ASSERT_EQ(form.List2->count(), 2);
    EXPECT_EQ(form.List2->item(1)->text(), u8("   4  タイム決勝  "));
    form.List2->setCurrentRow(1);
    press(form.List2, Qt::Key_Return);
    // The class number is 0 because this meet has no class division.
    EXPECT_TRUE(printed() == (EntryListArguments{4, 1, u8("自由形"), u8("100m"), u8("タイム決勝"), 0, 1}));
    // A second F4 with a line chosen prints that line.
    form.List2->setCurrentRow(0);
    press(&form, Qt::Key_F4);
    EXPECT_TRUE(printed() == (EntryListArguments{1, 1, u8("自由形"), u8("100m"), u8("予選"), 0, 1}));
}

TEST_F(EntryLists, EveryEventGoesToThePrinterWithNoChoice)
{
    openMeet(false);
    Form12& form = open();
    // Set to the second entry first, so that the return to 0 below is the work of the check box
    // and not the starting state.
    form.Combo1->setCurrentIndex(1);
    form.Check1->setChecked(true);
    EXPECT_EQ(form.Combo1->currentIndex(), 0);
    EXPECT_FALSE(form.Combo1->isEnabled());
    EXPECT_FALSE(form.List1->isEnabled());
    // With every event chosen no single event is described, so the arguments stay at their
    // defaults.
    EXPECT_TRUE(form.arguments() == EntryListArguments{});
    form.Check1->setChecked(false);
    EXPECT_TRUE(form.List1->isEnabled());
    EXPECT_TRUE(form.Combo1->isEnabled());
}

TEST_F(EntryLists, RelayChoiceFollowsTheStroke)
{
    openMeet(false);
    Form12& form = open();
    // Both strokes are set on the same open form, so the frame has to follow each change and not
    // just the state at loading.
    form.Combo[2]->setCurrentIndex(0);
    EXPECT_FALSE(form.Frame1->isEnabled());
    form.Combo[2]->setCurrentIndex(6);
    EXPECT_TRUE(form.Frame1->isEnabled());
}
