// The registry monitor and the backup and restore windows, headless: the operator's clicks,
// scripted message boxes, the files on the medium and the databases.
#include "common/abort_box.h"
#include "meet_fixture.h"
#include "shell/backup_set.h"
#include "window_manager.h"
#include "platform/dao/database.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "shell/folder_list.h"
#include "shell/form225.h"
#include "shell/form226.h"
#include "shell/proc_mgr.h"
#include "shell/registry_hooks.h"
#include "shell_fixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include "gui_app.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

using ui::MsgAnswer;

// Qt needs the application object before the first widget, so fixtures call this from their first
// member.
QApplication& app()
{
    return guiApp();
}

// Lets events run until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& condition, int ms = 5000)
{
    const QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asks once more, so that a condition met during the last round of events still counts
    // although the time is up.
    return condition();
}

// Gives the first field of the first row as text, or an empty string when the query finds no row.
QString scalar(const QString& path, const QString& sql)
{
    auto db = dao::Database::open(path, false, true);
    auto rs = db->openRecordset(sql, dao::RecordsetType::Snapshot);
    return rs.eof() ? QString() : rs.field(0).toString();
}

// The members are built before SetUp runs, so the monitor is created on a path where the registry
// does not exist yet. The rows appear when a later refresh reads the file.
class RegistryMonitor : public ::testing::Test {
protected:
    void SetUp() override
    {
        shelltest::makeRegistry(path);
        // The three rows cover the cases the grid tells apart: meet 3 in use by kind 1 with count
        // 2, meet 5 with a row but free, and meet 7 in use by a kind without a name of its own.
        shelltest::execSql(path, QStringLiteral("INSERT INTO ProcMgr VALUES (3, 1, 2, 0), (5, 0, 0, 0), (7, 7, 3, 0)"));
    }
    // GetCell takes the column before the row. Column 0 holds the meet number, so the three cells
    // read here are state, program kind and count.
    QStringList row(short n) const
    {
        return {ProcMgr::GetCell(monitor.Grid1, 1, n), ProcMgr::GetCell(monitor.Grid1, 2, n),
                ProcMgr::GetCell(monitor.Grid1, 3, n)};
    }

    QApplication& application = app(); // before any widget
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("ProcMgr.mdb"));
    ui::ScriptedMessageBoxes boxes;
    ProcMgr monitor{path};
};

const QStringList kUnused = {QStringLiteral("（未使用）"), QString(), QString()};

TEST_F(RegistryMonitor, ShowsEachMeetsRowAndFollowsAnotherConnectionsChangesEverySecond)
{
    EXPECT_EQ(monitor.windowTitle(), QStringLiteral("プロセス管理モニタ （ KDW版 ）[") + path + QStringLiteral("]"));
    // Row 0 is the heading and rows 1 to 99 are the meets, so the grid row equals the meet number.
    EXPECT_EQ(monitor.Grid1->rowCount(), 100);
    EXPECT_EQ(ProcMgr::GetCell(monitor.Grid1, 2, 0), QStringLiteral("ﾌﾟﾛｸﾞﾗﾑ種別"));
    EXPECT_EQ(ProcMgr::GetCell(monitor.Grid1, 0, 99), QStringLiteral("99"));
    EXPECT_TRUE(monitor.Timer1->isActive());
    EXPECT_EQ(monitor.Timer1->interval(), 1000);

    // No refresh is called here: the timer itself has to bring the rows in while events run. The
    // default limit of five seconds leaves room for several ticks.
    ASSERT_TRUE(waitFor([&] { return row(3).value(0) == QStringLiteral("使用中"); }));
    EXPECT_EQ(row(3), (QStringList{QStringLiteral("使用中"), QStringLiteral("rarivi"), QStringLiteral("2")}));
    // Meet 5 has a row with count 0 and meet 8 has no row at all, yet both read as unused.
    EXPECT_EQ(row(5), kUnused);
    EXPECT_EQ(row(7), (QStringList{QStringLiteral("使用中"), QStringLiteral("（その他）"), QStringLiteral("3")}));
    EXPECT_EQ(row(8), kUnused);

    shelltest::execSql(path, QStringLiteral("UPDATE ProcMgr SET PTYPE = 2, PCOUNT = 1 WHERE DBNO = 5"));
    ASSERT_TRUE(waitFor([&] { return row(5).value(1) == QStringLiteral("バックアップ"); }));
    EXPECT_EQ(row(5).value(2), QStringLiteral("1"));
}

