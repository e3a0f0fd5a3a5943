// The set-up screens as a desktop treats them: the window manager's close box, activations
// that come and go around message boxes, and the first focus.
#include "setup/form3.h"
#include "setup/form4.h"
#include "setup/form5.h"
#include "setup/programme_rules.h"
#include "setup/setup_screens.h"

#include "common/swgene.h"
#include "meet_fixture.h"
#include "platform/printer/font_mapping.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "shell/shell_windows.h"
#include "window_manager.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <memory>
#include <string_view>

#include "gui_app.h"

#include <gtest/gtest.h>

using namespace setup;
using testsupport::closeFromWindowManager;

namespace {

// The members are built in the order they are declared: the meet first, then its opening by path,
// then the scripted boxes. Derived fixtures pass their own SQL, which replaces the default
// settings entirely.
class Desktop : public testing::Test {
protected:
    explicit Desktop(const QString& sql = QStringLiteral("UPDATE 大会設定 SET 大会名1 = '大会', クラス分け = 0, "
                                                         "印刷用競技番号 = 2, 始期間 = '2004/08/01', 終期間 = '2004/08/01';"))
        : meet_(sql), opened_(meet_.path())
    {
        guiApp();
        printer::installFontSubstitutions(); // the faces the program maps its font names to
        ui::forms::unloadAll(); // no screen left by another test takes activations
        QCoreApplication::processEvents();
        // Drops whatever was recorded while old screens were unloaded, so a test counts only its
        // own messages.
        boxes_.clear();
    }
    // Runs before the members are destroyed, so the screens unload while the meet is still open
    // and message boxes are still answered.
    ~Desktop() override { ui::forms::unloadAll(); }
    QString value(const QString& sql) const { return meet_.value(sql).toString(); }
    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
    ui::ScriptedMessageBoxes boxes_;
};

// The events are processed at once, so a window's activation handlers have run before the next
// step.
void activate(QWidget& window)
{
    window.activateWindow();
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(Desktop, MeetNamesCloseBoxChecksThePeriodThenGoesOnToTheSettingsOfANewMeet)
{
    swgene::gForm4MenuFlg = false; // the set-up chain of a new meet
    registerScreens();              // the settings open through the screen table
    Form4& names = ui::forms::instance<Form4>();
    names.showModeless();
    names.Text4->clear();
    EXPECT_FALSE(closeFromWindowManager(names));
    // Stops the test if no box came, as the loop below would then pass without checking anything.
    ASSERT_FALSE(boxes_.shown().empty()); // (leaving the period box may check it too)
    for (const ui::MsgRequest& shown : boxes_.shown())
        EXPECT_EQ(shown.text, QStringLiteral("期間を確認してください。"));
    EXPECT_EQ(ui::forms::findLoaded<Form4>(), &names);
    EXPECT_TRUE(names.isVisible());

    names.Text4->setText(QStringLiteral("2004/08/01")); // as stored
    boxes_.clear();
    // False here as well, though this time the screen does leave: the result does not tell a
    // refusal from an exit, so the test looks at the messages and the loaded screens.
    EXPECT_FALSE(closeFromWindowManager(names));
    EXPECT_TRUE(boxes_.shown().empty());
    QCoreApplication::processEvents(); // the unloaded screen goes
    // From here on the reference `names` must not be used, since its screen has been unloaded.
    EXPECT_EQ(ui::forms::findLoaded<Form4>(), nullptr);
    ASSERT_NE(ui::forms::findLoaded<Form3>(), nullptr);
    EXPECT_TRUE(ui::forms::findLoaded<Form3>()->isVisible());
}

TEST_F(Desktop, ProgrammeCloseBoxAsksAboutUnsavedEditsAndOpensOnTheNumberBox)
{
    Form5& programme = ui::forms::instance<Form5>();
    programme.showModeless();
    EXPECT_EQ(programme.focusWidget(), programme.Text1);

    programme.Combo1->setCurrentIndex(0);
    programme.Combo2->setCurrentIndex(0);
    programme.Combo3->setCurrentIndex(2);
    programme.Combo4->setCurrentIndex(1);
    // The answer is queued first, because the question is asked and answered inside the close
    // call.
    boxes_.push(ui::MsgAnswer::Yes);
    EXPECT_FALSE(closeFromWindowManager(programme));
    ASSERT_FALSE(boxes_.shown().empty());
    EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("選択されているプログラムが修正されています。今登録しますか？"));
    // Yes must have written the edit to the database; the distance is stored with its leading
    // blank. The screen stays loaded after saving, and only the second close takes it away.
    EXPECT_EQ(value(QStringLiteral("SELECT 距離 FROM プログラム WHERE 競技番号 = 1")), QStringLiteral(" 100m"));
    EXPECT_EQ(ui::forms::findLoaded<Form5>(), &programme);

    boxes_.clear();
    EXPECT_FALSE(closeFromWindowManager(programme)); // nothing pending: the screen goes as by F10
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(ui::forms::findLoaded<Form5>(), nullptr);
}

TEST_F(Desktop, ProgrammeBoxesHoldTheirLongestItemAndHeadingsStandOverTheirColumns)
{
    Form5& programme = ui::forms::instance<Form5>();
    programme.showModeless();
    for (QComboBox* box : {programme.Combo1, programme.Combo2, programme.Combo3, programme.Combo4}) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        // The style's text area of the box, without the arrow, is the room an item really has.
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        for (int i = 0; i < box->count(); ++i)
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->itemText(i)), field.width()) << box->itemText(i).toStdString();
    }
    // Where a line's fields are drawn: the heading of each column starts within a pixel of it.
    const QString line = programmeListLine({12, 112, 2, QStringLiteral("メドレーリレー"), QStringLiteral(" 300m"),
                                            QStringLiteral("タイム決勝"), 3, 0, QStringLiteral("2026/08/01"),
                                            QStringLiteral("09:30")},
                                           true, false, [](int) { return QString(); });
    const QStringList headings{QStringLiteral("No."), QStringLiteral("性別"), QStringLiteral("種目"), QStringLiteral("距離"),
                               QStringLiteral("予決"), QStringLiteral("開催年月日")};
    // The fields as they are drawn in the line, in the order of the headings, so one index serves
    // both lists. The number is padded to three places.
    const QStringList fields{QStringLiteral(" 12"), QStringLiteral("女子"), QStringLiteral("メドレーリレー"),
                             QStringLiteral(" 300m"), QStringLiteral("タイム決勝"), QStringLiteral("2026/08/01")};
    const QFontMetricsF metrics(programme.List1->font());
    // Where the list starts drawing an item's text: its own position, its frame, the style's focus
    // margin and one pixel more.
    const int textLeft = programme.List1->x() + programme.List1->frameWidth()
        + programme.List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, programme.List1) + 1;
    for (int i = 0; i < headings.size(); ++i) {
        const QLabel* heading = nullptr;
        // The same text may also label an entry box higher up, so of the labels above the list the
        // lowest is taken: with two at y 20 and 200 over a list at 220, the one at 200.
        for (const QLabel* label : programme.findChildren<QLabel*>())
            if (label->text() == headings[i] && label->y() < programme.List1->y() && (heading == nullptr || label->y() > heading->y()))
                heading = label;
        ASSERT_NE(heading, nullptr) << headings[i].toStdString();
        // The width of everything before the field, measured in the list's font. A field missing
        // from the line gives index -1, for which left() returns the whole line, so the position
        // lands at the line's end.
        const double drawnAt = textLeft + metrics.horizontalAdvance(line.left(line.indexOf(fields[i])));
        EXPECT_NEAR(heading->x(), drawnAt, 1.0) << headings[i].toStdString();
    }
}

