/*
 * Drives the Form20 screen by keys, buttons and list choices against a small meet in a temporary
 * folder, and checks the message boxes, the exported files, the printed pages and the work tables.
 * The fixture opens the databases the screen reaches through the swgene globals and closes them
 * again. Answers to message boxes are queued before the key that raises the box, because the box
 * is answered while the key is being handled. Several tests break a table or a database on
 * purpose, to see that a failed collection neither exports nor prints.
 */
#include "records/form20.h"
#include "records/records_screens.h"

#include "common/profile.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "screen_keys.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "shell/folder_list.h"
#include "shell/screen_table.h"
#include "test_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using records::Form20;

namespace {

// Swimmer 7 swam 57.00 in the men's 100 m freestyle final against a standard of 58.00, so he
// qualifies. Swimmer 8 has no result and can enter the output just as a special slot chosen in
// List2.
const char* kMeet =
    "UPDATE 大会設定 SET 大会名1 = '春季大会';"
    "INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES (100, 1, 1, '自由形', ' 100m', '   58.00');"
    "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, クラス番号) VALUES (1, 1, '自由形', ' 100m', '決勝', 0);"
    "INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 選手番号) VALUES (1, 1, 4, 0, '   57.00 ', 7);"
    "INSERT INTO 選手マスター (選手番号, 性別, 氏名, 所属名称1, 主所属) VALUES (7, 1, '山田太郎', '東京', 1), (8, 2, '鈴木花子', '大阪', 1);"
    "INSERT INTO チームマスター (チーム番号, チーム名) VALUES (31, 'Ａクラブ');";

// The order of the members matters: opened_ is built from the path of meet_, and members are
// destroyed in reverse order, so the meet is released before its files go.
class QualifierScreen : public testing::Test {
protected:
    QualifierScreen() : meet_(QString::fromUtf8(kMeet)), opened_(meet_.path())
    {
        guiApp();
        swgene::gPntPath = QStringLiteral(ZU_BINARY_DIR "/bin/");
    }
    ~QualifierScreen() override
    {
        // The destructor's body runs before the members are destroyed, so the staging and print
        // databases are closed before meet_ and output_ go. Clearing the paths keeps the next test
        // from using this test's folders.
        swgene::gTempDB.reset();
        swgene::gPrintDB.reset();
        swgene::gPrintMdbPath.clear();
        swgene::gPntPath.clear();
    }
    std::vector<QString> texts() const { return shownTexts(boxes_); }
    void openPrintDatabase()
    {
        // The print database is copied into the meet's folder, so the rows a print writes never
        // reach the one in the build folder. A failed ASSERT leaves just this helper, not the test
        // that called it.
        const QString printPath = QDir(meet_.folder()).filePath(u("PRINT.MDB"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZU_BINARY_DIR "/bin/PRINT.MDB"), printPath));
        swgene::gPrintDB = swgene::gWs->openDatabase(printPath);
        swgene::gPrintMdbPath = printPath;
    }
    // The key pressed with every print going to PDF files; the number of files printed.
    qsizetype printedPages(Form20& form, Qt::Key key = Qt::Key_F4) const
    {
        const QString pdf = QDir(meet_.folder()).filePath(u("pdf"));
        // The variable is set just around the key press, so the print must be finished when press
        // returns. The folder is not emptied between calls: a second print in the same test would
        // count the files of the first as well. If nothing was printed the folder may not exist,
        // and the count is 0.
        qputenv("ZU_PRINT_TO_PDF_DIR", pdf.toUtf8());
        press(form.List2, key);
        qunsetenv("ZU_PRINT_TO_PDF_DIR");
        return QDir(pdf).entryList(QDir::Files).size();
    }
    // Sorted by name, so the expected lists must be in name order too.
    QStringList written() const { return QDir(output_.path()).entryList(QDir::Files, QDir::Name); }

    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
    QTemporaryDir output_;
    ui::ScriptedMessageBoxes boxes_;
};

const QString kDiskette = u("今から出力するデータを他のシステムが読み込むような事がある場合は\r"
                            "１．２メガ・フォーマットのＦＤＤへ出力してください。\r処理を続けますか？");

} // namespace

