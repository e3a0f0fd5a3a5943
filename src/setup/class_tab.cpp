/*
 * Shows one class in an input row under the list of stored classes and ties both to a
 * listedit::NumberedList, which holds the current number and the mode. The tab hands itself to
 * that list, which reaches the database and the boxes through overrides such as readLines, loadRow
 * and clearInput. input() gathers the boxes into a ClassInput for checking, comparing and saving,
 * and loadStored() fills them from a stored row. Hints go out through the setHint callback.
 */
#include "setup/class_tab.h"

#include "common/byte_text.h"
#include "common/choice_lists.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/twips.h"
#include "setup/class_store.h"
#include "setup/screen_parts.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace setup {

using namespace parts;

namespace {

constexpr int kPage = 13;
const QString kRegisterHint = QStringLiteral("クラスを登録してください");

QString padded(int number, int width) { return FNC_BytePadLeft(QString::number(number), width); }

} // namespace

ClassTab::ClassTab(QWidget* parent, std::function<void(const QString&)> setHint)
    : QWidget(parent), setHint_(std::move(setHint))
{
    const char* headings[] = {"No.", "クラス名称", "ﾖﾐｶﾞﾅ", "生年月日", "学校･学年", "年齢"};
    const int headLeft[] = {120, 600, 2900, 4300, 6900, 8300};
    std::vector<std::pair<QLabel*, int>> placed;
    // Pairs each heading with the byte position where its part of a list line starts;
    // placeHeadings gets these pairs along with the list.
    for (int i = 0; i < 6; ++i)
        placed.emplace_back(caption(this, QString::fromUtf8(headings[i]), headLeft[i], 60, 1400), classListColumns()[i]);
    List1 = fixedList(this, 120, 360, 9600, kPage);
    placeHeadings(List1, placed); // over the columns of the lines
    Text9 = textBox(this, 2, 120, 3660, 400);
    ImText1 = textBox(this, sjis::TextLimit::bytes(20), 600, 3660, 2200, true);
    Text2 = textBox(this, sjis::TextLimit::bytes(10), 2900, 3660, 1300);
    Text3 = textBox(this, 10, 4300, 3660, 1200);
    caption(this, QStringLiteral("-"), 5500, 3690, 100);
    Text4 = textBox(this, 10, 5600, 3660, 1200);
    for (QLineEdit* day : {Text3, Text4})
        day->setAlignment(Qt::AlignCenter);
    // Index 0 is the lower end of the band and 1 the upper, for Combo3, Text5 and Text1 alike;
    // input() and loadStored() rely on it.
    for (int end = 0; end < 2; ++end) {
        Combo3[end] = new QComboBox(this);
        ui::setGeometryTwips(*Combo3[end], 6900 + end * 1300, 3660, 800, 330);
        SUB_SchoolComboSet(Combo3[end]);
        Text5[end] = textBox(this, 1, 7720 + end * 1300, 3660, 300);
        // The ages go under the list's age column, on a line of their own below the row.
        Text1[end] = textBox(this, 3, 8300 + end * 600, 4080, 450);
    }
    caption(this, QStringLiteral("-"), 8780, 4110, 100);
    const char* captions[] = {"登録(F5)", "挿入(F6)", "複写(F7)", "削除(F8)", "取消(F9)"};
    for (int i = 0; i < 5; ++i)
        buttons[i] = button(this, QString::fromUtf8(captions[i]), 3000 + i * 1350, 4500);
    ui::connect(buttons[0], &QPushButton::clicked, this, &ClassTab::Command5_Click);
    ui::connect(buttons[1], &QPushButton::clicked, this, &ClassTab::Command6_Click);
    ui::connect(buttons[2], &QPushButton::clicked, this, &ClassTab::Command7_Click);
    ui::connect(buttons[3], &QPushButton::clicked, this, &ClassTab::Command8_Click);
    ui::connect(buttons[4], &QPushButton::clicked, this, &ClassTab::Command9_Click);
    // RegisterRows is a private base, so the conversion has to be made here: make_unique could not
    // do it from outside the class.
    listedit::RegisterRows& self = *this;
    rows_ = std::make_unique<listedit::NumberedList>(
        List1, Text9,
        listedit::ListShape{2, 99, kPage, dberr::dataLine(QStringLiteral("クラスデータ")),
                            QStringLiteral("有効なNo.を入力してください"), QStringLiteral("削除する対象が選択されていません")},
        self);
    // The boxes are made end by end; Enter and Tab run through both school ends, then the ages.
    const std::initializer_list<QWidget*> row{Text9,    ImText1,  Text2,    Text3,    Text4,   Combo3[0],
                                              Text5[0], Combo3[1], Text5[1], Text1[0], Text1[1]};
    QWidget* previous = nullptr;
    // setTabOrder links two widgets at a time, so previous carries the chain; the same pass puts
    // each box under eventFilter().
    for (QWidget* w : row) {
        if (previous != nullptr)
            setTabOrder(previous, w);
        previous = w;
        w->installEventFilter(this);
    }
}

