/*
 * Lets the operator sort events into an upper and a lower list and prints the records of the
 * events in the lower one. The constructor reads the settings, then the programme, and fills the
 * upper list. Printing reads the programme again, finds the row for each lower line by the event
 * number in its text, writes the result rows to the work table and then runs the report.
 * programme_ is the state behind all of this: the list refills and the print run both work from
 * its last read.
 */
#include "print/form77.h"

#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/list_helpers.h"
#include "common/list_pair.h"
#include "common/quiet_refresh.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "print/event_choice_lists.h"
#include "print/output_choice.h"
#include "reports/work_table.h"
#include "setup/screen_parts.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace print {

using namespace setup::parts;
using ui::MsgButtons;
using ui::MsgIcon;

Form77::Form77(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("発生新記録一覧印刷 （ KDW版 ）"));
    setFixedSizeTwips(9510, 7290);
    Label1 = meetNameLabel(this, 240, 240, 9015);
    Label4 = eventListHeading(this, 720);
    List1 = eventChoiceList(this, "List1", 960);
    CommandA = button(this, QStringLiteral("▼"), 1440, 2920, 1215);
    CommandB = button(this, QStringLiteral("▲"), 2760, 2920, 1215);
    CommandC = button(this, QStringLiteral("▼▼"), 5400, 2920, 1215);
    CommandD = button(this, QStringLiteral("▲▲"), 6720, 2920, 1215);
    Label5 = eventListHeading(this, 3480);
    List2 = eventChoiceList(this, "List2", 3720);
    Label2 = hintLine(this, 240, 5880, 9015);
    Combo1 = outputChoice(this, CR1, 240, 6705);
    Command4 = button(this, QStringLiteral("印刷(F4)"), 6705, 6705, 1230);
    Command10 = button(this, QStringLiteral("終了(F10)"), 8055, 6705, 1230);
    CR1.setParentWidget(this);
    CR1.setWindowTitle(QStringLiteral("発生新記録一覧印刷"));
    ui::connect(CommandA, &QPushButton::clicked, this, &Form77::CommandA_Click);
    ui::connect(CommandB, &QPushButton::clicked, this, &Form77::CommandB_Click);
    ui::connect(CommandC, &QPushButton::clicked, this, &Form77::CommandC_Click);
    ui::connect(CommandD, &QPushButton::clicked, this, &Form77::CommandD_Click);
    ui::connect(Command4, &QPushButton::clicked, this, &Form77::Command4_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form77::Command10_Click);
    SUB_ListPairWatch(List1, List2, {CommandA, CommandB, CommandC, CommandD});
    setWayOut([this] { Command10_Click(); });

    // The settings must be filled before the headings and the list are built, because listHeading
    // and listLine choose their columns from the same two flags.
    settings_.classes = クラス有無取得();
    settings_.printNumbers = 印刷用競技番号使用の有無取得();
    Label4->setText(meetrecords::listHeading(settings_));
    Label5->setText(Label4->text());
    CR1.setReportFileName(swgene::gPntPath + QStringLiteral("発生新記録.rpt"));
    CR1.setDataFiles(0, swgene::gPrintMdbPath);
    Combo1->setCurrentIndex(0);
    CR1.setDestination(report::Destination::Printer);
    // After a failed read both lists stay empty, and printRun then stops at its check for an empty
    // lower list.
    if (readProgramme())
        SUB_ProgramListSet(List1);
}

void Form77::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    if (cameToFront(*event)) {
        common::refreshMeetName(*Label1);
        Label2->setText(QStringLiteral("印刷するプログラムを下のリストに移動して下さい"));
    }
}

