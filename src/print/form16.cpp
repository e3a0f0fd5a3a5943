/*
 * Prints lists of new records or of standard times, by sex and by category. The kind chosen
 * reloads the category list, the current category fills the list of record names, and the print
 * run reads both lists back from the text of their lines. For each name and ticked sex the rows go
 * into a work table, the report engine prints from it, and the table is cleared before the next
 * report. After a run the choice is reset.
 */
#include "print/form16.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/quiet_refresh.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "print/output_choice.h"
#include "print/record_list_rows.h"
#include "reports/work_table.h"
#include "setup/screen_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace print {

using namespace setup::parts;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// Also the step of the page keys, so that a key press moves by one visible page.
constexpr int kListPage = 10;

// The lines are read back by position: the number from the first two characters, the name from
// byte 5. The number's width and the two blanks must therefore stay as they are. A null name
// leaves only the number part.
QString numberedLine(const QVariant& number, const QVariant& name)
{
    return FNC_FieldConv(number, 4, 2).toString() + QStringLiteral("  ") + name.toString();
}

// Needs a current line; both callers check for one first.
int lineNumber(const QListWidget* list) { return FNC_StrToInt(list->currentItem()->text().left(2).trimmed()); }

void warn(const QString& text) { ui::msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QString()); }

} // namespace

Form16::Form16(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("新記録一覧印刷 （ KDW版 ）"));
    setFixedSizeTwips(6600, 6600);
    buildControls();
    setWayOut([this] { Command10_Click(); });
    Option1->setChecked(true);
    if (!FNC_IchiranKubunSet())
        ui::msgBox(QStringLiteral("データベースエラーです。新記録またはクラスが読み取れません。"), MsgButtons::Ok,
                   MsgIcon::Critical, QString());
    Combo1->setCurrentIndex(0);
    CrystalReport1.setDestination(report::Destination::Printer);
    CrystalReport1.setWindowTitle(QStringLiteral("新記録一覧印刷"));
}

void Form16::buildControls()
{
    Label1 = meetNameLabel(this, 120, 120, 6300);
    auto* kinds = new QGroupBox(this);
    ui::setGeometryTwips(*kinds, 120, 540, 3600, 420);
    Option1 = new QRadioButton(QStringLiteral("新記録一覧"), kinds);
    Option2 = new QRadioButton(QStringLiteral("標準記録一覧"), kinds);
    ui::setGeometryTwips(*Option1, 100, 80, 1600, 300);
    ui::setGeometryTwips(*Option2, 1800, 80, 1700, 300);
    auto* sexes = new QGroupBox(this);
    ui::setGeometryTwips(*sexes, 3840, 540, 2580, 420);
    // The index in Check1 is the sex number handed on to the row search: 1 men, 2 women.
    for (int sex = 1; sex <= 2; ++sex) {
        Check1[sex] = new QCheckBox(sex == 1 ? QStringLiteral("男子") : QStringLiteral("女子"), sexes);
        ui::setGeometryTwips(*Check1[sex], 100 + (sex - 1) * 1200, 80, 1100, 300);
    }
    caption(this, QStringLiteral("優先とｸﾗｽ区分"), 120, 1080, 3000);
    List1 = fixedList(this, 120, 1320, 3000, kListPage);
    // The class query has no ORDER BY; the order comes from sorting the lines, which begin with
    // the number.
    List1->setSortingEnabled(true);
    caption(this, QStringLiteral("記録区分"), 3300, 1080, 3000);
    List2 = fixedList(this, 3300, 1320, 3120, kListPage);
    List2->setSortingEnabled(true);
    // Several names may be selected, and each is printed as a report of its own.
    List2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Label2 = hintLine(this, 120, 4900, 6300);
    Combo1 = outputChoice(this, CrystalReport1, 120, 5700);
    Command5 = button(this, QStringLiteral("印刷(F5)"), 3600, 5650, 1300);
    Command10 = button(this, QStringLiteral("終了(F10)"), 5050, 5650, 1400);

    const auto kindChosen = [this](bool on) {
        // Changing the kind toggles both buttons, one off and one on. Only the one switched on
        // reloads, so the lists are filled once.
        if (on && !FNC_IchiranKubunSet())
            ui::msgBox(QStringLiteral("データベースエラーです。新記録またはクラスが読み取れません。"), MsgButtons::Ok,
                       MsgIcon::Critical, QString());
    };
    ui::connect(Option1, &QRadioButton::toggled, this, kindChosen);
    ui::connect(Option2, &QRadioButton::toggled, this, kindChosen);
    // Also sent when List1 is cleared; there is then no current line and fillRecordNames only
    // empties List2.
    ui::connect(List1, &QListWidget::currentRowChanged, this, [this] { fillRecordNames(); });
    ui::connect(Command5, &QPushButton::clicked, this, &Form16::Command5_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form16::Command10_Click);
}