namespace {

// Turns クラス分け on, which the default settings leave at 0; the reminder tested below belongs to a
// meet with classes.
class ClassMeet : public Desktop {
protected:
    ClassMeet() : Desktop(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '大会', クラス分け = 1;")) {}
};

} // namespace

TEST_F(ClassMeet, ClassReminderComesOnceForEachActivationByTheOperator)
{
    // Windows that take the activation in turn: S the settings, B a message box over them,
    // O another window of the program. Only S after O (or the first S) reminds.
    const std::pair<const char*, int> cases[] = {
        {"S", 1}, {"SBS", 1}, {"SBSBSBS", 1}, {"SOS", 2}, {"SBOBS", 2}, {"SOSBSOS", 3},
    };
    for (const auto& [order, reminders] : cases) {
        SCOPED_TRACE(order);
        QMessageBox box;
        box.show();
        // A new settings window for each case, so that no activation remembered from the case
        // before counts.
        auto settings = std::make_unique<Form3>();
        settings->show();
        QWidget other;
        other.show();
        // Showing the settings may already have activated them and brought a reminder. Moving to
        // the other window and then clearing the boxes makes the first S of the order count as a
        // fresh arrival.
        activate(other);
        boxes_.clear();
        // Must stay in the order of the letters "SBO", whose position is the index: O is 2, the
        // other window. An order may hold no other letter, as find would then give an index
        // outside the array.
        QWidget* const windows[] = {settings.get(), &box, &other};
        for (const char* step = order; *step != '\0'; ++step)
            activate(*windows[std::string_view("SBO").find(*step)]);
        // Counted by the start of the text, so other messages do not add to the number.
        int shown = 0;
        for (const ui::MsgRequest& r : boxes_.shown())
            shown += r.text.startsWith(QStringLiteral("クラスありの大会です。")) ? 1 : 0;
        EXPECT_EQ(shown, reminders);
    }
}