void Form77::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F4, [this] { Command4_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

// The assignment happens only once the read has returned its rows, so an exception during the read
// leaves programme_ with its previous contents.
bool Form77::readProgramme()
{
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    return proc.run([&] { programme_ = meetrecords::readProgramme(); });
}

// Appends to the given list without clearing it, so the caller must empty a list that already has
// lines or they appear twice. An empty programme clears both lists, whichever one was passed.
void Form77::SUB_ProgramListSet(QListWidget* list)
{
    if (programme_.empty()) {
        List1->clear();
        List2->clear();
        return;
    }
    for (const auto& row : programme_)
        list->addItem(meetrecords::listLine(row, settings_));
}

void Form77::CommandA_Click() { SUB_ListMove1To2(this); }
void Form77::CommandB_Click() { SUB_ListMove2To1(this); }

// Fills the lower list from programme_ instead of moving the upper lines, so the result is in
// event order whatever was moved before. Clearing both lists keeps an event from standing in two
// places. CommandD_Click does the same in the other direction.
void Form77::CommandC_Click()
{
    List2->clear();
    SUB_ProgramListSet(List2);
    List1->clear();
}

void Form77::CommandD_Click()
{
    List1->clear();
    SUB_ProgramListSet(List1);
    List2->clear();
}

// printRun can return early after it has turned the hourglass on, so the pointer and the button
// are restored here, once for all of its normal exits.
void Form77::Command4_Click()
{
    Command4->setEnabled(false);
    printRun();
    ui::setHourglass(false);
    Command4->setEnabled(true);
}

void Form77::printRun()
{
    if (List2->count() == 0) {
        ui::msgBox(QStringLiteral("印刷項目が選択されていません。"), MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
        return;
    }
    ui::setHourglass(true);
    // The lists may have been filled long ago, so the lines are checked against freshly read rows
    // and not against the ones they were built from.
    if (!readProgramme())
        return;
    // Holds pointers into programme_, so programme_ must not be read again or changed until the
    // rows have been built from them.
    std::vector<const reports::MapRow*> chosen;
    for (int i = 0; i < List2->count(); ++i) {
        const int number = meetrecords::lineEvent(List2->item(i)->text());
        const auto found = std::find_if(programme_.begin(), programme_.end(), [&](const reports::MapRow& row) {
            return row.integer(QStringLiteral("競技番号")) == number;
        });
        // One event that is gone abandons the whole run, even if the others were found. The upper
        // list is then rebuilt from the fresh rows and the operator has to choose again.
        if (found == programme_.end()) {
            ui::msgBox(QStringLiteral("他のユーザーによりデータベースが書き換えられた恐れがあります。\r"
                                      "正しく印刷するため、再度選択し直してください。"),
                       MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
            List1->clear();
            List2->clear();
            SUB_ProgramListSet(List1);
            return;
        }
        chosen.push_back(&*found);
    }
    enum Step : short { kRecordStep = 1, kWorkTableStep };
    DbProcedure proc(windowTitle());
    proc.setDataLine(kRecordStep, dberr::dataLine(QStringLiteral("記録データ")));
    proc.setDataLine(kWorkTableStep, dberr::dataLine(QStringLiteral("発生新記録一覧印刷データ")));
    proc.run([&] {
        // The step number is set before each stage and matches the numbers under which the two
        // data lines were registered above.
        swgene::gTaishoNo = kRecordStep;
        std::vector<reports::WorkRow> rows;
        // Rows follow the order of the lower list and each event's rows stay together. That order
        // matters because eventRows puts the event heading on an event's first row only.
        for (const reports::MapRow* event : chosen)
            for (auto& row : meetrecords::eventRows(*event, settings_.printNumbers))
                rows.push_back(std::move(row));
        swgene::gTaishoNo = kWorkTableStep;
        meetrecords::setFormulas(CR1);
        reports::WorkTable work(meetrecords::kWorkTable); // emptied first
        work.addAll(rows);
        work.finish();
        const int failure = CR1.printReport();
        // The table is emptied as soon as printReport returns and before its result is looked at,
        // so a failed print leaves no rows behind either.
        SUB_PrintTableClear(meetrecords::kWorkTable);
        if (failure != 0)
            ui::msgBox(CR1.lastErrorText(), MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    });
    List2->scrollToTop();
}

void Form77::Command10_Click() { unload(); }

} // namespace print
