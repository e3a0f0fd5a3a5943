// The numbered-list workflow over a register of named rows kept in memory.
#include "common/numbered_list.h"

#include "common/line_numbers.h"
#include "platform/dao/dao_error.h"
#include "platform/ui/message_box.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

#include "gui_app.h"

#include <gtest/gtest.h>

#include <map>

using listedit::Mode;

namespace {

// A register whose rows are names by number; the input row is one name box.
class NameRegister : public listedit::RegisterRows {
public:
    NameRegister()
    {
        // The lock message is expected to carry this window title as its own.
        window.setWindowTitle(QStringLiteral("名前登録"));
        // The limit of 5 is the highest number a row can get. The texts are, in order, the ending
        // of the lock message, the message for a number of zero and the one for a delete with
        // nothing chosen.
        rows = std::make_unique<listedit::NumberedList>(
            list, number,
            listedit::ListShape{2, 5, 3, QStringLiteral("(対象：名前データ)"), QStringLiteral("番号？"),
                                QStringLiteral("選択なし")},
            *this);
    }

    // The map iterates in ascending order, so the lines come out sorted by number. Each begins
    // with its number padded to two places, as in " 1 赤".
    std::vector<QString> readLines() override
    {
        failIfLocked();
        std::vector<QString> lines;
        for (const auto& [n, text] : stored)
            lines.push_back(QStringLiteral("%1 %2").arg(n, 2).arg(text));
        return lines;
    }
    // False means that no row has this number, and the input boxes are then left untouched. A
    // locked table throws instead, so the two outcomes can't be mixed up.
    bool loadRow(int n) override
    {
        failIfLocked();
        const auto it = stored.find(n);
        if (it == stored.end())
            return false;
        number->setText(QString::number(n));
        name->setText(it->second);
        return true;
    }
    // Leaves the number box alone, so a free number stays visible above an empty name.
    void clearInput() override { name->clear(); }
    // True means the text was changed and the operator answered Yes. A number without a row counts
    // as an empty name, so an empty box on a free number is no change, and the question is skipped
    // when nothing changed.
    bool changedAndAsk() override
    {
        const auto it = stored.find(rows->current());
        const QString before = it == stored.end() ? QString() : it->second;
        return name->text() != before
               && ui::msgBox(QStringLiteral("修正されています"), ui::MsgButtons::YesNo, ui::MsgIcon::Question,
                             QStringLiteral("zu"))
                      == ui::MsgAnswer::Yes;
    }
    // Stores under the current number, not the typed one: with row 1 loaded and 4 typed, the edit
    // goes to row 1.
    void registerInput() override
    {
        stored[rows->current()] = name->text();
        ++registered;
    }
    void placeBefore(int row) override { placedAt = row; }
    void lineShown() override {}

