// The print run on a recording printer and into PDF files: the drawing of each edition
// against its golden display list, the text of the PDFs, and what a failure leaves behind.

#include "print/booklet_run.h"
#include "print/result_sheet_edition.h"
#include "print/result_sheet_page.h"

#include "booklet_meet.h"
#include "golden_display_list.h"
#include "common/db_error.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "longest_texts.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/printer/painter_surface.h"
#include "platform/printer/printer.h"
#include "platform/ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace print::booklet;

namespace {

// Gives each test a meet of its own, opened for the program, and a printer that records its
// drawing. The surface is shared with the printer so that a test can read the operations
// afterwards. The database is declared before the object that opens it, so it is created first and
// removed last.
class BookletPrint : public ::testing::Test {
protected:
    void SetUp() override { guiApp(); }

    testsupport::MeetDatabase meet{bookletmeet::meetSql()};
    testsupport::OpenedMeet opened{meet.path()};
    ui::ScriptedMessageBoxes boxes;
    std::shared_ptr<printer::RecordingSurface> surface = std::make_shared<printer::RecordingSurface>();
    printer::Printer target{surface};

    QStringList texts() const
    {
        QStringList shown;
        for (const ui::MsgRequest& request : boxes.shown())
            shown << request.text;
        return shown;
    }
};

// Runs the pdftotext command, which must be installed; if it cannot start, the result is an empty
// string. The layout option keeps what stands side by side on the page on one line of text, and
// the final dash sends the text to standard output.
QString pdfText(const QString& file)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

TEST_F(BookletPrint, EachEditionDrawsItsGoldenDisplayList)
{
    struct Case {
        const Edition& edition;
        Mode mode;
        bool frame;
        const char* golden;
    };
    const Case cases[] = {
        {twelveHeatEdition(), Mode::Continuous, false, "booklet_form55_continuous.txt"},
        {eightHeatEdition(), Mode::ContinuousRecords, true, "booklet_form32_records.txt"},
        {tenHeatEdition(), Mode::OneEvent, true, "booklet_form13_one_event.txt"},
    };
    for (const Case& c : cases) {
        // The surface collects operations across runs, so it is emptied to compare each edition
        // with its own golden file. The message boxes are left to add up and are counted after the
        // loop.
        surface->clear();
        RunChoice choice;
        choice.events = {1, 2, 3};
        choice.mode = c.mode;
        choice.frame = c.frame;
        choice.gothicEvents = false;
        ASSERT_EQ(printBooklet(c.edition, choice, target), RunOutcome::Completed) << c.golden;
        bookletmeet::expectGolden(surface->ops(), c.golden);
    }
    ASSERT_EQ(boxes.shown().size(), 3U);
    EXPECT_EQ(boxes.shown()[0].title, twelveHeatEdition().caption);
    EXPECT_EQ(boxes.shown()[2].title, dberr::appTitle()) << "the 10-heat edition reports under the program's title";
    for (const ui::MsgRequest& done : boxes.shown()) {
        EXPECT_EQ(done.text, QStringLiteral("印刷完了"));
        EXPECT_EQ(done.icon, ui::MsgIcon::Information);
    }
}

TEST_F(BookletPrint, EveryEditionPrintsItsPdfs)
{
    struct Case {
        const Edition& edition;
        Mode mode;
        // With one event a page the three events come out as three documents; in the continuous
        // mode they share one.
        int documents; // one a flush
    };
    const Case cases[] = {
        {twelveHeatEdition(), Mode::Continuous, 1},
        {eightHeatEdition(), Mode::OneEvent, 3},
        {tenHeatEdition(), Mode::Continuous, 1},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        auto pdfs = std::make_shared<printer::PrinterSurface>(printer::PrinterSurface::Output::PdfFolder, folder.path());
        printer::Printer onPaper(pdfs); // the run chooses the paper, as when it prints
        RunChoice choice;
        choice.events = {1, 2, 3};
        choice.mode = c.mode;
        ASSERT_EQ(printBooklet(c.edition, choice, onPaper), RunOutcome::Completed);
        const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        ASSERT_EQ(files.size(), c.documents) << c.edition.formName.toStdString();
        QString text;
        for (const QString& file : files)
            text += pdfText(folder.filePath(file));
        for (const char* expected : {"山田", "浪速クラブ", "高橋", "Ａ", "自由形", "平泳ぎ", "着順", "第一泳者"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << c.edition.formName.toStdString() << " " << expected;
        // Swimmer 5 is seated in event 1 heat 1 only, in lanes 50 and 9. The round uses 8 lanes,
        // so neither seat may bring the name onto paper.
        EXPECT_FALSE(text.contains(QStringLiteral("伊藤"))) << "a reserve and lane 9 print nothing";
        // The editions are compared by address: twelveHeatEdition() returns a reference to the
        // same object each time. This is the edition that picks its own paper.
        if (&c.edition == &twelveHeatEdition()) {
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {folder.filePath(files.front())});
            info.waitForFinished();
            // A point is 20 twips, and pdfinfo gives the page size in points.
            const QSizeF b4 = printer::paperSizeTwips(printer::Paper{12, printer::Orientation::Portrait}) / 20;
            EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                            .contains(QStringLiteral("Page size:       %1 x %2").arg(qRound(b4.width())).arg(qRound(b4.height()))))
                << "B4 portrait";
        }
    }
}

TEST_F(BookletPrint, TheLongestNameTheRegisterTakesPrintsWhole)
{
    // Swimmer 1 swims heat 1 of the preliminary and the final; his name and affiliation are
    // wider than the narrow lane cells and than the wide cells of a final on its own page.
    swgene::gDB->executeScript(testsupport::longestNamesSql(QStringLiteral("1")));
    using testsupport::kLongestAffiliation;
    using testsupport::kLongestName;
    struct Case {
        const Edition& edition;
        Mode mode;
        int event;
        QStringList line; // in this order on the line of the name
    };
    // The narrow cells shorten school and grade to 東2, while the wide cells of the final print
    // 東京２年. The last case is the wide one: event 3 alone on its page.
    const Case cases[] = {
        {eightHeatEdition(), Mode::Continuous, 1, {kLongestName, kLongestAffiliation, QStringLiteral("東2"), QStringLiteral(":")}},
        {tenHeatEdition(), Mode::Continuous, 1, {kLongestName, kLongestAffiliation, QStringLiteral("東2")}},
        {twelveHeatEdition(), Mode::Continuous, 1, {kLongestName, kLongestAffiliation, QStringLiteral("東2")}},
        {tenHeatEdition(), Mode::OneEvent, 3, {kLongestName, kLongestAffiliation, QStringLiteral("東京２年"), QStringLiteral("：")}},
    };
    for (const Case& c : cases) {
        const std::string name = c.edition.formName.toStdString() + " event " + std::to_string(c.event);
        QTemporaryDir folder;
        printer::Printer onPaper(
            std::make_shared<printer::PrinterSurface>(printer::PrinterSurface::Output::PdfFolder, folder.path()));
        RunChoice choice;
        choice.events = {c.event};
        choice.mode = c.mode;
        ASSERT_EQ(printBooklet(c.edition, choice, onPaper), RunOutcome::Completed) << name;
        const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        ASSERT_EQ(files.size(), 1) << name;
        const QString text = pdfText(folder.filePath(files.front()));
        // Looking for the full name also shows that it was not cut, and the remaining parts must
        // follow it on that same line in the given order.
        const QString line = testsupport::lineHolding(text, kLongestName);
        EXPECT_TRUE(testsupport::holdsInOrder(line, c.line)) << name << "\n" << text.toStdString();
    }
}

// Locks the meet from a second connection while the first page is drawn, and lets it go
// when that page ends.
class LockingSurface : public printer::RecordingSurface {
public:
    // Needs a connection of its own, because a lock shuts out other connections and not the one
    // that holds it.
    explicit LockingSurface(const QString& meetPath) : other_(dao::Database::open(meetPath)) {}
    void beginDoc() override
    {
        RecordingSurface::beginDoc();
        // Locks once in the surface's life. After the first release later documents begin without
        // a lock, which lets a test see the page after the failed one drawn normally.
        if (!locked_ && !released_) {
            other_->execute(QStringLiteral("BEGIN EXCLUSIVE"));
            locked_ = true;
        }
    }
    void newPage() override
    {
        release();
        RecordingSurface::newPage();
    }
    void endDoc() override
    {
        release();
        RecordingSurface::endDoc();
    }
    void abortDoc() override
    {
        release();
        RecordingSurface::abortDoc();
    }

private:
    // Reached from a new page, a document end and an abort, so the lock goes however the first
    // page finishes. A second call finds locked_ false and skips the ROLLBACK, which would have no
    // transaction to end.
    void release()
    {
        if (locked_)
            other_->execute(QStringLiteral("ROLLBACK"));
        locked_ = false;
        released_ = true;
    }
    std::shared_ptr<dao::Database> other_;
    bool locked_ = false;
    bool released_ = false;
};

// One event a page gives two documents. The first begins under the lock, its reads fail and the
// page is ended as it stands; that frees the lock for the second. The run still counts as
// completed, with the error message shown before the completion message.
TEST_F(BookletPrint, APageThatFailsIsEjectedAndTheNextPageIsDrawn)
{
    auto locking = std::make_shared<LockingSurface>(meet.path());
    printer::Printer onLockedMeet(locking);
    RunChoice choice;
    choice.events = {1, 3};
    choice.mode = Mode::OneEvent;
    EXPECT_EQ(printBooklet(eightHeatEdition(), choice, onLockedMeet), RunOutcome::Completed);
    ASSERT_EQ(boxes.shown().size(), 2U);
    // A read refused by another's lock has the read wording.
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("(3187)"))) << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(boxes.shown()[0].title, eightHeatEdition().caption);
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("印刷完了"));
    ASSERT_EQ(locking->pageCount(), 2);
    // Pages count from 1. The frames were drawn before the failing read, which is why the page has
    // boxes but no text.
    const QStringList failedPage = bookletmeet::displayList(locking->page(1));
    EXPECT_FALSE(failedPage.filter(QStringLiteral("box")).isEmpty()) << "the page keeps what was drawn";
    EXPECT_TRUE(failedPage.filter(QStringLiteral("text")).isEmpty());
    const QStringList nextPage = bookletmeet::displayList(locking->page(2));
    EXPECT_FALSE(nextPage.filter(QStringLiteral("平泳ぎ")).isEmpty()) << "the next page is drawn normally";
    EXPECT_FALSE(nextPage.filter(QStringLiteral("山田　太郎")).isEmpty());
}

