// Form50: the entry area. The lines live in an EntryTable; the list, the line-number box
// and the edit row show and feed it.

#include "swimmers/form50.h"

#include "common/choice_list_readers.h"
#include "common/choice_lists.h"
#include "common/list_helpers.h"
#include "common/swgene.h"
#include "common/time_text.h"
#include "platform/sjis/width_conversion.h"
#include "platform/ui/message_box.h"
#include "swimmers/swimmer_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace swimmers {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Both sides are trimmed, so an item padded with blanks still matches; the first match wins and -1
// means none. An empty text matches a blank item if the list has one.
int indexOfTrimmed(const QComboBox* box, const QString& text)
{
    for (int k = 0; k < box->count(); ++k)
        if (box->itemText(k).trimmed() == text.trimmed())
            return k;
    return -1;
}

} // namespace

bool Form50::classDivision() const
{
    return swgene::gSysd[1].toBool();
}

int Form50::classItemOf(int classNo) const
{
    if (!classDivision())
        return Combo8->count() > 0 ? 0 : -1;
    // The list is disabled when it holds only the blank item standing in for no class.
    return Combo8->isEnabled() ? FNC_ListDataIndex(Combo8, classNo) : -1;
}

int Form50::chosenClassIndex() const
{
    // The blank item of a disabled box would match its own text below and pass for a chosen class,
    // so this case is settled first.
    if (classDivision() && !Combo8->isEnabled())
        return -1;
    return indexOfTrimmed(Combo8, Combo8->currentText());
}

// Must run before SUB_EntryLoad, which looks the stored strokes, distances and classes up in these
// lists; against empty lists every stroke and distance would load as empty text.
void Form50::fillEntryLists()
{
    SUB_StrokeComboSet(Combo6);
    SUB_DistanceComboSet(Combo7);
    団体コンボ作成(Combo4);
    Combo4->setCurrentIndex(0);
    Text15->clear();
    SUB_ClassComboJokenSet(Combo8);
    // The placeholder item becomes twelve blanks with class number 0. Disabling the box is more
    // than appearance: classItemOf and chosenClassIndex read the disabled state as a meet without
    // classes.
    if (Combo8->count() > 0 && Combo8->itemText(0) == u8("(クラスなし）")) {
        Combo8->setItemText(0, QString(12, QLatin1Char(' ')));
        Combo8->setItemData(0, 0);
        Combo8->setEnabled(false);
        classHeading->setText(QString());
    }
    clearEditRow();
}

void Form50::clearEditRow()
{
    Combo6->setCurrentIndex(-1);
    Combo7->setCurrentIndex(-1);
    // With class division no class is preselected, so a class found in the row was chosen. Without
    // it the first item stays selected, and editRowTyped therefore ignores the class.
    if (classDivision())
        Combo8->setCurrentIndex(-1);
    else if (Combo8->count() > 0)
        Combo8->setCurrentIndex(0);
    Text8->clear();
    Check1->setChecked(false);
}

// A list without a selection gives empty text, and no class gives number 0. Stroke and distance
// are the item texts unchanged, the same form SUB_EntryLoad stores, so that lines can be compared
// with == and !=.
EntryLine Form50::editRowLine() const
{
    EntryLine line;
    line.stroke = Combo6->currentIndex() >= 0 ? Combo6->currentText() : QString();
    line.distance = Combo7->currentIndex() >= 0 ? Combo7->currentText() : QString();
    const int classIndex = chosenClassIndex();
    line.className = classIndex >= 0 ? Combo8->itemText(classIndex) : QString();
    line.classNo = classIndex >= 0 ? Combo8->itemData(classIndex).toInt() : 0;
    line.time = Text8->text();
    line.withdrawn = Check1->isChecked();
    return line;
}

// Replaces the whole table. Stored texts are exchanged for the matching list items' texts; a
// stroke or distance missing from its list becomes empty. The list widget is not touched here,
// SUB_EntryListShow does that.
void Form50::SUB_EntryLoad(const std::vector<TEntryRecord>& stored)
{
    std::vector<EntryLine> lines;
    for (const TEntryRecord& e : stored) {
        EntryLine line;
        const int stroke = indexOfTrimmed(Combo6, e.種目);
        const int distance = indexOfTrimmed(Combo7, e.距離);
        line.stroke = stroke >= 0 ? Combo6->itemText(stroke) : QString();
        line.distance = distance >= 0 ? Combo7->itemText(distance) : QString();
        // A class that no longer exists stays on the line, shown without a name.
        const int classIndex = classItemOf(e.クラス番号);
        line.className = classIndex >= 0 ? Combo8->itemText(classIndex) : QString();
        // With class division, a stored class 7 that has no item gives an empty name but keeps
        // number 7, and entryRecords writes 7 back.
        line.classNo = classIndex >= 0 ? Combo8->itemData(classIndex).toInt() : e.クラス番号;
        line.time = shownEntryTime(e.エントリータイム);
        if (line.time.trimmed().isEmpty())
            line.time.clear();
        line.withdrawn = e.不参加;
        lines.push_back(line);
    }
    entries_.load(std::move(lines));
}

