/*
 * Lets the user pick rows of a table in two lists and hands the right-hand lines to printNameList.
 * The base screen builds the controls and does the moving, filling and printing, while the derived
 * screens supply texts and a design for each of the two options. The lists hold formatted text
 * only, so the checked option must stay the one whose design made the lines; choose keeps this by
 * emptying both lists at each change. A derived constructor has to call choose to get the first
 * fill.
 */
#include "print/name_list_screen.h"

#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/list_pair.h"
#include "common/meet_name_line.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "setup/screen_parts.h"

#include <QDateTime>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace print {

using namespace setup::parts;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

QListWidget* pickList(QWidget* parent, const char* name, int left)
{
    QListWidget* list = fixedList(parent, left, 1200, 3900, 16);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sorting goes by the text of the whole line, so the start of the line decides the order: the
    // right-aligned number, or the reading in reading order. Lines moved between the lists fall
    // into place, and List2 is printed from top to bottom in that order.
    list->setSortingEnabled(true);
    return list;
}

} // namespace

// The lists are left empty here because design is pure virtual and cannot be reached while the
// base class is being constructed.
NameListScreen::NameListScreen(const Texts& texts, QWidget* parent)
    : ui::Screen(parent), refuseEmptyPrint_(texts.refuseEmptyPrint)
{
    setWindowTitle(texts.caption);
    setFixedSizeTwips(9300, 6600);
    Label1 = meetNameLabel(this, 120, 90, 9000);
    auto* frame = new QGroupBox(texts.frame, this);
    ui::setGeometryTwips(*frame, 120, 480, 4000, 480);
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(texts.options[i], frame);
        ui::setGeometryTwips(*Option1[i], 120 + 1900 * i, 180, 1800, 270);
        // The index is captured by value because the handler outlives the loop. The signal is
        // clicked, not toggled, so setChecked in choose does not call choose again.
        ui::connect(Option1[i], &QRadioButton::clicked, this, [this, i] { choose(i); });
    }
    caption(this, u8("選択対象"), 120, 990, 2000);
    caption(this, u8("印刷対象"), 5280, 990, 2000);
    List1 = pickList(this, "List1", 120);
    List2 = pickList(this, "List2", 5280);
    SSCommand1[0] = button(this, u8("▶"), 4200, 1500, 900);
    SSCommand1[1] = button(this, u8("◀"), 4200, 2000, 900);
    SSCommand2[0] = button(this, u8("▶▶"), 4200, 3000, 900);
    SSCommand2[1] = button(this, u8("◀◀"), 4200, 3500, 900);
    Label2 = hintLine(this, 120, 5400, 9000);
    Command5 = button(this, u8("印刷(F5)"), 6300, 5900, 1400);
    Command10 = button(this, u8("終了(F10)"), 7780, 5900, 1400);

    ui::connect(SSCommand1[0], &QPushButton::clicked, this, &NameListScreen::moveRight);
    ui::connect(SSCommand1[1], &QPushButton::clicked, this, &NameListScreen::moveLeft);
    ui::connect(SSCommand2[0], &QPushButton::clicked, this, &NameListScreen::allRight);
    ui::connect(SSCommand2[1], &QPushButton::clicked, this, &NameListScreen::allLeft);
    ui::connect(Command5, &QPushButton::clicked, this, &NameListScreen::Command5_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &NameListScreen::Command10_Click);
    SUB_ListPairWatch(List1, List2, {SSCommand1[0], SSCommand1[1], SSCommand2[0], SSCommand2[1]});
    List1->installEventFilter(this);
    List2->installEventFilter(this);
    setWayOut([this] { Command10_Click(); });
    SUB_FormCenter(this);
    common::showMeetNameOnEveryActivation(*this, *Label1, Label2, u8("印刷する対象を選び、右へ移動させてください"));
}

void NameListScreen::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

bool NameListScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The filter only watches: the event still goes on to the base class, so the list handles its
    // focus as usual.
    if (event->type() == QEvent::FocusIn && (watched == List1 || watched == List2))
        listFocused(watched == List1);
    return ui::Screen::eventFilter(watched, event);
}

