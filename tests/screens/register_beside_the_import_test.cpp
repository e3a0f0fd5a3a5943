// The partner import beside the other windows of the program: the import's log window shows the
// swimmers, its transaction is open and it lets events run at every swimmer. Meanwhile no other
// window takes the operator's keys, clicks or close box: nothing is started beside the import,
// nothing typed is lost, no question is asked, and the log window's 中止 still stops the import.
// Once the import has ended every window is as it was and its keys work as alone. Keys and clicks
// go through the window system, as the operator's do.
#include "common/abort_box.h"
#include "common/lock_wait_box.h"
#include "common/swgene.h"
#include "exchange/exchange_screens.h"
#include "exchange/form200.h"
#include "exchange/form201.h"
#include "gui_app.h"
#include "holder_process.h"
#include "kdw_fixture.h"
#include "meet_fixture.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/workspace.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "points/swpm01.h"
#include "print/form14.h"
#include "setup/form3.h"
#include "setup/form4.h"
#include "shell/menu1.h"
#include "shell/screen_table.h"
#include "shell/shell_windows.h"
#include "swimmers/form50.h"
#include "swimmers/form52.h"
#include "swimmers/swimmers_screens.h"
#include "teams/form57.h"
#include "teams/form7.h"
#include "wait_box_cancel.h"
#include "window_manager.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A key pressed while the window has the keyboard: the window system hands it to its focused control.
void keyInto(QWidget& window, Qt::Key key) { QTest::keyClick(window.windowHandle(), key); }

// A click where the window system shows the control.
void clickThroughWindow(QWidget& control)
{
    QWidget* window = control.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control.mapTo(window, control.rect().center()));
}

const char* const kMeet = "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属) VALUES"
                          " (3, 2, '川口　花子', 'ｶﾜｸﾞﾁ ﾊﾅｺ', 4), (7, 1, '山田　太郎', 'ﾔﾏﾀﾞ ﾀﾛｳ', 4);"
                          "INSERT INTO 所属 VALUES (12, '東京ＳＣ', 'ﾄｳｷｮｳｴｽｼｰ');";

const char* const kSwimmersStored = "SELECT group_concat(選手番号) FROM (SELECT 選手番号 FROM 選手マスター ORDER BY 1)";

