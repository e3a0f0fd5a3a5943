// The online heat screen's time boxes on a real window: a click leaves a box ready for typing
// as the keyboard does, and a time typed and not yet entered is checked and taken by the keys
// that save (F6 to F10), or stops them with the check's message.
#include "form27_screen.h"

#include "platform/ui/form_registry.h"
#include "results/form28.h"

#include <QTabWidget>
#include <QTest>

using namespace online;
using namespace onlinetest;

namespace {

class TypingOnline : public OnlineScreen {
protected:
    Form27& openActive()
    {
        Form27& f = open();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        return f;
    }
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& box : boxes_.shown())
            texts << box.text;
        return texts;
    }
};

TEST_F(TypingOnline, AClickIntoAnEmptyGoalBoxLeavesItReadyForTyping)
{
    Form27& f = openActive();
    QLineEdit* goal = f.goalBox(1);
    f.tabs()->setCurrentIndex(1);
    ASSERT_EQ(goal->text().trimmed(), QStringLiteral("."));
    QTest::mouseClick(goal, Qt::LeftButton, {}, QPoint(goal->width() - 3, goal->height() / 2));
    ASSERT_EQ(f.focusWidget(), goal);
    QTest::keyClicks(goal, QStringLiteral("1:05.00"));
    EXPECT_EQ(goal->text(), QStringLiteral("1:05.00"));
    QTest::keyClick(goal, Qt::Key_Return);
    EXPECT_EQ(shownTexts(), QStringList{});
    EXPECT_EQ(stored(1, "ゴール"), QStringLiteral(" 1:05.0# "));
}

TEST_F(TypingOnline, ATimeNotEnteredIsCheckedAndTakenByTheKeysThatSave)
{
    struct Case {
        const char* what;
        int key;
        bool correctionBox; // else lane 1's goal box
        const char* typed;
        const char* message; // the check's refusal, which stops the key
        const char* column;
        const char* stored;
    };
    const Case cases[] = {
        {"F10 goal", Qt::Key_F10, false, "1:05.00", nullptr, "ゴール", " 1:05.0# "},
        {"F10 goal refused", Qt::Key_F10, false, "1:75.00", "指定範囲外の入力があります。", "ifnull(ゴール, '')", ""},
        {"F6 split", Qt::Key_F6, true, "31.50", nullptr, "substr(ラップ1, 1, 9)", "   31.50 "},
        {"F7 split refused", Qt::Key_F7, true, "31.5x", "指定以外の入力があります。", "ifnull(ラップ1, '')", ""},
    };
    for (const Case& c : cases) {
        meet_->exec(QStringLiteral("UPDATE 記録マスター SET ゴール = NULL, ラップ1 = NULL"));
        Form27& f = openActive();
        calls_.clear();
        QLineEdit* box = f.goalBox(1);
        if (c.correctionBox) {
            aimAtSplit(1, 1);
            box = f.correctionBox();
        } else {
            f.tabs()->setCurrentIndex(1);
            box->setFocus();
        }
        ASSERT_EQ(f.focusWidget(), box) << c.what;
        QTest::keyClicks(box, QString::fromUtf8(c.typed));
        QTest::keyClick(box, static_cast<Qt::Key>(c.key));
        EXPECT_EQ(shownTexts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{}) << c.what;
        EXPECT_EQ(stored(1, c.column), QString::fromUtf8(c.stored)) << c.what;
        EXPECT_EQ(calls_.empty(), c.message != nullptr || c.key == Qt::Key_F10) << c.what << ": printed";
        EXPECT_EQ(f.isVisible(), c.message != nullptr || c.key != Qt::Key_F10) << c.what;
        boxes_.clear();
        form_.reset();
        ui::forms::unloadAll();
    }
}

} // namespace
