/*
 * Runs the deck-sheet screen up to the print request. Each activation reloads the choice boxes and
 * the event list, then the operator works from either end: a list line is split into the five
 * boxes, and a number picked or typed in the first box is turned back into a list row. Both ways
 * meet in List1_Click, which ends by rebuilding the list of matching programme rows that the print
 * code consults. bListSync is up while the boxes are filled from a line, so that the number box's
 * handlers do not send the change back to the list.
 */
#include "print/form14.h"

#include "common/choice_list_readers.h"
#include "common/choice_lists.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/quiet_refresh.h"
#include "common/settings_getters.h"
#include "platform/ui/activation_watch.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"
#include "print/screen_opening.h"
#include "setup/screen_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace print {

namespace {

using namespace setup::parts;

// One column order serves the titles, the places, Combo and the texts in List1_Click: index 0 is
// the number, 1 sex, 2 stroke, 3 distance, 4 class. Code that reads Combo by index relies on it,
// so a reordering has to reach all of them.
const QString kTitles[5] = {QStringLiteral("競技No"), QStringLiteral("性別"), QStringLiteral("種目"),
                            QStringLiteral("距離"), QStringLiteral("ｸﾗｽ")};
constexpr int kTitleLefts[5] = {315, 1200, 2160, 3960, 4920};
// The distance box is wide enough for "1500m" beside its button; the class box gives up as much.
constexpr int kComboPlaces[5][2] = {{240, 735}, {1080, 855}, {2040, 1695}, {3840, 1020}, {4875, 2100}};

QComboBox* comboAt(QWidget* parent, int left, int width, bool editable)
{
    auto* box = new QComboBox(parent);
    box->setEditable(editable);
    // A QComboBox has a line edit only when it is editable; for the others lineEdit() is null.
    if (editable)
        ui::keepFieldText(box->lineEdit(), {});
    ui::setGeometryTwips(*box, left, 3840, width, 330);
    return box;
}

// Starts disabled. SUB_ClassListLoad enables it once classes are read, and since that runs on
// activation only with class division, the list otherwise stays grey.
QListWidget* classList(QWidget* parent, int left, int top, int width)
{
    auto* list = new QListWidget(parent);
    list->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    ui::setGeometryTwips(*list, left, top, width, 960);
    list->setEnabled(false);
    return list;
}

} // namespace

// Form_Activate comes last because it fills controls that buildControls creates. It runs while the
// window is still hidden, which is how loadEvents tells the first load from later ones and records
// a failure in loadedOk_ instead of closing.
Form14::Form14(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("デッキシーディング印刷 （ KDW版 ）"));
    setFixedSizeTwips(9540, 5445);
    buildControls();
    activations_ = new ui::ActivationWatch(*this);
    setWayOut([this] { Command10_Click(); });
    SUB_FormCenter(this);
    Form_Activate();
}

void Form14::buildControls()
{
    Label1 = meetNameLabel(this, 240, 240, 6735);
    // Each title appears twice, over the event list and over its box. Only box 0, the number, can
    // be typed into.
    for (int i = 0; i < 5; ++i) {
        caption(this, kTitles[i], kTitleLefts[i], 720);
        caption(this, kTitles[i], kTitleLefts[i], 3600);
        Combo[static_cast<size_t>(i)] = comboAt(this, kComboPlaces[i][0], kComboPlaces[i][1], i == 0);
    }
    List1 = fixedList(this, 240, 960, 6735, 10);
    Label2 = hintLine(this, 240, 4440, 6735);
    Check1 = new QCheckBox(QStringLiteral("複数クラス指定"), this);
    ui::setGeometryTwips(*Check1, 7245, 630, 1785, 255);
    Frame5 = new QGroupBox(QStringLiteral("複数クラス指定処理"), this);
    ui::setGeometryTwips(*Frame5, 7200, 945, 2085, 735);
    Option7[0] = new QRadioButton(QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑのみ"), Frame5);
    ui::setGeometryTwips(*Option7[0], 45, 225, 1680, 225); // down to the next option: room for its caption
    Option7[1] = new QRadioButton(QStringLiteral("優先順＋ｴﾝﾄﾘｰﾀｲﾑ"), Frame5);
    ui::setGeometryTwips(*Option7[1], 45, 450, 1950, 240);
    Option7[0]->setChecked(true);
    LsClass = classList(this, 7200, 1755, 2070);
    LsClass->setSelectionMode(QAbstractItemView::MultiSelection);
    // Raised so that the caption's height ends where the list begins.
    ui::setGeometryTwips(*caption(this, QStringLiteral("班組対象クラス"), 7200, 2835, 1260), 7200, 2775, 1260, 240);
    LsSort = classList(this, 7155, 3015, 2115);
    Command1 = button(this, QStringLiteral("選択クリア"), 8010, 4095, 1275);
    Frame2 = new QGroupBox(QStringLiteral("重複競技印刷対象"), this);
    ui::setGeometryTwips(*Frame2, 450, 4770, 2175, 2250);
    List2 = fixedList(Frame2, 120, 240, 1935, 7);
    Frame2->hide();
    Frame2->setEnabled(false);
    Command4 = button(this, QStringLiteral("印刷(F4)"), 4455, 4815, 1230);
    Command10 = button(this, QStringLiteral("終了(F10)"), 5760, 4815, 1230);

    // Clearing the list reports row -1, which must not be taken for a choice.
    ui::connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            List1_Click();
    });
    // activated is sent for the operator's pick only, not for setCurrentIndex. The box index can
    // serve as the list row because loadEvents adds to both in the same pass.
    ui::connect(Combo[0], &QComboBox::activated, this, [this](int index) {
        if (!bListSync)
            selectListLine(index);
    });
    ui::connect(LsClass, &QListWidget::itemClicked, this, [this] { SUB_ListMoveSelected(LsClass, LsSort); });
    ui::connect(Command1, &QPushButton::clicked, this, &Form14::Command1_Click);
    ui::connect(Command4, &QPushButton::clicked, this, &Form14::Command4_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form14::Command10_Click);
    ui::connect(List2, &QListWidget::itemDoubleClicked, this, &Form14::List2_DblClick);
    // The filter watches these two for losing focus: the number box to look up a typed number,
    // List2 to hide its frame.
    Combo[0]->installEventFilter(this);
    List2->installEventFilter(this);
}