// Refreshes the meet name and hint only, so the operator's choice survives a switch to another
// window.
void Form16::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    if (cameToFront(*event)) {
        common::refreshMeetName(*Label1);
        Label2->setText(QStringLiteral("印刷したい項目を選んでください"));
    }
}

void Form16::bindKeys(ui::KeyCommands& keys)
{
    for (int key : {Qt::Key_F1, Qt::Key_PageUp})
        keys.bind(key, [this] { pageList(List1, kListPage, false); });
    for (int key : {Qt::Key_F2, Qt::Key_PageDown})
        keys.bind(key, [this] { pageList(List1, kListPage, true); });
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

// Puts the choice back to its start: both sexes ticked, lists refilled, first category current.
// Gives false when the read fails or 大会設定 does not hold exactly one row. A meet without classes
// still succeeds, with the priority line alone.
bool Form16::FNC_IchiranKubunSet()
{
    for (int sex = 1; sex <= 2; ++sex)
        Check1[sex]->setChecked(true);
    List1->clear();
    List2->clear();
    // Record names belong to the new-record list; for standard times the list stays empty and
    // disabled.
    List2->setEnabled(Option1->isChecked());
    bool settingsOne = false;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("クラスデータ")));
    const bool read = proc.run([&] {
        settingsOne = swgene::gDB->openRecordset(QStringLiteral("SELECT COUNT(*) FROM 大会設定"), dao::RecordsetType::Snapshot)
                          .field(0)
                          .toInt()
                   == 1;
        // Leaves only the lambda. With 0 or 2 settings rows the flag stays false and the check
        // after the read reports the failure.
        if (!settingsOne)
            return;
        List1->addItem(numberedLine(0, QStringLiteral("優先記録")));
        if (!クラス有無取得())
            return;
        auto rs = swgene::gDB->openRecordset(QStringLiteral("SELECT 番号, クラス名称 FROM クラス"), dao::RecordsetType::Snapshot);
        // A class whose name is all blanks is listed by its number alone.
        for (; !rs.eof(); rs.moveNext())
            List1->addItem(numberedLine(rs.field(0), rs.field(1).toString().trimmed().isEmpty() ? QVariant() : rs.field(1)));
    });
    if (!read || !settingsOne)
        return false;
    // Making the first line current also fills List2, through currentRowChanged.
    List1->setCurrentRow(0);
    return true;
}

// Offers the names of the current category, whose number is taken from its line; 0 is the priority
// category.
void Form16::fillRecordNames()
{
    List2->clear();
    if (!Option1->isChecked() || !List1->currentItem())
        return;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("新記録名称データ")));
    proc.run([&] {
        auto rs = swgene::gDB->openRecordset(
            QStringLiteral("SELECT 記録名称番号,記録名称 FROM 新記録名称 WHERE 記録区分番号 = %1 ORDER BY 記録名称番号")
                .arg(lineNumber(List1)),
            dao::RecordsetType::Snapshot);
        // The names after the first blank one are not offered.
        for (; !rs.eof() && !rs.field(1).toString().trimmed().isEmpty(); rs.moveNext())
            List2->addItem(numberedLine(rs.field(0), rs.field(1)));
    });
}

