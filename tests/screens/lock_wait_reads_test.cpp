// Reads that meet another process holding the meet as a commit does: each waits in the wait box,
// reads once the lock is freed, and on Cancel gives up with the read's own wording. A screen
// whose opening reads were given up says so once and does not open, and nothing opens another
// box while the lock stays; a meet whose name could not be read for the lock is listed as
// whole; a list that reads inside its work table's transaction waits as any read, and given up
// fills nothing and leaves its work table as it was. A refresh of what a screen shows (its meet
// name as it comes to the front) neither waits nor speaks: the screen keeps what it shows until
// it can read again, and one first shown while the meet was held shows the name once it comes
// back after the release.
#include "common/abort_box.h"
#include "common/lock_wait_box.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "holder_process.h"
#include "typing.h"
#include "meet_fixture.h"
#include "wait_box_cancel.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/recordset.h"
#include "platform/dao/workspace.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "points/swpc01.h"
#include "points/swpm03.h"
#include "print/booklet_screen.h"
#include "print/form15.h"
#include "print/form54.h"
#include "print/form59.h"
#include "print/name_list_screen.h"
#include "print/result_sheet_screens.h"
#include "reports/start_individual.h"
#include "shell/form10.h"
#include "shell/menu1.h"
#include "shell/meet_list.h"
#include "shell/meet_store.h"
#include "shell/shell_windows.h"
#include "swimmers/form50.h"
#include "swimmers/form52.h"
#include "swimmers/swimmers_screens.h"
#include "teams/form7.h"
#include "teams/renumbering.h"

#include <string_view>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <optional>