TEST_F(BookletPrint, AFailedRunCancelsItsOpenDocumentAndNeverReportsCompletion)
{
    // An edition whose page failures end the run.
    Edition endsOnPageError = tenHeatEdition();
    endsOnPageError.pageErrorEndsRun = true;
    auto locking = std::make_shared<LockingSurface>(meet.path());
    printer::Printer onLockedMeet(locking);
    RunChoice choice;
    choice.events = {1, 3};
    choice.mode = Mode::OneEvent;
    EXPECT_EQ(printBooklet(endsOnPageError, choice, onLockedMeet), RunOutcome::Failed);
    EXPECT_FALSE(texts().contains(QStringLiteral("印刷完了")));
    const QStringList drawn = bookletmeet::displayList(locking->ops());
    // The open document is cancelled once and not ended, and event 3 is missing although it was
    // chosen.
    EXPECT_EQ(drawn.filter(QStringLiteral("abort")).size(), 1);
    EXPECT_TRUE(drawn.filter(QStringLiteral("end")).isEmpty()) << "no document is ended after the failure";
    EXPECT_TRUE(drawn.filter(QStringLiteral("平泳ぎ")).isEmpty()) << "nothing is printed after the failure";

    // A run that fails between documents reports the failure in place of completion.
    boxes.clear();
    // The abort above has rolled the lock back, so this write goes through. A heat number of 100
    // does not fit the two places of a heat key, and the run must fail on it before a page is
    // drawn.
    swgene::gDB->executeScript(QStringLiteral("UPDATE プログラム SET 組 = 100 WHERE 競技番号 = 3"));
    surface->clear();
    choice.mode = Mode::Continuous;
    EXPECT_EQ(printBooklet(eightHeatEdition(), choice, target), RunOutcome::Failed);
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical);
    EXPECT_EQ(boxes.shown()[0].title, eightHeatEdition().caption);
    EXPECT_TRUE(surface->ops().empty()) << "nothing was drawn before the refused heat";
}

