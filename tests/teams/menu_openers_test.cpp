/*
 * Tests that the register screens can be opened by name through the shell's screen table and that
 * they close properly. registerScreens() has to run before a screen is opened, since it supplies
 * the entries for the names. Whether a screen is loaded is then asked of the form registry by
 * type.
 */
#include "teams/teams_screens.h"

#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "screen_support.h"
#include "shell/screen_table.h"
#include "teams/form57.h"
#include "teams/form7.h"
#include "teams/form8.h"

TEST_F(ScreenTest, TheMenusOpenTheThreeRegisters)
{
    ui::ScriptedMessageBoxes boxes;
    teams::registerScreens();
    for (const char* name : {"Form7", "Form8", "Form57"})
        ASSERT_TRUE(shell::openScreen(QString::fromUtf8(name), nullptr)) << name;
    auto* form7 = ui::forms::findLoaded<teams::Form7>();
    auto* form8 = ui::forms::findLoaded<teams::Form8>();
    auto* form57 = ui::forms::findLoaded<teams::Form57>();
    ASSERT_TRUE(form7 && form8 && form57);
    EXPECT_TRUE(form7->isVisible() && form8->isVisible() && form57->isVisible());
    // The explicit list type is needed because the three pointers have different classes and a
    // plain braced list could not be deduced.
    for (ui::Screen* screen : std::initializer_list<ui::Screen*>{form7, form8, form57})
        press(screen, Qt::Key_F10);
    EXPECT_EQ(ui::forms::findLoaded<teams::Form7>(), nullptr);
    EXPECT_EQ(ui::forms::findLoaded<teams::Form57>(), nullptr);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ScreenTest, TheTeamRegisterEndsWhenItsTableCannotBeRead)
{
    // The table is dropped before the screen opens, so the read during loading fails.
    meet_.exec(QStringLiteral("DROP TABLE チームマスター"));
    ui::ScriptedMessageBoxes boxes;
    teams::registerScreens();
    // Opening still reports success: the name was found, and the screen ended itself after showing
    // the error.
    ASSERT_TRUE(shell::openScreen(QStringLiteral("Form57"), nullptr));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, u("チーム登録 （ KDW版 ）"));
    EXPECT_EQ(ui::forms::findLoaded<teams::Form57>(), nullptr);
}
