/*
 * Keeps the programme list, the five choice boxes and the list of duplicates on one event, and
 * hands that event to the entry-list print. activate() refills the screen; from then on a row of
 * List1, an index of Combo[0] and an index of events_ mean the same event. pickLine() carries a
 * row into the boxes, while Command4_Click() goes the other way, from the boxes to the matching
 * events, and has the operator choose when there are several. Both ways end in printStep(), which
 * prints what arguments() reads from the widgets. The flags picking_ and choosing_ keep the
 * widgets' own signals from undoing a change in progress.
 */
#include "print/form12.h"

#include "common/choice_list_readers.h"
#include "common/choice_lists.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/quiet_refresh.h"
#include "common/settings_getters.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"
#include "reports/entry_list.h"
#include "setup/screen_parts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace print {

using namespace setup::parts;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Chooses the item whose trimmed text is the trimmed text; none when no item is.
void chooseText(QComboBox* box, const QString& text)
{
    int found = -1;
    for (int i = 0; i < box->count() && found < 0; ++i)
        if (box->itemText(i).trimmed() == text.trimmed())
            found = i;
    // Index -1 leaves the box without a choice, so an unknown text does not keep the previous one.
    box->setCurrentIndex(found);
}

bool relayStroke(const QString& stroke)
{
    return stroke == u8("リレー") || stroke == u8("メドレーリレー");
}

} // namespace

Form12::Form12(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(u8("種目別参加一覧印刷 （ KDW版 ）"));
    setFixedSizeTwips(9000, 7600);
    Label1 = meetNameLabel(this, 120, 90, 8760);
    int x = 120;
    for (const auto& [text, width] : {std::pair{"競技No.", 900}, {"性別", 1000}, {"種目", 1700}, {"距離", 1000}, {"ｸﾗｽ", 2000}}) {
        caption(this, u8(text), x, 550, width);
        x += width + 100;
    }
    List1 = fixedList(this, 120, 850, 8760, 10);
    x = 120;
    // The widths repeat those of the captions, which puts both rows at the same left edges: 120,
    // 1120, 2220, 4020 and 5120.
    const int widths[5] = {900, 1000, 1700, 1000, 2000}; // the stroke box holds "メドレーリレー"
    for (int i = 0; i < 5; ++i) {
        Combo[i] = dropDown(this, x, 3600, widths[i]);
        x += widths[i] + 100;
    }
    // The box has a line edit only once it is editable, so this must come before the next call.
    Combo[0]->setEditable(true);
    ui::keepFieldText(Combo[0]->lineEdit(), {});
    Frame1 = new QGroupBox(u8("リレー印刷対象"), this);
    ui::setGeometryTwips(*Frame1, 120, 4100, 4200, 1300);
    const char* const relayTexts[3] = {"チームのみ", "選手のみ", "チーム・選手両方"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(u8(relayTexts[i]), Frame1);
        ui::setGeometryTwips(*Option1[i], 120, 280 + i * 320, 3000, 300);
    }
    Frame2 = new QGroupBox(u8("重複競技印刷対象"), this);
    ui::setGeometryTwips(*Frame2, 4500, 4100, 4380, 1300);
    List2 = new QListWidget(Frame2);
    ui::setGeometryTwips(*List2, 120, 280, 4140, 900);
    Check1 = new QCheckBox(u8("対象競技すべて印刷"), this);
    ui::setGeometryTwips(*Check1, 120, 5500, 3000, 300);
    Label2 = hintLine(this, 120, 6000, 8760);
    Combo1 = dropDown(this, 120, 6600, 2400);
    Combo1->addItems({u8("ﾌﾟﾘﾝﾀ"), u8("ﾌﾟﾚﾋﾞｭｰｳｲﾝﾄﾞｳ")});
    Command4 = button(this, u8("印刷(F4)"), 5700, 6550, 1500);
    Command10 = button(this, u8("終了(F10)"), 7380, 6550, 1500);

    ui::connect(Command4, &QPushButton::clicked, this, &Form12::Command4_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form12::Command10_Click);
    ui::connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        CrystalReport2.setDestination(index == 1 ? report::Destination::Window : report::Destination::Printer);
    });
    // This signal also follows setCurrentRow() from code, which is how the number box and the
    // duplicate list reach pickLine().
    ui::connect(List1, &QListWidget::currentRowChanged, this, [this](int row) { pickLine(row); });
    // activated comes only from the operator's choice, so the index set in pickLine() does not
    // come back here.
    ui::connect(Combo[0], &QComboBox::activated, this, [this](int index) {
        if (!picking_)
            List1->setCurrentRow(index);
    });
    ui::connect(Combo[2], &QComboBox::currentIndexChanged, this, [this] { relayOptionsFollowStroke(); });
    ui::connect(Check1, &QCheckBox::toggled, this, [this](bool ticked) { allEventsTicked(ticked); });
    ui::connect(List2, &QListWidget::itemDoubleClicked, this, [this] { chooseDuplicate(); });
    Combo[0]->installEventFilter(this);
    List2->installEventFilter(this);
    setWayOut([this] { Command10_Click(); });

    Option1[0]->setChecked(true);
    SUB_FormCenter(this);
    CrystalReport2.setParentWidget(this);
    Combo1->setCurrentIndex(0);
    // Index 0 was current before this point and sends no signal, so the destination is set by
    // hand.
    CrystalReport2.setDestination(report::Destination::Printer);
}

