#include "print/booklet_run.h"

#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/printer_helpers.h"
#include "common/swgene.h"
#include "print/booklet_page.h"
#include "platform/printer/printer.h"
#include "platform/ui/message_box.h"

namespace print::booklet {

namespace {

void tell(const QString& text, ui::MsgIcon icon, const QString& title)
{
    ui::msgBox(text, ui::MsgButtons::Ok, icon, title);
}

// The edition's paper on the target for the run; the target's own paper again after it.
class EditionPaper {
public:
    EditionPaper(printer::Printer& target, const Edition& edition) : target_(target), before_(target.paper())
    {
        if (edition.paper == 0)
            return;
        target.setPaperSize(edition.paper);
        target.setOrientation(printer::Orientation::Portrait);
    }
    ~EditionPaper()
    {
        target_.setPaperSize(before_.code);
        target_.setOrientation(before_.orientation);
    }
    EditionPaper(const EditionPaper&) = delete;
    EditionPaper& operator=(const EditionPaper&) = delete;

private:
    printer::Printer& target_;
    const printer::Paper before_;
};

// A page failure that ends the run, after the page itself reported it.
struct PageFailed {};

// The key of an event's heats, but the heat.
HeatKey eventKey(const EventRow& row, const MeetSettings& settings)
{
    const QVariant printNo = settings.printNoUse ? row.printNo : QVariant(row.event);
    return HeatKey{row.event, FNC_FieldConv(printNo, kFieldInteger, 0).toInt(), 0,
                   isFinalRound(FNC_FieldConv(row.round, kFieldFixedText, 10).toString()),
                   isRelayStroke(FNC_FieldConv(row.stroke, kFieldFixedText, 14).toString())};
}

} // namespace

RunOutcome printBooklet(const Edition& edition, const RunChoice& choice, printer::Printer& target)
{
    return printBooklet(edition, choice, target, std::shared_ptr<BookletReads>());
}

RunOutcome printBooklet(const Edition& edition, const RunChoice& choice, printer::Printer& target,
                        const std::shared_ptr<BookletReads>& reads)
{
    return printBooklet(
        edition, choice, target,
        [](printer::Printer& on, const Edition& e, const DrawOptions& options, BookletData& data) {
            return std::make_unique<PageDrawer>(on, e, options, data, e.caption);
        },
        reads);
}

RunOutcome printBooklet(const Edition& edition, const RunChoice& choice, printer::Printer& target,
                        const DrawerFactory& makeDrawer, const std::shared_ptr<BookletReads>& reads)
{
    if (choice.events.empty()) {
        tell(QStringLiteral("印刷項目が選択されていません。"), ui::MsgIcon::Exclamation, dberr::appTitle());
        return RunOutcome::NothingChosen;
    }
    if (!choice.mode) {
        tell(QStringLiteral("印刷方法が選択されていません。"), ui::MsgIcon::Exclamation, dberr::appTitle());
        return RunOutcome::NothingChosen;
    }
    // Refused before anything is printed: a smaller paper would lose the page's lower heats.
    if (edition.paper != 0 && !target.surface().takesPaper(edition.paper)) {
        tell(QStringLiteral("お使いのプリンタは") + edition.paperName + QStringLiteral("サイズ対応ではありません。"),
             ui::MsgIcon::Exclamation, edition.caption);
        return RunOutcome::PaperRefused;
    }
    const EditionPaper paper(target, edition);
    DrawOptions options{*choice.mode, choice.frame, choice.gothicEvents, choice.gothicSwimmers, {}, {}};
    SUB_PrtFontGet(options.gothicFont, options.minchoFont);
    target.setFontSize(edition.fontSize);

    RunOutcome outcome = RunOutcome::Completed;
    DbProcedure proc(edition.caption);
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    // A failed run leaves no document open: what the failed flush drew is cancelled.
    proc.setOnError([&] { target.killDoc(); });
    bool ran = false;
    try {
        ran = proc.run([&] {
            BookletData data(reads ? reads : meetReads(swgene::gDB));
            data.loadProgramme();
            const std::unique_ptr<PageDrawer> drawer = makeDrawer(target, edition, options, data);
            PagePlanner planner(edition, options.mode, data.largestLanes(),
                                [&data](int event) { return data.eventLanes(event); });
            planner.onPage = [&](const PlannedPage& page) {
                // A page that fails on its data is ejected and the run goes on; once the printer
                // has given the job up, every later page would fail alike and the run cannot
                // complete, so it ends there.
                const PageDrawer::PageOutcome drawn = drawer->drawPage(page);
                if (drawn == PageDrawer::PageOutcome::JobAbandoned ||
                    (drawn == PageDrawer::PageOutcome::Failed && edition.pageErrorEndsRun))
                    throw PageFailed{};
                target.newPage();
            };
            planner.onDocumentEnd = [&] { target.endDoc(); };
            for (size_t i = 0; i < choice.events.size(); ++i) {
                const EventRow* row = data.event(choice.events[i]);
                if (!row) {
                    outcome = RunOutcome::EventGone;
                    tell(QStringLiteral("他のユーザーによりデータベースが書き換えられた恐れがあります。\r"
                                        "正しく印刷するため、再度選択し直してください。"),
                         ui::MsgIcon::Exclamation, dberr::appTitle());
                    return;
                }
                planner.addEvent(eventKey(*row, data.settings()), FNC_FieldConv(row->heats, kFieldInteger, 0).toInt(),
                                 i == 0 ? choice.startHeat : 1);
            }
            planner.finish();
        });
    } catch (const PageFailed&) {
        target.killDoc(); // the page reported its failure
    }
    if (!ran)
        return RunOutcome::Failed;
    if (outcome == RunOutcome::Completed)
        tell(QStringLiteral("印刷完了"), ui::MsgIcon::Information,
             edition.completionUnderCaption ? edition.caption : dberr::appTitle());
    return outcome;
}

} // namespace print::booklet
