/*
 * Drives the shell's menus, meet list, template copy and initial-data form headless, by key
 * presses and direct calls, and checks what they show or leave on disk. The windows take their
 * state from swgene globals, so each test sets the flags it depends on before it creates the
 * window. Meets for the scan are real database files in a temporary folder, one of them damaged
 * and one held open.
 */
#include "gui_support.h"
#include "meet_fixture.h"

#include "common/swgene.h"
#include "shell/initial_data_forms.h"
#include "shell/menu1.h"
#include "shell/menu11.h"
#include "shell/meet_store.h"
#include "shell/shell_windows.h"
#include "shell/system_menu.h"

#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace shell {
namespace {

using shelltest::app;
using shelltest::press;


void makeMeet(const QString& path, const QString& name)
{
    // A null name deletes the settings row altogether, while a blank one keeps the row with an
    // empty-looking name. The scan must list both as unregistered.
    testsupport::buildMeetAt(path, name.isNull() ? QStringLiteral("DELETE FROM 大会設定")
                                                 : QStringLiteral("UPDATE 大会設定 SET 大会名1 = '%1', クラス分け = 0").arg(name));
}

TEST(SystemMenuLoad, MissingSettingsFileEndsTheProgramNamingTheMainDirectory)
{
    app();
    ui::ScriptedMessageBoxes boxes;
    SystemMenu menu; // the test binary's folder holds no SWIM.INI
    EXPECT_FALSE(menu.load());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("初期設定ﾌｧｲﾙのｴﾗｰ(ﾒｲﾝﾃﾞｨﾚｸﾄﾘ識別不能)"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical);
}

TEST(MeetScan, ListsEveryFolderWithADatabaseAndMarksTheUnreadableOnes)
{
    app();
    QTemporaryDir root;
    QDir dir(root.path());
    // Folder 07 gets no database below, so it counts as a folder but must not appear in the list.
    for (const char* folder : {"01", "5", "abc", "07", "09", "12"})
        dir.mkdir(QString::fromUtf8(folder));
    makeMeet(dir.filePath(QStringLiteral("01/Swim.mdb")), QStringLiteral("春季大会"));
    makeMeet(dir.filePath(QStringLiteral("5/swim.MDB")), QString());
    makeMeet(dir.filePath(QStringLiteral("abc/Swim.mdb")), QStringLiteral("   "));
    QFile damaged(dir.filePath(QStringLiteral("09/Swim.mdb")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a database at all, just some bytes that fill a page.");
    damaged.close();
    makeMeet(dir.filePath(QStringLiteral("12/Swim.mdb")), QStringLiteral("保守中"));
    dao::Workspace other;
    // This exclusive open has to outlive the scan; it is what makes meet 12 show as under
    // maintenance.
    auto held = other.openDatabase(dir.filePath(QStringLiteral("12/Swim.mdb")), true);

    const MeetScan scan = scanMeetRoot(root.path() + QLatin1Char('/'));
    EXPECT_EQ(scan.folderCount, 6);
    // Six folders give five lines. Folder names become two-character numbers, so "5" is listed as
    // "05" and "abc" as its last two characters, "bc".
    EXPECT_EQ(meetListLines(scan.meets),
              (QStringList{QStringLiteral("01 春季大会"), QStringLiteral("05 (大会名１が未登録)"),
                           QStringLiteral("09 (大会データが読めないため使用できません)"),
                           QStringLiteral("12 (現在ある端末でデータの保守中につき使用できません)"),
                           QStringLiteral("bc (大会名１が未登録)")}));
}

TEST(MeetStore, FailedTemplateCopyLeavesNoMeetDatabase)
{
    QTemporaryDir root;
    const QString target = root.filePath(QStringLiteral("swim.mdb"));
    // copyTemplate returns the error text, so an empty string means success.
    EXPECT_FALSE(copyTemplate(root.filePath(QStringLiteral("missing.mdb")), target).isEmpty());
    EXPECT_TRUE(QDir(root.path()).entryList(QDir::Files).isEmpty());
    QFile source(root.filePath(QStringLiteral("template.mdb")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("template");
    source.close();
    EXPECT_TRUE(copyTemplate(source.fileName(), target).isEmpty());
    // Exactly two files, the template and the copy, show that no intermediate file stays behind.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files).size(), 2);
}

TEST(MainMenu, F5OneEnterOpensTheCompetitionMenuAndF10ComesBackOnTab5)
{
    app();
    swgene::gDBNo = QStringLiteral("03");
    swgene::gVerErrFlg = false;
    showMainMenu(QStringLiteral("1"));
    menu1* menu = mainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->selectedTab(), 1);
    press(menu, Qt::Key_F5);
    press(menu, Qt::Key_1);
    press(menu, Qt::Key_Return);
    // Lets pending events run before the test looks at which windows remain.
    QApplication::processEvents();
    EXPECT_EQ(mainMenu(), nullptr);
    menu11* competition = nullptr;
    // The competition menu is found among the visible top-level windows, since the key press hands
    // back no pointer to it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<menu11*>(w); m && m->isVisible())
            competition = m;
    ASSERT_NE(competition, nullptr);
    EXPECT_FALSE(competition->buttonEnabled(1));
    press(competition, Qt::Key_F10);
    ASSERT_NE(mainMenu(), nullptr);
    EXPECT_EQ(mainMenu()->selectedTab(), 5);
    EXPECT_EQ(mainMenu()->leftIndex(), 0);
    unloadMainMenu();
}

TEST(MainMenu, PointTabIsDroppedAfterAVersionErrorAndScoreboardItemsFollowTheSwitch)
{
    app();
    // Both switches are set before the menu is built, because the tab count is checked straight
    // after construction.
    swgene::gVerErrFlg = true;
    swgene::gDenkoUse = false;
    auto* menu = new menu1;
    EXPECT_EQ(menu->tabCount(), 7);
    // With seven tabs left, F8 has no tab to select, so the selection stays on tab 1.
    press(menu, Qt::Key_F8);
    EXPECT_EQ(menu->selectedTab(), 1);
    menu->selectTab(5);
    EXPECT_FALSE(menu->leftEnabled(5));
    // Key 6 stands for the item at index 5, which is disabled here, so the selection must stay at
    // index 0.
    press(menu, Qt::Key_6);
    EXPECT_EQ(menu->leftIndex(), 0);
    menu->selectTab(1);
    press(menu, Qt::Key_6); // 印刷メニュー opens right list 1 with its first item
    EXPECT_EQ(menu->rightList(), 1);
    EXPECT_EQ(menu->rightIndex(), 0);
    // Letters pick from the right list as digits do from the left: A is index 0, so C is index 2.
    press(menu, Qt::Key_C);
    EXPECT_EQ(menu->rightIndex(), 2);
    // The flag is global and would otherwise carry over into later tests of this process.
    swgene::gVerErrFlg = false;
    delete menu;
}

TEST(InitialDataForm, NewMeetIsInitialisedWhollyAndClassRowForcesRecords)
{
    app();
    swgene::gShokikaFlg = 1;
    {
        // With the flag at 1 only whole initialisation is offered. The inner scope destroys this
        // form before the flag changes for the next one.
        Form2 form;
        EXPECT_FALSE(form.selectiveEnabled());
        EXPECT_TRUE(form.choice().everything);
        EXPECT_FALSE(form.rowOptionEnabled(0, 0));
    }
    swgene::gShokikaFlg = 0;
    Form2 form;
    form.chooseEverything(false);
    // Choosing the first option of row 0 forces the records row to Clear and locks its options 1
    // and 2, leaving option 3 open. Choosing option 1 of row 0 below unlocks them again.
    form.chooseRow(0, 0);
    EXPECT_EQ(form.choice().records, RecordRow::Clear);
    EXPECT_FALSE(form.rowOptionEnabled(2, 1));
    EXPECT_FALSE(form.rowOptionEnabled(2, 2));
    EXPECT_TRUE(form.rowOptionEnabled(2, 3));
    form.chooseRow(0, 1);
    EXPECT_TRUE(form.rowOptionEnabled(2, 1));
}

} // namespace
} // namespace shell
