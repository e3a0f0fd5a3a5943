// Printing from the result entry screen: F6 and F7 save the heat, then print through the
// chosen output; No prints nothing; a failed save prints nothing; a refused print is told.
#include "results/form28.h"
#include "results/form28_print.h"

#include "heat_fixture.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "gui_app.h"

#include <gtest/gtest.h>

using namespace results;
using namespace resultstest;

namespace {

// One call of a report entry as the recording function received it. The last text is the heat
// number from the heat print and "0" from the event print.
struct Call {
    QString entry, event, heatOrClass;
    report::Destination destination;
};

// Opens the screen on a heat with swimmer 101 in lane 1 and puts recording functions in place of
// both report entries. No report is produced; a test sees from calls_ whether, in what order and
// for which output a print was asked for.
class EntryPrinting : public testing::Test {
protected:
    EntryPrinting()
    {
        guiApp();
        const EventSpec spec;
        meet_ = std::make_unique<testsupport::MeetDatabase>(registerSql() + heatRowSql(spec, 1, 101));
        opened_ = std::make_unique<testsupport::OpenedMeet>(meet_->path());
        // The screen loads the heat of the current event from the open meet, so both must be set
        // before load().
        setCurrentEvent(spec);
        form_ = std::make_unique<Form28>();
        form_->load();
        // Returns the function to install under the given name. That function reaches the fixture
        // through this, so code_ is read at the moment of printing and a test can change the
        // answer between two keys.
        const auto record = [this](const char* entry) {
            return [this, entry](report::ReportControl& c, const QString& event, const QString& heatOrClass) {
                calls_.push_back({QString::fromUtf8(entry), event, heatOrClass, c.destination()});
                return code_;
            };
        };
        form_->printing().setEntries(record("heat"), record("event"));
    }
    ~EntryPrinting() override { clearCurrentEvent(); }

    // Puts the whole text in at once and then sends Enter, which confirms it as the lane's goal.
    void typeGoal(const QString& text)
    {
        QLineEdit* box = form_->goalBox(1);
        box->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
    }
    // sendEvent returns only when the key has been handled, with its questions, save and print.
    // Answers must therefore be pushed before the key is pressed.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(form_->goalBox(1), &down);
    }
    QString storedGoal() const
    {
        return meet_->value(QStringLiteral("SELECT ゴール FROM 記録マスター WHERE 水路 = 1")).toString();
    }

    // Members are destroyed in reverse order, so the screen goes before the opened meet, and that
    // before its database file.
    std::unique_ptr<testsupport::MeetDatabase> meet_;
    std::unique_ptr<testsupport::OpenedMeet> opened_;
    std::unique_ptr<Form28> form_;
    ui::ScriptedMessageBoxes boxes_;
    std::vector<Call> calls_;
    // What the recording functions return: 0 counts as printed, while the 5 and 6 used below count
    // as refused.
    short code_ = 0;
};

TEST_F(EntryPrinting, AnsweredNoSavesAndPrintsNothing)
{
    // Confirming a goal with Enter does not store it, so after both No answers the database must
    // still hold this value.
    const QString before = storedGoal();
    typeGoal(QStringLiteral("1:01.00"));
    for (int key : {Qt::Key_F6, Qt::Key_F7}) {
        boxes_.push(ui::MsgAnswer::No);
        press(key);
    }
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("組別競技結果を印刷するために記録を格納します。よろしいですか？"));
    EXPECT_EQ(boxes_.shown()[1].text, QStringLiteral("種目別競技結果を印刷するために記録を格納します。よろしいですか？"));
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(storedGoal(), before);
    // A declined print must leave both print buttons ready for another try.
    for (QPushButton* button : form_->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("組別") || button->text() == QStringLiteral("種目別")) {
            EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
        }
    }
}