void Form12::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F4, [this] { Command4_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

bool Form12::previewKey(QKeyEvent& event, QWidget* target)
{
    const int key = event.key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && target == List1) {
        Command4->setFocus();
        return true;
    }
    if (enter && target == Command4) {
        Command4_Click();
        return true;
    }
    if (enter && target == List2) {
        chooseDuplicate();
        return true;
    }
    for (int i = 0; i < 5; ++i) {
        // While the number is typed, the focus is on the line edit inside Combo[0], so its parent
        // is compared as well.
        if (target != Combo[i] && !(i == 0 && target->parentWidget() == Combo[0]))
            continue;
        if (enter || key == Qt::Key_Right) {
            // The class box is passed over when disabled; at the last usable box the key is still
            // taken but moves nothing.
            if (i < 3 || (i == 3 && Combo[4]->isEnabled()))
                Combo[i + 1]->setFocus();
            return true;
        }
        if (key == Qt::Key_Left) {
            if (i > 1 || (i == 1 && Combo[0]->isEnabled()))
                Combo[i - 1]->setFocus();
            return true;
        }
    }
    return ui::Screen::previewKey(event, target);
}

bool Form12::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the event-number box moves the list to the event typed (no line without one).
    if (watched == Combo[0] && event->type() == QEvent::FocusOut && !picking_)
        List1->setCurrentRow(Combo[0]->findText(Combo[0]->currentText().trimmed()));
    // Hiding the frame leaves the list's current row as it is, so a press of the print button can
    // still find the highlighted line.
    if (watched == List2 && event->type() == QEvent::FocusOut)
        Frame2->hide();
    return ui::Screen::eventFilter(watched, event);
}

void Form12::showEvent(QShowEvent* event)
{
    ui::Screen::showEvent(event);
    activate();
}

void Form12::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    if (cameToFront(*event)) {
        // activate() empties the lists and unticks the box, so it runs only on a return from
        // elsewhere, not after this screen's own dialog.
        if (!leftForDialog_ && isVisible())
            activate();
        return;
    }
    // A message box of this screen is no other window: the choices survive it.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        leftForDialog_ = QApplication::activeModalWidget() != nullptr;
}