ClassTab::~ClassTab() = default;

// Empties the boxes first, so that nothing from before stays beside the number proposed
// afterwards. Without class division the boxes also stop taking the focus.
void ClassTab::prepare(bool classesInUse)
{
    for (QLineEdit* box : {ImText1, Text3, Text4, Text5[0], Text5[1], Text1[0], Text1[1], Text2})
        box->clear();
    SUB_SchoolComboSet(Combo3[0]);
    SUB_SchoolComboSet(Combo3[1]);
    rows_->setMode(listedit::Mode::Normal);
    rows_->fill();
    if (!rows_->proposeFreeNumber())
        rows_->selectLine(List1->count() - 1);
    if (classesInUse) {
        rows_->numberLeft();
        return;
    }
    rows_->takeBoxNumber();
    for (QWidget* w : std::initializer_list<QWidget*>{Text9, ImText1, Text3, Text4, Combo3[0], Combo3[1], Text5[0],
                                                      Text5[1], Text1[0], Text1[1], Text2})
        w->setFocusPolicy(Qt::NoFocus);
}

// Follows the list's mode, so a caller has to set the mode before asking for the text.
QString ClassTab::modeHint() const
{
    if (mode() == listedit::Mode::Insert)
        return QStringLiteral("挿入先を指定してください");
    if (mode() == listedit::Mode::Copy)
        return QStringLiteral("複写先を指定してください");
    return kRegisterHint;
}

ClassInput ClassTab::input() const
{
    ClassInput in;
    in.number = Text9->text();
    in.name = ImText1->text();
    in.kana = Text2->text();
    in.firstBirth = Text3->text();
    in.lastBirth = Text4->text();
    // A combo box without a selection reports -1, which becomes position 0, the empty school.
    in.lowSchool = std::max(0, Combo3[0]->currentIndex());
    in.highSchool = std::max(0, Combo3[1]->currentIndex());
    in.lowYear = Text5[0]->text();
    in.highYear = Text5[1]->text();
    in.lowAge = Text1[0]->text();
    in.highAge = Text1[1]->text();
    return in;
}

std::vector<QString> ClassTab::readLines()
{
    std::vector<QString> lines;
    for (const StoredClass& row : readClasses(*swgene::gDB))
        lines.push_back(classListLine(row));
    return lines;
}

bool ClassTab::loadRow(int number)
{
    // A number without a stored row gives false and leaves the boxes as they are.
    const std::optional<StoredClass> stored = readClass(*swgene::gDB, number);
    if (stored)
        loadStored(*stored);
    return stored.has_value();
}

void ClassTab::clearInput()
{
    // The number box is not among the boxes cleared here, so the number stays while the rest of
    // the row is emptied.
    List1->setCurrentRow(-1);
    for (QLineEdit* box : {ImText1, Text2, Text3, Text4, Text5[0], Text5[1], Text1[0], Text1[1]})
        box->clear();
    Combo3[0]->setCurrentIndex(0);
    Combo3[1]->setCurrentIndex(0);
}

