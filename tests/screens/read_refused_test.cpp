// Reads refused because another terminal keeps a table from every reader (its import holds the
// swimmers, its renumbering the affiliations). What the operator typed or sees is never
// dropped unasked for a read that did not happen, and nothing is stored unasked over a row
// a screen could not read.
#include "common/db_error.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "holder_process.h"
#include "meet_fixture.h"
#include "typing.h"
#include "platform/dao/workspace.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "setup/form3.h"
#include "setup/form5.h"
#include "setup/form9.h"
#include "shell/screen_table.h"
#include "shell/shell_windows.h"
#include "swimmers/form50.h"
#include "teams/form7.h"
#include "teams/form8.h"
#include "teams/teams_screens.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const char* const kMeet = "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属) VALUES (7, 1, '山田　太郎', 'ﾔﾏﾀﾞ ﾀﾛｳ', 4);"
                          "INSERT INTO 所属 VALUES (12, '東京ＳＣ', 'ﾄｳｷｮｳｴｽｼｰ'), (14, '大阪ＳＣ', 'ｵｵｻｶｴｽｼｰ');";

// What the holder is told so that another terminal holds `table` from every reader and writer.
QStringList holdingArgs(const testsupport::MeetDatabase& meet, const char* table)
{
    return QStringList{meet.path(), u("shared"), u(table), u("denyboth")};
}

Holder holdingFromEveryone(const testsupport::MeetDatabase& meet, const char* table)
{
    return Holder(holdingArgs(meet, table));
}

} // namespace

TEST(ReadRefused, LeavingTheSwimmerRegisterWhenTheStoredSwimmerCannotBeReadAsksBeforeTheTypingIsDropped)
{
    guiApp();
    testsupport::MeetDatabase meet(u(kMeet));
    testsupport::OpenedMeet opened(meet.path());
    ui::ScriptedMessageBoxes boxes;
    auto& form = ui::forms::instance<swimmers::Form50>();
    form.showModeless();
    form.Text3->setText(u("7"));
    QTest::keyClick(form.Text3, Qt::Key_Return);
    ASSERT_EQ(form.currentNumber(), 7);
    form.ImText1->setFocus();
    form.ImText1->setText(u("山田　次郎"));

    {
        const Holder other = holdingFromEveryone(meet, "選手マスター");
        ASSERT_EQ(other.line(), u("ready"));
        boxes.push(ui::MsgAnswer::Ok);
        boxes.push(ui::MsgAnswer::Cancel);
        QTest::keyClick(form.windowHandle(), Qt::Key_F10);
    }
    QStringList said;
    for (const ui::MsgRequest& shown : boxes.shown())
        said << shown.text;
    ASSERT_EQ(said.size(), 2) << said.join(u(" / ")).toStdString();
    EXPECT_EQ(said[1], u("登録されていません、登録しますか？")) << "the refused read does not count as nothing changed";
    EXPECT_TRUE(form.isVisible()) << "Cancel keeps the register";
    EXPECT_EQ(form.ImText1->text(), u("山田　次郎"));
    EXPECT_EQ(meet.value(u("SELECT trim(氏名) FROM 選手マスター WHERE 選手番号 = 7")).toString(), u("山田　太郎"));
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    ui::forms::unloadAll();
}

TEST(ReadRefused, ARefusedSaveInTheAffiliationRegisterKeepsItsList)
{
    guiApp();
    testsupport::MeetDatabase meet(u(kMeet));
    testsupport::OpenedMeet opened(meet.path());
    ui::ScriptedMessageBoxes boxes;
    auto& form = ui::forms::instance<teams::Form7>();
    form.showModeless();
    QStringList lines;
    for (int row = 0; row < form.List1->count(); ++row)
        lines << form.List1->item(row)->text();
    ASSERT_EQ(lines.size(), 2);
    form.ImText1->setFocus();
    form.ImText1->setText(u("神戸"));
    form.Text6->setText(u("ｺｳﾍﾞ"));

    {
        const Holder other = holdingFromEveryone(meet, "所属");
        ASSERT_EQ(other.line(), u("ready"));
        QTest::keyClick(form.windowHandle(), Qt::Key_F5);
    }
    EXPECT_FALSE(boxes.shown().empty()) << "the refusal is shown";
    QStringList shownAfter;
    for (int row = 0; row < form.List1->count(); ++row)
        shownAfter << form.List1->item(row)->text();
    EXPECT_EQ(shownAfter, lines) << "the lines stay as they stood";
    EXPECT_EQ(form.ImText1->text(), u("神戸"));
    EXPECT_EQ(meet.value(u("SELECT count(*) FROM 所属")).toInt(), 2);
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    ui::forms::unloadAll();
}