// Enables only the buttons that lead away from the focused list. Focus passing to a button changes
// nothing, since the filter reacts to the two lists alone.
void NameListScreen::listFocused(bool left)
{
    Label2->setText(left ? u8("印刷する対象を選び、右へ移動させてください") : u8("印刷しない対象は、左へ移動させてください"));
    SSCommand1[0]->setEnabled(left);
    SSCommand2[0]->setEnabled(left);
    SSCommand1[1]->setEnabled(!left);
    SSCommand2[1]->setEnabled(!left);
}

NameListDesign NameListScreen::chosenDesign() const
{
    // Only the second option is asked, so with neither button checked the first design applies.
    return design(Option1[1]->isChecked());
}

// Adds to the list without emptying it, so callers clear it first or the lines would double. All
// lines are gathered before the first is added; an error while reading leaves the list as it was.
bool NameListScreen::fill(QListWidget* list)
{
    const NameListDesign chosen = chosenDesign();
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(chosen.dataName));
    proc.setOnError([] { ui::resetPointer(); });
    return proc.run([&] {
        QStringList lines;
        for (const NameRow& row : readNameRows(chosen))
            lines << nameListLine(chosen, row);
        list->addItems(lines);
    });
}

void NameListScreen::choose(int option)
{
    Option1[option]->setChecked(true);
    List1->clear();
    List2->clear();
    fill(List1);
}

void NameListScreen::moveRight() { SUB_ListMove1To2(this); }
void NameListScreen::moveLeft() { SUB_ListMove2To1(this); }

// Reads the table afresh instead of moving the lines across, so rows added or deleted since the
// last fill are taken into account.
void NameListScreen::allRight()
{
    List1->clear();
    List2->clear();
    fill(List2);
}

void NameListScreen::allLeft()
{
    List1->clear();
    List2->clear();
    fill(List1);
}

// The button stays disabled during the run, so a second click cannot start another. An empty List2
// is refused only where the screen asks for it; otherwise printNameList gets an empty list of
// lines.
void NameListScreen::Command5_Click()
{
    Command5->setEnabled(false);
    if (List2->count() == 0 && refuseEmptyPrint_) {
        ui::msgBox(u8("印刷項目が選択されていません。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
    } else {
        QStringList lines;
        for (int i = 0; i < List2->count(); ++i)
            lines << List2->item(i)->text();
        printNameList(printer::systemPrinter(), chosenDesign(), lines, windowTitle(),
                      QDateTime::currentDateTime().toString(u8("yyyy/MM/dd hh:mm")));
    }
    Command5->setEnabled(true);
}

void NameListScreen::Command10_Click()
{
    unload();
}

// Inside this constructor the call to choose already reaches Form17::design, so the first fill
// works. Option 0 is number order.
Form17::Form17(QWidget* parent)
    : NameListScreen({u8("所属名一覧印刷 （ KDW版 ）"), QString(), {u8("所属No.順"), u8("ヨミガナ順")}, true}, parent)
{
    choose(0);
}

Form18::Form18(QWidget* parent)
    : NameListScreen({u8("団体名一覧印刷 （ KDW版 ）"), u8("出力選択"), {u8("登録団体"), u8("加盟団体")}, false}, parent)
{
    // The setting's 2 opens the member bodies; 1, 3 and blank the registered organisations.
    int setting = 0;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(u8("大会設定データ")));
    proc.setOnError([] { ui::resetPointer(); });
    // No record leaves the setting at 0, which opens the registered organisations. A failed read
    // is different: run returns false, no option is chosen and both lists stay empty.
    const bool read = proc.run([&] {
        dao::Recordset rs = swgene::gDB->openRecordset(u8("SELECT 団体名 FROM 大会設定"), dao::RecordsetType::Snapshot,
                                                       dao::RecordsetOption::ReadOnly);
        if (!rs.eof())
            setting = FNC_FieldConv(rs.field(0), kFieldInteger, 0).toInt();
    });
    if (read)
        choose(setting == 2 ? 1 : 0);
}

} // namespace print
