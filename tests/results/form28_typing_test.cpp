// Result entry on a real window: a click into a time box leaves it ready for typing as the
// keyboard does, and a time typed and not confirmed with Enter is checked and taken by the keys
// that save (F6, F7, F10), or stops them with the check's message.
#include "results/form28.h"

#include "entry_screen.h"

#include "results/form28_print.h"

#include <QComboBox>
#include <QTest>

using namespace results;
using namespace resultstest;

namespace {

class TypingScreen : public EntryScreen {
protected:
    void openShown()
    {
        // Each case on a meet of its own: the last one closed first.
        form_.reset();
        opened_.reset();
        meet_.reset();
        open(EventSpec{});
        form_->printing().setEntries(
            [this](report::ReportControl&, const QString&, const QString&) { return printed_++, short(0); },
            [this](report::ReportControl&, const QString&, const QString&) { return printed_++, short(0); });
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& box : boxes_.shown())
            texts << box.text;
        return texts;
    }
    int printed_ = 0;
};

TEST_F(TypingScreen, AClickIntoAnEmptyTimeBoxLeavesItReadyForTyping)
{
    struct Case { const char* box; QLineEdit* (*of)(Form28&); const char* typed; const char* column; const char* stored; };
    const Case cases[] = {
        {"split cell", [](Form28& f) { return f.splitCell(2, 1); }, "29.00", "substr(ラップ1, 1, 9)", "   29.00 "},
        {"goal box after Esc", [](Form28& f) {
             QLineEdit* goal = f.goalBox(2);
             goal->setFocus();
             QTest::keyClick(goal, Qt::Key_Escape);
             return goal;
         }, "1:05.00", "ゴール", " 1:05.0# "},
    };
    for (const Case& c : cases) {
        openShown();
        QLineEdit* box = c.of(*form_);
        form_->goalBox(1)->setFocus();
        ASSERT_EQ(box->text().trimmed(), QStringLiteral(".")) << c.box;
        // After the "." of the empty text, where a click at the right of the box puts the caret.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
        ASSERT_EQ(form_->focusWidget(), box) << c.box;
        QTest::keyClicks(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.typed)) << c.box;
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_F10);
        EXPECT_EQ(shownTexts(), QStringList{}) << c.box;
        EXPECT_EQ(stored(2, QString::fromUtf8(c.column)), QString::fromUtf8(c.stored)) << c.box;
        form_.reset();
    }
}

TEST_F(TypingScreen, ATimeNotConfirmedIsCheckedAndTakenByTheKeysThatSave)
{
    struct Case {
        const char* what;
        int key;
        QLineEdit* (*box)(Form28&);
        bool leaveTheBox; // typed, then another box clicked: the goal box keeps the typing
        const char* typed;
        const char* message; // the check's refusal, which stops the save
        const char* column;
        const char* stored;
    };
    const auto split = [](Form28& f) { return f.splitCell(1, 1); };
    const auto goal = [](Form28& f) { return f.goalBox(1); };
    const Case cases[] = {
        {"F10 split", Qt::Key_F10, split, false, "30.00", nullptr, "substr(ラップ1, 1, 9)", "   30.00 "},
        {"F10 split refused", Qt::Key_F10, split, false, "30.0x", "指定以外の入力があります。", "ifnull(ラップ1, '')", ""},
        {"F6 goal", Qt::Key_F6, goal, false, "1:05.00", nullptr, "ゴール", " 1:05.0# "},
        {"F7 goal refused", Qt::Key_F7, goal, false, "1:75.00", "指定範囲外の入力があります。", "ifnull(ゴール, '')", ""},
        {"F10 goal left by a click", Qt::Key_F10, goal, true, "1:06.00", nullptr, "ゴール", " 1:06.0# "},
        {"F6 goal left by a click, refused", Qt::Key_F6, goal, true, "1:7x", "指定以外の入力があります。", "ifnull(ゴール, '')", ""},
    };
    for (const Case& c : cases) {
        openShown();
        printed_ = 0;
        QLineEdit* box = c.box(*form_);
        box->setFocus();
        QTest::keyClicks(box, QString::fromUtf8(c.typed));
        if (c.leaveTheBox)
            QTest::mouseClick(form_->goalBox(2), Qt::LeftButton);
        const bool print = c.key != Qt::Key_F10;
        if (print)
            boxes_.push(ui::MsgAnswer::Yes); // save to print
        QTest::keyClick(form_->focusWidget(), static_cast<Qt::Key>(c.key));
        const QStringList expected = [&] {
            QStringList texts;
            if (print)
                texts << shownTexts().value(0);
            if (c.message)
                texts << QString::fromUtf8(c.message);
            return texts;
        }();
        EXPECT_EQ(shownTexts(), expected) << c.what;
        EXPECT_EQ(stored(1, QString::fromUtf8(c.column)), QString::fromUtf8(c.stored)) << c.what;
        EXPECT_EQ(form_->isVisible(), c.key != Qt::Key_F10 || c.message != nullptr) << c.what;
        EXPECT_EQ(printed_, print && !c.message ? 1 : 0) << c.what;
        if (c.message) {
            EXPECT_EQ(form_->focusWidget(), box) << c.what << ": the focus in the box refused";
        }
        boxes_.clear();
        form_.reset();
    }
}

} // namespace