TEST_F(RegistryMonitor, DeleteAllAsksAndClearsEveryRowOnlyOnOk)
{
    monitor.refresh();
    // Answers are queued before the click, because the question is asked and answered inside it.
    boxes.push(MsgAnswer::Cancel);
    monitor.Command2->click();
    EXPECT_TRUE(shelltest::hasRow(path, 3));
    EXPECT_EQ(boxes.shown().back().text, QStringLiteral("すべての管理情報を削除してよろしいですか？"));
    EXPECT_EQ(boxes.shown().back().icon, ui::MsgIcon::Question);

    boxes.push(MsgAnswer::Ok);
    monitor.Command2->click();
    for (short meet : {3, 5, 7})
        EXPECT_FALSE(shelltest::hasRow(path, meet));
    EXPECT_EQ(row(3), kUnused); // refreshed at once
    EXPECT_EQ(row(7), kUnused);
}

TEST_F(RegistryMonitor, ChangingTheFileAsksAgainUntilAUsableNameOrAnEmptyAnswer)
{
    const QString other = dir.filePath(QStringLiteral("other.mdb"));
    shelltest::execSql(other, QStringLiteral("CREATE TABLE x (a)"));
    const QString second = dir.filePath(QStringLiteral("second.mdb"));
    shelltest::makeRegistry(second);

    QStringList defaults;
    QStringList answers = {other, QString(), second};
    // Replaces the file name prompt. It records the suggested value of each call and hands out the
    // prepared answers in turn, and checks that the timer stands still while the operator is being
    // asked.
    monitor.askFileName = [&](const QString&, const QString& title, const QString& value) {
        EXPECT_EQ(title, QStringLiteral("データベース変更"));
        EXPECT_FALSE(monitor.Timer1->isActive());
        defaults << value;
        return answers.takeFirst();
    };
    monitor.Command3->click(); // a file without the table, then an empty answer
    // The first prompt suggests the current path. The file without the table is refused, so the
    // second prompt suggests that refused name, and the empty answer then ends the asking with the
    // old registry kept.
    EXPECT_EQ(defaults, (QStringList{path, other}));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("データベースがオープンできません。\r[") + other + QStringLiteral("]"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical);
    EXPECT_EQ(monitor.registryPath(), path);
    EXPECT_TRUE(monitor.Timer1->isActive());

    monitor.Command3->click();
    EXPECT_EQ(monitor.registryPath(), second);
    EXPECT_TRUE(monitor.windowTitle().endsWith(QStringLiteral("[") + second + QStringLiteral("]")));
    monitor.refresh();
    // The second registry has no rows, so a meet 3 still shown as in use would have been left over
    // from the first file.
    EXPECT_EQ(row(3), kUnused);
}

// A meet-data root with meet 01 built from the schema, a medium folder and a registry.
class BackupWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        meet.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '春季記録会'"));
        meet.exec(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名) VALUES (1, 1, '山田 太郎'), (2, 2, '佐藤 花子')"));
        QDir().mkpath(medium);
        QDir().mkpath(places.programDir);
        shelltest::makeRegistry(places.registryPath);
    }

    // Expects a medium folder where both questions are asked, and queues their answers in that
    // order. The result is judged by the file on the medium, 0 when the first backup file exists
    // and 1 when not; a file left by an earlier backup would count too.
    short backUp(Form226& window)
    {
        window.Combo1->setCurrentIndex(0);
        window.Dir1->setFolder(medium);
        boxes.push(MsgAnswer::Ok); // not a removable drive: go on
        boxes.push(MsgAnswer::Ok); // the confirmation
        window.Command1->click();
        return QFile::exists(QDir(medium).filePath(QStringLiteral("BupSwim.001"))) ? 0 : 1;
    }

    QApplication& application = app(); // before any widget
    testsupport::MeetDatabase meet;
    QTemporaryDir work;
    QString medium = work.filePath(QStringLiteral("medium"));
    // The meet root is the parent of the meet's own folder, with a closing slash because the tests
    // append names such as "05/swim.mdb" directly. It needs meet and work, which therefore stay
    // declared above.
    BackupPlaces places{QFileInfo(meet.folder()).path() + QLatin1Char('/'), work.filePath(QStringLiteral("program")),
                        work.filePath(QStringLiteral("ProcMgr.mdb"))};
    ui::ScriptedMessageBoxes boxes;
    QWidget owner;
};