namespace {

// A register opened while another terminal keeps its table from every reader, and what is
// stored over a row it never read once the table is free again.
struct UnreadRegister {
    const char* name;
    const char* message; // the end of the opening's report
    const char* caption; // its title
    std::function<ui::Screen*()> open; // nullptr: the screen has ended
    std::function<void(ui::Screen&)> type; // what the operator types before F5
    const char* table;
    const char* stored;      // the row F5 writes, read through another connection
    const char* overwritten; // ... once the operator has answered Yes; none: the refused load
                             // ends the screen, which F5 then cannot reach
};

template <class Form> ui::Screen* opened()
{
    auto& form = ui::forms::instance<Form>();
    form.showModeless();
    return &form;
}

// Opened as the menu opens it.
template <class Form> std::function<ui::Screen*()> openedFromTheMenu(const char* name)
{
    return [name]() -> ui::Screen* {
        teams::registerScreens();
        shell::openScreen(QString::fromUtf8(name), nullptr);
        return ui::forms::findLoaded<Form>();
    };
}

void typeInto(QLineEdit* box, const char* text)
{
    box->setFocus();
    box->selectAll();
    testsupport::typeText(box, u(text));
}

template <class Form> std::function<void(ui::Screen&)> typedName()
{
    return [](ui::Screen& screen) { typeInto(static_cast<Form&>(screen).ImText1, "新しい名"); };
}

} // namespace