namespace {

// When the wait box is looked at: past the engine's own short wait.
constexpr int kLookWhileWaitingMs = 1500;

const QString kMeet = QStringLiteral("UPDATE 大会設定 SET 大会名1 = '夏季大会';"
                                     "INSERT INTO 選手マスター (選手番号, 氏名, 主所属, 所属名称1) VALUES"
                                     " (1, '山田太郎', 1, '東京SC'), (2, '山田花子', 1, '大阪SC');");

QString errorText(const dao::DaoError& error) { return QStringLiteral("error %1").arg(error.number()); }

// Each read as the program runs it, and what it came to.
struct LockedRead {
    const char* name;
    std::function<void(const testsupport::MeetDatabase&)> before; // done while the file is free
    std::function<QString(const testsupport::MeetDatabase&)> read;
    const char* givenUp;   // what it comes to after Cancel in the wait box
    const char* waitedOut; // ... when the lock is freed while the box is up
    bool saysSo;           // a message says, once, that the read was given up
    const char* heading;   // what the main menu's heading shows afterwards; none without the menu
    // What stands once the wait's end has settled, after it was waited out; none: not looked at.
    std::function<QString()> settled = {};
    const char* settledWaitedOut = nullptr;
};

QString readOnFreshConnection(const testsupport::MeetDatabase& meet)
{
    try {
        auto fresh = swgene::gWs->openDatabase(meet.path());
        return fresh->openRecordset(QStringLiteral("SELECT 大会名1 FROM 大会設定"), dao::RecordsetType::Snapshot)
            .field(0)
            .toString();
    } catch (const dao::DaoError& error) {
        return errorText(error);
    }
}

QString meetListLine(const testsupport::MeetDatabase& meet)
{
    shell::MeetRecord record = shell::readMeetName(meet.path());
    record.folder = QStringLiteral("01");
    return shell::meetListLine(record);
}

void showMainMenu(const testsupport::MeetDatabase&)
{
    swimmers::registerScreens();
    shell::showMainMenu(QString());
}

// The register opened from its menu item, by the keys an operator presses.
QString openRegisterFromMenu(const testsupport::MeetDatabase&)
{
    shell::menu1* menu = shell::mainMenu();
    if (menu == nullptr)
        return QStringLiteral("no menu");
    QTest::keyClick(menu, Qt::Key_F2);
    QTest::keyClick(menu, Qt::Key_1);
    QTest::keyClick(menu, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto* form = ui::forms::findLoaded<swimmers::Form50>();
    if (form == nullptr)
        return QStringLiteral("not opened");
    return form->isVisible() ? QStringLiteral("opened") : QStringLiteral("loaded, not shown");
}

// The swimmer search on view with the men named 山田 listed, as found while the meet was free.
void showSearchResult(const testsupport::MeetDatabase& meet)
{
    ASSERT_TRUE(meet.exec(QStringLiteral("UPDATE 選手マスター SET 性別 = 1")));
    swimmers::registerScreens();
    auto& search = ui::forms::instance<swimmers::Form52>();
    search.showModeless();
    search.activateWindow();
    QApplication::processEvents();
    search.Combo1->setCurrentIndex(0); // men
    search.Combo2->setCurrentIndex(0); // by name
    search.Text1->setEditText(QStringLiteral("山田*"));
    QTest::keyClick(search.Text1, Qt::Key_F5);
    ASSERT_EQ(search.List1->count(), 2);
}

// A press on the search's first line, as the operator clicks it: whether the register opened,
// with the name it showed (it is closed again by F10 once on view).
QString pressFirstSearchLine(const testsupport::MeetDatabase&)
{
    auto* search = ui::forms::findLoaded<swimmers::Form52>();
    if (search == nullptr)
        return QStringLiteral("no search");
    QString seen = QStringLiteral("not opened");
    QTimer onView; // gone with the press, never firing into the next case
    QObject::connect(&onView, &QTimer::timeout, [&] {
        auto* form = ui::forms::findLoaded<swimmers::Form50>();
        if (form == nullptr || !form->isVisible() || seen != QStringLiteral("not opened"))
            return;
        seen = QStringLiteral("opened ") + form->ImText1->text();
        QTest::keyClick(form->ImText1, Qt::Key_F10);
    });
    onView.start(50);
    QListWidget* list = search->List1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    return seen;
}

// A new swimmer typed under number 3 of the register, its window the active one.
void typeNewSwimmer(const testsupport::MeetDatabase&)
{
    auto& form = ui::forms::instance<swimmers::Form50>();
    form.showModeless();
    form.activateWindow();
    QApplication::processEvents();
    form.Text3->setFocus();
    QTest::keyClicks(form.Text3, QStringLiteral("3"));
    QTest::keyClick(form.Text3, Qt::Key_Return);
    form.ImText1->setFocus();
    testsupport::typeText(form.ImText1, QStringLiteral("川口花子"));
}

// The register's save by its key: the number and the name it shows afterwards (the meet may
// still be held, so nothing is read from it here).
QString saveByF5(const testsupport::MeetDatabase&)
{
    auto& form = ui::forms::instance<swimmers::Form50>();
    QTest::keyClick(form.ImText1, Qt::Key_F5);
    return QStringLiteral("%1 %2").arg(form.currentNumber()).arg(form.ImText1->text());
}

// Where the register's focus stands.
QString registerFocus()
{
    const auto* form = ui::forms::findLoaded<swimmers::Form50>();
    if (form == nullptr)
        return QStringLiteral("not loaded");
    const QWidget* focus = form->focusWidget();
    if (const auto* option = qobject_cast<const QRadioButton*>(focus))
        return option->text();
    return focus == form->ImText1 ? QStringLiteral("氏名") : QStringLiteral("elsewhere");
}

QString renumber(const testsupport::MeetDatabase& meet)
{
    try {
        teams::renumberAffiliations(*swgene::gWs, *swgene::gDB, 1);
    } catch (const dao::DaoError& error) {
        return errorText(error);
    }
    return meet.value(QStringLiteral("SELECT group_concat(所属番号 || ':' || trim(所属名)) FROM (SELECT * FROM 所属 ORDER BY 1)"))
        .toString();
}

// The renumbering's reading as such, its first statement meeting the lock: the affiliations it
// plans.
QString planRenumbering(const testsupport::MeetDatabase&)
{
    try {
        const std::optional<teams::RenumberPlan> plan = teams::readRenumbering(*swgene::gDB, 1);
        if (!plan)
            return QStringLiteral("no swimmers");
        QStringList planned;
        for (const auto& affiliation : plan->affiliations)
            planned << QStringLiteral("%1:%2").arg(affiliation.number).arg(affiliation.name.trimmed());
        return planned.join(QLatin1Char(','));
    } catch (const dao::DaoError& error) {
        return errorText(error);
    }
}

// A start list's work table, PRINT.MDB beside the meet, holding a line of an earlier list.
void openPrintDatabase(const testsupport::MeetDatabase& meet)
{
    const QString path = meet.folder() + QStringLiteral("/PRINT.MDB");
    ASSERT_TRUE(testsupport::buildFromSchema(path, QStringLiteral("print.sql"),
                                             QStringLiteral("INSERT INTO スタートリスト印刷 (フィールド1) VALUES ('前');")));
    swgene::gPrintDB = swgene::gWs->openDatabase(path);
    swgene::gPrintMdbPath = path;
}

// The start list's fill: its work table is emptied and filled in one transaction of PRINT.MDB,
// inside which it reads the heat from the meet. What it came to, and the work table's lines
// read by another connection.
QString fillStartList(const testsupport::MeetDatabase&)
{
    const bool filled = FNC_StartKojinFill(1, 1, 8);
    auto other = dao::Database::open(swgene::gPrintMdbPath);
    const QString lines = other->openRecordset(QStringLiteral("SELECT count(*) || ':' || group_concat(ifnull(フィールド1, '')) "
                                                              "FROM スタートリスト印刷"),
                                               dao::RecordsetType::Snapshot)
                              .field(0)
                              .toString();
    swgene::gPrintDB->close();
    swgene::gPrintDB.reset();
    return (filled ? QStringLiteral("filled ") : QStringLiteral("not filled ")) + lines;
}

const LockedRead kReads[] = {
    {"a read on a fresh connection", {}, readOnFreshConnection, "error 3187", "夏季大会", false, nullptr},
    {"the meet list", {}, meetListLine, "01 (他の端末がデータを扱っているため大会名を読み取れません)", "01 夏季大会", false, nullptr},
    {"the register opened from the menu", showMainMenu, openRegisterFromMenu, "not opened", "opened", true, "夏季大会"},
    {"the register opened from the search's list", showSearchResult, pressFirstSearchLine, "not opened",
     "opened 山田花子", true, nullptr},
    {"the renumbering's first read", {}, renumber, "error 3187", "1:東京SC,2:大阪SC", false, nullptr},
    {"the renumbering's reading of the swimmers", {}, planRenumbering, "error 3187", "1:東京SC,2:大阪SC", false, nullptr},
    {"a start list's read inside its work table's transaction", openPrintDatabase, fillStartList, "not filled 1:前",
     "filled 10:100,100,100,100,100,100,100,100,100,100", true, nullptr},
    // The activation the box held is told when it has gone; the focus stays where the save put it.
    {"the register's save", typeNewSwimmer, saveByF5, "3 川口花子", "4 ", true, nullptr, registerFocus, "男子"},
};

// Clicks Cancel where the window system's click arrives, on the box's window.
void clickCancel(AbortBox& box)
{
    QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {}, box.Command1->mapTo(&box, box.Command1->rect().center()));
}

// How long what a wait's end sets going is watched, the lock still held.
constexpr int kSettleMs = 800;

} // namespace