void Form14::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    // Only the operator's return to this window starts the choice afresh, not a message box.
    if (cameToFront(*event) && activations_->takeActivation())
        Form_Activate();
}

// Resets the whole choice. classDivision_ has to be settled before loadEvents, which uses it to
// decide whether the event lines carry a class name.
void Form14::Form_Activate()
{
    common::refreshMeetName(*Label1);
    Label2->setText(QStringLiteral("選択してください。"));
    SUB_SexComboSet(Combo[1]);
    // Mixed goes after the entries already set, since the sex number is taken as the box index
    // plus one.
    Combo[1]->addItem(QStringLiteral("混合"));
    SUB_StrokeComboSet(Combo[2]);
    SUB_DistanceComboSet(Combo[3]);
    classDivision_ = クラス有無取得();
    Combo[4]->clear();
    if (classDivision_) {
        SUB_ClassComboJokenSet(Combo[4]);
        Combo[4]->setEnabled(true);
    } else {
        Combo[4]->addItem(QStringLiteral("（クラスなし）"));
        Combo[4]->setCurrentIndex(0);
        Combo[4]->setEnabled(false);
    }
    // After a failed read the screen may already be closing, so nothing more is set up.
    if (!loadEvents()) {
        ui::processPendingEvents();
        return;
    }
    // With no first-round event, the number box and list are disabled and the focus goes to the
    // sex box. SUB_DupEventListSet then does nothing either.
    bEventsListed = List1->count() > 0;
    Combo[0]->setEnabled(bEventsListed);
    List1->setEnabled(bEventsListed);
    (bEventsListed ? Combo[0] : Combo[1])->setFocus();
    bListSync = false;
    Frame2->hide();
    if (classDivision_)
        SUB_ClassListLoad();
}

// Reads the classes again instead of moving lines back, which also restores the order by number.
void Form14::Command1_Click() { SUB_ClassListLoad(); }

// Takes the fields from the text of the line, so deckLineFields must follow the layout
// deckEventLine writes.
void Form14::List1_Click()
{
    QListWidgetItem* item = List1->currentItem();
    if (item == nullptr)
        return;
    bListSync = true;
    const DeckLineFields fields = deckLineFields(item->text());
    const QString texts[5] = {fields.eventNo, fields.sex, fields.stroke, fields.distance, fields.className};
    for (int i = 0; i < 5; ++i) {
        // Without class division the line has 20 blanks for the class and the box a single
        // placeholder, which stays selected.
        if (i == 4 && !classDivision_)
            continue;
        Combo[static_cast<size_t>(i)]->setCurrentIndex(FNC_ListFindText(Combo[static_cast<size_t>(i)], texts[i]));
    }
    // Must follow the loop, because the matching rows are searched with what the boxes now show.
    SUB_DupEventListSet();
    bListSync = false;
}

// setCurrentRow sends no signal when the row is already current, so the boxes are then filled by a
// direct call. With row 3 current, asking for 3 calls List1_Click here, while asking for 5 reaches
// it through currentRowChanged. A row of -1 deselects and leaves the boxes as they are.
void Form14::selectListLine(int row)
{
    if (row >= 0 && row == List1->currentRow())
        List1_Click();
    else
        List1->setCurrentRow(row);
}

void Form14::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F4, [this] { Command4_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

// The focus may sit on a box or on a direct child such as its line edit; both count as the box.
// Gives -1 for other widgets and for null.
int Form14::comboIndexOf(QWidget* target) const
{
    for (size_t i = 0; i < Combo.size(); ++i) {
        if (target == Combo[i] || (target != nullptr && target->parentWidget() == Combo[i]))
            return static_cast<int>(i);
    }
    return -1;
}

bool Form14::previewKey(QKeyEvent& event, QWidget* target)
{
    const int key = event.key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (const int n = comboIndexOf(target); n >= 0 && (enter || key == Qt::Key_Right || key == Qt::Key_Left)) {
        // Enter and Right step forward, Left back. The key is used up even when there is nowhere
        // to go: from the distance box (3) with the class box disabled, next is 4, the focus
        // stays, and the box does not see the key.
        const int next = key == Qt::Key_Left ? n - 1 : n + 1;
        const bool open = (next >= 1 && next <= 3) || (next == 4 && Combo[4]->isEnabled())
            || (next == 0 && Combo[0]->isEnabled());
        if (open)
            Combo[static_cast<size_t>(next)]->setFocus();
        return true;
    }
    if (enter && target == List1) {
        Command4->setFocus();
        return true;
    }
    if (enter && target == Command4) {
        Command4_Click();
        return true;
    }
    if (enter && target == List2) {
        List2_DblClick();
        return true;
    }
    return ui::Screen::previewKey(event, target);
}

bool Form14::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Looks up a number that was typed without picking it from the drop-down.
        if (watched == Combo[0] && !bListSync)
            selectListLine(FNC_ListFindText(Combo[0], Combo[0]->currentText()));
        else if (watched == List2)
            Frame2->hide();
    }
    return ui::Screen::eventFilter(watched, event);
}

void Form14::Command10_Click() { unload(); }

void showDeckSheets() { showUnlessLoadFailed<Form14>(); }

} // namespace print
