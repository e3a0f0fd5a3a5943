// The names tab of Form6: the general record-name list and the list of the chosen class.
#include "records/form6.h"

#include "common/db_error.h"
#include "common/form_helpers.h"
#include "common/swgene.h"
#include "platform/sjis/width_conversion.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "setup/screen_parts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace records {

using namespace setup::parts;

namespace {

// The empty entry must stay last, at index 3, because selectTarget chooses it by that number.
const std::array<QString, 4> kTargets{QStringLiteral("学童"), QStringLiteral("中学"), QStringLiteral("高校"), QString()};

// The 対象 item equal to the text; the empty item (general list) or none (class list) else.
void selectTarget(QComboBox* box, const QString& text, bool emptyItemOtherwise)
{
    // An empty text is not looked up but counts as not found. "中学" gives index 1 in both lists,
    // while an empty or unknown text gives 3 in the general list and -1 in a class list.
    const int found = text.isEmpty() ? -1 : box->findText(text);
    box->setCurrentIndex(found >= 0 ? found : (emptyItemOtherwise ? 3 : -1));
}

} // namespace

void Form6::buildNamesTab(QWidget* tab)
{
    Frame1 = new QGroupBox(QStringLiteral("優先記録"), tab);
    Frame2 = new QGroupBox(QStringLiteral("ｸﾗｽ別記録"), tab);
    ui::setGeometryTwips(*Frame1, 120, 120, 4200, 6100);
    ui::setGeometryTwips(*Frame2, 4440, 120, 7700, 6100);
    caption(Frame2, QStringLiteral("クラス別選択"), 120, 300, 1900);
    caption(Frame2, QStringLiteral("設定済"), 2050, 300, 800); // over the mark after each class name
    List1 = fixedList(Frame2, 120, 600, 3200, 20);
    for (int i = 0; i < 20; ++i) {
        QGroupBox* frame = i < 10 ? Frame1 : Frame2;
        const int left = i < 10 ? 120 : 3500;
        // Slots 0-9 go to the general frame and 10-19 to the class frame, both counted from the
        // top. Slot 13 is row 3 of its frame, at 600 + 3 * 500 = 2100.
        const int top = 600 + (i % 10) * 500;
        const QString number = i % 10 == 9 && i < 10 ? QStringLiteral("10") : sjis::toFullWidth(QString::number(i % 10 + 1));
        caption(frame, number, left, top + 30, 500);
        Text3[size_t(i)] = textBox(frame, sjis::TextLimit::bytes(4), left + 600, top, 1100, true);
        Text4[size_t(i)] = textBox(frame, sjis::TextLimit::bytes(2), left + 1800, top, 700);
        Combo1[size_t(i)] = new QComboBox(frame);
        ui::setGeometryTwips(*Combo1[size_t(i)], left + 2600, top, 1200, 330);
        // The filter is what brings the hints and the whole-text selection to these fields on
        // entering.
        for (QWidget* w : std::initializer_list<QWidget*>{Text3[size_t(i)], Text4[size_t(i)], Combo1[size_t(i)]})
            w->installEventFilter(this);
    }
    for (const auto& [frame, left] : {std::pair{Frame1, 120}, std::pair{Frame2, 3500}}) {
        caption(frame, QStringLiteral("優先順"), left, 300, 600);
        caption(frame, QStringLiteral("名称"), left + 600, 300, 1100);
        caption(frame, QStringLiteral("ｶﾅ"), left + 1800, 300, 700);
        caption(frame, QStringLiteral("対象"), left + 2600, 300, 1200);
    }
    Command15 = button(tab, QStringLiteral("登録(F5)"), 8400, 6300, 1800);
    Command19 = button(tab, QStringLiteral("ｷｬﾝｾﾙ(F9)"), 10300, 6300, 1800);
    ui::connect(Command15, &QPushButton::clicked, this, &Form6::Command15_Click);
    ui::connect(Command19, &QPushButton::clicked, this, &Form6::Command19_Click);
    // The signal comes for changes by mouse, by keys and by code alike. Code that moves or
    // rebuilds List1 must therefore block it or set choosingClass_, or the operator would be asked
    // about a change not made by hand.
    ui::connect(List1, &QListWidget::currentRowChanged, this, [this](int row) { guarded([&] { classChosen(row); }); });
}

