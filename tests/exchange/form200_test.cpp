/*
 * Drives the import screen through its own widgets against a temporary meet database and checks
 * what the operator and the disk would see afterwards. A test puts its input files in a temporary
 * folder, lets start() show the form and choose that folder, then sends a key. Results are read
 * back from the recorded message boxes, the database tables, Log.txt in the source folder and the
 * PDF folder. The form belongs to the form registry, so it has to be unloaded between tests.
 */
#include "exchange/form200.h"

#include "exchange/form201.h"
#include "exchange/kdw_log.h"
#include "gui_app.h"
#include "kdw_fixture.h"
#include "meet_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "shell/folder_list.h"
#include "test_text.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace exchange;

namespace {

// The key as the operator presses it in the screen's start-number box.
void pressF5(Form200& form)
{
    // sendEvent delivers the key directly and returns once it is handled, so callers can check
    // results on the next line. The box needs no focus, and the event may live on the stack.
    QKeyEvent event(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(form.Text1, &event);
}

class Form200Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        guiApp();
        // Has to be set before the import prints, so that the PDF lands in a temporary folder
        // where it can be counted.
        qputenv("ZU_PRINT_TO_PDF_DIR", pdf.path().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("ZU_PRINT_TO_PDF_DIR");
        // Runs before the fixture's members are destroyed, so the forms are gone while the
        // database still exists, and the next test does not inherit a form's settings.
        ui::forms::unloadAll();
    }

    // An ASSERT in here leaves only this helper, not the test that called it. The file is closed
    // when f goes out of scope, so its bytes are on disk before the import reads them.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(source.path() + u("/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    Form200& start()
    {
        Form200& form = ui::forms::instance<Form200>();
        form.showModeless();
        form.chooseFolder(source.path());
        return form;
    }

    testsupport::MeetDatabase meet;
    // Built from meet's path, so it must stay declared after meet; it is also destroyed first.
    testsupport::OpenedMeet opened{meet.path()};
    QTemporaryDir source;
    QTemporaryDir pdf;
    ui::ScriptedMessageBoxes boxes;
};

} // namespace

TEST_F(Form200Test, StartNumbersOutsideTheRegisterAreRefused)
{
    Form200& form = start();
    // 0 and -1 lie below the accepted numbers, 30000 above them, and "x" is no number at all.
    for (const char* number : {"0", "30000", "-1", "x"}) {
        boxes.clear();
        form.Text1->setText(u(number));
        pressF5(form);
        // ASSERT rather than EXPECT, because at(0) on an empty list would be out of range.
        ASSERT_EQ(boxes.shown().size(), 1u) << number;
        EXPECT_EQ(boxes.shown().at(0).text, u("正しい先頭開始Ｎｏを指定してください。")) << number;
    }
    boxes.clear();
    // The box still holds "x", yet with this option the run gets past the number check and stops
    // at the missing swimmer file: the start number does not count here.
    form.Option1[1]->setChecked(true);
    pressF5(form);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown().at(0).text.startsWith(u("ファイルが見つかりません。\r\n[")));
    EXPECT_TRUE(boxes.shown().at(0).text.endsWith(u("Swcomp.txt]")));
}

TEST_F(Form200Test, AMissingEntryFileIsNamed)
{
    write(u("Swcomp.txt"), kdwfixture::swimmer(u("1")));
    Form200& form = start();
    pressF5(form);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown().at(0).text.endsWith(u("/Swent.txt]")));
    // The swimmer file alone was readable, but its swimmer is not stored: nothing is written until
    // both files are found.
    EXPECT_EQ(meet.value(u("SELECT count(*) FROM 選手マスター")).toInt(), 0);
}

