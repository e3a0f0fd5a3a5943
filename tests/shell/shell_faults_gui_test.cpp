// Ways out of the shell's windows that must not lose or hold anything: a meet under
// maintenance, a settings file that became unusable, and an empty lane-box table.
#include "gui_support.h"
#include "meet_fixture.h"

#include "common/swgene.h"
#include "shell/form10.h"
#include "shell/form24.h"
#include "shell/registry_hooks.h"
#include "shell/shell_windows.h"

#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>

#include <gtest/gtest.h>

namespace shell {
namespace {

using shelltest::Installation;
using shelltest::press;

TEST(MeetSelectionFaults, AMeetUnderMaintenanceIsRefusedWithoutEndingTheProgram)
{
    Installation install;
    install.addMeet(QStringLiteral("04"), QStringLiteral("保守中の大会"));
    ui::ScriptedMessageBoxes boxes;
    showMeetSelection();
    Form24* window = ui::forms::findLoaded<Form24>();
    ASSERT_NE(window, nullptr);
    QProcess holder;
    // A separate process holds meet 04 exclusively, as a terminal under maintenance would. F1 must
    // come after its first output, because before that the database may not be locked yet and the
    // meet could simply open.
    holder.start(QStringLiteral(ZU_LOCK_HOLDER), {install.meetDatabase(QStringLiteral("04")), QStringLiteral("exclusive")});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    window->numberBox()->setText(QStringLiteral("04"));
    press(window, Qt::Key_F1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("ある端末がこの大会データを保守（初期化など）しています。\r"
                                                     "該当端末の処理を終了して再試行してください。"));
    EXPECT_FALSE(programEnded());
    // The refusal has to leave the same window loaded, so the operator can pick another meet, and
    // no database in the global handle.
    EXPECT_EQ(ui::forms::findLoaded<Form24>(), window);
    EXPECT_EQ(swgene::gDB, nullptr);
    // The holder keeps its lock until its input closes, so it is let go and waited for before the
    // test's folder goes away.
    holder.closeWriteChannel();
    holder.waitForFinished(10000);
    window->unload();
    QApplication::processEvents();
}

TEST(MeetSelectionFaults, AnUnusableSettingsFileOnReloadReleasesTheMeetBeforeTheProgramEnds)
{
    Installation install;
    QFile ini(install.folder() + QStringLiteral("/SWIM.INI"));
    // Truncate replaces the settings that Installation set up, so the reload meets a file that
    // exists but lacks the path network mode needs.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[Path]\r\nSystemNow=NET\r\n"); // network mode without DB_Path
    ini.close();
    std::vector<short> released;
    // The hook is global while the vector it captures by reference is local, so it is reset right
    // after the call. Left in place, a later release would write to a vector that no longer
    // exists.
    registryHooks().release = [&released](QWidget*, short meet, short) { released.push_back(meet); };
    // A meet counts as chosen before the reload. The text "07" must reach the release hook as the
    // number 7 and then be cleared.
    swgene::gDBNo = QStringLiteral("07");
    ui::ScriptedMessageBoxes boxes;
    showMeetSelection();
    registryHooks().release = nullptr;
    EXPECT_EQ(released, std::vector<short>{7});
    EXPECT_TRUE(swgene::gDBNo.isEmpty());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical);
    EXPECT_TRUE(programEnded());
    EXPECT_EQ(ui::forms::findLoaded<Form24>(), nullptr);
}

TEST(LaneBoxSettings, AnEmptyTableIsReportedAndTheStartingAssignmentShown)
{
    shelltest::app();
    // The extra SQL runs after the schema is built, so it removes the lane-box rows that the
    // template brings along.
    testsupport::MeetDatabase meet(QStringLiteral("DELETE FROM レーンボックス;"));
    testsupport::OpenedMeet opened(meet.path());
    ui::ScriptedMessageBoxes boxes;
    // The form reports the empty table while it is being constructed, so the scripted boxes must
    // already be in place here.
    Form10 form;
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("レーンボックスデータがありません。"));
    const LaneBoxAssignment defaults = LaneBoxAssignment::defaults();
    for (int course = 1; course <= kCourses; ++course) {
        EXPECT_EQ(form.assignment().boxOf(course), defaults.boxOf(course));
        EXPECT_TRUE(form.assignment().usable(course));
    }
    // Saving then writes usable rows again.
    form.saveAndClose();
    // The table was emptied above, so saving has to insert the rows; updating existing ones would
    // leave this count at 0 instead of 10.
    EXPECT_EQ(meet.value(QStringLiteral("SELECT COUNT(*) FROM レーンボックス WHERE 班組使用水路 <> 0")).toInt(), 10);
}

TEST(LaneBoxSettings, ASaveRefusedByAnotherTerminalLeavesTheStoredBoxesAndCloses)
{
    shelltest::app();
    testsupport::MeetDatabase meet;
    testsupport::OpenedMeet opened(meet.path());
    const auto other = dao::Database::open(meet.path());
    ui::ScriptedMessageBoxes boxes;
    // The form comes from the registry instead of the stack, so that findLoaded can later show
    // that saving unloaded it. The pointer is not used after saveAndClose.
    Form10* form = &ui::forms::instance<Form10>();
    form->showModeless();
    form->clickBox(3, 5); // courses 3 and 5 exchange their boxes
    EXPECT_EQ(form->assignment().boxOf(5), 3);
    // The second connection denies writes for as long as this recordset lives, which is to the end
    // of the test, so the save below runs into it.
    const dao::Recordset held =
        other->openRecordset(QStringLiteral("レーンボックス"), dao::RecordsetType::Table, dao::RecordsetOption::DenyWrite);
    form->saveAndClose();
    QApplication::processEvents();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("他の端末がデータを扱っているため処理しませんでした。"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("zu"));
    EXPECT_EQ(ui::forms::findLoaded<Form10>(), nullptr);
    // The exchange put box 5 on course 3 in the form only. Reading 3 here, with all 10 rows below,
    // shows that the refused save neither changed nor deleted stored rows.
    EXPECT_EQ(meet.value(QStringLiteral("SELECT レーンボックス FROM レーンボックス WHERE 番号 = 3")).toInt(), 3);
    EXPECT_EQ(meet.value(QStringLiteral("SELECT COUNT(*) FROM レーンボックス")).toInt(), 10);
}

} // namespace
} // namespace shell