// The partner's files of four swimmers, 101 to 104, without entries.
class PartnerFiles {
public:
    PartnerFiles()
    {
        for (const auto& [name, bytes] :
             {std::pair{u("Swcomp.txt"), kdwfixture::swimmer(u("101")) + kdwfixture::swimmer(u("102"))
                                             + kdwfixture::swimmer(u("103")) + kdwfixture::swimmer(u("104"))},
              std::pair{u("Swent.txt"), QByteArray()}}) {
            QFile f(dir_.path() + u("/") + name);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        qputenv("ZU_PRINT_TO_PDF_DIR", pdf_.path().toUtf8());
    }
    ~PartnerFiles() { qunsetenv("ZU_PRINT_TO_PDF_DIR"); }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QTemporaryDir pdf_;
};

// The meet opened as the program's, with the wait box, the scripted boxes and the partner's
// files; every window unloaded at the end.
struct ImportScene {
    explicit ImportScene(const char* fixture) : meet(u(kMeet) + u(fixture)), opened(meet.path()) {}
    ~ImportScene()
    {
        ui::forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ImportScene(const ImportScene&) = delete;
    ImportScene& operator=(const ImportScene&) = delete;

    testsupport::MeetDatabase meet;
    testsupport::OpenedMeet opened;
    const common::LockWaitBoxInstalled waitBox;
    ui::ScriptedMessageBoxes boxes;
    const PartnerFiles files;
};

// Runs `body` for each row of a table, each in a scene of its own built from the row's fixture
// and named in the failures it reports. A failed assertion ends its own row only.
template <typename Row, size_t N, typename Body>
void inEachScene(const Row (&rows)[N], const Body& body)
{
    guiApp();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ImportScene scene(row.fixture);
        body(row, scene);
    }
}

// Starts the import from its window with the swimmers' own numbers and returns when it has
// ended. `inside` runs once, the first time events run inside the import's transaction with the
// log window on view; `eachTime` every time events run meanwhile.
void runImport(const PartnerFiles& files, const std::function<void()>& inside, const std::function<void()>& eachTime = {})
{
    bool ran = false;
    QTimer beside;
    QObject::connect(&beside, &QTimer::timeout, [&] {
        if (!ran && ui::forms::findLoaded<exchange::Form201>() != nullptr && dao::openTransactions() > 0) {
            ran = true;
            inside();
        }
        if (eachTime)
            eachTime();
    });
    beside.start(0);
    auto& form200 = ui::forms::instance<exchange::Form200>();
    form200.showModeless();
    form200.chooseFolder(files.folder());
    form200.Option1[1]->setChecked(true);
    form200.Option1[1]->setFocus();
    keyInto(form200, Qt::Key_F5);
    beside.stop();
    EXPECT_TRUE(ran) << "events ran inside the import's transaction";
}

// The names of the windows loaded, in order.
QString loadedWindows()
{
    QStringList names;
    for (const ui::Screen* screen : ui::forms::loaded())
        names << QString::fromLatin1(screen->metaObject()->className());
    return names.join(u(","));
}

// What the operator has left in a window: the text of every box, the state of every button, the
// lines and the line chosen of every list.
QString leftIn(const QWidget& window)
{
    QStringList seen;
    for (const QLineEdit* box : window.findChildren<QLineEdit*>())
        seen << box->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        seen << QString::number(int(button->isChecked())) + QString::number(int(button->isEnabled()));
    for (const QListWidget* list : window.findChildren<QListWidget*>())
        seen << QString::number(list->count()) + u(":") + QString::number(list->currentRow());
    return seen.join(u("|"));
}

struct ImportEnd {
    const char* name;
    const char* fixture;     // SQL on the meet before the run
    bool readerAtCommit;     // another terminal reads while the import commits; the wait is cancelled
    const char* imported;    // the swimmers stored after the run
    int importMessages;      // the import's own messages, shown as it ends
    const char* importSays;  // its last, whole, in Japanese alone; none when it says nothing
};
const ImportEnd kImportEnds[] = {
    {"the import stored", "", false, "3,7,101,102,103,104", 0, nullptr},
    {"the engine ends the import (a full disk)",
     "CREATE TRIGGER engine_ends BEFORE INSERT ON 選手マスター WHEN NEW.選手番号 = 103 BEGIN "
     "SELECT RAISE(ROLLBACK, 'disk'); END",
     false, "3,7", 2, "取り込みを取り消しました。\r\nディスクまたはネットワークのエラーです。(Err= 3043)"}, // the swimmer refused, then the import
    {"the wait at the import's commit given up", "", true, "3,7", 1,
     "取り込みを取り消しました。\r\n他のユーザーがロックしているため、更新できません。(Err= 3260)"},
};

// What the operator does in another window while the import runs.
struct OtherWindow {
    const char* name;
    const char* fixture;
    // The window as the operator left it before the import began.
    std::function<ui::Screen&()> open;
    // The operator's keys, clicks or close box there while the import runs.
    std::function<void(ui::Screen&)> act;
    const char* stored; // what the window would store, read through another connection
    // The same once the import has ended: the window works as alone.
    std::function<void(ui::Screen&, ui::ScriptedMessageBoxes&, const testsupport::MeetDatabase&)> afterwards;
};

swimmers::Form50& registerOnSwimmer7WithANameTyped()
{
    auto& form = ui::forms::instance<swimmers::Form50>();
    form.showModeless();
    form.Text3->setFocus();
    form.Text3->setText(u("7"));
    QTest::keyClick(form.Text3, Qt::Key_Return);
    form.ImText1->setFocus();
    form.ImText1->setText(u("山田　次郎"));
    return form;
}

const OtherWindow kOtherWindows[] = {
    {"the swimmer register: F10 with a name typed",
     "",
     [] () -> ui::Screen& { return registerOnSwimmer7WithANameTyped(); },
     [](ui::Screen& w) { keyInto(w, Qt::Key_F10); },
     "SELECT trim(氏名) FROM 選手マスター WHERE 選手番号 = 7",
     [](ui::Screen& w, ui::ScriptedMessageBoxes& boxes, const testsupport::MeetDatabase&) {
         boxes.push(ui::MsgAnswer::Cancel);
         keyInto(w, Qt::Key_F10);
         ASSERT_EQ(boxes.shown().size(), 1u);
         EXPECT_EQ(boxes.shown()[0].text, u("登録されていません、登録しますか？"));
         EXPECT_TRUE(w.isVisible()) << "Cancel keeps the register";
     }},
    {"the swimmer register: F7 and its box",
     "",
     [] () -> ui::Screen& { return registerOnSwimmer7WithANameTyped(); },
     [](ui::Screen& w) { keyInto(w, Qt::Key_F7); },
     "SELECT trim(氏名) FROM 選手マスター WHERE 選手番号 = 7",
     [](ui::Screen& w, ui::ScriptedMessageBoxes& boxes, const testsupport::MeetDatabase&) {
         keyInto(w, Qt::Key_F7);
         ASSERT_EQ(boxes.shown().size(), 1u);
         EXPECT_EQ(boxes.shown()[0].text, u("複写用メモリに記憶されました"));
     }},
    {"the swimmer register: F6, the swimmer search",
     "",
     [] () -> ui::Screen& { return registerOnSwimmer7WithANameTyped(); },
     [](ui::Screen& w) { keyInto(w, Qt::Key_F6); },
     "SELECT trim(氏名) FROM 選手マスター WHERE 選手番号 = 7",
     nullptr},
    {"the swimmer register: its close box",
     "",
     [] () -> ui::Screen& { return registerOnSwimmer7WithANameTyped(); },
     [](ui::Screen& w) { testsupport::closeFromWindowManager(w); },
     "SELECT trim(氏名) FROM 選手マスター WHERE 選手番号 = 7",
     nullptr},
    {"the swimmer register: a click on 登録(F5)",
     "",
     [] () -> ui::Screen& { return registerOnSwimmer7WithANameTyped(); },
     [](ui::Screen& w) { clickThroughWindow(*static_cast<swimmers::Form50&>(w).Command[5]); },
     "SELECT trim(氏名) FROM 選手マスター WHERE 選手番号 = 7",
     [](ui::Screen& w, ui::ScriptedMessageBoxes& boxes, const testsupport::MeetDatabase& meet) {
         clickThroughWindow(*static_cast<swimmers::Form50&>(w).Command[5]);
         EXPECT_TRUE(boxes.shown().empty());
         EXPECT_EQ(meet.value(u("SELECT trim(氏名) FROM 選手マスター WHERE 選手番号 = 7")).toString(), u("山田　次郎"));
     }},
    {"the swimmer search: a name and 実行(F5)",
     "",
     [] () -> ui::Screen& {
         auto& form = ui::forms::instance<swimmers::Form52>();
         form.showModeless();
         form.Combo1->setCurrentIndex(0); // men
         form.Combo2->setCurrentIndex(0); // by name
         form.Text1->setEditText(u("山田*"));
         form.Text1->setFocus();
         return form;
     },
     [](ui::Screen& w) { keyInto(w, Qt::Key_F5); },
     "SELECT count(*) FROM 選手マスター WHERE 選手番号 < 100",
     [](ui::Screen& w, ui::ScriptedMessageBoxes& boxes, const testsupport::MeetDatabase&) {
         keyInto(w, Qt::Key_F5);
         EXPECT_TRUE(boxes.shown().empty());
         EXPECT_EQ(static_cast<swimmers::Form52&>(w).List1->count(), 2)
             << "swimmer 7 and the imported swimmer 101, both men named 山田";
     }},
    {"the affiliation register: a new name and F5 five times",
     "",
     [] () -> ui::Screen& {
         auto& form = ui::forms::instance<teams::Form7>();
         form.showModeless();
         form.ImText1->setFocus();
         form.ImText1->setText(u("神戸"));
         form.Text6->setText(u("ｺｳﾍﾞ"));
         return form;
     },
     [](ui::Screen& w) {
         for (int press = 0; press < 5; ++press)
             keyInto(w, Qt::Key_F5);
     },
     "SELECT group_concat(所属名) FROM 所属",
     [](ui::Screen& w, ui::ScriptedMessageBoxes& boxes, const testsupport::MeetDatabase& meet) {
         keyInto(w, Qt::Key_F5);
         EXPECT_TRUE(boxes.shown().empty());
         EXPECT_EQ(meet.value(u("SELECT group_concat(所属名) FROM (SELECT 所属名 FROM 所属 ORDER BY 所属番号)")).toString(),
                   u("神戸,東京ＳＣ"));
         EXPECT_EQ(static_cast<teams::Form7&>(w).List1->count(), 2);
     }},
    {"the meet names: F10, back to the meet settings",
     "",
     [] () -> ui::Screen& {
         auto& form = ui::forms::instance<setup::Form4>();
         form.showModeless();
         return form;
     },
     [](ui::Screen& w) { keyInto(w, Qt::Key_F10); },
     "SELECT count(*) FROM 大会設定",
     nullptr},
    {"the point options: an option clicked and F10",
     "UPDATE SWPSYS SET FLDB = 1, FLDC = 1, FLDD = 1, FLDE = 1, FLDF = 1;",
     [] () -> ui::Screen& {
         auto& form = ui::forms::instance<points::SWPM01>();
         form.showModeless();
         return form;
     },
     [](ui::Screen& w) {
         clickThroughWindow(*static_cast<points::SWPM01&>(w).Option[0][3]);
         keyInto(w, Qt::Key_F10);
     },
     "SELECT FLDA || '|' || FLDB || FLDC || FLDD || FLDE || FLDF FROM SWPSYS",
     [](ui::Screen& w, ui::ScriptedMessageBoxes& boxes, const testsupport::MeetDatabase& meet) {
         clickThroughWindow(*static_cast<points::SWPM01&>(w).Option[0][3]);
         keyInto(w, Qt::Key_F10);
         EXPECT_TRUE(boxes.shown().empty());
         EXPECT_EQ(meet.value(u("SELECT FLDA || '|' || FLDB || FLDC || FLDD || FLDE || FLDF FROM SWPSYS")).toString(),
                   u("0|41111"));
     }},
};

} // namespace