TEST_F(QualifierScreen, NoToTheDisketteQuestionWritesNothing)
{
    Form20 form;
    ASSERT_TRUE(form.Dir1->setFolder(output_.path()));
    // A row already in the staging table shows whether the answer No comes before the table is
    // cleared: it must still be there afterwards.
    swgene::gTempDB->execute(u("INSERT INTO ＫＤＷＳＹＳ出 (選手番号) VALUES ('    1')"));
    boxes_.push(ui::MsgAnswer::No);
    press(form.List2, Qt::Key_F5);
    EXPECT_EQ(texts(), std::vector<QString>{kDiskette});
    EXPECT_TRUE(written().isEmpty());
    EXPECT_EQ(swgene::gTempDB->openRecordset(u("SELECT count(*) FROM ＫＤＷＳＹＳ出"), dao::RecordsetType::Snapshot)
                  .field(0).toInt(), 1);
    EXPECT_TRUE(form.Command5->isEnabled());
}

TEST_F(QualifierScreen, RunWritesTheFilesOfTheQualifiersAndTheSpecialSlots)
{
    Form20 form;
    ASSERT_TRUE(form.Dir1->setFolder(output_.path()));
    form.List2->item(1)->setSelected(true); // 鈴木花子, a special slot
    boxes_.push(ui::MsgAnswer::Yes);
    press(form.List2, Qt::Key_Escape); // Esc runs the export
    EXPECT_EQ(texts(), (std::vector<QString>{kDiskette, u("処理を終了しました。")}));
    EXPECT_EQ(written(), (QStringList{u("SHIKIF.DAT"), u("SWCOMP.TXT"), u("SWCTM.TXT"), u("SWENT.TXT"), u("SWTEAM.TXT")}));
    QFile entries(QDir(output_.path()).filePath(u("SWENT.TXT")));
    ASSERT_TRUE(entries.open(QIODevice::ReadOnly));
    // The first line carries the qualifier's 57.00. The second belongs to the special slot, with
    // blanks where the time would be.
    EXPECT_EQ(entries.readAll(), QByteArray("    1      1113 1   57.00       \r\n"
                                            "    2      12                   \r\n"));
    EXPECT_EQ(form.Label9->text(), u("抽出者  2"));
}

TEST_F(QualifierScreen, ARunWhoseCollectionFailedExportsNothing)
{
    Form20 form;
    ASSERT_TRUE(form.Dir1->setFolder(output_.path()));
    // The table is dropped after the screen has loaded, so the failure falls in the collection
    // that the run starts, after the question was answered Yes.
    swgene::gDB->executeScript(u("DROP TABLE 記録マスター"));
    boxes_.push(ui::MsgAnswer::Yes);
    press(form.List2, Qt::Key_F5);
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(boxes_.shown()[1].title, form.windowTitle()); // the judgement's database error
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(QualifierScreen, PrintListsTheQualifiers)
{
    openPrintDatabase();
    Form20 form;
    EXPECT_TRUE(boxes_.shown().empty()) << (boxes_.shown().empty() ? "" : boxes_.shown()[0].text.toStdString());
    EXPECT_EQ(printedPages(form), 1);
    // The page count alone would not show who was printed, so the work table is read for the one
    // qualifier's name.
    EXPECT_EQ(swgene::gPrintDB->openRecordset(u("SELECT フィールド10 FROM 標準突破者印刷"), dao::RecordsetType::Snapshot)
                  .field(0).toString(), u("山田太郎"));
}

TEST_F(QualifierScreen, APrintWhoseCollectionFailedPrintsNothing)
{
    openPrintDatabase();
    Form20 form;
    // Swimmer 7 exists in the meet, so this row left in the staging table could be printed if the
    // print went on after the failed collection. No page may come of it.
    swgene::gTempDB->execute(u("INSERT INTO ＫＤＷＳＹＳ出 (選手番号) VALUES ('    7')"));
    swgene::gDB->executeScript(u("DROP TABLE 記録マスター"));
    EXPECT_EQ(printedPages(form), 0);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, form.windowTitle()); // the judgement's database error
    EXPECT_TRUE(form.Command4->isEnabled());
}

