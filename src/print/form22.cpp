/*
 * Lets the operator build a selection of programme events by moving lines between two lists, then
 * prints the selection. The lists hold finished text lines, laid out by the order button and
 * bPrtNoUse, so the settings are read again before each fill and a change of order rebuilds both
 * lists. Printing hands the lower list's texts to runProgrammeList, whose result decides whether
 * the lists are rebuilt, scrolled to the top or left alone. loadedOk_ records whether the first
 * fill worked and holds back activation after a failure.
 */
#include "print/form22.h"

#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/list_pair.h"
#include "common/quiet_refresh.h"
#include "common/settings_getters.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "print/destination_box.h"
#include "print/event_choice_lists.h"
#include "print/screen_opening.h"
#include "print/programme_list_run.h"
#include "setup/screen_parts.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace print {

using namespace setup::parts;

Form22::Form22(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("大会プログラム印刷 （ KDW版 ）"));
    setFixedSizeTwips(9510, 7290);
    Label1 = meetNameLabel(this, 240, 240, 9015);
    caption(this, QStringLiteral("印刷方法"), 240, 720, 1095)->setStyleSheet(QStringLiteral("background: #80FF80"));
    Option3 = new QRadioButton(QStringLiteral("No.順"), this);
    ui::setGeometryTwips(*Option3, 1560, 720, 975, 255);
    Option4 = new QRadioButton(QStringLiteral("開催順"), this);
    ui::setGeometryTwips(*Option4, 2640, 720, 975, 255);
    Combo1 = destinationBox(this, CrystalReport1, 3840, 720, 1575);
    Label4 = eventListHeading(this, 1200);
    List1 = eventChoiceList(this, "List1", 1440);
    CommandA = button(this, QStringLiteral("▼"), 1440, 3400, 1215);
    CommandB = button(this, QStringLiteral("▲"), 2760, 3400, 1215);
    CommandC = button(this, QStringLiteral("▼▼"), 5400, 3400, 1215);
    CommandD = button(this, QStringLiteral("▲▲"), 6720, 3400, 1215);
    Label5 = eventListHeading(this, 3960);
    List2 = eventChoiceList(this, "List2", 4200);
    Label2 = hintLine(this, 240, 6360, 9015);
    Command4 = button(this, QStringLiteral("印刷(F4)"), 6705, 6705, 1230);
    Command10 = button(this, QStringLiteral("終了(F10)"), 8055, 6705, 1230);
    CrystalReport1.setParentWidget(this);
    ui::connect(CommandA, &QPushButton::clicked, this, &Form22::CommandA_Click);
    ui::connect(CommandB, &QPushButton::clicked, this, &Form22::CommandB_Click);
    ui::connect(CommandC, &QPushButton::clicked, this, &Form22::CommandC_Click);
    ui::connect(CommandD, &QPushButton::clicked, this, &Form22::CommandD_Click);
    ui::connect(Command4, &QPushButton::clicked, this, &Form22::Command4_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form22::Command10_Click);
    SUB_ListPairWatch(List1, List2, {CommandA, CommandB, CommandC, CommandD});
    setWayOut([this] { Command10_Click(); });

    // Leaving here keeps loadedOk_ false, so changeEvent will not activate the screen and repeat
    // the settings message.
    if (!settingsRead())
        return;
    // fill reads Option3 to choose the layout, so an order has to be checked before the first
    // rebuild. setChecked emits no clicked signal, so Option_Click does not run from here.
    Option3->setChecked(true);
    loadedOk_ = rebuild();
    ui::connect(Option3, &QRadioButton::clicked, this, &Form22::Option_Click);
    ui::connect(Option4, &QRadioButton::clicked, this, &Form22::Option_Click);
    if (loadedOk_)
        Form_Activate();
}

// On failure the operator has already been told when this returns false, and bPrtNoUse keeps its
// previous value.
bool Form22::settingsRead()
{
    if (const auto inUse = printNumbersInUse(windowTitle())) {
        bPrtNoUse = *inUse;
        return true;
    }
    ui::msgBox(QStringLiteral("大会設定読み込み時のエラー"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, windowTitle());
    return false;
}

// Appends to the list without clearing it, so callers empty it first or events would appear twice.
// Both headings are set from the same layout as the lines, which keeps the columns matching.
bool Form22::fill(QListWidget* list)
{
    const bool classes = クラス有無取得();
    const ProgrammeLayout layout{Option3->isChecked(), bPrtNoUse};
    const QString heading = programmeHeading(classes, layout);
    Label4->setText(heading);
    Label5->setText(heading);
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    // The programme is read and formatted completely before addItems runs, so an error while
    // reading adds no partial list.
    return proc.run([&] { list->addItems(programmeLines(readProgramme(classes), classes, layout)); });
}

void Form22::Form_Activate()
{
    if (!settingsRead())
        return;
    common::refreshMeetName(*Label1);
    Label2->setText(QStringLiteral("印刷する大会プログラムを下のリストに移動してください"));
}

void Form22::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    if (cameToFront(*event) && loadedOk_)
        Form_Activate();
}

void Form22::Option_Click() { rebuild(); }

bool Form22::rebuild()
{
    // Reading the settings first means that a failure here leaves both lists as they were. After
    // this point the operator's selection is gone.
    if (!settingsRead())
        return false;
    List1->clear();
    List2->clear();
    return fill(List1);
}

void Form22::CommandA_Click() { SUB_ListMove1To2(this); }
void Form22::CommandB_Click() { SUB_ListMove2To1(this); }

// Reads the whole programme into the lower list instead of moving lines, so events moved earlier
// are not doubled and the list gets its normal order back. The upper list is emptied only once the
// fill has succeeded.
void Form22::CommandC_Click()
{
    List2->clear();
    if (settingsRead() && fill(List2))
        List1->clear();
}

void Form22::CommandD_Click()
{
    List1->clear();
    if (settingsRead() && fill(List1))
        List2->clear();
}

void Form22::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F4, [this] { Command4_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

void Form22::Command4_Click()
{
    Command4->setEnabled(false);
    ProgrammeRunRequest request;
    for (int i = 0; i < List2->count(); ++i)
        request.chosenLines << List2->item(i)->text();
    request.numberOrder = Option3->isChecked();
    request.title = windowTitle();
    // Stale rebuilds both lists, which also empties the selection. Printed scrolls back to the
    // first line, with the count checked because item(0) is null in an empty list. Any other
    // result leaves the lists untouched for another try.
    const ProgrammeRunResult result = runProgrammeList(CrystalReport1, request);
    if (result == ProgrammeRunResult::Stale)
        Option_Click();
    else if (result == ProgrammeRunResult::Printed && List2->count() > 0)
        List2->scrollToItem(List2->item(0));
    Command4->setEnabled(true);
}

void Form22::Command10_Click() { unload(); }

void showProgrammeList() { showUnlessLoadFailed<Form22>(); }

} // namespace print