void Form12::activate()
{
    common::refreshMeetName(*Label1);
    Label2->setText(u8("選択してください。"));
    SUB_SexComboSet(Combo[1]);
    // The sex is taken as index + 1 throughout, so this item has to stand third to mean 3.
    Combo[1]->addItem(u8("混合"));
    SUB_StrokeComboSet(Combo[2]);
    SUB_DistanceComboSet(Combo[3]);
    SUB_ClassComboJokenSet(Combo[4]);
    Combo[4]->setEnabled(クラス有無取得());
    // Stops the focus-out handling of the number box from picking a row while the lists are being
    // refilled.
    picking_ = true;
    List1->clear();
    Combo[0]->clear();
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(u8("大会プログラムデータ")));
    proc.setOtherErrorIcon(ui::MsgIcon::Exclamation);
    const bool read = proc.run([this] { events_ = readListedEvents(); });
    // One item goes into each list per event, in the same order; the shared row numbers depend on
    // it.
    for (const ProgrammeEvent& e : events_) {
        Combo[0]->addItem(QString::number(e.event));
        List1->addItem(programmeLine(e, クラス名取得(static_cast<short>(e.classNo))));
    }
    List1->setCurrentRow(-1);
    Combo[0]->setCurrentIndex(-1);
    picking_ = false;
    hasProgramme_ = !events_.empty();
    // Without programme events the choice is made by sex, stroke, distance and class alone.
    Combo[0]->setEnabled(hasProgramme_);
    List1->setEnabled(hasProgramme_);
    (hasProgramme_ ? Combo[0] : Combo[1])->setFocus();
    Check1->setChecked(false);
    Frame2->hide();
    relayOptionsFollowStroke();
    // Closing is queued so that it happens after the show or activation event that led here has
    // finished.
    if (!read)
        ui::runQueued(this, [this] { Command10_Click(); });
}

int Form12::classNumber() const
{
    // The box holds each class with its number: classes need not be numbered without gaps.
    return Combo[4]->currentIndex() < 0 ? 0 : Combo[4]->currentData().toInt();
}

EventChoice Form12::choice() const
{
    return {Combo[1]->currentIndex() + 1, Combo[2]->currentText(), Combo[3]->currentText(), classNumber(),
            クラス有無取得()};
}

void Form12::pickLine(int row)
{
    if (row < 0 || row >= static_cast<int>(events_.size()))
        return;
    const ProgrammeEvent& e = events_[static_cast<size_t>(row)];
    // The former value is put back at the end, so a call made while the flag is already set does
    // not clear it early.
    const bool wasPicking = picking_;
    picking_ = true;
    Combo[0]->setCurrentIndex(row);
    Combo[1]->setCurrentIndex(e.sex >= 1 && e.sex <= 3 ? e.sex - 1 : -1);
    chooseText(Combo[2], e.stroke);
    chooseText(Combo[3], e.distance);
    // A class number the box does not hold gives -1 and clears the choice.
    if (Combo[4]->isEnabled())
        Combo[4]->setCurrentIndex(Combo[4]->findData(e.classNo));
    // Comes after the boxes are filled, because choice() reads the event from them.
    rebuildDuplicates();
    picking_ = wasPicking;
}

void Form12::rebuildDuplicates()
{
    // While a duplicate is being chosen the list must stay, as its current line is still in use.
    if (choosing_ || !hasProgramme_)
        return;
    List2->clear();
    for (const ProgrammeEvent& e : matchingEvents(events_, choice()))
        List2->addItem(duplicateLine(e));
    // The list stays locked until Command4_Click() finds more than one match and opens it.
    List2->setEnabled(false);
    Frame2->setEnabled(false);
}

void Form12::relayOptionsFollowStroke()
{
    const bool relay = relayStroke(Combo[2]->currentText());
    Frame1->setEnabled(relay);
}

void Form12::allEventsTicked(bool ticked)
{
    // Printing every event goes to the printer only: the output box is set to its first line and
    // locked.
    if (ticked)
        Combo1->setCurrentIndex(0);
    Combo1->setEnabled(!ticked);
    for (int i = hasProgramme_ ? 0 : 1; i < 5; ++i) {
        // Skipped so that unticking does not enable the class box when there is no class division.
        if (i == 4 && !クラス有無取得())
            continue;
        if (ticked)
            Combo[i]->setCurrentIndex(0);
        Combo[i]->setEnabled(!ticked);
    }
    if (hasProgramme_)
        List1->setEnabled(!ticked);
    if (List2->count() > 1)
        List2->setEnabled(!ticked);
    relayOptionsFollowStroke();
}

