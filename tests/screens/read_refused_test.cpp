// Reads refused because another terminal keeps a table from every reader (its import holds the
// swimmers, its renumbering the affiliations). What the operator typed or sees is never
// dropped unasked for a read that did not happen.
#include "common/swgene.h"
#include "gui_app.h"
#include "holder_process.h"
#include "meet_fixture.h"
#include "platform/dao/workspace.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "swimmers/form50.h"
#include "teams/form7.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const char* const kMeet = "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属) VALUES (7, 1, '山田　太郎', 'ﾔﾏﾀﾞ ﾀﾛｳ', 4);"
                          "INSERT INTO 所属 VALUES (12, '東京ＳＣ', 'ﾄｳｷｮｳｴｽｼｰ'), (14, '大阪ＳＣ', 'ｵｵｻｶｴｽｼｰ');";

// Another terminal holding `table` so that no one else reads or writes it.
Holder holdingFromEveryone(const testsupport::MeetDatabase& meet, const char* table)
{
    return Holder(QStringList{meet.path(), u("shared"), u(table), u("denyboth")});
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