TEST_F(BackupWindows, BackupToAFolderAndRestoreOntoAnotherNumberGiveTheSameData)
{
    rememberBupOwner(&owner);
    {
        Form226 backup(places);
        ASSERT_EQ(backup.Combo1->count(), 1);
        EXPECT_EQ(backup.Combo1->itemText(0), QStringLiteral("01  春季記録会"));
        ASSERT_EQ(backUp(backup), 0);
        EXPECT_EQ(backup.statusText(), QStringLiteral("バックアップは正常に終了しました。"));
        EXPECT_EQ(boxes.shown().back().text, QStringLiteral("バックアップは正常に終了しました。"));
        EXPECT_EQ(boxes.shown().back().title, QStringLiteral("データベースバックアップ （ KDW版 ）"));
        EXPECT_TRUE(backup.isEnabled());
        // The owner stays disabled after a successful backup. It comes back only when the window
        // is ended with Command2 below.
        EXPECT_FALSE(owner.isEnabled());
        EXPECT_EQ(loadedAbortBox(), nullptr);
        const ProcRow released = shelltest::rowOf(places.registryPath, 1);
        EXPECT_EQ(released.kind, 0);
        EXPECT_EQ(released.count, 0);
        backup.Command2->click();
        EXPECT_TRUE(owner.isEnabled());
    }

    // Ending the backup window gave the owner back, so it has to be remembered again for the next
    // window.
    rememberBupOwner(&owner);
    Form225 restore(places);
    // Restore offers all 99 numbers, used or not, while backup lists only the one meet that
    // exists. Index 4 is number 5.
    ASSERT_EQ(restore.Combo1->count(), 99);
    EXPECT_EQ(restore.Combo1->itemText(4), QStringLiteral("05  (未使用）"));
    restore.Combo1->setCurrentIndex(4);
    restore.Dir1->setFolder(medium);
    // Clearing drops the backup's messages, so front() below is the restore's own confirmation.
    boxes.clear();
    boxes.push(MsgAnswer::Ok);
    restore.Command1->click();
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_TRUE(boxes.shown().front().text.startsWith(QStringLiteral("データベースNo 5 に ")));
    EXPECT_TRUE(boxes.shown().front().text.contains(QStringLiteral("大会名            [春季記録会]")));
    EXPECT_EQ(boxes.shown().back().text, QStringLiteral("正常に復元されました。"));
    EXPECT_EQ(restore.Combo1->itemText(4), QStringLiteral("05  春季記録会"));
    EXPECT_EQ(restore.Combo1->currentIndex(), 4);

    const QString restored = places.meetRoot + QStringLiteral("05/swim.mdb");
    // The restored folder must hold swim.mdb as its only database, with no second one left behind
    // from the work.
    ASSERT_EQ(QDir(places.meetRoot + QStringLiteral("05")).entryList({QStringLiteral("*.mdb")}, QDir::Files),
              QStringList{QStringLiteral("swim.mdb")});
    // Compares the copy with the source by a text, a row count and one single row, so both content
    // and completeness are covered.
    for (const QString& sql : {QStringLiteral("SELECT 大会名1 FROM 大会設定"),
                               QStringLiteral("SELECT count(*) FROM 選手マスター"),
                               QStringLiteral("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 2")})
        EXPECT_EQ(scalar(restored, sql), scalar(meet.path(), sql)) << sql.toStdString();
    restore.Command2->click();
    EXPECT_TRUE(owner.isEnabled());
}