TEST(ReadRefused, ARegisterOpenedOverAHeldTableSaysSoAndStoresNothingUnaskedOverARowItNeverRead)
{
    guiApp();
    const UnreadRegister cases[] = {
        {"the organisation register", "(3008)\r(対象：登録団体データ)", "団体名登録 （ KDW版 ）", opened<teams::Form8>,
         typedName<teams::Form8>(), "団体", "SELECT rtrim(団体名) FROM 団体 WHERE 団体番号 = 1", "新しい名"},
        {"the affiliation register", "(3008)\r(対象：所属データ)", "所属名登録 （ KDW版 ）",
         openedFromTheMenu<teams::Form7>("Form7"), typedName<teams::Form7>(), "所属",
         "SELECT rtrim(所属名) FROM 所属 WHERE 所属番号 = 1", nullptr},
        {"the pool conditions", "(3008)\r(対象：プールコンディションデータ)", "プールコンディション （ KDW版 ）",
         opened<setup::Form9>,
         [](ui::Screen& screen) {
             auto& form = static_cast<setup::Form9&>(screen);
             form.Combo1->setCurrentIndex(1);
             typeInto(form.Text1, "2004/08/01");
             typeInto(form.Text2, "09:30");
             typeInto(form.Text3, "25.0");
         },
         "プールコンディション",
         "SELECT printf('%.1f', 室温) FROM プールコンディション WHERE 日付 = '2004/08/01' AND 時刻 = '09:30'", "25.0"},
        {"the programme", "(3008)\r(対象：大会プログラムデータ)", "大会プログラム登録 （ KDW版 ）", opened<setup::Form5>,
         [](ui::Screen& screen) {
             auto& form = static_cast<setup::Form5&>(screen);
             form.Combo1->setCurrentIndex(0); // 男子
             form.Combo2->setCurrentIndex(0); // 自由形
             form.Combo3->setCurrentIndex(2); // 100m
             form.Combo4->setCurrentIndex(1); // タイム決勝
         },
         "プログラム", "SELECT 予決 FROM プログラム WHERE 競技番号 = 1", "タイム決勝"},
    };
    for (const UnreadRegister& c : cases) {
        for (const ui::MsgAnswer answer : {ui::MsgAnswer::No, ui::MsgAnswer::Yes}) {
            SCOPED_TRACE(std::string(c.name) + (answer == ui::MsgAnswer::No ? ", No" : ", Yes"));
            testsupport::MeetDatabase meet(u("UPDATE 大会設定 SET 始期間 = '2004/08/01', 終期間 = '2004/08/03', クラス分け = 0;"
                                             "INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                                             "VALUES (1, 1, 1, '自由形', ' 100m', '予選', 1, 0);"
                                             "INSERT INTO 団体 VALUES (1, '一', 'ｲﾁ');"
                                             "INSERT INTO 所属 VALUES (1, '東京ＳＣ', 'ﾄｳｷｮｳｴｽｼｰ');"
                                             "INSERT INTO プールコンディション (日付, 時刻, 天気, 室温, 水温, 湿度) "
                                             "VALUES ('2004/08/01', '09:30', '晴れ', 20, 25, 50);"));
            testsupport::OpenedMeet openedMeet(meet.path());
            ui::ScriptedMessageBoxes boxes;
            const QString before = meet.value(u(c.stored)).toString();
            ui::Screen* form = nullptr;
            {
                const Holder other = holdingFromEveryone(meet, c.table);
                ASSERT_EQ(other.line(), u("ready"));
                form = c.open();
            }
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_TRUE(boxes.shown()[0].text.endsWith(u(c.message))) << boxes.shown()[0].text.toStdString();
            EXPECT_EQ(boxes.shown()[0].title, u(c.caption));

            boxes.clear();
            if (c.overwritten == nullptr) {
                EXPECT_EQ(form, nullptr) << "the refused load ends the screen";
                // Opened again once the table is free, it shows the stored rows and F5 stores beside them.
                form = c.open();
                ASSERT_NE(form, nullptr);
                c.type(*form);
                QTest::keyClick(form->windowHandle(), Qt::Key_F5);
                EXPECT_TRUE(boxes.shown().empty()) << "nothing to ask: no other terminal changed anything";
                EXPECT_EQ(meet.value(u(c.stored)).toString(), before);
                EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
                ui::forms::unloadAll();
                continue;
            }
            // The table is free again: what the operator types would be stored over the row unseen.
            c.type(*form);
            boxes.push(answer);
            QTest::keyClick(form->windowHandle(), Qt::Key_F5);
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, u("他の端末がデータを変更しました。\rこのデータを上書き保存しますか？"));
            if (answer == ui::MsgAnswer::No)
                EXPECT_EQ(meet.value(u(c.stored)).toString(), before) << "No stores nothing over the row never read";
            else
                EXPECT_EQ(meet.value(u(c.stored)).toString(), u(c.overwritten)) << "Yes overwrites, as the operator chose";
            EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
            ui::forms::unloadAll();
        }
    }
}