void Form50::SUB_EntryListShow()
{
    List1->clear();
    List1->addItems(entries_.listTexts());
    // With no current line, editRowTyped measures the edit row against an empty one instead of a
    // table line, which is why the edit row is cleared along with it.
    List1->setCurrentRow(-1);
    List1->clearSelection();
    clearEditRow();
}

void Form50::showEntryInEditRow(int row)
{
    // A row outside the table empties the edit row, so values of an earlier line do not stay
    // behind.
    if (row < 0 || row >= entries_.count()) {
        clearEditRow();
        return;
    }
    const EntryLine& line = entries_.lines()[static_cast<std::size_t>(row)];
    Combo6->setCurrentIndex(indexOfTrimmed(Combo6, line.stroke));
    Combo7->setCurrentIndex(Combo7->findText(line.distance));
    Combo8->setCurrentIndex(classItemOf(line.classNo));
    Text8->setText(line.time);
    Check1->setChecked(line.withdrawn);
}

// Serves two purposes: after Command2_Click the row is the destination of the copy, otherwise its
// line goes into the edit row. The arrow keys and the line-number box come through here as well.
void Form50::List1_Click(int row)
{
    if (row < 0 || row >= List1->count())
        return;
    if (copyMode_) {
        // Copy mode ends before the copy is tried, so a refused copy does not leave the next click
        // waiting as a destination.
        copyMode_ = false;
        if (entries_.copy(copySource_, row))
            List1->clear(), List1->addItems(entries_.listTexts());
    } else {
        Label2->setText(u8("エントリーを選択します"));
        showEntryInEditRow(row);
    }
    // Refilling the list drops its current row, so it is set after both branches.
    List1->setCurrentRow(row);
    // The line box follows the list but stops at its own last item: row 12 with ten items gives
    // index 9.
    Combo1->setCurrentIndex(std::min(row, Combo1->count() - 1));
}

void Form50::lineNumberLeft()
{
    const int last = List1->count() - 1;
    if (last < 0)
        return;
    // With three lines, index 5 is set back to 2. An index within the list is handled as a click,
    // and -1 is turned away by List1_Click.
    if (Combo1->currentIndex() > last)
        Combo1->setCurrentIndex(last);
    else
        List1_Click(Combo1->currentIndex());
}

// Registers the edit row in the chosen line of the table; the database is not written here. The
// time check comes first because it may clear or refuse the text that editRowLine then reads.
void Form50::Command1_Click()
{
    if (!entryTimeChecked())
        return;
    const int row = List1->currentRow();
    const EntryLine line = editRowLine();
    if (keepsMissingClass(row, line))
        return;
    // A list can have a current row that is not selected, so both are tested before the line
    // counts as chosen.
    const EditRowVerdict verdict = checkEditRow({row >= 0 && List1->currentItem() && List1->currentItem()->isSelected(),
                                                 classDivision(), line.stroke, line.distance, chosenClassIndex() >= 0,
                                                 line.time, line.withdrawn});
    if (verdict.kind == EditRowVerdict::Nothing)
        return;
    if (verdict.kind == EditRowVerdict::Refuse) {
        if (!verdict.message.isEmpty())
            ui::msgBox(verdict.message, ui::MsgButtons::Ok,
                       verdict.noLine ? ui::MsgIcon::Exclamation : ui::MsgIcon::Critical,
                       verdict.noLine ? u8("エントリーの登録") : windowTitle());
        clearEditRow();
        return;
    }
    if (classDivision()) {
        const SwimmerForBand swimmer{Text6->text(), Combo2->currentText(), Text16->text()};
        // Keeps the index within 0 to 99 for the class range table: a class number of 120 would
        // look up entry 99.
        const int classNo = std::clamp(line.classNo, 0, 99);
        if (!insideClassBand(swgene::gSysd[8].toInt(), swgene::gClassRange[static_cast<std::size_t>(classNo)], swimmer,
                             swgene::gSysd[24].toString())
            && ui::msgBox(u8("クラスが違いますがエントリーしますか？"), ui::MsgButtons::YesNo, ui::MsgIcon::Question,
                          windowTitle())
                   == ui::MsgAnswer::No) {
            clearEditRow();
            return;
        }
    }
    // When the table refuses the line, the list and the edit row stay as they are.
    if (!entries_.store(row, line))
        return;
    List1->clear();
    List1->addItems(entries_.listTexts());
    List1->setCurrentRow(row);
}