// Cancel in the registry's wait box while a result system holds the meet.
TEST_F(BackupWindows, CancelWhileWaitingForTheRegistryChangesNothingAndGivesTheWindowBack)
{
    // Meet 1 is held once by kind 1, so both the backup and the restore have to wait for it.
    shelltest::execSql(places.registryPath, QStringLiteral("INSERT INTO ProcMgr VALUES (1, 1, 1, 0)"));
    for (bool isBackup : {true, false}) {
        SCOPED_TRACE(isBackup ? "backup" : "restore");
        rememberBupOwner(&owner);
        std::unique_ptr<MediaDialog> window;
        if (isBackup)
            window = std::make_unique<Form226>(places);
        else
            window = std::make_unique<Form225>(places);
        QTimer cancel;
        QString waitLine;
        // The click on Command1 does not return while the window waits, so the cancel has to come
        // from a timer whose events run inside that wait.
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            // Cancel once the box shows why it waits.
            AbortBox* box = loadedAbortBox();
            // The box opens with a general text first. Cancelling before the text changes would
            // leave nothing to compare with the expected reason.
            if (box != nullptr && box->isVisible() && box->Label1->text() != QStringLiteral("処理中です。")) {
                waitLine = box->Label1->text();
                box->Command1->click();
            }
        });
        cancel.start(20);
        if (isBackup) {
            backUp(static_cast<Form226&>(*window));
        } else {
            // Restore checks for the information file before it registers. Without this file it
            // would stop there and never reach the wait being tested.
            ASSERT_TRUE(archive::writeBackupSetInfo(archive::backupIniPath(medium), archive::BackupSetInfo{}));
            window->Combo1->setCurrentIndex(0);
            window->Dir1->setFolder(medium);
            boxes.push(MsgAnswer::Ok);
            window->Command1->click();
        }
        cancel.stop();
        EXPECT_EQ(waitLine, QStringLiteral("他のマシンでrariviシステムを実行中です。"));
        EXPECT_FALSE(QFile::exists(QDir(medium).filePath(QStringLiteral("BupSwim.001"))));
        // The count of 1 belongs to the result system from the start of the test; the cancelled
        // window neither adds to it nor takes it away.
        EXPECT_EQ(shelltest::rowOf(places.registryPath, 1).count, 1);
        EXPECT_TRUE(window->isEnabled());
        EXPECT_FALSE(owner.isEnabled());
        EXPECT_EQ(loadedAbortBox(), nullptr);
        window->Command2->click();
        EXPECT_TRUE(owner.isEnabled());
    }
}

TEST_F(BackupWindows, TheOwnerGetsItsOwnStateBackOnEveryWayOut)
{
    enum class Out { EndButton, CloseBox, ProgramEnd, Destroyed };
    // The last case starts with a disabled owner. It shows that the earlier state is put back,
    // rather than the owner simply being enabled.
    const struct {
        Out out;
        bool ownerWasEnabled;
    } cases[] = {{Out::EndButton, true}, {Out::CloseBox, true}, {Out::ProgramEnd, true}, {Out::Destroyed, true},
                 {Out::EndButton, false}};
    for (const auto& c : cases) {
        owner.setEnabled(c.ownerWasEnabled);
        rememberBupOwner(&owner);
        EXPECT_FALSE(owner.isEnabled());
        // Built anew for each case. For the first three ways out the object lives on until the end
        // of the pass, so the owner must be given back before the destructor runs.
        auto window = std::make_unique<Form225>(places);
        if (c.out == Out::EndButton)
            window->Command2->click();
        else if (c.out == Out::CloseBox)
            testsupport::closeFromWindowManager(*window); // runs "終了"
        else if (c.out == Out::ProgramEnd)
            ui::forms::unloadAll();
        else
            window.reset();
        EXPECT_EQ(owner.isEnabled(), c.ownerWasEnabled) << static_cast<int>(c.out);
    }
}

