// An imported swimmer in the register: the imports pad the name to 30 bytes and the
// affiliation texts to 16, and the boxes take what those fields hold, counted in CP932 bytes.
// Opening and leaving such a swimmer asks nothing and changes nothing. The rows are read through
// a second connection.

#include "register_fixture.h"
#include "typing.h"

#include <QInputMethodEvent>
#include <QPushButton>
#include <QTest>

using namespace swimmers;
using namespace swimmerstest;

namespace {

class RegisterImported : public Register {
protected:
    RegisterImported()
    {
        // As the imports write them: every text padded to its field's bytes.
        meet_.exec(u("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属1, 所属名称1, 所属名称1カナ, 所属2, 所属名称2,"
                     " 所属名称2カナ, 主所属, 日水連コード, 新日水連コード) VALUES (5, 1, 'JOHNATHAN SMITHSON            ',"
                     " 'ｼﾞｮﾅｻﾝ ｽﾐｽｿﾝ                 ', 0, 'SYDNEY SWIM CLUB', 'ｼﾄﾞﾆｰ           ', 12, '東京ＳＣ        ',"
                     " 'ﾄｳｷｮｳｴｽｼｰ      ', 1, '130590123456', '1234567')"));
    }
    QString storedRow() const
    {
        return value("SELECT 氏名 || '|' || カナ || '|' || 所属名称1 || '|' || 所属名称1カナ || '|' || 所属名称2 || '|'"
                     " || 所属名称2カナ || '|' || 日水連コード || '|' || 新日水連コード FROM 選手マスター WHERE 選手番号 = 5");
    }
    Form50& openOn5()
    {
        Form50& form = open();
        form.Text3->setFocus();
        form.Text3->setText(QStringLiteral("5"));
        press(form.Text3, Qt::Key_Return);
        return form;
    }
};

TEST_F(RegisterImported, OpeningAndLeavingAnImportedSwimmerAsksNothingAndChangesNothing)
{
    const QString before = storedRow();
    struct Way { const char* how; void (*leave)(Form50&); };
    const Way ways[] = {
        {"next", [](Form50& f) { f.SSCommand[2]->click(); }},
        {"F10", [](Form50& f) { press(f.ImText1, Qt::Key_F10); }},
    };
    for (const Way& way : ways) {
        Form50& form = openOn5();
        ASSERT_EQ(form.currentNumber(), 5) << way.how;
        // Shown whole and without the padding.
        EXPECT_EQ(form.ImText1->text(), u("JOHNATHAN SMITHSON")) << way.how;
        EXPECT_EQ(form.Text5->text(), u("ｼﾞｮﾅｻﾝ ｽﾐｽｿﾝ")) << way.how;
        EXPECT_EQ(form.affName[0]->text(), u("SYDNEY SWIM CLUB")) << way.how;
        EXPECT_EQ(form.affName[1]->text(), u("東京ＳＣ")) << way.how;
        EXPECT_EQ(form.affKana[1]->text(), u("ﾄｳｷｮｳｴｽｼｰ")) << way.how;
        boxes_.clear();
        boxes_.push(ui::MsgAnswer::Yes);
        way.leave(form);
        EXPECT_EQ(shownTexts(boxes_), QStringList{}) << way.how;
        EXPECT_EQ(storedRow(), before) << way.how;
        EXPECT_EQ(0, swgene::gWs->transactionLevel()) << way.how;
        ui::forms::unloadAll();
    }
}

// The name field holds 30 bytes: typing at the end of an imported name goes on up to them.
TEST_F(RegisterImported, TypingAtTheEndOfAnImportedNameStopsAtTheFieldsBytes)
{
    Form50& form = openOn5();
    form.ImText1->setFocus();
    QTest::keyClick(form.ImText1, Qt::Key_End);
    testsupport::typeText(form.ImText1, u(" JR"));
    EXPECT_EQ(form.ImText1->text(), u("JOHNATHAN SMITHSON JR"));
    testsupport::typeText(form.ImText1, u("ABCDEFGHIJKL"));
    EXPECT_EQ(form.ImText1->text(), u("JOHNATHAN SMITHSON JRABCDEFGHI"));
}

// An edit that changes nothing changes nothing: after swimmer 3 was shown, swimmer 7's older
// name (a character the box would refuse, or more bytes than it takes) stays his when the
// operator commits or types the same letter over one of its own, and F5 stores it as it was.
TEST_F(RegisterImported, TheSameLetterOverAnOlderNameLeavesItAndStoresItUnderItsSwimmer)
{
    struct Case {
        const char* what;
        const char* stored; // an SQL expression
        QString name;
        void (*edit)(QLineEdit*);
    };
    const Case cases[] = {
        {"花 committed over 花 of a name CP932 cannot hold", "char(134071) || '田　花子'", u("\U00020BB7田　花子"),
         [](QLineEdit* box) {
             QTest::keyClick(box, Qt::Key_Home);
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(box, Qt::Key_Right);
             QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
             QInputMethodEvent commit;
             commit.setCommitString(u("花"));
             QApplication::sendEvent(box, &commit);
         }},
        {"山 typed over the last 山 of a 34-byte name", "'山田花子山田花子山田花子山田花子山'",
         u("山田花子山田花子山田花子山田花子山"),
         [](QLineEdit* box) {
             QTest::keyClick(box, Qt::Key_End);
             QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
             testsupport::typeText(box, u("山"));
         }},
    };
    for (const Case& c : cases) {
        meet_.exec(u("UPDATE 選手マスター SET 氏名 = %1 WHERE 選手番号 = 7").arg(QString::fromUtf8(c.stored)));
        Form50& form = open();
        for (const char* number : {"3", "7"}) {
            form.Text3->setFocus();
            form.Text3->selectAll();
            testsupport::typeText(form.Text3, u(number));
            press(form.Text3, Qt::Key_Return);
        }
        ASSERT_EQ(form.currentNumber(), 7) << c.what;
        ASSERT_EQ(form.ImText1->text(), c.name) << c.what;
        form.ImText1->setFocus();
        boxes_.clear();
        c.edit(form.ImText1);
        EXPECT_EQ(form.ImText1->text(), c.name) << c.what;
        EXPECT_EQ(shownTexts(boxes_), QStringList{}) << c.what;
        press(form.ImText1, Qt::Key_F5);
        EXPECT_EQ(value("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 7"), c.name) << c.what;
        EXPECT_EQ(value("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 3"), u("川口　花子")) << c.what;
        EXPECT_EQ(0, swgene::gWs->transactionLevel()) << c.what;
        ui::forms::unloadAll();
    }
}

// What the input method commits is one edit, whatever the characters it is typed as: the name
// box's 30 bytes, a half-width kana with its sound mark, a mark composing with the committed
// character before it and a commit that changes nothing are judged on the whole commit; every
// box keeps each character as CP932 gives it back; a refusal names what was committed whole.
TEST_F(RegisterImported, AnInputMethodCommitIsOneEditOfTheNameBox)
{
    const QString older = u("ABCDEFGHIJKLMNOPQRSTUVWXYZAB山田花子"); // 36 bytes, stored before the limit
    const QString full = u("山田花子山田花子山田花子山田花"); // 30 bytes
    const QString refusedVariant = u("「葛\U000E0100」(U+845B U+E0100)は使用できない文字です。");
    const QString refusedKana = u("「ｶ\u3099」(U+FF76 U+3099)は使用できない文字です。");
    struct Case {
        const char* what;
        QString name;     // swimmer 7's name as stored
        int selectedLast; // characters selected from the end; -1: the caret after the second
        QString committed;
        QString kept;
        QStringList shown = {};
    };
    const Case cases[] = {
        {"山田花子 over 山田花子 of a 36-byte name", older, 4, u("山田花子"), older},
        {"花子 over 花子 of a 36-byte name", older, 2, u("花子"), older},
        {"太郎 over 花子 of a 36-byte name", older, 2, u("太郎"), u("ABCDEFGHIJKLMNOPQRSTUVWXYZAB山田太郎")},
        {"山, 27 A and ｶﾞ over the whole name", u("山田　太郎"), 5, u("山") + QString(27, u'A') + u("ｶﾞ"),
         u("山") + QString(27, u'A')},
        {"山, 26 A and ｶﾞ over the whole name", u("山田　太郎"), 5, u("山") + QString(26, u'A') + u("ｶﾞ"),
         u("山") + QString(26, u'A') + u("ｶﾞ")},
        {"か and its voiced mark into a full name", full, -1, u("か\u3099"), full},
        {"が into a name with room", u("山田"), -1, u("か\u3099"), u("山田が")},
        {"characters CP932 gives back as others", u("山田"), -1, u("〜‖−—¢£¬¥‾"), u("山田～∥－―￠￡￢￥￣")},
        {"葛 with a variation selector", u("山田"), -1, u("葛\U000E0100"), u("山田"), {refusedVariant}},
        {"ｶ with a combining voiced mark", u("山田"), -1, u("ｶ\u3099"), u("山田"), {refusedKana}},
    };
    for (const Case& c : cases) {
        meet_.exec(u("UPDATE 選手マスター SET 氏名 = '%1' WHERE 選手番号 = 7").arg(c.name));
        Form50& form = open();
        form.Text3->setFocus();
        form.Text3->selectAll();
        testsupport::typeText(form.Text3, u("7"));
        press(form.Text3, Qt::Key_Return);
        ASSERT_EQ(form.ImText1->text(), c.name) << c.what;
        form.ImText1->setFocus();
        if (c.selectedLast < 0) {
            QTest::keyClick(form.ImText1, Qt::Key_Home);
            QTest::keyClick(form.ImText1, Qt::Key_Right);
            QTest::keyClick(form.ImText1, Qt::Key_Right);
        } else {
            QTest::keyClick(form.ImText1, Qt::Key_End);
            for (int i = 0; i < c.selectedLast; ++i)
                QTest::keyClick(form.ImText1, Qt::Key_Left, Qt::ShiftModifier);
        }
        boxes_.clear();
        QInputMethodEvent commit;
        commit.setCommitString(c.committed);
        QApplication::sendEvent(form.ImText1, &commit);
        EXPECT_EQ(form.ImText1->text(), c.kept) << c.what;
        EXPECT_EQ(shownTexts(boxes_), c.shown) << c.what;
        press(form.ImText1, Qt::Key_F5);
        EXPECT_EQ(value("SELECT rtrim(氏名) FROM 選手マスター WHERE 選手番号 = 7"), c.kept) << c.what;
        EXPECT_EQ(0, swgene::gWs->transactionLevel()) << c.what;
        ui::forms::unloadAll();
    }
}

// Each box takes its field's bytes, a full-width character counting two and never cut in half.
TEST_F(RegisterImported, TheTextBoxesTakeTheirFieldsBytes)
{
    Form50& form = open();
    struct Case { const char* box; QLineEdit* edit; const char* typed; const char* kept; };
    const Case cases[] = {
        {"name, 15 kanji", form.ImText1, "川口川口川口川口川口川口川口川口", "川口川口川口川口川口川口川口川"},
        {"name, half-width", form.ImText1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
        {"name, odd byte left", form.ImText1, "A川口川口川口川口川口川口川口川口", "A川口川口川口川口川口川口川口"},
        {"kana", form.Text5, "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐ", "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎ"},
        {"affiliation name", form.affName[2], "SYDNEY SWIM CLUB AND", "SYDNEY SWIM CLUB"},
        {"affiliation name, kanji", form.affName[2], "東京水泳クラブ北支部", "東京水泳クラブ北"},
        {"affiliation kana", form.affKana[2], "ｼﾄﾞﾆｰｽｲﾑｸﾗﾌﾞｱﾝﾄﾞｽ", "ｼﾄﾞﾆｰｽｲﾑｸﾗﾌﾞｱﾝﾄﾞ"},
        {"federation code", form.Text7, "１２３４５６７", "１２３４５６"},
        {"new federation code", form.Text10, "１２３４", "１２３"},
    };
    for (const Case& c : cases) {
        c.edit->setFocus();
        c.edit->clear();
        testsupport::typeText(c.edit, u(c.typed));
        EXPECT_EQ(c.edit->text(), u(c.kept)) << c.box;
    }
}

} // namespace