bool Form50::keepsMissingClass(int row, const EntryLine& line) const
{
    if (row < 0 || row >= entries_.count())
        return false;
    EntryLine stored = entries_.lines()[static_cast<std::size_t>(row)];
    if (classItemOf(stored.classNo) >= 0)
        return false;
    // For a stored class 7 without an item the edit row reads 0. Once the copy is set to 0 as
    // well, equality means that nothing else in the line was changed.
    stored.classNo = 0; // what the edit row reads without a class
    return line == stored;
}

bool Form50::editRowTyped() const
{
    const int row = List1->currentRow();
    const EntryLine line = editRowLine();
    // With a current table line, typed means different from that line; without one, any content
    // counts, as tested below.
    if (row >= 0 && row < entries_.count())
        return line != entries_.lines()[static_cast<std::size_t>(row)] && !keepsMissingClass(row, line);
    return !line.stroke.isEmpty() || !line.distance.isEmpty() || !line.time.trimmed().isEmpty() || line.withdrawn
           || (classDivision() && chosenClassIndex() >= 0);
}

// Only prepares the copy: it remembers the source row and List1_Click carries the copy out on the
// next chosen row.
void Form50::Command2_Click()
{
    List1->setFocus();
    if (entries_.count() >= EntryTable::kLines - 1) {
        ui::msgBox(u8("これ以上の複写はできません。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, windowTitle());
        return;
    }
    const int row = List1->currentRow();
    // The row is tested before currentItem() is used, since that is null when there is no current
    // row.
    if (row < 0 || row >= entries_.count() || !List1->currentItem()->isSelected()) {
        ui::msgBox(u8("複写元を選択して下さい。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, windowTitle());
        return;
    }
    copySource_ = row;
    copyMode_ = true;
    Label2->setText(u8("複写先を指定して下さい"));
}

void Form50::Command3_Click()
{
    const int row = List1->currentRow();
    if (row >= 0 && row < entries_.count()) {
        // Rows count from 0 and the question from 1, so row 2 is asked about as No. 3, in
        // full-width digits.
        const QString question = u8("Ｎｏ．") + sjis::toFullWidth(QString::number(row + 1)) + u8("のエントリーを削除しますか？");
        if (ui::msgBox(question, ui::MsgButtons::OkCancel, ui::MsgIcon::Question, windowTitle()) == ui::MsgAnswer::Ok) {
            // Removes the line from the table in memory only.
            entries_.remove(row);
            List1->clear();
            List1->addItems(entries_.listTexts());
        }
    }
    List1_Click(0);
}

bool Form50::entryTimeLeft()
{
    if (!FNC_TimeInputCheck(Text8))
        return false;
    // A relay stroke keeps no entry time, so even an accepted one is cleared.
    if (isRelayStroke(Combo6->currentText()))
        Text8->clear();
    return true;
}

bool Form50::entryTimeChecked()
{
    // A function key leaves the focus in the box, so its check on leaving has not run.
    return !Text8->hasFocus() || entryTimeLeft();
}

// Turns the table into rows for the store. Number and sex come from the caller and go into each
// row; both are cut to 16 bits, so they must fit.
std::vector<TEntryRecord> Form50::entryRecords(int number, int sex) const
{
    std::vector<TEntryRecord> records;
    for (const EntryLine& line : entries_.lines()) {
        TEntryRecord e;
        e.種目 = storedStroke(line.stroke);
        e.距離 = line.distance;
        // Without class division 0 is written, whatever number the line carries.
        e.クラス番号 = static_cast<std::int16_t>(classDivision() ? line.classNo : 0);
        e.選手番号 = static_cast<std::int16_t>(number);
        e.性別 = static_cast<std::int16_t>(sex);
        e.エントリータイム = FNC_TimeTextConv(2, line.time);
        e.不参加 = line.withdrawn;
        records.push_back(e);
    }
    return records;
}

} // namespace swimmers