TEST_F(BackupWindows, AControlsHintComesWithoutLettingPendingEventsRunInsideTheFocusChange)
{
    Form226 backup(places);
    backup.show();
    backup.activateWindow();
    // Clears the events that showing the window has caused, so that the call queued next is the
    // one being watched.
    QCoreApplication::processEvents();
    bool pendingRan = false;
    // A queued call runs only when events are processed. If the focus change ran events on its
    // own, pendingRan would already be true right after setFocus.
    QMetaObject::invokeMethod(&backup, [&] { pendingRan = true; }, Qt::QueuedConnection);
    backup.Command2->setFocus(Qt::MouseFocusReason); // as the press of a click gives it
    EXPECT_FALSE(backup.statusText().isEmpty());
    EXPECT_FALSE(pendingRan); // the release of that click would have been taken here
    QCoreApplication::processEvents();
    EXPECT_TRUE(pendingRan);
}

TEST_F(BackupWindows, TheListOfNinetyNineRestoreTargetsDropsDownAFewLinesNotTheWholeScreen)
{
    Form225 restore(places);
    restore.show();
    ASSERT_EQ(restore.Combo1->count(), 99);
    restore.Combo1->showPopup();
    // The view sits inside a separate popup window, and the height of that window is what covers
    // the screen.
    const QWidget* popup = restore.Combo1->view()->window();
    EXPECT_TRUE(popup->isVisible());
    // The limit is twelve rows, far below the 99 entries in the list.
    EXPECT_LT(popup->height(), restore.Combo1->view()->sizeHintForRow(0) * 12);
    restore.Combo1->hidePopup();
}

TEST_F(BackupWindows, ChecksBeforeAnythingChanges)
{
    rememberBupOwner(&owner);
    Form226 backup(places);
    // Index -1 means that no meet is selected.
    backup.Combo1->setCurrentIndex(-1);
    backup.Command1->click();
    EXPECT_EQ(boxes.shown().back().text, QStringLiteral("バックアップデータベースを選択してください。"));
    backup.Combo1->setCurrentIndex(0);
    // The program's own folder is refused as a target for the backup.
    backup.Dir1->setFolder(places.programDir);
    backup.Command1->click();
    EXPECT_EQ(boxes.shown().back().text,
              QStringLiteral("バックアップ先を確認してください。リザルトシステム内にはバックアップできません。"));
    EXPECT_EQ(boxes.shown().back().icon, ui::MsgIcon::Critical);

    Form225 restore(places);
    restore.Dir1->setFolder(medium);
    restore.Command1->click();
    EXPECT_EQ(boxes.shown().back().text, QStringLiteral("バックアップ情報ファイルが見つかりません。"));
    // None of the refused attempts has registered the meet, so the checks come before the registry
    // is touched.
    EXPECT_EQ(shelltest::hasRow(places.registryPath, 1), false);
}

// The warning names the files of an earlier set it deletes, and only those go.
TEST_F(BackupWindows, TheConfirmationNamesTheBackupSetFilesItDeletesAndNoOtherFileGoes)
{
    const QString what = QStringLiteral("01  春季記録会 を\r") + medium + QStringLiteral(" にバックアップします。");
    // With only notes.txt present the question has no deletion line. In the second case three of
    // the four files belong to a set, so it counts 3 and names them in sorted order, although
    // BupSwim.INI comes first in the list of files to create.
    const struct {
        QStringList present;
        QString question;
    } cases[] = {
        {{QStringLiteral("notes.txt")}, what + QStringLiteral("\r\rよろしいですか？")},
        {{QStringLiteral("BupSwim.INI"), QStringLiteral("BupSwim.001"), QStringLiteral("BupSwim.002"),
          QStringLiteral("notes.txt")},
         what + QStringLiteral("\r") + medium +
             QStringLiteral(" にある前回のバックアップファイル 3 個（BupSwim.001、BupSwim.002、BupSwim.INI）は削除されます。"
                            "\r\rよろしいですか？")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.present.join(QLatin1Char(' ')).toStdString());
        // Each case starts from an empty medium, since the one before leaves a finished backup
        // there.
        QDir(medium).removeRecursively();
        QDir().mkpath(medium);
        for (const QString& name : c.present) {
            QFile file(QDir(medium).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("earlier");
        }
        Form226 backup(places);
        backup.show();
        backup.Combo1->setCurrentIndex(0);
        backup.Dir1->setFolder(medium);
        boxes.clear();
        boxes.push(MsgAnswer::Ok); // not a removable drive: go on
        // The first question is accepted and the second refused, so the run stops at the
        // confirmation whose text is compared.
        boxes.push(MsgAnswer::Cancel);
        QTest::mouseClick(backup.Command1, Qt::LeftButton);
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[1].text, c.question);
        EXPECT_EQ(QDir(medium).entryList(QDir::Files).size(), c.present.size()) << "Cancel deletes nothing";

        boxes.clear();
        boxes.push(MsgAnswer::Ok);
        boxes.push(MsgAnswer::Ok);
        QTest::mouseClick(backup.Command1, Qt::LeftButton);
        EXPECT_EQ(backup.statusText(), QStringLiteral("バックアップは正常に終了しました。"));
        EXPECT_TRUE(QFile::exists(QDir(medium).filePath(QStringLiteral("notes.txt"))));
        // The new backup does not write a second part here, so a remaining BupSwim.002 could only
        // be the earlier one that should have been deleted. notes.txt has to survive the same
        // cleaning.
        EXPECT_FALSE(QFile::exists(QDir(medium).filePath(QStringLiteral("BupSwim.002"))));
    }
}