// The class number stored with a chooser row, or 0 when the row is negative or has no item. A
// shownClassRow_ of -1 thus means class 0.
int Form6::classNumberAt(int row) const
{
    const QListWidgetItem* item = row >= 0 ? List1->item(row) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Reads one list from the 20 slots: first is 0 for the general list and 10 for the shown class.
NameList Form6::slotTexts(int first) const
{
    NameList list;
    for (size_t n = 0; n < list.size(); ++n)
        list[n] = {Text3[size_t(first) + n]->text(), Text4[size_t(first) + n]->text(),
                   Combo1[size_t(first) + n]->currentText()};
    return list;
}

void Form6::putSlots(int first, const NameList& list)
{
    for (size_t n = 0; n < list.size(); ++n) {
        Text3[size_t(first) + n]->setText(list[n].name);
        Text4[size_t(first) + n]->setText(list[n].kana);
        // The starting slot also tells the lists apart: only the general list falls back to the
        // empty item.
        selectTarget(Combo1[size_t(first) + n], list[n].target, first == 0);
    }
}

// Empties all 20 slots before loading the general list. The class slots stay empty until a class
// is chosen.
void Form6::fillNamesTab()
{
    for (size_t i = 0; i < Combo1.size(); ++i) {
        Combo1[i]->clear();
        for (const QString& target : kTargets)
            Combo1[i]->addItem(target);
        Combo1[i]->setCurrentIndex(-1);
        Text3[i]->clear();
        Text4[i]->clear();
    }
    Frame2->setEnabled(classDivision_);
    List1->setStyleSheet(classDivision_ ? QString() : QStringLiteral("background: rgb(192, 192, 192)"));
    putSlots(0, names_.readGeneral());
    fillClassChooser();
}

void Form6::fillClassChooser()
{
    // Clearing and filling would otherwise report row changes and start classChosen halfway
    // through the rebuild.
    const QSignalBlocker quiet(List1);
    List1->clear();
    if (!classDivision_)
        return;
    for (const ClassChoice& choice : names_.classChoices(*swgene::gDB)) {
        auto* item = new QListWidgetItem(choice.line, List1);
        item->setData(Qt::UserRole, choice.number);
    }
    List1->setCurrentRow(-1);
}

// Every change of the chosen class by the operator, by mouse or by keys, first asks about
// unregistered names; a registration that fails keeps the shown class and what was typed.
void Form6::classChosen(int row)
{
    if (choosingClass_)
        return;
    QString kind;
    if (names_.generalChanged(slotTexts(0)))
        kind = QStringLiteral("優先記録の設定");
    else if (names_.classChanged(classNumberAt(shownClassRow_), slotTexts(10)) > 0)
        kind = QStringLiteral("クラスの新記録の設定");
    if (!kind.isEmpty()) {
        const auto answer = ui::msgBox(QStringLiteral("まだ未登録の' ") + kind + QStringLiteral(" 'があります。今登録しますか？"),
                                       ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, dberr::appTitle());
        // With No, or after a successful registration, the new class is shown and its names
        // overwrite the class slots. Only a failed registration puts the chooser back to the old
        // row, with the signal blocked so that the question does not come again.
        if (answer == ui::MsgAnswer::Yes && !registerNames()) {
            const QSignalBlocker quiet(List1);
            List1->setCurrentRow(shownClassRow_);
            return;
        }
    }
    showClass(row);
}

// Loads the class slots from the class at the chooser's row and shows that class.
void Form6::showClass(int row)
{
    {
        // Without the blocker, selecting the row here would lead back into classChosen.
        const QSignalBlocker quiet(List1);
        List1->setCurrentRow(row);
    }
    for (size_t i = 10; i < 20; ++i) {
        Text3[i]->clear();
        Text4[i]->clear();
        Combo1[i]->setCurrentIndex(-1);
        for (QWidget* w : std::initializer_list<QWidget*>{Text3[i], Text4[i], Combo1[i]})
            w->setEnabled(row >= 0);
    }
    // Changing the class also empties the text boxes of both record panes.
    for (RecordPane* pane : {&records, &standards}) {
        for (QLineEdit* box : pane->boxes)
            box->clear();
    }
    // Set before the return below, so that a row of -1 is remembered as "no class shown".
    shownClassRow_ = row;
    if (row < 0)
        return;
    putSlots(10, names_.readClass(classNumberAt(row)));
    Text3[10]->setFocus();
}

// Checks and saves the general list and, when a class is shown, its list too. False means nothing
// was accepted, and classChosen then keeps the old class.
bool Form6::registerNames()
{
    const NameList general = slotTexts(0);
    const NameList perClass = slotTexts(10);
    const NameFault fault = checkNameLists(general, perClass, shownClassRow_ >= 0);
    // Code 4 does not refuse the registration: the general list is saved with class number 0
    // further down. Other codes than 0 stop here.
    if (fault.code != 0 && fault.code != 4) {
        ui::msgBox(nameFaultMessage(fault), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
        // The fault's slot counts from 1 within its list, and codes from 5 up belong to the class
        // list. Slot 3 with code 5 is index 12, slot 3 with code 1 is index 2.
        const size_t at = size_t(fault.slot - 1 + (fault.code >= 5 ? 10 : 0));
        nameFaultFocusTarget(fault) ? Combo1[at]->setFocus() : Text3[at]->setFocus();
        return false;
    }
    const int classNo = fault.code == 4 ? 0 : classNumberAt(shownClassRow_);
    if (!names_.save(general, classNo, perClass, windowTitle()))
        return false;
    // Rebuilding the chooser leaves it without a current row, so the shown class is selected again
    // and reloaded afterwards.
    const int row = shownClassRow_;
    choosingClass_ = true;
    fillClassChooser();
    refreshNameChoice();
    choosingClass_ = false;
    if (row >= 0)
        showClass(row);
    return true;
}

// The record-name choice of the records tab follows the new names; the entry typed there stays.
void Form6::refreshNameChoice()
{
    // The choice is kept by position, not by name. If position 4 was chosen and only three names
    // are left, the first one is chosen; with none left, the choice becomes empty.
    const int chosen = records.name->currentIndex();
    {
        const QSignalBlocker quiet(records.name);
        records.name->clear();
        for (const QString& item : names_.choiceItems(entryOf(records).category))
            records.name->addItem(item);
        records.name->setCurrentIndex(chosen < records.name->count() ? chosen : records.name->count() > 0 ? 0 : -1);
    }
    // The lists depend on the position of the name, so they are rebuilt only when that position
    // has changed.
    if (records.name->currentIndex() != chosen)
        buildLists(records, true);
}

void Form6::Command15_Click()
{
    guarded([this] { registerNames(); });
}

void Form6::Command19_Click()
{
    // Taken before load, which reads everything again and empties the chooser's selection. The row
    // is compared with the new count below because the class list may have become shorter.
    const int row = List1->currentRow();
    choosingClass_ = true;
    load();
    choosingClass_ = false;
    if (row >= 0 && row < List1->count())
        showClass(row);
}

} // namespace records