TEST_F(QualifierScreen, WithoutTheStagingDatabasePrintAndRunSaySo)
{
    // A folder where TEMP.MDB should be: the load can neither open nor create it.
    ASSERT_TRUE(QDir(programFolder()).mkdir(u("TEMP.MDB")));
    // The open staging database is let go after the folder has taken its name, so the screen has
    // to open it anew and fails.
    swgene::gTempDB.reset();
    openPrintDatabase();
    const struct {
        Qt::Key key;
        // A pointer to member names the button belonging to each key, so that it can be looked up
        // on the fresh form of each round.
        QPushButton* Form20::*button;
    } cases[] = {{Qt::Key_F4, &Form20::Command4}, {Qt::Key_F5, &Form20::Command5}};
    for (const auto& c : cases) {
        Form20 form;
        ASSERT_TRUE(form.Dir1->setFolder(output_.path()));
        // Boxes shown while the form was loading are dropped, so the message compared below comes
        // from the key alone.
        boxes_.clear();
        EXPECT_EQ(printedPages(form, c.key), 0) << c.key;
        EXPECT_EQ(texts(), std::vector<QString>{u("作業用のデータベース(TEMP.MDB)が使用できないため、処理できません。")}) << c.key;
        EXPECT_TRUE(written().isEmpty()) << c.key;
        EXPECT_TRUE((form.*c.button)->isEnabled()) << c.key;
    }
}

TEST_F(QualifierScreen, ADriveThatCannotBeListedKeepsTheFolderInUse)
{
    // An empty file takes the place of a folder: the path exists but cannot be listed. The path
    // "gone" in the cases is never created, which gives the other message.
    const QString notAFolder = QDir(output_.path()).filePath(u("file"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        const char* name;
        QString drive;
        ui::MsgAnswer answer;
        const char* message;
    } cases[] = {
        {"no medium", QDir(output_.path()).filePath(u("gone")), ui::MsgAnswer::Cancel, "ディスクをセットしてください。"},
        {"not a folder, cancelled", notAFolder, ui::MsgAnswer::Cancel, "エラーです。続けますか？"},
        {"not a folder, gone on", notAFolder, ui::MsgAnswer::Ok, "エラーです。続けますか？"},
    };
    for (const auto& c : cases) {
        Form20 form;
        ASSERT_TRUE(form.Dir1->setFolder(output_.path()));
        // The folder is read back from the control instead of taken from output_, so the
        // comparison does not depend on how the control writes a path.
        const QString before = form.Dir1->folder();
        boxes_.clear();
        boxes_.push(c.answer);
        form.Drive1->addItem(c.drive);
        const int index = form.Drive1->count() - 1;
        form.Drive1->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is emitted by hand.
        emit form.Drive1->activated(index);
        EXPECT_EQ(texts(), std::vector<QString>{u(c.message)}) << c.name;
        EXPECT_EQ(form.Dir1->folder(), before) << c.name;
        // The drive box must also leave the drive that failed, or it would disagree with the
        // folder still in use. This holds for Ok as well as for Cancel.
        EXPECT_NE(form.Drive1->currentText(), c.drive) << c.name;
    }
}

TEST_F(QualifierScreen, ShiftASelectsBothListsAndEachClearButtonItsOwn)
{
    Form20 form;
    // With Ctrl held as well the key must do nothing; Shift+A alone selects the two swimmers and
    // the one event.
    press(form.Check1, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(form.List2->selectedItems().isEmpty());
    press(form.Check1, Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(form.List2->selectedItems().size(), 2);
    EXPECT_EQ(form.List1->selectedItems().size(), 1);
    // Command22 clears the swimmers in List2 and must leave the selection of List1 alone.
    form.Command22->click();
    EXPECT_TRUE(form.List2->selectedItems().isEmpty());
    EXPECT_EQ(form.List1->selectedItems().size(), 1);
    EXPECT_EQ(form.List2->item(0)->text(), u("    7 山田太郎     東京        "));
}

TEST_F(QualifierScreen, TheNoticeIsNotShownAgainWhenItsOwnBoxCloses)
{
    records::registerScreens();
    ASSERT_TRUE(shell::openScreen(u("Form20"), nullptr));
    Form20* form = ui::forms::findLoaded<Form20>();
    ASSERT_NE(form, nullptr);
    // Opening the screen may already have shown a box; the count starts from here.
    boxes_.clear();
    form->activated();
    form->activated(); // the window active again as the notice's box closes
    EXPECT_EQ(texts(), std::vector<QString>{u("標準記録が設定されている競技のみ出力されます。")});
    // The wait lets enough time pass for the next activation to count as a return from another
    // window, not as the echo of the closing box.
    QThread::msleep(300);
    QApplication::processEvents();
    form->activated(); // coming back from another window
    EXPECT_EQ(boxes_.shown().size(), 2u);
    // F10 unloads the form, so the pointer must not be used after this line.
    press(form, Qt::Key_F10);
    EXPECT_EQ(ui::forms::findLoaded<Form20>(), nullptr);
}