// The checks live in printRun so that its early returns still come back here and the button is
// enabled again.
void Form16::Command5_Click()
{
    Command5->setEnabled(false);
    printRun();
    Command5->setEnabled(true);
}

// All checks come before the hourglass is set, so a refused run has no pointer to restore.
void Form16::printRun()
{
    if (!Check1[1]->isChecked() && !Check1[2]->isChecked())
        return warn(QStringLiteral("印刷する性別を指定してください。"));
    if (!List1->currentItem())
        return warn(QStringLiteral("印刷項目を指定してください。"));
    const QString categoryName = FNC_ByteMid(List1->currentItem()->text(), 5, 20).trimmed();
    const bool records = Option1->isChecked();
    QList<QListWidgetItem*> names;
    // Walks the rows so that the reports come out in list order, whatever order the names were
    // clicked in.
    for (int i = 0; i < List2->count(); ++i)
        if (List2->item(i)->isSelected())
            names << List2->item(i);
    // Tells a category that has no names apart from one where none is selected.
    if (records && List2->count() == 0)
        return warn(categoryName + QStringLiteral("に新記録印刷項目は存在しません。"));
    if (records && names.isEmpty())
        return warn(QStringLiteral("印刷項目を指定してください。"));

    ui::setHourglass(true);
    records::ListChoice choice;
    choice.standardTimes = !records;
    choice.category = lineNumber(List1);
    choice.categoryName = categoryName;
    choice.printTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm"));
    CrystalReport1.setDataFiles(0, swgene::gPrintMdbPath);
    // Prints one report for each ticked sex, so two names with both sexes make four. The kind word
    // replaces both %1 marks; arg applies to the last literal only, so a percent sign in the
    // subject is left alone.
    const auto eachSex = [&](const QString& reportFile, const QString& subject, const QString& kindWord) {
        for (int sex = 1; sex <= 2; ++sex) {
            if (!Check1[sex]->isChecked())
                continue;
            choice.sex = sex;
            const QString noData = (sex == 1 ? QStringLiteral("男子") : QStringLiteral("女子")) + QStringLiteral("の")
                                 + subject + QStringLiteral("の%1データが存在しません。\rそのため%1印刷はできません。").arg(kindWord);
            printReport(reportFile, records::listRows(choice), noData);
        }
    };
    if (records) {
        for (QListWidgetItem* name : names) {
            // NoUpdate moves the current line to the name being printed without disturbing the
            // other selected ones.
            List2->setCurrentItem(name, QItemSelectionModel::NoUpdate);
            choice.nameNo = FNC_StrToInt(name->text().left(2).trimmed());
            choice.recordName = FNC_ByteMid(name->text(), 5, 10).trimmed();
            eachSex(QStringLiteral("記録印刷新記録.rpt"), FNC_ByteMid(name->text(), 5, 10).trimmed(), QStringLiteral("新記録"));
        }
    } else {
        eachSex(QStringLiteral("記録印刷標準記録.rpt"), categoryName, QStringLiteral("標準記録"));
    }
    // Has to wait until the loop is done: it clears List2 and with it the items that names points
    // to.
    FNC_IchiranKubunSet();
    ui::setHourglass(false);
}

// With no rows it only shows the given message, and the run goes on to the next sex or name.
void Form16::printReport(const QString& reportFile, const std::vector<std::map<int, QVariant>>& rows,
                         const QString& noData)
{
    if (rows.empty())
        return warn(noData);
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("新記録印刷データ")));
    proc.run([&] {
        reports::WorkTable work(records::kListTable); // emptied first
        for (const auto& row : rows)
            work.add(row);
        work.finish();
        CrystalReport1.setReportFileName(swgene::gPntPath + reportFile);
        const int failure = CrystalReport1.printReport();
        // Emptied whether or not the print succeeded, and before the error message, so that no
        // rows remain while the message waits.
        SUB_PrintTableClear(records::kListTable);
        if (failure != 0)
            ui::msgBox(CrystalReport1.lastErrorText(), MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    });
}

void Form16::Command10_Click() { unload(); }

} // namespace print