    // Plays a table held by another terminal by throwing the error the database layer would raise.
    void failIfLocked() const
    {
        if (locked)
            throw dao::DaoError(dao::err::TableExclusive);
    }
    QStringList lines() const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    // The boxes below are children of this window, so it is declared first: members are destroyed
    // in reverse order, and the list logic goes before the widgets it uses.
    QWidget window;
    QListWidget* list = new QListWidget(&window);
    QLineEdit* number = new QLineEdit(&window);
    QLineEdit* name = new QLineEdit(&window);
    std::unique_ptr<listedit::NumberedList> rows;
    // Number 3 is missing on purpose, as the first gap to be proposed.
    std::map<int, QString> stored{{1, QStringLiteral("赤")}, {2, QStringLiteral("青")}, {4, QStringLiteral("黄")}};
    bool locked = false;
    int registered = 0;
    int placedAt = -1;
};

class NumberedListTest : public testing::Test {
protected:
    void SetUp() override { guiApp(); }
    // Records each box and answers it from the queue of pushed answers, so no case waits for an
    // operator.
    ui::ScriptedMessageBoxes boxes;
};

TEST(LineNumbers, NumberAtTheStartOfALineAndTheFirstFreeNumber)
{
    EXPECT_EQ(listedit::lineNumberOf(QStringLiteral(" 12 abc"), 3), 12);
    // An empty line gives 0, which is no valid row number.
    EXPECT_EQ(listedit::lineNumberOf(QString(), 3), 0);
    // A gap comes before the number after the last: 3 is found between 2 and 4. Without a gap the
    // next number is taken, and a full range up to 5 gives nothing.
    EXPECT_EQ(listedit::firstFreeNumber({1, 2, 4}, 5), 3);
    EXPECT_EQ(listedit::firstFreeNumber({1, 2}, 5), 3);
    EXPECT_EQ(listedit::firstFreeNumber({1, 2, 3, 4, 5}, 5), std::nullopt);
}

TEST_F(NumberedListTest, OpeningProposesTheFirstGapAndInsertModeAddsAnEmptyLine)
{
    NameRegister reg;
    reg.rows->fill();
    ASSERT_TRUE(reg.rows->proposeFreeNumber());
    EXPECT_EQ(reg.number->text(), QStringLiteral(" 3"));
    EXPECT_EQ(reg.lines(), (QStringList{QStringLiteral(" 1 赤"), QStringLiteral(" 2 青"), QStringLiteral(" 4 黄")}));

    reg.rows->setMode(Mode::Insert);
    // The refill in insert mode adds one empty line after the three stored ones.
    reg.rows->fill();
    EXPECT_EQ(reg.lines().size(), 4);
    EXPECT_EQ(reg.lines().last(), QString());
    reg.list->setCurrentRow(1);
    // In insert mode a click hands the chosen row to placeBefore.
    reg.rows->click();
    EXPECT_EQ(reg.placedAt, 1);

    // Also ends insert mode, as the mode check below shows.
    reg.rows->dropEmptyLine();
    EXPECT_EQ(reg.lines().size(), 3);
    EXPECT_EQ(reg.rows->mode(), Mode::Normal);
}

TEST_F(NumberedListTest, FullListProposesNothingAndLeavesTheBox)
{
    NameRegister reg;
    reg.stored = {{1, QStringLiteral("a")}, {2, QStringLiteral("b")}, {3, QStringLiteral("c")},
                  {4, QStringLiteral("d")}, {5, QStringLiteral("e")}};
    reg.number->setText(QStringLiteral("9"));
    reg.rows->fill();
    // All numbers from 1 to 5 are taken, so nothing is proposed and the box keeps its text.
    EXPECT_FALSE(reg.rows->proposeFreeNumber());
    EXPECT_EQ(reg.number->text(), QStringLiteral("9"));
}

TEST_F(NumberedListTest, LeavingTheNumberBoxAsksBeforeAChangeIsDropped)
{
    struct Case {
        const char* name;
        QString typed;
        ui::MsgAnswer answer;
        int current;       // the current number afterwards
        QString nameBox;   // what the input row shows afterwards
        int registered;
    };
    const Case cases[] = {
        {"stored number, No", QStringLiteral("4"), ui::MsgAnswer::No, 4, QStringLiteral("黄"), 0},
        {"free number, No", QStringLiteral("3"), ui::MsgAnswer::No, 3, QString(), 0},
        {"Yes registers the edit", QStringLiteral("4"), ui::MsgAnswer::Yes, 1, QStringLiteral("変更"), 1},
        {"zero keeps the current", QStringLiteral("0"), ui::MsgAnswer::No, 1, QStringLiteral("赤"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NameRegister reg;
        reg.rows->fill();
        reg.rows->selectLine(0);
        ASSERT_EQ(reg.rows->current(), 1);
        // The zero case leaves the name as loaded, so the first box it shows is the one about the
        // number.
        if (c.typed != QStringLiteral("0"))
            reg.name->setText(QStringLiteral("変更"));
        boxes.clear();
        boxes.push(c.answer);
        reg.number->setText(c.typed);
        reg.rows->numberLeft();
        EXPECT_EQ(reg.rows->current(), c.current);
        EXPECT_EQ(reg.registered, c.registered);
        EXPECT_EQ(reg.name->text(), c.nameBox);
        // The box is rewritten with the current number, so a typed 4 turns back into " 1" when the
        // edit of row 1 was registered instead.
        EXPECT_EQ(reg.number->text(), QStringLiteral("%1").arg(c.current, 2));
        ASSERT_FALSE(boxes.shown().empty());
        EXPECT_EQ(boxes.shown().front().text,
                  c.typed == QStringLiteral("0") ? QStringLiteral("番号？") : QStringLiteral("修正されています"));
    }
}

TEST_F(NumberedListTest, OnlyLeavingTheBoxTakesTheTypedNumber)
{
    NameRegister reg;
    reg.rows->fill();
    reg.rows->selectLine(0);
    reg.number->setText(QStringLiteral("4"));
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent away(QEvent::FocusOut, reason); // a message box or a drop-down came up
        // sendEvent delivers the event at once, so the result can be checked right after it and
        // the window need not be shown.
        QApplication::sendEvent(reg.number, &away);
        EXPECT_EQ(reg.rows->current(), 1);
    }
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(reg.number, &left);
    EXPECT_EQ(reg.rows->current(), 4);
    EXPECT_EQ(reg.name->text(), QStringLiteral("黄"));
}

TEST_F(NumberedListTest, ALockedTableIsReportedAndNeverTakenForNoRow)
{
    NameRegister reg;
    reg.rows->fill();
    reg.rows->selectLine(0);
    ASSERT_EQ(reg.name->text(), QStringLiteral("赤"));
    reg.locked = true;
    boxes.clear();
    // Row 2 holds number 4, so a successful read would have replaced 赤 with 黄.
    reg.list->setCurrentRow(2);
    reg.rows->click();
    // The row that could not be read is not shown as empty: the input row keeps its data.
    EXPECT_EQ(reg.name->text(), QStringLiteral("赤"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.endsWith(QStringLiteral("(対象：名前データ)"))) << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("名前登録"));

    // A refill the lock refuses keeps the lines as they were shown instead of emptying the list.
    const auto shownLines = reg.lines();
    // Cleared so that the count below covers the refill alone.
    boxes.clear();
    reg.rows->fill();
    EXPECT_EQ(reg.lines(), shownLines);
    EXPECT_FALSE(shownLines.isEmpty());
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(NumberedListTest, DeleteAsksForTheChosenRowAndRefillsTheList)
{
    NameRegister reg;
    reg.rows->fill();
    // An empty result means that no delete was attempted; the callback fails the test if it is
    // called at all.
    EXPECT_EQ(reg.rows->deleteChosen([](int) { FAIL() << "nothing is chosen"; }), std::nullopt);
    EXPECT_EQ(boxes.shown().back().text, QStringLiteral("選択なし"));

    reg.rows->selectLine(1);
    boxes.push(ui::MsgAnswer::Cancel);
    EXPECT_EQ(reg.rows->deleteChosen([](int) { FAIL() << "cancelled"; }), std::nullopt);

    boxes.push(ui::MsgAnswer::Ok);
    // Another terminal deleted it first: the delete still counts as done.
    const auto done = reg.rows->deleteChosen([&](int n) {
        reg.stored.erase(n);
        throw dao::DaoError(dao::err::RecordDeleted);
    });
    // The RecordDeleted error counts as success and brings up no box of its own, since the last
    // one shown is still the question.
    EXPECT_EQ(done, std::optional<bool>(true));
    EXPECT_EQ(boxes.shown().back().text, QStringLiteral("No. 2 を削除してよろしいですか？"));
    EXPECT_EQ(reg.lines(), (QStringList{QStringLiteral(" 1 赤"), QStringLiteral(" 4 黄")}));
    // Number 2 has no row any more, so the input is cleared and no line is selected.
    reg.rows->selectCurrent();
    EXPECT_EQ(reg.name->text(), QString());
    EXPECT_EQ(reg.list->currentRow(), -1);
}

} // namespace
