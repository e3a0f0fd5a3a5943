/*
 * Drives the swimmer import screen as an operator would and checks what it says and what it leaves
 * in the meet. A test writes a file into the meet's folder, puts its path in the screen's label
 * and starts the run, while scripted boxes answer the question and record the texts. The outcome
 * is then read from the second box, the swimmer table and the state of the shared database.
 */
#include "exchange/csv_inp.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/sjis/cp932.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "test_text.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace exchange;

namespace {

// A swimmer line of the file with its number, sex and name.
QString swimmerLine(int number, int sex = 1, const QString& name = u("山田太郎"))
{
    // The first entry slot holds 100 m in 1:02.34 and the slots after it are empty. The name is
    // filled in last, so a percent sign in it would not be taken for a marker.
    return u("%1,,%2,%3,ﾔﾏﾀﾞ,,0,0,0,,,,,,,,1,10100,102.34,,,,,,,,,,,,,,,,,,\r\n").arg(number).arg(sex).arg(name);
}

const QString kHeading = u("番号,氏名\r\n");
// Without its line end, so a test can add one or cut the record short; the trailing commas stay.
const QString kLine = swimmerLine(101).trimmed();

class CsvInpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guiApp();
        swgene::gSwimMdbPath = meet.path();
    }
    void TearDown() override { ui::forms::unloadAll(); }

    QString write(const QString& text) { return writeBytes(sjis::toCp932(text)); }
    // The QFile closes as the function ends, so the bytes are written out before the screen reads
    // them. EXPECT is used because ASSERT cannot leave a function that returns a value.
    QString writeBytes(const QByteArray& bytes)
    {
        const QString path = meet.folder() + u("/swimmers.csv");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // The answer is queued before the key is sent: sendEvent returns after the handler has run, so
    // the question is asked and answered inside that call.
    void runWith(const QString& path)
    {
        CSVInp& screen = ui::forms::instance<CSVInp>();
        screen.showModeless();
        screen.Label5->setText(path);
        boxes.push(ui::MsgAnswer::Yes);
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QApplication::sendEvent(screen.Command5, &f5);
    }

    testsupport::MeetDatabase meet{u("INSERT INTO 選手マスター (選手番号, 氏名) VALUES (5, '旧');")};
    testsupport::OpenedMeet opened{meet.path()};
    ui::ScriptedMessageBoxes boxes;
};

} // namespace

TEST_F(CsvInpTest, AWholeFileIsImportedAndTheMeetIsSharedAgain)
{
    runWith(write(u("heading\r\n") + kLine + u("\r\n")));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown().at(1).text, u("処理を完了しました。"));
    EXPECT_EQ(meet.value(u("SELECT group_concat(選手番号) FROM 選手マスター")).toString(), u("5,101"));
    ASSERT_TRUE(swgene::gDB);
    EXPECT_FALSE(swgene::gDB->isExclusive());
}

TEST_F(CsvInpTest, BlankLinesAreSkippedLeftOutLinesCountedAndUtf8Refused)
{
    // U+E000 is the first user-defined character, F0 40 in CP932. It must come back from the table
    // unchanged, as EE 80 80 in UTF-8.
    const QString userDefined = u("山田") + QChar(0xE000);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* stored;
        const char* message; // "%1" stands for the file's path
    } cases[] = {
        {"blank line after the second swimmer",
         sjis::toCp932(kHeading + swimmerLine(101) + swimmerLine(102) + u("\r\n") + swimmerLine(103)
                       + swimmerLine(104, 2, userDefined)),
         "5:旧,101:山田太郎,102:山田太郎,103:山田太郎,104:山田\xEE\x80\x80", "処理を完了しました。"},
        {"a line refused by its sex", sjis::toCp932(kHeading + swimmerLine(101) + swimmerLine(102, 3) + swimmerLine(103)),
         "5:旧,101:山田太郎,103:山田太郎", "処理を完了しました。\r\n項目の誤りで取り込まなかった行：1行"},
        {"saved as UTF-8", (kHeading + swimmerLine(101) + swimmerLine(102)).toUtf8(), "5:旧",
         "ファイルがUTF-8で保存されています。（2行目）\r\nシフトJISで保存したファイルを指定してください。\r\n[%1]"
         "\r\n取り込みを取り消しました。"},
        {"saved as UTF-8 with ASCII heading", (u("no,name\r\n") + swimmerLine(101)).toUtf8(), "5:旧",
         "ファイルがUTF-8で保存されています。（2行目）\r\nシフトJISで保存したファイルを指定してください。\r\n[%1]"
         "\r\n取り込みを取り消しました。"},
    };
    for (const auto& c : cases) {
        meet.exec(u("DELETE FROM 選手マスター WHERE 選手番号 <> 5"));
        // Forgets the boxes of the case before, so the count of two below belongs to this run.
        boxes.clear();
        const QString path = writeBytes(c.bytes);
        runWith(path);
        ASSERT_EQ(boxes.shown().size(), 2u) << c.name;
        EXPECT_EQ(boxes.shown().at(1).text, u(c.message).arg(path)) << c.name;
        EXPECT_EQ(meet.value(u("SELECT group_concat(選手番号 || ':' || trim(氏名)) FROM 選手マスター")).toString(), u(c.stored))
            << c.name;
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0) << c.name;
        ASSERT_TRUE(swgene::gDB);
        EXPECT_FALSE(swgene::gDB->isExclusive()) << c.name;
    }
}

// The first record is complete, yet 101 must not stay: the second breaks off after twenty
// characters, behind its seventh item, and the whole run is undone.
TEST_F(CsvInpTest, AFileEndingInsideARecordLeavesTheMeetAsItWas)
{
    runWith(write(u("heading\r\n") + kLine + u("\r\n") + kLine.left(20)));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown().at(1).text.startsWith(u("ファイルが途中で終わっています。")));
    EXPECT_EQ(meet.value(u("SELECT group_concat(選手番号) FROM 選手マスター")).toString(), u("5"));
    ASSERT_TRUE(swgene::gDB);
    EXPECT_FALSE(swgene::gDB->isExclusive());
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
}

// The order of the checks is fixed: the file, then the start number that Option1[1] calls for,
// then the question, and last the empty file's lack of records. The first two runs stop before the
// question, so the answer is queued for the third.
TEST_F(CsvInpTest, TheRunNeedsAFileAndAStartNumber)
{
    CSVInp& screen = ui::forms::instance<CSVInp>();
    screen.showModeless();
    screen.Command5_Click();
    screen.Label5->setText(write(QString()));
    screen.Option1[1]->setChecked(true);
    screen.Command5_Click();
    screen.Option1[0]->setChecked(true);
    boxes.push(ui::MsgAnswer::Yes);
    screen.Command5_Click();
    QStringList texts;
    for (const auto& shown : boxes.shown())
        texts << shown.text;
    EXPECT_EQ(texts, (QStringList{u("入力ファイルを指定してください。"), u("先頭の選手番号を指定してください。"),
                                  u("［") + screen.Label5->text().toUpper() + u("］から選手データを入力します。よろしいですか？"),
                                  u("レコードが在りません。正しいファイルを指定してください。")}));
}