TEST(RegisterBesideTheImport, NoOtherWindowTakesInputWhileTheImportRunsAndEachIsAsItWasAfter)
{
    inEachScene(kOtherWindows, [](const OtherWindow& c, ImportScene& scene) {
        const testsupport::MeetDatabase& meet = scene.meet;
        ui::ScriptedMessageBoxes& boxes = scene.boxes;
        const PartnerFiles& files = scene.files;

        const QPointer<ui::Screen> other = &c.open();
        QApplication::processEvents();
        const QPointer<QWidget> focusBefore = other->focusWidget();
        const QString leftBefore = leftIn(*other);
        const QString storedBefore = meet.value(u(c.stored)).toString();
        QString windowsBefore;
        QString windowsMeanwhile;
        QString leftMeanwhile;
        size_t boxesMeanwhile = 99;
        Qt::CursorShape pointerMeanwhile = Qt::ArrowCursor;
        runImport(files, [&] {
            windowsBefore = loadedWindows();
            pointerMeanwhile = other->cursor().shape();
            c.act(*other);
            QApplication::processEvents();
            windowsMeanwhile = loadedWindows();
            leftMeanwhile = other.isNull() ? QStringLiteral("(closed)") : leftIn(*other);
            boxesMeanwhile = boxes.shown().size();
            // The log window's own button stops the import after the swimmer in hand.
            auto* log = ui::forms::findLoaded<exchange::Form201>();
            ASSERT_NE(log, nullptr);
            clickThroughWindow(*log->Command1);
        });

        EXPECT_EQ(windowsMeanwhile, windowsBefore) << "no window opened or closed by the other window's keys";
        EXPECT_EQ(leftMeanwhile, leftBefore) << "the other window took no key or click";
        EXPECT_EQ(boxesMeanwhile, 0u) << "no box while the import holds its transaction";
        EXPECT_EQ(pointerMeanwhile, Qt::WaitCursor) << "the hourglass over the held window";
        EXPECT_EQ(meet.value(u(kSwimmersStored)).toString(), u("3,7,101")) << "中止 stopped the import";
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        EXPECT_EQ(dao::openTransactions(), 0);

        // Once the import has ended: nothing was said or stored for the other window, which is
        // as the operator left it, focus and all.
        QTest::qWait(100);
        EXPECT_TRUE(boxes.shown().empty()) << (boxes.shown().empty() ? std::string() : boxes.shown()[0].text.toStdString());
        EXPECT_EQ(meet.value(u(c.stored)).toString(), storedBefore);
        ASSERT_FALSE(other.isNull());
        ASSERT_TRUE(other->isVisible());
        EXPECT_EQ(leftIn(*other), leftBefore);
        EXPECT_EQ(other->focusWidget(), focusBefore.data());
        EXPECT_EQ(other->cursor().shape(), Qt::ArrowCursor) << "the pointer back";
        if (c.afterwards) {
            boxes.clear();
            c.afterwards(*other, boxes, meet);
        }
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    });
}

