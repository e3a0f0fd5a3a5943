// Form20's print and run: one collection run each, then the list print or the export.
#include "records/form20.h"

#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/disk_drive.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "records/partner_export.h"
#include "records/qualifier_list.h"
#include "records/qualifier_run.h"
#include "shell/folder_list.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace records {

namespace {

// The shared warning box of this screen: one OK button under the program's title.
void warn(const QString& text)
{
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
}

// Collects the numbers stored under Qt::UserRole on the selected rows, in list order. With nothing
// selected the result is simply empty.
std::vector<int> chosenNumbers(const QListWidget* list)
{
    std::vector<int> numbers;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected())
            numbers.push_back(list->item(row)->data(Qt::UserRole).toInt());
    }
    return numbers;
}

// The staging database TEMP.MDB, which the load could not open or create when it is missing.
bool stagingOpen()
{
    if (swgene::gTempDB)
        return true;
    warn(QStringLiteral("作業用のデータベース(TEMP.MDB)が使用できないため、処理できません。"));
    return false;
}

// The export does not start with fewer free bytes than this. The test is a strict "less than", so
// exactly 100000 is enough.
constexpr std::int64_t kLeastFree = 100000;
// The total size by which the export recognises the 1.2 MB diskette format. A target with another
// total makes it ask before going on.
constexpr std::int64_t kDisketteBytes = 1250304;

} // namespace

// Gives the number of qualifiers found, 0 when there are none, and -1 when the staging database is
// missing, the standards could not be read or the run failed. Both buttons depend on the sign: 0
// brings the "no data" warning, a negative count brings neither that warning nor any output.
int Form20::collect()
{
    if (!swgene::gTempDB)
        return -1;
    QualifierRun run(*swgene::gDB, *swgene::gTempDB, classDivision_, options(), windowTitle());
    run.showNumber = [this](int number) { Label6->setText(QStringLiteral("登録No. ") + QString::number(number).rightJustified(5)); };
    run.showCount = [this](int count) { Label9->setText(QStringLiteral("抽出者  ") + QString::number(count)); };
    std::vector<Standard> standards;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("記録データ")));
    // The standards are read before the run starts, so a database error here ends the collection
    // before any qualifier is looked for.
    if (!proc.run([&] { standards = readStandards(*swgene::gDB, classDivision_); }))
        return -1;
    run.collect(chosenNumbers(List2), chosenNumbers(List1), standards);
    Label6->setText(QStringLiteral("登録No. "));
    return run.failed() ? -1 : run.count();
}

void Form20::Command4_Click()
{
    Command4->setEnabled(false);
    // Asked before the hourglass goes on, so the warning does not appear under a busy cursor.
    const bool staging = stagingOpen();
    ui::setHourglass(true);
    const int count = staging ? collect() : -1;
    ui::setHourglass(false);
    // A collection that failed has been reported; what it left is not a list to print.
    if (count == 0)
        warn(QStringLiteral("該当するデータがありません。"));
    else if (count > 0 && FNC_HyojunToppaPrint())
        warn(QStringLiteral("印刷できませんでした。"));
    Command4->setEnabled(true);
}

// The qualifier list handed to the report control; true when an error was reported.
bool Form20::FNC_HyojunToppaPrint()
{
    DbProcedure proc(windowTitle(), DbProcedure::Kind::Editor);
    proc.setDataLine(dberr::dataLine(QStringLiteral("標準記録突破者印刷データ")));
    proc.setOnError([] { ui::setHourglass(false); });
    const bool printed = proc.run([&] {
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        // The maximum is set before the value because QProgressBar ignores a value outside its
        // current range.
        fillQualifierList(*swgene::gTempDB, *swgene::gPrintDB, *swgene::gDB, [this](int value, int maximum) {
            ProgressBar1->setMaximum(maximum);
            ProgressBar1->setValue(value);
        });
        ProgressBar1->hide();
        // The formulas have to be in place before the action that starts the report.
        setQualifierFormulas(CR1, Option1[0]->isChecked(), *swgene::gDB);
        CR1.setAction(1);
    });
    // The sense is turned round here: run gives true for success, while this method gives true for
    // an error.
    return !printed;
}

// Checks the staging database, the medium and the free space in that order, and only then touches
// any data. Every early return must enable the button again, or it would stay dead.
void Form20::Command5_Click()
{
    Command5->setEnabled(false);
    if (!stagingOpen()) {
        Command5->setEnabled(true);
        return;
    }
    const QString folder = outputFolder();
    if (FNC_DiskTotalBytes(folder) != kDisketteBytes &&
        ui::msgBox(QStringLiteral("今から出力するデータを他のシステムが読み込むような事がある場合は\r"
                                  "１．２メガ・フォーマットのＦＤＤへ出力してください。\r処理を続けますか？"),
                   ui::MsgButtons::YesNo, ui::MsgIcon::Question, dberr::appTitle()) == ui::MsgAnswer::No) {
        Dir1->setFocus();
        Command5->setEnabled(true);
        return;
    }
    if (FNC_DiskFreeBytes(folder) < kLeastFree) {
        warn(QStringLiteral("出力先に十分な空きがありません。"));
        Dir1->setFocus();
        Command5->setEnabled(true);
        return;
    }
    // The table is emptied before collecting, so rows from an earlier export cannot mix with the
    // new ones. If that fails, the count becomes -1 and nothing is collected or exported.
    DbProcedure emptying(windowTitle());
    const bool emptied = emptying.run([] { swgene::gTempDB->execute(QStringLiteral("DELETE FROM ＫＤＷＳＹＳ出")); });
    // A collection that met a database error is incomplete: nothing of it is exported.
    const int count = emptied ? collect() : -1;
    if (count == 0)
        warn(QStringLiteral("該当するデータがありません。"));
    if (count > 0) {
        PartnerExport exporter(*swgene::gDB, *swgene::gTempDB, folder, defaultAffiliation_);
        exporter.showNumber = [this](int number) { Label6->setText(QStringLiteral("登録No. ") + QString::number(number)); };
        // The bar is shown from inside the callback, so it appears with the first progress report.
        exporter.progress = [this](int value, int maximum) {
            ProgressBar1->show();
            ProgressBar1->setMaximum(maximum);
            ProgressBar1->setValue(value);
        };
        const PartnerExport::Result result = exporter.run();
        ProgressBar1->hide();
        // A result other than these two brings no message here.
        if (result == PartnerExport::SpaceRanOut)
            warn(QStringLiteral("出力先に十分な空きがなくなったため、処理を中断しました。"));
        else if (result == PartnerExport::Written)
            ui::msgBox(QStringLiteral("処理を終了しました。"), ui::MsgButtons::Ok, ui::MsgIcon::None, dberr::appTitle());
        showFiles();
    }
    Command5->setEnabled(true);
}

} // namespace records