TEST(ReadRefused, AnInsertionWhoseLookUpOfAnEqualEventIsRefusedIsNotArmed)
{
    guiApp();
    testsupport::MeetDatabase meet(u("UPDATE 大会設定 SET 始期間 = '2004/08/01', 終期間 = '2004/08/03', クラス分け = 0;"
                                     "INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                                     "VALUES (1, 1, 1, '自由形', ' 100m', 'タイム決勝', 1, 0);"));
    testsupport::OpenedMeet openedMeet(meet.path());
    ui::ScriptedMessageBoxes boxes;
    auto& form = static_cast<setup::Form5&>(*opened<setup::Form5>());
    form.Combo1->setCurrentIndex(0); // 男子
    form.Combo2->setCurrentIndex(0); // 自由形
    form.Combo3->setCurrentIndex(2); // 100m
    form.Combo4->setCurrentIndex(1); // タイム決勝: the event stored as No. 1
    boxes.clear();
    {
        const Holder other = holdingFromEveryone(meet, "プログラム");
        ASSERT_EQ(other.line(), u("ready"));
        QTest::keyClick(form.windowHandle(), Qt::Key_F6);
    }
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.endsWith(u("(3008)"))) << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(form.mode(), setup::Form5::Mode::Normal) << "no click can place the event unasked";
    EXPECT_EQ(meet.value(u("SELECT count(*) FROM プログラム")).toInt(), 1);
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    ui::forms::unloadAll();
}

namespace {

// The meet settings closed with a read refused by a table another terminal holds.
struct RefusedClose {
    const char* name;
    const char* meet;
    const char* table;
    bool heldAtOpening; // else held while F10 runs
    const char* refusal; // what the close says before its question; none: the question alone
};

} // namespace

TEST(ReadRefused, TheMeetSettingsClosedOverAReadRefusedAskAndStoreNothing)
{
    guiApp();
    const RefusedClose cases[] = {
        {"the settings row unread since the opening", "UPDATE 大会設定 SET プール = 4, 組内最少人数 = 5, クラス分け = 0;",
         "大会設定", true, nullptr},
        // The classes exist: a count that could not be read is no reason to send the operator for them.
        {"the classes held at the close",
         "UPDATE 大会設定 SET プール = 4, 組内最少人数 = 5, クラス分け = 1;"
         "INSERT INTO クラス (番号, クラス名称) VALUES (1, '小学生');",
         "クラス", false, "(3008)"},
    };
    const QString question = u("設定を登録できませんでした。このまま大会設定を終わりますか？");
    for (const RefusedClose& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::MeetDatabase meet(u(c.meet));
        testsupport::OpenedMeet openedMeet(meet.path());
        ui::ScriptedMessageBoxes boxes;
        setup::Form3* form = nullptr;
        {
            std::optional<Holder> other;
            if (c.heldAtOpening)
                other.emplace(holdingArgs(meet, c.table));
            form = static_cast<setup::Form3*>(opened<setup::Form3>());
        }
        if (c.heldAtOpening) {
            ASSERT_FALSE(boxes.shown().empty());
            EXPECT_TRUE(boxes.shown()[0].text.endsWith(u("(対象：大会設定データ)"))) << boxes.shown()[0].text.toStdString();
        }
        form->SSTab1->setCurrentIndex(1);
        QTest::mouseClick(form->group(setup::Group::MinPerHeat)->button(7), Qt::LeftButton); // a choice to store
        const QPointer<setup::Form3> window(form);
        for (const ui::MsgAnswer answer : {ui::MsgAnswer::Cancel, ui::MsgAnswer::Ok}) {
            boxes.clear();
            if (c.refusal != nullptr)
                boxes.push(ui::MsgAnswer::Ok);
            boxes.push(answer);
            {
                std::optional<Holder> other;
                if (!c.heldAtOpening) {
                    other.emplace(holdingArgs(meet, c.table));
                    ASSERT_EQ(other->line(), u("ready"));
                }
                QTest::keyClick(form->windowHandle(), Qt::Key_F10);
            }
            // What the close said; the class reminder of the window's coming back to the front is not its.
            std::vector<ui::MsgRequest> said;
            QStringList texts;
            for (const ui::MsgRequest& shown : boxes.shown()) {
                if (!shown.text.startsWith(u("クラスありの大会です。")))
                    said.push_back(shown);
                texts << shown.text;
            }
            ASSERT_EQ(said.size(), c.refusal != nullptr ? 2u : 1u) << texts.join(u(" / ")).toStdString();
            if (c.refusal != nullptr) {
                EXPECT_TRUE(said[0].text.endsWith(u(c.refusal))) << said[0].text.toStdString();
                EXPECT_EQ(said[0].title, u("大会設定 （ KDW版 ）"));
            }
            EXPECT_EQ(said.back().text, question);
            EXPECT_EQ(said.back().defaultButton, 2);
            EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
            if (answer == ui::MsgAnswer::Cancel) {
                ASSERT_TRUE(form->isVisible()) << "Cancel keeps the window";
                EXPECT_EQ(form->SSTab1->currentIndex(), 1) << "the operator stays where he was";
            } else {
                EXPECT_TRUE(window.isNull() || !window->isVisible()) << "OK closes the window";
            }
        }
        EXPECT_EQ(meet.value(u("SELECT プール || ',' || 組内最少人数 FROM 大会設定")).toString(), u("4,5"))
            << "nothing is stored";
        shell::unloadMainMenu();
        ui::forms::unloadAll();
    }
}