TEST(RegisterBesideTheImport, ASavePressedWhileTheImportRunsIsNotTakenAndStoresWhenPressedAgainAfter)
{
    inEachScene(kImportEnds, [](const ImportEnd& c, ImportScene& scene) {
        const testsupport::MeetDatabase& meet = scene.meet;
        ui::ScriptedMessageBoxes& boxes = scene.boxes;
        const PartnerFiles& files = scene.files;

        swimmers::Form50& form50 = registerOnSwimmer7WithANameTyped();
        std::optional<Holder> reader;
        if (c.readerAtCommit) {
            reader.emplace(QStringList{meet.path(), u("reading")});
            ASSERT_EQ(reader->line(), u("ready"));
        }
        int levelMeanwhile = -1;
        size_t boxesMeanwhile = 99;
        QString nameMeanwhile;
        runImport(
            files,
            [&] {
                keyInto(form50, Qt::Key_F5);
                levelMeanwhile = swgene::gWs->transactionLevel();
                boxesMeanwhile = boxes.shown().size();
                nameMeanwhile = form50.ImText1->text();
            },
            [&] {
                if (c.readerAtCommit && dao::lockWaitUp() && loadedAbortBox() != nullptr && loadedAbortBox()->isVisible())
                    testsupport::clickWaitBoxCancel();
            });
        reader.reset();

        EXPECT_EQ(levelMeanwhile, 1) << "the import's level alone: nothing nested in it";
        EXPECT_EQ(boxesMeanwhile, 0u) << "no box while the import holds its transaction";
        EXPECT_EQ(nameMeanwhile, u("山田　次郎"));
        EXPECT_EQ(meet.value(u(kSwimmersStored)).toString(), u(c.imported));
        EXPECT_EQ(meet.value(u("SELECT trim(氏名) FROM 選手マスター WHERE 選手番号 = 7")).toString(), u("山田　太郎"))
            << "nothing of the press stored";
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        EXPECT_EQ(dao::openTransactions(), 0);

        // The import says what it has to say, and nothing more is said for the press.
        QTest::qWait(100);
        QStringList said;
        for (const ui::MsgRequest& shown : boxes.shown())
            said << shown.text;
        ASSERT_EQ(said.size(), static_cast<qsizetype>(c.importMessages)) << said.join(u(" / ")).toStdString();
        if (c.importSays != nullptr) {
            EXPECT_EQ(said.back(), u(c.importSays));
        }
        EXPECT_EQ(form50.currentNumber(), 7);
        EXPECT_EQ(form50.ImText1->text(), u("山田　次郎")) << "what was typed is kept";

        // Pressed again once the import has ended, the save is stored.
        boxes.clear();
        keyInto(form50, Qt::Key_F5);
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(meet.value(u("SELECT trim(氏名) FROM 選手マスター WHERE 選手番号 = 7")).toString(), u("山田　次郎"));
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    });
}

