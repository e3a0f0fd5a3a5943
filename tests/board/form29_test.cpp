// The heat scoreboard screen driven as an operator would: keys typed into its boxes, the
// question and messages answered by the scripted responder, the board's bytes captured on
// the fake line.
#include "board/board_screens.h"
#include "board/form29.h"
#include "chooser_keys.h"
#include "common/profile.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "platform/line/fake_transport.h"
#include "platform/line/line_transport.h"
#include "shell/screen_table.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using board::Form29;

const QByteArray kAck("x\x06\x03", 3);

QString meetSql()
{
    return QStringLiteral(
        "UPDATE 大会設定 SET タッチ板 = 1, 使用水路予選 = 8, 使用水路決勝 = 8, クラス分け = 0;"
        "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
        "(3, 1, '自由形', ' 100m', '予選', 4, 0), (4, 1, '背泳ぎ', ' 100m', '予選', 0, 0), (12, 2, '平泳ぎ', '  50m', '決勝', 1, 0);"
        "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属名称1, 所属名称1カナ, 主所属) VALUES "
        "(101, 1, '山田太郎', 'ﾔﾏﾀﾞﾀﾛｳ', '東京SC', 'ﾄｳｷｮｳ', 1), (102, 1, '鈴木次郎', 'ｽｽﾞｷｼﾞﾛｳ', '東京SC', 'ﾄｳｷｮｳ', 1);"
        "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール, 事由入力ステータス) VALUES "
        "(12, 1, 4, 101, '   59.10 ', 0), (12, 1, 5, 102, '   58.00 ', 0), (3, 2, 1, 102, ' 1:01.00 ', 0);");
}

class HeatScoreboard : public testing::Test {
protected:
    explicit HeatScoreboard(const QString& sql = meetSql())
        : meet_(sql)
        , opened_(meet_.path())
    {
        guiApp();
        swgene::gDenkoUse = true;
        QFile ini(programFolder() + QStringLiteral("/SWIM.INI"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Denko]\r\nDenkoMode=5\r\n");
    }
    ~HeatScoreboard() override
    {
        swgene::gDenkoUse = false;
        swgene::gKyogiInfo.fill(QString());
        swgene::gDenPtn.fill(QString());
        swgene::gDenFlg[0].fill(1);
        swgene::gDenPos[0].fill(QString());
        swgene::gDenWidth[0].fill(0);
    }

    // Ranking row 1's place and lane, and the page marker, on a one-screen layout.
    static void placeFields()
    {
        swgene::gDenPtn[1] = QStringLiteral("21F21F");
        swgene::gDenFlg[0].fill(1);
        const struct {
            int field;
            const char* position;
        } placed[] = {{21, "0101"}, {41, "0301"}, {61, "0501"}};
        for (const auto& p : placed) {
            swgene::gDenFlg[0][p.field] = 0;
            swgene::gDenPos[0][p.field] = QString::fromLatin1(p.position);
            swgene::gDenWidth[0][p.field] = 1;
        }
    }

    void open(Form29& form)
    {
        ASSERT_TRUE(form.loadedOk());
        ASSERT_TRUE(form.activate());
        placeFields();
        for (int i = 0; i < 6; ++i)
            line_.script(kAck);
    }

    void enterEvent(Form29& form, const QString& event)
    {
        form.eventBox()->clear();
        choosertest::type(form.eventBox(), event);
        choosertest::press(form.eventBox(), Qt::Key_Return);
    }

    static QStringList lines(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    QStringList messages() const { return choosertest::shownTexts(boxes_); }

    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
    ui::ScriptedMessageBoxes boxes_;
    FakeTransport line_;
    ScopedLineTransport useLine_{line_};
};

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
    boxes_.push(ui::MsgAnswer::No);
    enterEvent(form, QStringLiteral("12"));
    EXPECT_TRUE(line_.sends().isEmpty());
    EXPECT_EQ(form.resultList()->count(), 2);
}

TEST_F(HeatScoreboard, AHeatOfAnEventSwumInHeatsIsListedFromTheHeatBox)
{
    Form29 form;
    open(form);
    boxes_.push(ui::MsgAnswer::No);
    enterEvent(form, QStringLiteral("3"));
    ASSERT_FALSE(form.heatBox()->isHidden());
    EXPECT_TRUE(messages().isEmpty());
    form.heatBox()->clear();
    choosertest::type(form.heatBox(), QStringLiteral("2"));
    choosertest::press(form.heatBox(), Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("電光表示盤に出力しますか？")});
    ASSERT_EQ(form.resultList()->count(), 1);
    EXPECT_TRUE(form.resultList()->item(0)->text().startsWith(QStringLiteral(" 1 鈴木次郎")));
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
        boxes_.clear();
        enterEvent(form, QString::fromUtf8(c.event));
        if (c.heat) {
            form.heatBox()->clear();
            choosertest::type(form.heatBox(), QString::fromUtf8(c.heat));
            choosertest::press(form.heatBox(), Qt::Key_Return);
        }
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
    EXPECT_FALSE(form.activate());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("プログラム登録がありません。登録を行ってください。")});
}

class NoClasses : public HeatScoreboard {
protected:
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
    UnreadableProgramme() : HeatScoreboard(QStringLiteral("DROP TABLE プログラム;")) {}
};

TEST_F(UnreadableProgramme, OpeningTriesAFewTimesThenGivesUp)
{
    board::registerScreens();
    shell::openScreen(QStringLiteral("Form29"), nullptr);
    EXPECT_EQ(boxes_.shown().size(), 3u);
    for (const auto& shown : boxes_.shown())
        EXPECT_EQ(shown.title, QStringLiteral("電光（組別競技結果）出力 （ KDW版 ）"));
}

} // namespace