void Form12::Command4_Click()
{
    // Disabled against a second press during the print; each way out has to enable it again.
    Command4->setEnabled(false);
    round_.clear();
    if (!Check1->isChecked()) {
        // A highlighted line among several duplicates is the answer to the question below, so this
        // press prints it.
        if (List2->currentRow() >= 0 && List2->count() > 1) {
            chooseDuplicate();
            Command4->setEnabled(true);
            return;
        }
        // The boxes may have been changed since a line was picked, so the matches are looked up
        // afresh.
        rebuildDuplicates();
        if (List2->count() > 1) {
            Frame2->show();
            Frame2->setEnabled(true);
            List2->setEnabled(true);
            ui::msgBox(u8("印刷対象が重複しています。\r\n印刷対象を選択して下さい。"), ui::MsgButtons::Ok,
                       ui::MsgIcon::None, windowTitle());
            List2->setFocus();
            List2->setCurrentRow(0);
            Command4->setEnabled(true);
            return;
        }
        if (List2->count() == 1) {
            // Moving the row can run pickLine() and rebuild List2, which drops its current row;
            // that is why the row is set afterwards.
            List1->setCurrentRow(Combo[0]->findText(List2->item(0)->text().left(4).trimmed()));
            List2->setCurrentRow(0);
        } else {
            // No programme event matches, so the number is blanked and arguments() passes event 0
            // with the values of the boxes.
            Combo[0]->setCurrentIndex(-1);
            Combo[0]->setEditText(QStringLiteral("   "));
        }
    }
    printStep();
    // A row left current could be taken for an answer at the next press.
    List2->setCurrentRow(-1);
    Frame2->hide();
    Command4->setEnabled(true);
}

void Form12::chooseDuplicate()
{
    QListWidgetItem* line = List2->currentItem();
    if (!line)
        return;
    // Without the flag, the row change would reach rebuildDuplicates(), whose clear() deletes the
    // item that line points to and that is read again below.
    choosing_ = true;
    List1->setCurrentRow(Combo[0]->findText(line->text().left(4).trimmed()));
    choosing_ = false;
    round_ = duplicateRound(line->text());
    printStep();
    List2->setCurrentRow(-1);
}

EntryListArguments Form12::arguments() const
{
    // With every event ticked, the boxes and the relay options are ignored.
    if (Check1->isChecked())
        return {};
    int relayMode = 0;
    for (int i = 0; i < 3; ++i)
        if (Option1[i]->isChecked())
            relayMode = i + 1;
    // A typed number that is not in the list goes out as event 0.
    const int chosen = Combo[0]->findText(Combo[0]->currentText().trimmed());
    // The highlighted duplicate decides the round, then the one remembered in round_; with
    // neither, ten blanks are passed.
    const QString round = List2->currentRow() >= 0 ? duplicateRound(List2->currentItem()->text()) : round_;
    return {chosen >= 0 ? Combo[0]->itemText(chosen).toInt() : 0,
            Combo[1]->currentIndex() + 1,
            Combo[2]->currentText().trimmed(),
            Combo[3]->currentText().trimmed(),
            round.isEmpty() ? QString(10, u' ') : round,
            classNumber(),
            relayMode};
}

void Form12::printStep()
{
    const EntryListArguments a = arguments();
    if (!Check1->isChecked() && a.relayMode == 0)
        return;
    ui::setHourglass(true);
    FNC_SankaIchiranPrt(CrystalReport2, static_cast<short>(a.event), static_cast<short>(a.sex), a.stroke, a.distance,
                        a.round, static_cast<short>(a.classNo), static_cast<short>(a.relayMode));
    ui::setHourglass(false);
}

void Form12::Command10_Click()
{
    unload();
}

} // namespace print