// A window brought to the front while the import runs (a click on it), or while its commit waits
// in the wait box for another terminal's read: the import's windows take the front back, the
// window reads nothing inside the import's transaction, and once the import has ended it shows
// what another terminal stored meanwhile. Each row: the window opened with what it shows read,
// the other terminal's change, and what the window shows before and after.
TEST(RegisterBesideTheImport, AWindowBroughtForwardMeanwhileGivesTheFrontBackAndShowsWhatIsStoredAfter)
{
    // The window, and what it shows of what it read.
    using Opened = std::pair<QWidget*, std::function<QString()>>;
    const auto meetNameOf = [](auto& screen) {
        screen.showModeless();
        return Opened{&screen, [label = screen.Label1] { return label->text(); }};
    };
    const char* const kMeetRenamed = "UPDATE 大会設定 SET 大会名1 = '改めた大会'";
    const struct {
        const char* name;
        std::function<Opened()> open;
        const char* change;
        const char* shownAfter;
    } rows[] = {
        {"the swimmer register's swimmer",
         [] {
             auto& form50 = ui::forms::instance<swimmers::Form50>();
             form50.showModeless();
             form50.Text3->setFocus();
             form50.Text3->setText(u("7"));
             QTest::keyClick(form50.Text3, Qt::Key_Return);
             return Opened{&form50, [&form50] { return form50.ImText1->text(); }};
         },
         "UPDATE 選手マスター SET 氏名 = '再改　太郎' WHERE 選手番号 = 7", "再改　太郎"},
        {"the class settings' meet name", [&] { return meetNameOf(ui::forms::instance<setup::Form3>()); }, kMeetRenamed,
         "改めた大会"},
        {"the team register's meet name", [&] { return meetNameOf(ui::forms::instance<teams::Form57>()); }, kMeetRenamed,
         "改めた大会"},
        {"the deck seeding print's meet name", [&] { return meetNameOf(ui::forms::instance<print::Form14>()); },
         kMeetRenamed, "改めた大会"},
        {"the swimmer search's meet name line", [&] { return meetNameOf(ui::forms::instance<swimmers::Form52>()); },
         kMeetRenamed, "改めた大会"},
    };
    guiApp();
    for (const bool atTheCommitsWait : {false, true})
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (atTheCommitsWait ? ", at the commit's wait" : ", during the run"));
            ImportScene scene("");
            const auto [window, shown] = row.open();
            QApplication::processEvents(); // its activation read before the other terminal's change
            const QString shownBefore = shown();
            ASSERT_FALSE(shownBefore.contains(u(row.shownAfter)));
            scene.meet.exec(u(row.change));
            std::optional<Holder> reader;
            if (atTheCommitsWait) {
                reader.emplace(QStringList{scene.meet.path(), u("reading")});
                ASSERT_EQ(reader->line(), u("ready"));
            }

            bool importInFront = false;
            QString shownMeanwhile = u("(not brought forward)");
            const auto bringForward = [&] {
                window->activateWindow();
                for (int turn = 0; turn < 5; ++turn)
                    QApplication::processEvents();
                const QWindow* front = QGuiApplication::focusWindow();
                importInFront = front != nullptr && front != window->windowHandle();
                shownMeanwhile = shown();
            };
            runImport(
                scene.files,
                [&] {
                    if (!atTheCommitsWait)
                        bringForward();
                    clickThroughWindow(*ui::forms::findLoaded<exchange::Form201>()->Command1);
                },
                [&] {
                    if (reader && dao::lockWaitUp() && loadedAbortBox() != nullptr && loadedAbortBox()->isVisible()) {
                        bringForward();
                        reader.reset(); // the other terminal's read ends, and the commit goes through
                    }
                });

            EXPECT_EQ(scene.meet.value(u(kSwimmersStored)).toString(), u("3,7,101")) << "中止 stopped the import";
            EXPECT_TRUE(importInFront) << "the import's window back in front";
            EXPECT_EQ(shownMeanwhile, shownBefore) << "nothing read inside the import's transaction";
            QTest::qWait(100);
            EXPECT_TRUE(shown().contains(u(row.shownAfter))) << "read once the import has ended: " << shown().toStdString();
            EXPECT_TRUE(scene.boxes.shown().empty());
            EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        }
}