void ClassTab::loadStored(const StoredClass& row)
{
    const auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    Text9->setText(padded(row.number.toInt(), 2));
    ImText1->setText(sjis::withoutPadding(text(row.name)));
    Text2->setText(sjis::withoutPadding(text(row.kana)));
    Text3->setText(text(row.firstBirth));
    Text4->setText(text(row.lastBirth));
    const QVariant schools[] = {row.lowSchool, row.highSchool};
    const QVariant years[] = {row.lowYear, row.highYear};
    const QVariant ages[] = {row.lowAge, row.highAge};
    for (int end = 0; end < 2; ++end) {
        // The index found in schoolTexts() is used directly as the combo box position, so the two
        // lists must keep the same order.
        const int school = schoolTexts().indexOf(text(schools[end]));
        if (school >= 0)
            Combo3[end]->setCurrentIndex(school);
        Text5[end]->setText(text(years[end]));
        Text1[end]->setText(FNC_FieldConv(ages[end], 4, 3).toString());
    }
}

void ClassTab::List1_Click() { rows_->click(); }

void ClassTab::nothingChosen() { rows_->showNumber(rows_->current()); }

void ClassTab::lineShown()
{
    setHint_(kRegisterHint);
    ImText1->setFocus();
}

// Compares the boxes with the stored row of the current number, which is read afresh here. Without
// a row the comparison gets a null pointer. The question appears only when the comparison finds
// something new.
int ClassTab::FNC_ClassChangedAsk()
{
    std::optional<StoredClass> stored;
    rows_->read([&] { stored = readClass(*swgene::gDB, rows_->current()); });
    if (classUnchanged(input(), stored ? &*stored : nullptr))
        return 0;
    const auto answer = ui::msgBox(QStringLiteral("選択されているクラスが修正されています。今登録しますか？"),
                                   ui::MsgButtons::YesNo, ui::MsgIcon::Information, dberr::appTitle());
    return answer == ui::MsgAnswer::Yes ? 6 : 7;
}

// Handles the two fields that need more than a step to the next one: false tells the caller that
// the focus has already been placed.
bool ClassTab::fieldEntered(QWidget* field)
{
    if (field == Text5[0]) {
        Combo3[1]->setFocus();
        return false;
    }
    if (field == Text1[1]) {
        // Enter in the last age registers the class; Text9 takes the focus afterwards, since
        // Command5_Click() sets a focus of its own.
        Command5_Click();
        Text9->setFocus();
        return false;
    }
    return true;
}

bool ClassTab::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn) {
        if (w == Text9 || w == Text1[0] || w == Text1[1])
            SUB_TextSelectAll(w);
        else if (w == Text2 || w == Text3 || w == Text4)
            SUB_TextRTrimSelect(w);
        QString hint = kRegisterHint;
        if (w == ImText1)
            hint = QStringLiteral("全角１０文字です");
        else if (w == Text2)
            hint = QStringLiteral("半角１０文字です");
        else if (w == Text3 || w == Text4)
            hint = QStringLiteral("####/##/## の形式です");
        else if (w == Combo3[0] || w == Combo3[1])
            hint = QStringLiteral("学校を選択してください");
        else if (w == Text5[0] || w == Text5[1])
            hint = QStringLiteral("数字１桁です");
        else if (w == Text1[0] || w == Text1[1])
            hint = QStringLiteral("数字３桁です");
        setHint_(hint);
    } else if (event->type() == QEvent::FocusOut) {
        if (w == Text1[0] || w == Text1[1]) {
            auto* box = static_cast<QLineEdit*>(w);
            // An empty upper age takes the lower one when it loses the focus: with 12 in the first
            // box and nothing in the second, the band becomes 12 to 12.
            if (w == Text1[1] && box->text().trimmed().isEmpty())
                box->setText(Text1[0]->text());
            // Right alignment is applied to texts of at most 3 bytes once trimmed, so a longer
            // text stays as typed.
            if (FNC_ByteLen(box->text().trimmed()) <= 3)
                SUB_TextRightAlign(box);
        }
    }
    // The event is passed on, so the boxes still do their own focus handling.
    return QWidget::eventFilter(watched, event);
}

void ClassTab::page(bool down)
{
    rows_->page(down);
}

} // namespace setup