// A printer that gives up every job it is handed, as one does where no printer is set up.
class RefusingSurface : public printer::RecordingSurface {
public:
    // Throws before anything is recorded, so the job fails at its very start.
    void beginDoc() override { throw printer::PrintJobFailed(QStringLiteral("プリンタが設定されていません。")); }
};

// Each edition of both the booklet and the result sheet, in each of its methods: one message
// for the failed job, no page tried after it, and no completion reported.
TEST_F(BookletPrint, APrinterThatGivesTheJobUpEndsTheRunWithOneMessageAndNoCompletion)
{
    using Run = RunOutcome (*)(const Edition&, const RunChoice&, printer::Printer&);
    // A lambda without captures converts to the plain function pointer, which lets booklet and
    // result sheet editions go through the same loop.
    const Run booklet = [](const Edition& e, const RunChoice& c, printer::Printer& p) { return printBooklet(e, c, p); };
    const std::vector<std::pair<const Edition*, Run>> runs{
        {&twelveHeatEdition(), booklet},         {&eightHeatEdition(), booklet},
        {&tenHeatEdition(), booklet},            {&eightHeatResultEdition(), printResultSheets},
        {&tenHeatResultEdition(), printResultSheets}};
    for (const auto& [edition, run] : runs) {
        // Takes the methods from the edition itself, so a method added there is covered without a
        // change here.
        for (Mode mode : edition->modes) {
            SCOPED_TRACE(edition->caption.toStdString() + " mode " + std::to_string(int(mode)));
            boxes.clear();
            printer::Printer refusing(std::make_shared<RefusingSurface>());
            RunChoice choice;
            // Two events make two documents when printed one a page; a run that went on after the
            // first refusal would show a second message.
            choice.events = {1, 3};
            choice.mode = mode;
            EXPECT_EQ(run(*edition, choice, refusing), RunOutcome::Failed);
            // Comparing the whole list proves both points at once: one failure message, and no
            // completion message next to it.
            EXPECT_EQ(texts(), QStringList{printer::PrintJobFailed::errorText()});
        }
    }
}