// The log window minimised while the import runs (its title bar's button, the window manager's
// keys) comes back at once, the rest of the import on view and its 中止 within reach.
TEST(RegisterBesideTheImport, TheLogWindowMinimisedWhileTheImportRunsComesBack)
{
    guiApp();
    ImportScene scene("");
    bool minimised = false;
    bool backInView = false;
    runImport(scene.files, [&] {
        auto* log = ui::forms::findLoaded<exchange::Form201>();
        QObject::connect(log->windowHandle(), &QWindow::windowStateChanged, [&](Qt::WindowState state) {
            minimised = minimised || state == Qt::WindowMinimized;
        });
        log->windowHandle()->showMinimized();
        for (int turn = 0; turn < 5; ++turn)
            QApplication::processEvents();
        backInView = log->isVisible() && !log->isMinimized();
        clickThroughWindow(*log->Command1);
    });
    EXPECT_TRUE(minimised) << "the window manager's minimise reached the window";
    EXPECT_TRUE(backInView);
    EXPECT_EQ(scene.meet.value(u(kSwimmersStored)).toString(), u("3,7,101")) << "中止 stopped the import";
}

// The import window's close box (or Alt+F4) while its import runs: the window stays, and the
// import ends as it would without it; once the import has ended the close box works again.
TEST(RegisterBesideTheImport, TheImportWindowsCloseBoxWhileItsImportRunsEndsNothing)
{
    guiApp();
    ImportScene scene("");
    bool stayedMeanwhile = false;
    runImport(scene.files, [&] {
        testsupport::closeFromWindowManager(ui::forms::instance<exchange::Form200>());
        for (int turn = 0; turn < 5; ++turn)
            QApplication::processEvents();
        stayedMeanwhile = ui::forms::findLoaded<exchange::Form200>() != nullptr;
        clickThroughWindow(*ui::forms::findLoaded<exchange::Form201>()->Command1);
    });

    EXPECT_TRUE(stayedMeanwhile);
    EXPECT_EQ(scene.meet.value(u(kSwimmersStored)).toString(), u("3,7,101")) << "中止 stopped the import";
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    QTest::qWait(100);
    auto* form200 = ui::forms::findLoaded<exchange::Form200>();
    ASSERT_NE(form200, nullptr);
    EXPECT_TRUE(form200->isVisible());
    EXPECT_EQ(form200->StatusBar1->currentMessage(), QString()) << "the import ended its own way";
    EXPECT_TRUE(scene.boxes.shown().empty());

    testsupport::closeFromWindowManager(*form200);
    EXPECT_EQ(ui::forms::findLoaded<exchange::Form200>(), nullptr) << "its import over, the close box ends it";
}

