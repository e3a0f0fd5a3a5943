// The records tab and the standard-times tab of Form6: two panes over the same rules.
#include "records/form6.h"

#include "common/choice_lists.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/swgene.h"
#include "common/time_text.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "setup/screen_parts.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace records {

using namespace setup::parts;

namespace {

void warn(const QString& text)
{
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
}

// Gives the position, 0 to 6, of the stroke shown in a list line, or -1 when none matches. The
// caller uses it directly as the index of the stroke choice.
int strokeOfLine(const QString& shown)
{
    for (int p = 0; p < 7; ++p) {
        if (sameStroke(shown, strokeText(p)))
            return p;
    }
    return -1;
}

} // namespace

// Runs the reaction at once and stops an exception here, because it must not travel on through
// Qt's event handling. What the reaction did before the exception stays done.
void Form6::guarded(const std::function<void()>& reaction)
{
    try {
        reaction();
    } catch (const std::exception&) {
        ui::msgBox(QStringLiteral("データベースに異常があります。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, {});
    }
}

// Builds either pane. The standards pane gets no name choice and a single box, so other methods
// must test pane.name for null and go by the number of boxes.
void Form6::buildPane(RecordPane& pane, QWidget* tab)
{
    const bool rec = pane.tab == Tab::Records;
    const auto combo = [tab](int left, int top, int width) {
        auto* box = new QComboBox(tab);
        ui::setGeometryTwips(*box, left, top, width, 330);
        return box;
    };
    caption(tab, QStringLiteral("記録指定"), 120, 120);
    pane.category = combo(1100, 90, 2600);
    if (rec) {
        caption(tab, QStringLiteral("記録名称"), 3900, 120);
        pane.name = combo(4900, 90, 1600);
    }
    caption(tab, QStringLiteral("性別"), 120, 570);
    pane.sex = combo(120, 870, 900);
    caption(tab, QStringLiteral("種目"), 1100, 570);
    pane.stroke = combo(1100, 870, 1800);
    caption(tab, QStringLiteral("距離"), 3000, 570);
    pane.distance = combo(3000, 870, 1000);
    caption(tab, QStringLiteral("記録"), 4100, 570);
    // The time must be pushed first. entryOf, lineChosen and the event filter go by the order
    // time, date, holder, affiliation, venue.
    pane.boxes.push_back(textBox(tab, 8, 4100, 870, 1100));
    if (rec) {
        const std::array<std::pair<const char*, int>, 4> fields{
            {{"樹立日時", 30}, {"記録保持者", 30}, {"所属", 16}, {"会場", 30}}};
        // The left edge moves by 1700 after a 30-byte field and by 1400 after the 16-byte one,
        // which puts the four boxes at 5300, 7000, 8700 and 10100.
        int left = 5300;
        for (const auto& [label, bytes] : fields) {
            caption(tab, QString::fromUtf8(label), left, 570, 1600);
            // The last argument is false only for the date box: the affiliation has 16 bytes, and
            // the holder and the venue stand to the right of 5300.
            QLineEdit* box = textBox(tab, sjis::TextLimit::bytes(bytes), left, 870, bytes == 16 ? 1300 : 1600,
                                     bytes != 30 || left > 5300);
            pane.boxes.push_back(box);
            left += bytes == 16 ? 1400 : 1700;
        }
    }
    const int width = rec ? 12000 : 5000;
    for (int s = 0; s < 2; ++s) {
        caption(tab, s == 0 ? QStringLiteral("男 子") : QStringLiteral("女 子"), 120, 1350 + s * 2500);
        pane.lists[size_t(s)] = fixedList(tab, 120, 1650 + s * 2500, width, 8);
        pane.lists[size_t(s)]->viewport()->installEventFilter(this);
        // The pane is captured by reference, which holds because both panes are members of this
        // form. The list number s is copied, as the loop variable is gone when the signal comes.
        ui::connect(pane.lists[size_t(s)], &QListWidget::currentRowChanged, this,
                [this, &pane, s](int row) { guarded([&] { lineChosen(pane, s, row); }); });
    }
    pane.registerButton = button(tab, QStringLiteral("登録(F5)"), 6600, 6300, 1700);
    pane.deleteButton = button(tab, QStringLiteral("削除(F8)"), 8450, 6300, 1700);
    pane.cancelButton = button(tab, QStringLiteral("ｷｬﾝｾﾙ(F9)"), 10300, 6300, 1700);
    ui::connect(pane.registerButton, &QPushButton::clicked, this, [this, &pane] { registerEntry(pane); });
    ui::connect(pane.deleteButton, &QPushButton::clicked, this, [this, &pane] { deleteEntry(pane); });
    ui::connect(pane.cancelButton, &QPushButton::clicked, this, [this, &pane] { cancelEntry(pane); });
    // The activated signal comes only from the operator's choice, not from setCurrentIndex, so
    // code that changes the category calls categoryChosen itself.
    ui::connect(pane.category, &QComboBox::activated, this, [this, &pane] { guarded([&] { categoryChosen(pane); }); });
    if (pane.name)
        ui::connect(pane.name, &QComboBox::activated, this, [this, &pane] { buildLists(pane, true); });
    for (QWidget* w : std::initializer_list<QWidget*>{pane.sex, pane.stroke, pane.distance})
        w->installEventFilter(this);
    for (QLineEdit* box : pane.boxes)
        box->installEventFilter(this);
}

void Form6::fillChoices(RecordPane& pane)
{
    // These three must be filled before categoryChosen runs, because clearEntry selects their
    // first items.
    SUB_SexComboSet(pane.sex);
    SUB_StrokeComboSet(pane.stroke);
    SUB_DistanceComboSet(pane.distance);
    {
        const QSignalBlocker quiet(pane.category);
        pane.category->clear();
        // The item data is the category number that entryOf reads back: 0 for the general list,
        // the class number for a class.
        pane.category->addItem(QStringLiteral("優先記録"), 0);
        if (classDivision_) {
            for (const auto& [number, name] : readClassNames(*swgene::gDB))
                pane.category->addItem(name, number);
        }
        pane.category->setCurrentIndex(0);
    }
    guarded([&] { categoryChosen(pane); });
}

void Form6::categoryChosen(RecordPane& pane)
{
    // Only the records pane has names that depend on the category. Its entry is cleared with them;
    // on the standards pane the typed entry stays until a line is loaded.
    if (pane.name) {
        const QSignalBlocker quiet(pane.name);
        pane.name->clear();
        clearEntry(pane);
        for (const QString& item : names_.choiceItems(entryOf(pane).category))
            pane.name->addItem(item);
        pane.name->setCurrentIndex(pane.name->count() > 0 ? 0 : -1);
    }
    buildLists(pane, true);
}

// Fills both lists for the pane's category and name. With selectFirst, the first men's line is
// selected and so loaded into the entry; an empty men's list selects nothing, even if the women's
// list has lines.
void Form6::buildLists(RecordPane& pane, bool selectFirst)
{
    const RecordEntry entry = entryOf(pane);
    // Clearing and filling the lists can change the current row, and lineChosen must ignore that.
    pane.building = true;
    // Forgetting the press lets the first line load without a question about unregistered edits.
    pane.mousePressed = false;
    for (int s = 0; s < 2; ++s) {
        QListWidget* list = pane.lists[size_t(s)];
        list->clear();
        // Without a category, or on the records pane without a name (number 0), the list stays
        // empty.
        if (entry.category < 0 || (pane.tab == Tab::Records && entry.nameNo <= 0))
            continue;
        // Each list has its own procedure, so an error in the men's list is reported and the
        // women's list is still tried.
        DbProcedure proc(windowTitle());
        proc.setDataLine(dberr::dataLine(QStringLiteral("新記録データ")));
        proc.setOtherErrorIcon(ui::MsgIcon::Critical);
        proc.run([&] {
            // The sex counts from 0 on the screen but is passed from 1 here: the men's list asks
            // for 1, the women's for 2.
            for (const RecordRow& row : pane.table.rows(*swgene::gDB, entry.category, entry.nameNo, s + 1))
                list->addItem(pane.tab == Tab::Records ? recordListLine(row) : standardListLine(row));
        });
    }
    // This has to be reset before the selection below, or lineChosen would not load the line.
    pane.building = false;
    if (selectFirst && pane.lists[0]->count() > 0)
        pane.lists[0]->setCurrentRow(0);
}

// Rebuilds the lists after a registration and puts scroll positions and selections back by row
// number.
void Form6::refreshLists(RecordPane& pane)
{
    std::array<int, 2> tops{}, selected{};
    for (size_t s = 0; s < 2; ++s) {
        tops[s] = pane.lists[s]->verticalScrollBar()->value();
        // A list can keep a current row after its selection was cleared by a press in the other
        // list, so only a row that is still selected counts.
        selected[s] = pane.lists[s]->currentItem() && pane.lists[s]->currentItem()->isSelected()
                          ? pane.lists[s]->currentRow() : -1;
    }
    buildLists(pane, false);
    for (size_t s = 0; s < 2; ++s) {
        pane.lists[s]->verticalScrollBar()->setValue(tops[s]);
        // Selecting the row loads its line into the entry again. A row past the new end is left
        // out.
        if (selected[s] >= 0 && selected[s] < pane.lists[s]->count())
            pane.lists[s]->setCurrentRow(selected[s]);
    }
}

// Loads the stored record behind a list line into the entry controls. The line holds only text, so
// its stroke and distance are taken from that text and used to find the record.
void Form6::lineChosen(RecordPane& pane, int sexIndex, int row)
{
    if (pane.building || row < 0)
        return;
    // The text is copied first, because registering below rebuilds the lists and deletes the item
    // it came from.
    const QString line = pane.lists[size_t(sexIndex)]->item(row)->text();
    // The question comes only after a mouse press. Moves by keys and selections made by code load
    // the line directly.
    if (pane.mousePressed && pane.table.unregistered(entryOf(pane))) {
        const QString kind = pane.tab == Tab::Records ? QStringLiteral("新記録") : QStringLiteral("標準記録");
        if (ui::msgBox(QStringLiteral("まだ未登録の' ") + kind + QStringLiteral(" 'があります。今登録しますか？"),
                       ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, dberr::appTitle()) == ui::MsgAnswer::Yes)
            registerEntry(pane);
    }
    const LineKey key = pane.tab == Tab::Records ? recordLineKey(line) : standardLineKey(line);
    // Category and name come from the current choices; only sex, stroke and distance are replaced
    // by those of the line.
    RecordEntry wanted = entryOf(pane);
    wanted.sex = sexIndex;
    wanted.stroke = strokeOfLine(key.stroke);
    wanted.distance = distancePosition(key.distance);
    // An unknown stroke is not searched for. Without a stored record the entry is left as it is.
    const std::optional<RecordRow> stored = wanted.stroke >= 0 ? pane.table.find(wanted) : std::nullopt;
    if (!stored)
        return;
    pane.sex->setCurrentIndex(sexIndex);
    pane.stroke->setCurrentIndex(wanted.stroke);
    // A stored distance that is not among the choices leaves the current one selected.
    if (const int d = distancePosition(stored->distance); d >= 0)
        pane.distance->setCurrentIndex(d);
    pane.boxes[0]->setText(FNC_FieldConv(stored->time, kFieldRightAligned, 8).toString());
    const std::array<QString, 4> rest{stored->date, stored->holder, stored->affiliation, stored->venue};
    // Box i takes rest[i - 1], as the time in box 0 is already set. The standards pane has no
    // further box and skips the loop.
    for (size_t i = 1; i < pane.boxes.size(); ++i)
        pane.boxes[i]->setText(sjis::withoutPadding(FNC_FieldConv(rest[i - 1], kFieldValueOrEmpty, 0).toString()));
}

// Goes back to the first sex, stroke and distance and empties the boxes. Category and name are not
// touched.
void Form6::clearEntry(RecordPane& pane)
{
    pane.sex->setCurrentIndex(0);
    pane.stroke->setCurrentIndex(0);
    pane.distance->setCurrentIndex(0);
    for (QLineEdit* box : pane.boxes)
        box->clear();
}

// Turns the controls into an entry, for searching as well as for saving. Standard times use the
// same numbers raised by 100: class 3 is category 3 on the records pane and 103 on the standards
// pane, and the general list is 0 and 100.
RecordEntry Form6::entryOf(const RecordPane& pane) const
{
    RecordEntry e;
    const int chosen = pane.category->currentIndex();
    if (chosen >= 0)
        e.category = pane.category->itemData(chosen).toInt() + (pane.tab == Tab::Standards ? 100 : 0);
    // Names count from 1, so the first item gives 1 and no choice gives 0. The standards pane has
    // no names and uses 1.
    e.nameNo = pane.name ? pane.name->currentIndex() + 1 : 1;
    e.sex = pane.sex->currentIndex();
    e.stroke = pane.stroke->currentIndex();
    e.distance = pane.distance->currentIndex();
    std::array<QString*, 5> texts{&e.time, &e.date, &e.holder, &e.affiliation, &e.venue};
    for (size_t i = 0; i < pane.boxes.size(); ++i)
        *texts[i] = pane.boxes[i]->text();
    return e;
}

// Checks the choices, then the time, then whether the distance suits the stroke, and stops at the
// first refusal, so the operator deals with one at a time.
bool Form6::entryChecked(RecordPane& pane)
{
    if (const QString refusal = selectionRefusal(entryOf(pane), pane.tab); !refusal.isEmpty()) {
        warn(refusal);
        return false;
    }
    if (!FNC_TimeInputCheck(pane.boxes[0]))
        return false;
    if (const QString refusal = distanceRefusal(pane.stroke->currentIndex(), pane.distance->currentIndex());
        !refusal.isEmpty()) {
        warn(refusal);
        return false;
    }
    return true;
}

void Form6::registerEntry(RecordPane& pane)
{
    // The save is tried only after the check passed. If either fails, the lists and the typed
    // entry stay as they are.
    if (!entryChecked(pane) || !pane.table.save(entryOf(pane), windowTitle()))
        return;
    refreshLists(pane);
    if (pane.tab == Tab::Standards)
        pane.sex->setFocus();
}

void Form6::deleteEntry(RecordPane& pane)
{
    // A selected line in either list counts; remove is told of it along with the typed entry.
    const bool lineSelected = !pane.lists[0]->selectedItems().isEmpty() || !pane.lists[1]->selectedItems().isEmpty();
    if (!pane.table.remove(entryOf(pane), lineSelected, windowTitle()))
        return;
    // After the rebuild the entry shows the first men's line, if there is one, in place of the
    // deleted record.
    buildLists(pane, true);
    ui::msgBox(QStringLiteral("削除しました。"), ui::MsgButtons::Ok, ui::MsgIcon::Information, dberr::appTitle());
}

void Form6::cancelEntry(RecordPane& pane)
{
    // No line is selected after this rebuild, so nothing is loaded and the entry can be cleared.
    buildLists(pane, false);
    clearEntry(pane);
}

RecordPane* Form6::paneOfList(QObject* viewport)
{
    // The comparison is with the viewports, where the filter was installed. For another object the
    // result is null, and the event filter then marks no pane.
    for (RecordPane* pane : {&records, &standards}) {
        for (QListWidget* list : pane->lists) {
            if (list->viewport() == viewport)
                return pane;
        }
    }
    return nullptr;
}

} // namespace records
