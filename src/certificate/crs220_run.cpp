// The print run of the print screen: checks, the collection of the chosen events'
// certificates, then the printer or the preview.

#include "certificate/crpreview.h"
#include "certificate/crs220.h"
#include "certificate/crs_globals.h"
#include "certificate/current_layout.h"
#include "certificate/layout_format.h"
#include "certificate/print_run.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/platform_error.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/print_job.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <set>

namespace crs {

namespace {

// The over-capacity message in output spells out this number as ２０, so change both together.
constexpr size_t kPreviewSlots = 20;

// The paper's name without its measurements ("Ａ４"); an unknown code names B4.
QString paperWord(short code) { return FNC_SheetText(code).section(u'、', 0, 0); }

void tell(const QString& text, const QString& title, ui::MsgIcon icon = ui::MsgIcon::Information)
{
    ui::msgBox(text, ui::MsgButtons::Ok, icon, title);
}

} // namespace

std::vector<EventRow> CRS220::chosenEvents()
{
    // A single listed event needs no selecting, so it counts as chosen, as do all rows when Check1
    // is ticked.
    if (ProgCount == 1 || Check1->isChecked())
        PROG_GRID->selectAll();
    // The set sorts the rows, so certificates follow the grid from top to bottom whatever the
    // order of clicks: rows clicked as 5, 2 come out as 2, 5.
    std::set<int> rows;
    for (const QModelIndex& index : PROG_GRID->selectionModel()->selectedRows())
        rows.insert(index.row());
    std::vector<EventRow> events;
    for (const int r : rows) {
        // Events are rebuilt from the cell texts, so the operator's edits take effect in the run.
        // A position without an item reads as empty text.
        auto cell = [&](int c) { return PROG_GRID->item(r, c) ? PROG_GRID->item(r, c)->text() : QString(); };
        events.push_back({FNC_StrToInt(cell(0)), cell(1), cell(2), cell(3), cell(4), FNC_StrToInt(cell(5)), cell(6)});
    }
    return events;
}

void CRS220::setIdle()
{
    running_ = false;
    SSCommand4->setEnabled(true);
    SSCommand2->setEnabled(false);
    ui::resetPointer();
}

// The checks before running_ is set can simply return. After that, every way out must pass through
// setIdle, or the screen would refuse to close or print again: the empty choice, the end of the
// collection and the error handler all do so.
void CRS220::print()
{
    if (running_)
        return; // one run at a time
    DbProcedure proc(QStringLiteral("賞状印刷"));
    proc.setOnError([this] { setIdle(); });
    proc.run([&] {
        const std::optional<LayoutSettings> settings = decidedLayoutSettings(*swgene::gPrintDB);
        if (!settings)
            throw platform::Error(3021, QStringLiteral("カレント レコードがありません。"));
        gSaveNo = settings->layoutNo;
        if (!paperSupported(settings->paperSize)) {
            tell(QStringLiteral("お使いのプリンタは") + paperWord(settings->paperSize) + QStringLiteral("サイズ対応ではありません。"),
                 QStringLiteral("用紙サイズ"));
            return;
        }
        if (Combo2->currentText().isEmpty()) {
            tell(QStringLiteral("書体を選択してください。"), appTitle(), ui::MsgIcon::None);
            return;
        }
        StopFlg = false; // a request made before the run is not this run's
        running_ = true;
        Text3->setText(QStringLiteral("0"));
        ui::setHourglass(true);
        SSCommand4->setEnabled(false);
        SSCommand2->setEnabled(true);
        const std::vector<EventRow> events = chosenEvents();
        if (events.empty()) {
            setIdle();
            tell(QStringLiteral("印刷する種目を選択してください。"), QStringLiteral("印刷データ未選択"));
            return;
        }
        CollectOptions options;
        options.exact = FNC_StrToInt(Text1->text());
        options.excludeUpTo = FNC_StrToInt(Text2->text());
        options.meetAffiliation = swgene::gSysd[2].toInt();
        // The limit applies to the preview alone; a printer run keeps the default capacity of
        // CollectOptions.
        if (PRV_CHK->isChecked())
            options.capacity = kPreviewSlots;
        // Called for each kept certificate. Handling pending events here is what lets a click on
        // the stop button or F9 reach StopFlg while the collection is busy, and returning true
        // asks the collection to stop. Other handlers can run at this point too, which is why
        // print, closeScreen and changeEvent test running_.
        const Collection got = collectCertificates(*swgene::gDB, *settings, events, options, [this] {
            Text3->setText(QString::number(Text3->text().toInt() + 1));
            if (afterCertificate)
                afterCertificate();
            ui::processPendingEvents();
            return StopFlg;
        });
        // Comes before the messages and the output, so boxes appear with the normal pointer and
        // the screen can be closed again once the preview is open.
        setIdle();
        // A stopped run discards what it had collected: stopped after the fourth certificate, none
        // of the four is printed or previewed.
        if (got.stopped) {
            StopFlg = false;
            tell(QStringLiteral("中止しました"), QStringLiteral("印刷中止"));
            return;
        }
        output(got.certs, settings->texts, settings->layoutNo, settings->paperSize, got.overCapacity);
    });
}

void CRS220::output(const std::vector<Certificate>& certs, const CertificateTexts& texts, short layoutNo, short paper,
                    bool overCapacity)
{
    // Just a notice: the preview still opens below with the certificates that were kept.
    if (PRV_CHK->isChecked() && overCapacity)
        tell(QStringLiteral("レコードの保持数は２０までです。"), appTitle(), ui::MsgIcon::None);
    if (certs.empty()) {
        tell(QStringLiteral("印刷対象がありません。"), appTitle(), ui::MsgIcon::None);
        return;
    }
    if (PRV_CHK->isChecked()) {
        openCRPreview({certs, texts, paper});
        return;
    }
    ui::WaitCursor wait;
    // gLayout is shared by the program, so it is loaded afresh for the decided layout before
    // printing. Both loads must precede printCertificates, which draws from it.
    SUB_LayoutLoad(*swgene::gPrintDB, layoutNo, gLayout);
    SUB_ShowOrNotLoad(*swgene::gPrintDB, layoutNo, gLayout);
    ui::runPrintJob([&] { printCertificates(printer::systemPrinter(), certs, texts, gLayout, paper); },
                    ui::MsgIcon::Critical, {}, ui::PrintFailureText::WithReason);
}

} // namespace crs