TEST_F(BackupWindows, BothWindowsOpenInTheUsersHomeFolder)
{
    Form226 backup(places);
    Form225 restore(places);
    // The canonical path resolves symbolic links, so the comparison also holds where the home
    // folder is reached through one.
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    EXPECT_EQ(backup.Dir1->folder(), home);
    EXPECT_EQ(restore.Dir1->folder(), home);
}

// The drive list's last entry stands for a volume that went away; End in the list chooses it.
TEST_F(BackupWindows, ADriveThatIsNotThereIsNamedAndTheFolderShownBeforeStays)
{
    // This folder is never created, so choosing it acts like a drive that has gone.
    const QString gone = work.filePath(QStringLiteral("unmounted"));
    // The two windows word the same failure differently: backup adds the error number and a line
    // break, restore keeps it on one line.
    const struct {
        bool backup;
        QString text;
    } cases[] = {
        {true, QStringLiteral("デバイスが準備されていません。 (Err= 68)\r[") + gone + QStringLiteral("ドライブ]")},
        {false, QStringLiteral("デバイスが準備されていません。 [") + gone + QStringLiteral("ドライブ]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backup ? "backup" : "restore");
        std::unique_ptr<MediaDialog> window;
        if (c.backup)
            window = std::make_unique<Form226>(places);
        else
            window = std::make_unique<Form225>(places);
        window->Dir1->setFolder(medium);
        // Selecting the medium's drive first puts the list on another entry, so the End key really
        // changes the selection and triggers the check.
        window->Drive1->showDriveOf(medium);
        window->Drive1->addItem(gone);
        boxes.clear();
        QTest::keyClick(window->Drive1, Qt::Key_End);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, c.text);
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("エラー"));
        // After the failure both lists must agree again: the folder stays at the medium and the
        // drive list moves off the absent entry.
        EXPECT_EQ(window->Dir1->folder(), QFileInfo(medium).canonicalFilePath());
        EXPECT_NE(window->Drive1->currentText(), gone);
    }
}

TEST(RegistryHooksInstalled, RegisterAndReleaseGoThroughTheRegistryWithTheOwnerDisabledMeanwhile)
{
    app();
    installRegistryHooks();
    EXPECT_TRUE(registryHooks().openBackup && registryHooks().openRestore && registryHooks().openMonitor);
    // The test binary's folder holds no SWIM.INI: the registry cannot be used, which is a failure.
    ui::ScriptedMessageBoxes boxes;
    QWidget owner;
    // A result other than 0 means the meet was not registered. The owner must be enabled again on
    // this failing way too, or the calling window would stay blocked.
    EXPECT_NE(registerForMeet(&owner, 1, kProcResultSystem), 0);
    EXPECT_EQ(boxes.shown().back().title, QStringLiteral("プロセス登録"));
    EXPECT_TRUE(owner.isEnabled());
    // The hooks are shared by the whole test program, so they are emptied again for the tests that
    // run later.
    registryHooks() = RegistryHooks{};
}

} // namespace
} // namespace shell