TEST_F(Form200Test, FilesInCapitalsAreImportedAndTheRejectionsSaved)
{
    // With start number 100, swimmer 11 becomes 100 and takes the entry along. Swimmer 12 carries
    // a 5 at position 190 and is rejected; its log line names both the file's number 12 and 101,
    // the number next in turn.
    write(u("SWCOMP.TXT"), kdwfixture::swimmer(u("11")) + kdwfixture::swimmer(u("12"), {{190, u("5")}}));
    write(u("SWENT.TXT"), kdwfixture::entry(u("11"), u(" 1"), u("1"), u("3")));
    Form200& form = start();
    form.Text1->setText(u("100"));
    pressF5(form);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(meet.value(u("SELECT group_concat(選手番号) FROM 選手マスター")).toString(), u("100"));
    EXPECT_EQ(meet.value(u("SELECT count(*) FROM エントリー WHERE 選手番号 = 100")).toInt(), 1);
    QFile log(source.path() + u("/Log.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), logFileBytes(logHeading() + rejectionLine(12, 101, u("使用所属番号設定エラー [5]"))));
    EXPECT_EQ(QDir(pdf.path()).entryList({u("*.pdf")}).size(), 1);
    EXPECT_TRUE(form.isEnabled());
    // The second form is unloaded and this one enabled again by the time the key press returns.
    EXPECT_EQ(ui::forms::findLoaded<Form201>(), nullptr);
}

// The program's own qualifier export writes "+" and "-" in the hundredths place.
TEST_F(Form200Test, EntryTimesWithASignInTheHundredthsPlaceKeepTheirTime)
{
    write(u("Swcomp.txt"), kdwfixture::swimmer(u("11")));
    write(u("Swent.txt"), kdwfixture::entry(u("11"), u(" 1"), u("1"), u("2"), u("   32.0+"))
                              + kdwfixture::entry(u("11"), u(" 2"), u("2"), u("2"), u("   32.0-"))
                              + kdwfixture::entry(u("11"), u(" 3"), u("1"), u("3"), u(" 1:05.3+")));
    Form200& form = start();
    form.Option1[1]->setChecked(true);
    pressF5(form);
    EXPECT_TRUE(boxes.shown().empty());
    // The sign turns into a mark and a blank follows: "   32.0+" is stored as "   32.0# " and "
    // 32.0-" as "   32.0& ". Ordering by rowid keeps the order of insertion.
    EXPECT_EQ(meet.value(u("SELECT group_concat(エントリータイム, '|') FROM (SELECT * FROM エントリー ORDER BY rowid)")).toString(),
              u("   32.0# |   32.0& | 1:05.3# "));
}

// Only F5 starts the import: Enter in the folder list, on a folder that holds both files,
// starts nothing and stores nothing.
TEST_F(Form200Test, EnterInTheFolderListStartsNothing)
{
    write(u("Swcomp.txt"), kdwfixture::swimmer(u("11")));
    write(u("Swent.txt"), kdwfixture::entry(u("11"), u(" 1"), u("1"), u("3")));
    Form200& form = start();
    QApplication::setActiveWindow(&form);
    form.Dir1->setFocus();
    QTest::keyClick(form.Dir1, Qt::Key_Return);
    // Lets anything the key press queued run first; otherwise the checks below could pass merely
    // because they came too early.
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(ui::forms::findLoaded<Form201>(), nullptr);
    EXPECT_EQ(meet.value(u("SELECT count(*) FROM 選手マスター")).toInt(), 0);
    EXPECT_TRUE(QDir(pdf.path()).entryList({u("*.pdf")}).isEmpty());
}

TEST_F(Form200Test, AnUnwritableLogFolderIsReported)
{
    // The rejected swimmer gives the log something to hold, and the empty entry file exists, so
    // the run gets as far as saving.
    write(u("Swcomp.txt"), kdwfixture::swimmer(u("12"), {{190, u("5")}}));
    write(u("Swent.txt"), {});
    QDir(source.path()).mkdir(u("Log.txt")); // a folder where the log file should go
    Form200& form = start();
    pressF5(form);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown().at(0).text.startsWith(u("拒否データを保存できませんでした。"))) << boxes.shown().at(0).text.toStdString();
}

// The drive list's last entry stands for a volume; End in the list chooses it. One that is
// there opens in the folder list and the import reads from it; one that went away is named
// and the folder chosen before stays.
TEST_F(Form200Test, ADriveThatIsThereOpensAndOneThatIsNotIsNamed)
{
    QTemporaryDir volume;
    QFile swimmers(volume.path() + u("/Swcomp.txt"));
    // Opening for writing creates the file; it stays empty, as only its presence matters here.
    ASSERT_TRUE(swimmers.open(QIODevice::WriteOnly));
    swimmers.close();
    const QString gone = volume.path() + u("/unmounted");
    Form200& form = start();
    const QString before = form.Dir1->folder();
    // The missing drive comes first, while the folder chosen at the start is still current. After
    // the real volume is opened, the comparison with before would no longer hold.
    for (const QString& drive : {gone, volume.path()}) {
        SCOPED_TRACE(drive.toStdString());
        boxes.clear();
        form.Drive1->addItem(drive);
        QTest::keyClick(form.Drive1, Qt::Key_End);
        if (drive == gone) {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, u("デバイスが準備されていません。 [") + gone + u("ドライブ]"));
            EXPECT_EQ(boxes.shown()[0].title, u("エラー"));
            EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Exclamation);
            EXPECT_EQ(form.Dir1->folder(), before);
            EXPECT_EQ(form.chosenFolder(), before);
            EXPECT_NE(form.Drive1->currentText(), gone);
        } else {
            EXPECT_TRUE(boxes.shown().empty());
            // The temporary path may contain symbolic links, so the comparison uses the resolved
            // form.
            EXPECT_EQ(form.chosenFolder(), QFileInfo(volume.path()).canonicalFilePath());
            pressF5(form); // the swimmer file is found there, the entry file is not
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_TRUE(boxes.shown()[0].text.endsWith(u("/Swent.txt]"))) << boxes.shown()[0].text.toStdString();
        }
    }
}