TEST_F(EntryPrinting, SavesThenPrintsToTheChosenOutput)
{
    typeGoal(QStringLiteral("1:01.00"));
    // The output is chosen anew before each key: index 1 must reach the entry as
    // Destination::Window, index 0 as Destination::Printer.
    form_->printing().outputChoice()->setCurrentIndex(1); // preview
    boxes_.push(ui::MsgAnswer::Yes);
    press(Qt::Key_F6);
    form_->printing().outputChoice()->setCurrentIndex(0); // printer
    boxes_.push(ui::MsgAnswer::Yes);
    press(Qt::Key_F7, Qt::ShiftModifier); // Shift changes nothing
    // The typed 1:01.00 is stored nine characters wide, with a blank at each end and # in place of
    // its last digit.
    EXPECT_EQ(storedGoal(), QStringLiteral(" 1:01.0# "));
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[0].entry, QStringLiteral("heat"));
    EXPECT_EQ(calls_[0].event, QStringLiteral("5"));
    EXPECT_EQ(calls_[0].heatOrClass, QStringLiteral("1"));
    EXPECT_EQ(calls_[0].destination, report::Destination::Window);
    EXPECT_EQ(calls_[1].entry, QStringLiteral("event"));
    EXPECT_EQ(calls_[1].heatOrClass, QStringLiteral("0")) << "the whole event";
    EXPECT_EQ(calls_[1].destination, report::Destination::Printer);
    // A third box would mean a refused print, or a second save that took the first one's goal for
    // a change made elsewhere.
    EXPECT_EQ(boxes_.shown().size(), 2u) << "only the two questions";
}