// The import window opened from the main menu (F2, 4, Return), its opener waiting until it closes,
// the swimmer register open beside it: a close request on the register runs the register's way
// out while the import window stands idle. While an import runs the register is held apart and
// the request is dropped; asked again once the import has ended, it is taken.
TEST(RegisterBesideTheImport, TheRegisterBesideTheImportWindowOpenedFromTheMenuLeavesOnACloseRequestUnlessAnImportRuns)
{
    guiApp();
    exchange::registerScreens();
    swimmers::registerScreens();
    for (const bool duringAnImport : {false, true}) {
        SCOPED_TRACE(duringAnImport ? "an import running, then idle" : "the import window idle");
        ImportScene scene("");
        shell::showMainMenu(QString());
        const QPointer<shell::menu1> menu = shell::mainMenu();
        ASSERT_FALSE(menu.isNull());
        bool registerOpened = false;
        bool importWindowWaited = false;
        bool stayedWhileImporting = false;
        bool leftInTheWait = false;
        // The program's main loop, in which the register is opened and the menu's item runs: the
        // import window's opener waits in a loop above it.
        QEventLoop programsLoop;
        QTimer::singleShot(0, &programsLoop, [&] {
            registerOpened = shell::openScreen(u("Form50"), menu);
            const QPointer<swimmers::Form50> form50 = ui::forms::findLoaded<swimmers::Form50>();
            QTest::keyClick(menu, Qt::Key_F2);
            QTest::keyClick(menu, Qt::Key_4);
            QTimer::singleShot(0, menu, [&] {
                // Inside the import window's opener, which lets events run until that window closes.
                const auto* form200 = ui::forms::findLoaded<exchange::Form200>();
                importWindowWaited = form200 != nullptr && form200->isVisible() && !menu->isEnabled();
                if (duringAnImport)
                    runImport(scene.files, [&] {
                        testsupport::closeFromWindowManager(*form50);
                        for (int turn = 0; turn < 5; ++turn)
                            QApplication::processEvents();
                        stayedWhileImporting = !form50.isNull() && form50->isVisible();
                        clickThroughWindow(*ui::forms::findLoaded<exchange::Form201>()->Command1);
                    });
                if (!form50.isNull())
                    testsupport::closeFromWindowManager(*form50);
                leftInTheWait = form50.isNull() || !form50->isVisible();
                if (auto* window = ui::forms::findLoaded<exchange::Form200>())
                    keyInto(*window, Qt::Key_F10);
            });
            QTest::keyClick(menu, Qt::Key_Return); // the menu's import item, through the screen table
            programsLoop.quit();
        });
        programsLoop.exec();

        EXPECT_TRUE(registerOpened);
        EXPECT_TRUE(importWindowWaited);
        if (duringAnImport) {
            EXPECT_TRUE(stayedWhileImporting) << "held apart while the import runs";
            EXPECT_EQ(scene.meet.value(u(kSwimmersStored)).toString(), u("3,7,101")) << "中止 stopped the import";
        }
        EXPECT_TRUE(leftInTheWait) << "the register's way out ran beside the idle import window";
        EXPECT_TRUE(scene.boxes.shown().empty());
        EXPECT_EQ(ui::forms::findLoaded<exchange::Form200>(), nullptr) << "the import window closed";
        ASSERT_FALSE(menu.isNull());
        EXPECT_TRUE(menu->isEnabled()) << "the menu is given back";
    }
}
