// The heat scoreboard screen driven as an operator would: keys typed into its boxes, the
// question and messages answered by the scripted responder, the board's bytes captured on
// the fake line.
#include "board/board_screens.h"
#include "heat_scoreboard.h"
#include "shell/screen_table.h"

namespace {

using namespace boardtest;

// A final has no heat to choose: Enter in the event box lists the results at once and asks whether
// to send them. No answer is scripted here, and the page goes out all the same.
TEST_F(HeatScoreboard, AFinalIsListedAndYesSendsItsResultsPage)
{
    Form29 form;
    open(form);
    enterEvent(form, QStringLiteral("12"));
    EXPECT_TRUE(form.heatBox()->isHidden());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("電光表示盤に出力しますか？")});
    const QStringList results = lines(form.resultList());
    ASSERT_EQ(results.size(), 2);
    EXPECT_TRUE(results[0].startsWith(QStringLiteral(" 1 鈴木次郎")));
    EXPECT_TRUE(results[1].startsWith(QStringLiteral(" 2 山田太郎")));
    // Row 1: first place, lane 5, the results page marker.
    EXPECT_EQ(line_.sends(), (QList<QByteArray>{QByteArray("\x14"), QByteArray("\x11" "01011\x11" "03015\x11" "0501P")}));

    choosertest::press(form.eventBox(), Qt::Key_F3);
    EXPECT_EQ(line_.sends().mid(2), QList<QByteArray>{QByteArray("\x14")});
    EXPECT_EQ(form.resultList()->count(), 0);
    EXPECT_EQ(form.eventBox()->text().trimmed(), QStringLiteral("12")) << "the boxes keep their numbers";

    // F5 repeats the display for what is in the boxes.
    choosertest::press(form.eventBox(), Qt::Key_F5);
    EXPECT_EQ(form.resultList()->count(), 2);
    EXPECT_EQ(line_.sends().mid(3), (QList<QByteArray>{QByteArray("\x14"), QByteArray("\x11" "01011\x11" "03015\x11" "0501P")}));
}

TEST_F(HeatScoreboard, NoSendsNothingAndKeepsTheList)
{
    Form29 form;
    open(form);
    // Answers are queued before the key press, because the question opens and is answered while
    // the key is being handled.
    boxes_.push(ui::MsgAnswer::No);
    enterEvent(form, QStringLiteral("12"));
    EXPECT_TRUE(line_.sends().isEmpty());
    EXPECT_EQ(form.resultList()->count(), 2);
}

TEST_F(HeatScoreboard, AHeatOfAnEventSwumInHeatsIsListedFromTheHeatBox)
{
    Form29 form;
    open(form);
    // The queued answer is not used up by the event box: an event swum in heats only reveals the
    // heat box, and the question comes after Enter there.
    boxes_.push(ui::MsgAnswer::No);
    enterEvent(form, QStringLiteral("3"));
    ASSERT_FALSE(form.heatBox()->isHidden());
    EXPECT_TRUE(messages().isEmpty());
    // Emptied first, so that the typed digit replaces whatever number the box was given.
    form.heatBox()->clear();
    choosertest::type(form.heatBox(), QStringLiteral("2"));
    choosertest::press(form.heatBox(), Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("電光表示盤に出力しますか？")});
    ASSERT_EQ(form.resultList()->count(), 1);
    EXPECT_TRUE(form.resultList()->item(0)->text().startsWith(QStringLiteral(" 1 鈴木次郎")));
    // The number stays selected, so typing the next heat overwrites it.
    EXPECT_EQ(form.heatBox()->selectedText(), QStringLiteral("2")) << "ready for the next heat";
}

TEST_F(HeatScoreboard, EntryChecksRefuseAndSendNothing)
{
    const struct {
        const char* event;
        const char* heat; // null: Enter in the event box
        const char* message;
    } cases[] = {
        {"", nullptr, "競技No.を入力してください。"},
        {"0", nullptr, "競技No.を入力してください。"},
        {"99", nullptr, "指定の競技No.は登録されていません。"},
        {"4", "", "組数が正しくありません。"}, // no heats set up yet: nothing can be typed
        {"3", "5", "組数が正しくありません。"}, // refused as typed, the box left empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        Form29 form;
        open(form);
        // Drops whatever was shown while opening, leaving the messages of the entry itself.
        boxes_.clear();
        enterEvent(form, QString::fromUtf8(c.event));
        if (c.heat) {
            form.heatBox()->clear();
            choosertest::type(form.heatBox(), QString::fromUtf8(c.heat));
            choosertest::press(form.heatBox(), Qt::Key_Return);
        }
        // value() gives an empty string for position -1, so a missing message fails the comparison
        // instead of reading outside the list.
        EXPECT_EQ(messages().value(messages().size() - 1), QString::fromUtf8(c.message));
        EXPECT_TRUE(line_.sends().isEmpty());
        EXPECT_EQ(form.resultList()->count(), 0);
    }
}

class EmptyProgramme : public HeatScoreboard {
protected:
    EmptyProgramme() : HeatScoreboard(QString()) {}
};

TEST_F(EmptyProgramme, ActivationSaysSoAndCloses)
{
    Form29 form;
    // activate() returns false after its message, which tells the caller not to go on with the
    // screen.
    EXPECT_FALSE(form.activate());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("プログラム登録がありません。登録を行ってください。")});
}

class NoClasses : public HeatScoreboard {
protected:
    // The switch to class division is appended to the ordinary meet, so the events exist and the
    // missing class is the only reason to refuse.
    NoClasses() : HeatScoreboard(meetSql() + QStringLiteral("UPDATE 大会設定 SET クラス分け = 1;")) {}
};

TEST_F(NoClasses, WithClassDivisionAndNoClassTheScreenCloses)
{
    Form29 form;
    EXPECT_FALSE(form.activate());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("クラス登録がありません。登録を行ってください。")});
}

class UnreadableProgramme : public HeatScoreboard {
protected:
    // Dropping the table makes the programme unreadable, which is a different case from a
    // programme without rows.
    UnreadableProgramme() : HeatScoreboard(QStringLiteral("DROP TABLE プログラム;")) {}
};

TEST_F(UnreadableProgramme, OpeningTriesAFewTimesThenGivesUp)
{
    // The screen is opened by name, so the names must be registered first.
    board::registerScreens();
    shell::openScreen(QStringLiteral("Form29"), nullptr);
    // One message per failed attempt. The third ends it; opening does not repeat for as long as
    // the table is missing.
    EXPECT_EQ(boxes_.shown().size(), 3u);
    for (const auto& shown : boxes_.shown())
        EXPECT_EQ(shown.title, QStringLiteral("電光（組別競技結果）出力 （ KDW版 ）"));
}

} // namespace