TEST(LockWaitReads, EveryReadBesideAnotherCommitWaitsInTheBoxAndOnCancelSaysSoOnceWithTheReadWording)
{
    guiApp();
    for (const LockedRead& c : kReads) {
        for (const bool giveUp : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (giveUp ? ", given up" : ", waited out"));
            testsupport::MeetDatabase meet(kMeet);
            testsupport::OpenedMeet opened(meet.path());
            const common::LockWaitBoxInstalled waitBox;
            ui::ScriptedMessageBoxes boxes;
            if (c.before)
                c.before(meet);
            std::optional<Holder> committing(std::in_place, QStringList{meet.path(), QStringLiteral("committing")});
            ASSERT_EQ(committing->line(), QStringLiteral("ready"));

            bool boxShown = false;
            QTimer look; // gone with the case, never firing into the next
            look.setSingleShot(true);
            QObject::connect(&look, &QTimer::timeout, [&] {
                AbortBox* box = loadedAbortBox();
                boxShown = box != nullptr && box->isVisible();
                if (box != nullptr && giveUp)
                    clickCancel(*box);
                else
                    committing.reset();
            });
            look.start(kLookWhileWaitingMs);
            const testsupport::WaitBoxesOpened boxesOpened(true);
            const QString outcome = c.read(meet);
            // What the wait's end sets going (the activations it held back) runs while the lock stays.
            QTest::qWait(kSettleMs);
            committing.reset();

            EXPECT_TRUE(boxShown) << "the read waits in the wait box";
            EXPECT_EQ(boxesOpened.count(), 1) << "one wait, no box after it";
            if (c.heading != nullptr) {
                EXPECT_EQ(shell::mainMenu() != nullptr ? shell::mainMenu()->meetHeading() : QStringLiteral("no menu"),
                          QString::fromUtf8(c.heading));
            }
            EXPECT_EQ(outcome, QString::fromUtf8(giveUp ? c.givenUp : c.waitedOut));
            if (c.settled && !giveUp) {
                EXPECT_EQ(c.settled(), QString::fromUtf8(c.settledWaitedOut));
            }
            EXPECT_EQ(loadedAbortBox(), nullptr);
            EXPECT_EQ(dao::openTransactions(), 0);
            EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
            QStringList said;
            for (const ui::MsgRequest& shown : boxes.shown())
                said << shown.text;
            // The register's save reads the swimmer inside its own transaction, so giving up
            // its wait is the save's refusal, worded as another terminal holding the data.
            const QString wording = std::string_view(c.name) == "the register's save"
                                        ? QStringLiteral("他の端末がデータを扱っているため処理しませんでした。")
                                        : QStringLiteral("他のユーザーがロックしているため、読み取れません。(3187)");
            EXPECT_EQ(said, giveUp && c.saysSo ? QStringList{wording} : QStringList{});
            ui::forms::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

namespace {

// A screen that shows the meet name at its top.
struct ShowingScreen {
    const char* name;
    std::function<ui::Screen&()> load; // loaded, not yet shown
    std::function<QString(ui::Screen&)> heading;
    std::function<QString(ui::Screen&)> hint; // the hint line after it came back; none: not looked at
    std::function<void(ui::Screen&)> onceShown = {}; // what the operator does first on it
};

template <class Form> ui::Screen& loadedForm() { return ui::forms::instance<Form>(); }

template <class Form> QString label1(ui::Screen& screen) { return static_cast<Form&>(screen).Label1->text(); }

template <class Form> ShowingScreen headedByLabel1(const char* name) { return {name, loadedForm<Form>, label1<Form>, {}}; }

const ShowingScreen kShowingScreens[] = {
    {"the main menu", loadedForm<shell::menu1>,
     [](ui::Screen& screen) { return static_cast<shell::menu1&>(screen).meetHeading(); }, {}},
    headedByLabel1<swimmers::Form50>("the swimmer register"),
    headedByLabel1<teams::Form7>("the affiliation register"),
    {"the lane-box settings", loadedForm<shell::Form10>, label1<shell::Form10>,
     [](ui::Screen& screen) { return static_cast<shell::Form10&>(screen).Label2->text(); },
     // its hint line then asks for the courses seeding may use
     [](ui::Screen& screen) { static_cast<shell::Form10&>(screen).showPage(1); }},
    headedByLabel1<print::Form55>("the programme booklet"),
    headedByLabel1<print::Form32>("the programme booklet, ten heats"),
    headedByLabel1<print::Form13>("the programme booklet, twelve heats"),
    headedByLabel1<print::Form33>("the programme-form result sheets"),
    headedByLabel1<print::Form76>("the programme-form result sheets, ten heats"),
    headedByLabel1<print::Form17>("the affiliation list"),
    headedByLabel1<print::Form18>("the organisation list"),
    headedByLabel1<print::Form59>("the team list"),
    headedByLabel1<print::Form15>("the meet settings sheet"),
    headedByLabel1<print::Form54>("the swimmer-data print"),
    headedByLabel1<swimmers::Form52>("the swimmer search"),
    headedByLabel1<points::SWPC01>("the automatic point calculation"),
    headedByLabel1<points::SWPM03>("the per-event point assignment"),
};

// The meet with one event, so that the screens that list the programme have it to list.
const QString kShowingMeet = kMeet + QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, クラス番号)"
                                                    " VALUES (1, 1, '自由形', ' 100m', 'タイム決勝', 0);");

ui::Screen& shownScreen(const ShowingScreen& c)
{
    ui::Screen& screen = c.load();
    screen.showModeless();
    if (c.onceShown)
        c.onceShown(screen);
    return screen;
}

// One screen's case: the meet open with the wait box installed, and another window on view for
// the screen to come back from. Every screen is unloaded at its end.
struct ShowingCase {
    ShowingCase() : meet(kShowingMeet), opened(meet.path()) { elsewhere.show(); }
    ~ShowingCase()
    {
        ui::forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ShowingCase(const ShowingCase&) = delete;
    ShowingCase& operator=(const ShowingCase&) = delete;

    testsupport::MeetDatabase meet;
    testsupport::OpenedMeet opened;
    const common::LockWaitBoxInstalled waitBox;
    ui::ScriptedMessageBoxes boxes;
    QWidget elsewhere;
};

// Another window comes to the front and then the screen again, as the window manager brings them.
void bringBack(ui::Screen& screen, QWidget& elsewhere)
{
    elsewhere.activateWindow();
    QTest::qWait(100);
    screen.activateWindow();
    QTest::qWait(200);
}

} // namespace

TEST(LockWaitReads, AScreenComingBackReadsItsMeetNameQuietlyAndKeepsItWhileTheMeetIsHeld)
{
    guiApp();
    for (const ShowingScreen& c : kShowingScreens) {
        SCOPED_TRACE(c.name);
        ShowingCase on;
        ui::Screen& screen = shownScreen(c);
        QTest::qWait(100);
        ASSERT_EQ(c.heading(screen), QStringLiteral("夏季大会"));

        std::optional<Holder> committing(std::in_place, QStringList{on.meet.path(), QStringLiteral("committing")});
        ASSERT_EQ(committing->line(), QStringLiteral("ready"));
        const testsupport::WaitBoxesOpened boxesOpened(true);
        bringBack(screen, on.elsewhere);
        EXPECT_EQ(boxesOpened.count(), 0) << "no wait";
        EXPECT_EQ(c.heading(screen), QStringLiteral("夏季大会")) << "what it shows is kept";
        committing.reset();
        EXPECT_TRUE(on.boxes.shown().empty()) << "nothing said";

        // Free again, it shows the name registered meanwhile.
        ASSERT_TRUE(on.meet.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '秋季大会'")));
        bringBack(screen, on.elsewhere);
        EXPECT_EQ(c.heading(screen), QStringLiteral("秋季大会"));
        if (c.hint) {
            EXPECT_EQ(c.hint(screen), QStringLiteral("使用するレーンボックスを設定してください"));
        }
        EXPECT_EQ(dao::openTransactions(), 0);
    }
}

TEST(LockWaitReads, AScreenFirstShownWhileTheMeetIsHeldShowsItsMeetNameOnceBroughtBackAfterTheRelease)
{
    guiApp();
    for (const ShowingScreen& c : kShowingScreens) {
        SCOPED_TRACE(c.name);
        ShowingCase on;
        c.load(); // its opening reads done while the meet was free

        std::optional<Holder> committing(std::in_place, QStringList{on.meet.path(), QStringLiteral("committing")});
        ASSERT_EQ(committing->line(), QStringLiteral("ready"));
        const testsupport::WaitBoxesOpened boxesOpened(true);
        ui::Screen& screen = shownScreen(c);
        QTest::qWait(100);
        bringBack(screen, on.elsewhere);
        EXPECT_EQ(boxesOpened.count(), 0) << "no wait";
        EXPECT_TRUE(on.boxes.shown().empty()) << "nothing said";
        committing.reset();

        bringBack(screen, on.elsewhere);
        EXPECT_EQ(c.heading(screen), QStringLiteral("夏季大会"));
        EXPECT_TRUE(on.boxes.shown().empty()) << "nothing said";
        EXPECT_EQ(dao::openTransactions(), 0);
    }
}

namespace {

// Runs its work once, when the window it watches is hidden.
class OnHide : public QObject {
public:
    explicit OnHide(std::function<void()> work) : work_(std::move(work)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && work_)
            std::exchange(work_, {})();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> work_;
};

} // namespace

// The register's Last counts the swimmers and then moves to the last one. Its count waits in
// the wait box; as the box goes, the count read, another terminal empties the register, whose
// commit keeps every new reader out until it is done: the move finds no row.
TEST(LockWaitReads, LastOnARegisterEmptiedBetweenTheCountAndTheMoveSaysItIsTheLastRecord)
{
    guiApp();
    testsupport::MeetDatabase meet(kMeet);
    testsupport::OpenedMeet opened(meet.path());
    const common::LockWaitBoxInstalled waitBox;
    ui::ScriptedMessageBoxes boxes;
    auto& form = ui::forms::instance<swimmers::Form50>();
    form.showModeless();
    form.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(form.currentNumber(), 2);

    std::optional<Holder> committing(std::in_place, QStringList{meet.path(), QStringLiteral("committing")});
    ASSERT_EQ(committing->line(), QStringLiteral("ready"));
    std::optional<Holder> emptying;
    OnHide emptyAsTheBoxGoes([&] {
        emptying.emplace(QStringList{meet.path(), QStringLiteral("commit"), QStringLiteral("DELETE FROM 選手マスター")});
    });
    QTimer look; // gone with the test, never firing into another
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (AbortBox* box = loadedAbortBox())
            box->installEventFilter(&emptyAsTheBoxGoes);
        committing.reset();
    });
    look.start(kLookWhileWaitingMs);
    QTest::mouseClick(form.SSCommand[3], Qt::LeftButton);

    ASSERT_TRUE(emptying.has_value()) << "the count waited in the box";
    EXPECT_TRUE(emptying->line() == QStringLiteral("waiting") || emptying->line() == QStringLiteral("committed"))
        << emptying->line().toStdString();
    emptying.reset();
    QStringList said;
    for (const ui::MsgRequest& shown : boxes.shown())
        said << shown.text;
    EXPECT_EQ(said, QStringList{QStringLiteral("最後のレコードです。")});
    EXPECT_EQ(form.currentNumber(), 2) << "the swimmer on screen stays";
    EXPECT_EQ(meet.value(QStringLiteral("SELECT count(*) FROM 選手マスター")).toInt(), 0);
    EXPECT_EQ(dao::openTransactions(), 0);
    ui::forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