TEST_F(EntryPrinting, ARefusedPrintIsTold)
{
    code_ = 6;
    boxes_.push(ui::MsgAnswer::Yes);
    press(Qt::Key_F6);
    code_ = 5;
    boxes_.push(ui::MsgAnswer::Yes);
    press(Qt::Key_F7);
    // Questions and refusals alternate, so the refusals stand at 1 and 3. Codes 6 and 5 give the
    // same wording apart from the kind of result, and the code itself is not shown.
    ASSERT_EQ(boxes_.shown().size(), 4u);
    EXPECT_EQ(boxes_.shown()[1].text, QStringLiteral("組別競技結果を印刷できません。"));
    EXPECT_EQ(boxes_.shown()[3].text, QStringLiteral("種目別競技結果を印刷できません。"));
    EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(EntryPrinting, AFailedSavePrintsNothing)
{
    typeGoal(QStringLiteral("1:01.00"));
    // Changed after the screen was loaded and before F6, so the save finds a stored goal that is
    // neither the loaded nor the typed one and has to ask.
    meet_->exec(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 2:00.00 ' WHERE 水路 = 1"));
    boxes_.push(ui::MsgAnswer::Yes); // print?
    boxes_.push(ui::MsgAnswer::No);  // overwrite the other terminal's change? No: not saved
    press(Qt::Key_F6);
    EXPECT_TRUE(calls_.empty()) << "the old results are not printed";
    EXPECT_EQ(storedGoal(), QStringLiteral(" 2:00.00 "));
    EXPECT_EQ(form_->model().mGoal[1], QStringLiteral(" 2:00.00 ")) << "the lane shows what is stored";
}

TEST_F(EntryPrinting, AnEntrantPutInElsewhereIsShownAndTheTypedGoalLeftOutOnNo)
{
    // Here No drops only the typed goal: the save still succeeds and the print goes ahead, unlike
    // a refused overwrite, which stops both.
    typeGoal(QStringLiteral("1:01.00"));
    meet_->exec(QStringLiteral("UPDATE 記録マスター SET 選手番号 = 102 WHERE 水路 = 1"));
    boxes_.push(ui::MsgAnswer::Yes); // print?
    boxes_.push(ui::MsgAnswer::No);  // the typed goal stays with the lane? No
    press(Qt::Key_F6);
    ASSERT_EQ(boxes_.shown().size(), 2u);
    // The message quotes the goal as 1:01.00, not in its stored form with #.
    EXPECT_EQ(boxes_.shown()[1].text, QStringLiteral("水路1 の選手は他の端末で 102 鈴木次郎 に変更されました。\r"
                                                     "入力した記録 1:01.00 をこの水路に残しますか？\r"
                                                     "（いいえ：入力した記録は保存しません）"));
    EXPECT_EQ(form_->nameLabel(1)->text(), QStringLiteral("鈴木次郎")) << "the lane shows the entrant now stored";
    EXPECT_FALSE(holdsTime(form_->goalBox(1)->text()));
    // ifnull is needed because joining a NULL goal with || would make the whole result NULL
    // instead of "102|".
    EXPECT_EQ(meet_->value(QStringLiteral("SELECT 選手番号 || '|' || ifnull(ゴール, '') FROM 記録マスター WHERE 水路 = 1")).toString(),
              QStringLiteral("102|"));
    EXPECT_EQ(calls_.size(), 1u) << "the heat is printed as stored";
}

// The screen's real report entries, printing to PDF from the saved heat.
class EntryPrintingToPdf : public testing::Test {
protected:
    EntryPrintingToPdf()
    {
        guiApp();
        const EventSpec spec;
        meet_ = std::make_unique<testsupport::MeetDatabase>(
            registerSql() + heatRowSql(spec, 1, 101) + heatRowSql(spec, 2, 102) +
            QStringLiteral("UPDATE 大会設定 SET ラップ = 1, タッチ板 = 1;"
                           "INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号)"
                           " VALUES (5, 5, 1, '自由形', ' 100m', 'タイム決勝', 1, 0);"));
        opened_ = std::make_unique<testsupport::OpenedMeet>(meet_->path());
        // Printing works on a copy in the temporary directory, so the built PRINT.MDB stays
        // unchanged. The open database and gPrintMdbPath must name the same copy.
        const QString print = dir_.filePath(QStringLiteral("PRINT.MDB"));
        QFile::copy(QStringLiteral(ZU_BINARY_DIR "/bin/PRINT.MDB"), print);
        swgene::gPrintDB = swgene::gWs->openDatabase(print);
        swgene::gPrintMdbPath = print;
        swgene::gPntPath = QStringLiteral(ZU_BINARY_DIR "/bin/");
        // Sends printer output to PDF files in this directory, so the test needs no printer.
        qputenv("ZU_PRINT_TO_PDF_DIR", dir_.filePath(QStringLiteral("pdf")).toUtf8());
        setCurrentEvent(spec);
        form_ = std::make_unique<Form28>();
        form_->load();
    }
    // This body runs before the members are destroyed, so the print database is closed before dir_
    // removes its file. The variable belongs to the whole process and would otherwise reach later
    // tests.
    ~EntryPrintingToPdf() override
    {
        qunsetenv("ZU_PRINT_TO_PDF_DIR");
        swgene::gPrintDB->close();
        swgene::gPrintDB.reset();
        clearCurrentEvent();
    }

    // Declared first and so destroyed last, once the screen and the meet are gone.
    QTemporaryDir dir_;
    std::unique_ptr<testsupport::MeetDatabase> meet_;
    std::unique_ptr<testsupport::OpenedMeet> opened_;
    std::unique_ptr<Form28> form_;
    ui::ScriptedMessageBoxes boxes_;
};

TEST_F(EntryPrintingToPdf, F6AndF7PrintTheSavedHeatAndEvent)
{
    QLineEdit* goal = form_->goalBox(1);
    goal->setText(QStringLiteral("1:01.00"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(goal, &enter);
    for (const char* file : {"_組別個人１行.pdf", "_種目結果個人.pdf"}) {
        SCOPED_TRACE(file);
        boxes_.push(ui::MsgAnswer::Yes);
        // The file name picks the key: the one containing 組別 is the heat print on F6, the other
        // the event print on F7.
        QKeyEvent key(QEvent::KeyPress, QString::fromUtf8(file).contains(QStringLiteral("組別")) ? Qt::Key_F6 : Qt::Key_F7,
                      Qt::NoModifier);
        QApplication::sendEvent(form_->goalBox(1), &key);
        // Both prints share one control, which keeps only the last file and page count, so they
        // are read after each key.
        EXPECT_TRUE(form_->printing().control().lastOutputFile().endsWith(QString::fromUtf8(file))) << form_->printing().control().lastOutputFile().toStdString();
        EXPECT_EQ(form_->printing().control().lastPageCount(), 1);
    }
    ASSERT_EQ(boxes_.shown().size(), 2u) << "the two questions, no failure";
    EXPECT_EQ(meet_->value(QStringLiteral("SELECT ゴール FROM 記録マスター WHERE 水路 = 1")).toString(),
              QStringLiteral(" 1:01.0# "));
}

} // namespace