TEST_F(BookletPrint, NoEventOrNoMethodPrintsNothing)
{
    // The first call has a method but no event, the second an event but no method, so each message
    // can be tied to its own missing choice. Neither call may reach the printer.
    RunChoice choice;
    choice.mode = Mode::Continuous;
    EXPECT_EQ(printBooklet(eightHeatEdition(), choice, target), RunOutcome::NothingChosen);
    choice.events = {1};
    choice.mode.reset();
    EXPECT_EQ(printBooklet(eightHeatEdition(), choice, target), RunOutcome::NothingChosen);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("印刷項目が選択されていません。"), QStringLiteral("印刷方法が選択されていません。")}));
    EXPECT_TRUE(surface->ops().empty());
}

// Three individual events of 6, 5 and 3 heats with 8 lanes, one swimmer a heat, each named
// after the event and heat ("泳者1-6"): the 12-heat edition's first page fills all its rows.
QString fullPageMeetSql()
{
    // The events have 6 + 5 + 3 = 14 heats. Twelve fill the first page, with event 1 down the left
    // column and 2.1 to 2.5 and 3.1 down the right, and 3.2 and 3.3 are left for a second page.
    QString sql = QStringLiteral("UPDATE 大会設定 SET 使用水路予選 = 8, 使用水路タイム決勝 = 8, 使用水路決勝 = 8;"
                                 "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES"
                                 " (1, 1, '自由形', '  50m', '予選', 6, 0), (2, 1, '平泳ぎ', '  50m', '予選', 5, 0),"
                                 " (3, 1, '背泳ぎ', '  50m', '予選', 3, 0);");
    int swimmer = 0;
    for (const auto& [event, heats] : {std::pair{1, 6}, std::pair{2, 5}, std::pair{3, 3}})
        for (int heat = 1; heat <= heats; ++heat) {
            // Swimmer numbers run on across events, so no two heats share a swimmer and each heat
            // has a name found nowhere else.
            ++swimmer;
            // %1 is the swimmer, %2 the event and %3 the heat, filled in that order by the arg
            // calls. The swimmer of event 2 heat 3 is number 9 and is called 泳者2-3.
            sql += QStringLiteral("INSERT INTO 選手マスター (選手番号, 氏名, 主所属, 所属名称1) VALUES (%1, '泳者%2-%3', 1, 'ＳＣ');"
                                  "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (%2, %3, 4, %1);")
                       .arg(swimmer)
                       .arg(event)
                       .arg(heat);
        }
    return sql;
}

// The same setting on the 14-heat meet; the tests bring their own printers.
class BookletFullPage : public ::testing::Test {
protected:
    void SetUp() override { guiApp(); }

    testsupport::MeetDatabase meet{fullPageMeetSql()};
    testsupport::OpenedMeet opened{meet.path()};
    ui::ScriptedMessageBoxes boxes;
};

TEST_F(BookletFullPage, TheTwelveHeatEditionPrintsEveryHeatOnTheB4PaperItsPageIsLaidOutFor)
{
    QTemporaryDir folder;
    printer::Printer onPaper(std::make_shared<printer::PrinterSurface>(printer::PrinterSurface::Output::PdfFolder, folder.path()));
    RunChoice choice;
    choice.events = {1, 2, 3};
    choice.mode = Mode::Continuous;
    ASSERT_EQ(printBooklet(twelveHeatEdition(), choice, onPaper), RunOutcome::Completed);
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 1);
    const QString text = pdfText(folder.filePath(files.front()));
    // Walks through the same event and heat counts as the seed, so both lists have to change
    // together. A heat that falls off the paper's edge or off the page plan shows up as a missing
    // name.
    for (const auto& [event, heats] : {std::pair{1, 6}, std::pair{2, 5}, std::pair{3, 3}})
        for (int heat = 1; heat <= heats; ++heat)
            EXPECT_TRUE(text.contains(QStringLiteral("泳者%1-%2").arg(event).arg(heat))) << event << "-" << heat;
    // Code 0 is what the printer had before the run, which asked for B4 for its own document
    // alone.
    EXPECT_EQ(onPaper.paper().code, 0) << "the printer keeps its own paper for other prints";
}

// A printer that cannot take B4.
class NoB4Surface : public printer::RecordingSurface {
public:
    // Paper code 12 is B4; other codes are accepted, so the refusal depends on the edition's paper
    // and nothing else.
    bool takesPaper(int code) const override { return code != 12; }
};

TEST_F(BookletFullPage, APrinterWithoutB4IsToldSoBeforeAnythingIsPrinted)
{
    auto surface = std::make_shared<NoB4Surface>();
    printer::Printer withoutB4(surface);
    RunChoice choice;
    choice.events = {1, 2, 3};
    choice.mode = Mode::Continuous;
    // The paper is asked about before a document begins, so the refusal leaves no operation on the
    // surface and gives an outcome of its own, distinct from Failed.
    EXPECT_EQ(printBooklet(twelveHeatEdition(), choice, withoutB4), RunOutcome::PaperRefused);
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("お使いのプリンタはＢ４サイズ対応ではありません。"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(boxes.shown()[0].title, twelveHeatEdition().caption);
    EXPECT_TRUE(surface->ops().empty());
    // The same printer and choice go on to the 8-heat edition, which does not need B4 and
    // therefore completes.
    boxes.clear();
    EXPECT_EQ(printBooklet(eightHeatEdition(), choice, withoutB4), RunOutcome::Completed) << "the other editions print on the printer's paper";
}

} // namespace
