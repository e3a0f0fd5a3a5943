// Two close requests from the window manager back to back (a double click on the close box,
// Alt+F4 twice), on every window of both programs: the window's way out runs once, never two
// questions stand at once, and nothing crashes or ends the program. A close request that comes
// with a key asking a question, or with another window's way out, in one pass of the event loop
// is dropped while they ask.
#include "common/swgene.h"
#include "meet_fixture.h"
#include "platform/dao/dao_error.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "setup/form3.h"
#include "setup/form4.h"
#include "shell/form24.h"
#include "shell/menu1.h"
#include "shell/screen_table.h"
#include "shell/shell_windows.h"
#include "swimmers/form50.h"
#include "teams/form57.h"
#include "transfer/meet_reopen.h"
#include "typing.h"
#include "window_manager.h"
#include "window_walk.h"
#include "zu_screen.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

// Test names print the window's name.
void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

using screentest::zuWindowNames;

// Answers each question as its default button does, after letting the program run as the
// question's own loop would while the operator reads it (a box coming on view has posted
// events of its own, so the loop delivers every posted event waiting, those posted before it
// too); counts how many stood at once.
class QuestionsWatched {
public:
    explicit QuestionsWatched(ui::ScriptedMessageBoxes& boxes)
    {
        boxes.onShown([this](const ui::MsgRequest&) {
            most_ = std::max(most_, ++up_);
            for (int turn = 0; turn < 3; ++turn) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
            --up_;
        });
    }
    int mostAtOnce() const { return most_; }

private:
    int up_ = 0;
    int most_ = 0;
};

// The questions shown, in order.
QStringList texts(const ui::ScriptedMessageBoxes& boxes)
{
    QStringList shown;
    for (const ui::MsgRequest& box : boxes.shown())
        shown << box.text;
    return shown;
}

// The faults of two close requests to the window, after what was typed into its focused box;
// with mustLeave, a window still on view afterwards is one too.
QStringList doubleCloseFaults(QWidget& window, const QString& typed, bool mustLeave = false)
{
    ui::ScriptedMessageBoxes boxes;
    const QuestionsWatched questions(boxes);
    if (!typed.isEmpty() && QApplication::focusWidget() != nullptr)
        QTest::keyClicks(QApplication::focusWidget(), typed);
    const QString title = window.windowTitle();
    const QPointer<QWidget> guarded(&window);
    testsupport::requestClose(window);
    if (!guarded.isNull())
        testsupport::requestClose(window);
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    QStringList faults;
    if (questions.mostAtOnce() > 1)
        faults << title + QStringLiteral(": two questions stood at once: ") + texts(boxes).join(QStringLiteral(" / "));
    const QStringList shown = texts(boxes);
    for (const QString& text : shown)
        if (shown.count(text) > 1 && !faults.contains(title + QStringLiteral(": asked twice: ") + text))
            faults << title + QStringLiteral(": asked twice: ") + text;
    if (mustLeave && !guarded.isNull() && guarded->isVisible())
        faults << title + QStringLiteral(": stays, after: ") + shown.join(QStringLiteral(" / "));
    return faults;
}

class CloseTwice : public screentest::ZuScreen {};

TEST_P(CloseTwice, RunsTheWayOutOnce)
{
    lookAtTheNamedWindow([](QWidget& window) { return doubleCloseFaults(window, QString()); });
}

INSTANTIATE_TEST_SUITE_P(Windows, CloseTwice, ::testing::ValuesIn(zuWindowNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

// The meet closed and opened again beside each window, as the transfer copy does: two close
// requests say whatever error the window meets once, ask nothing twice, and the window leaves.
// Left aside: the windows that take no close request at rest anyway (the result import leaves by
// F10 alone, the backup's box when its work stops), and the meet settings, whose way out stores
// the settings and, the store refused, asks whether to end unsaved (Cancel, its default, stays).
class CloseAfterAReopen : public screentest::ZuScreen {};

TEST_P(CloseAfterAReopen, SaysTheErrorOnceAndLeaves)
{
    const bool staysByItsOwnRule = QStringList{QStringLiteral("Form201"), QStringLiteral("AbortBox"), QStringLiteral("Form3")}
                                       .contains(GetParam());
    lookAtTheNamedWindow([&](QWidget& window) {
        swgene::gSwimMdbPath = meet_.path();
        transfer::reopenMeet(true);
        transfer::reopenMeet(false);
        return doubleCloseFaults(window, QString(), !staysByItsOwnRule);
    });
}

INSTANTIATE_TEST_SUITE_P(Windows, CloseAfterAReopen, ::testing::ValuesIn(zuWindowNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

// The registers whose way out asks to store what was typed, with a change in the box the
// focus starts in.
class CloseTwiceAfterAChange : public screentest::ZuScreen {};

TEST_P(CloseTwiceAfterAChange, AsksOnce)
{
    lookAtTheNamedWindow([](QWidget& window) { return doubleCloseFaults(window, QStringLiteral("1")); });
}

INSTANTIATE_TEST_SUITE_P(Registers, CloseTwiceAfterAChange,
                         ::testing::Values(QStringLiteral("Form4"), QStringLiteral("Form6"), QStringLiteral("Form27"),
                                           QStringLiteral("Form28")),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

class CertificateCloseTwice : public screentest::CertificateScreen {};

TEST_P(CertificateCloseTwice, RunsTheWayOutOnce)
{
    ui::ScriptedMessageBoxes boxes;
    screentest::takeBackQuitRequest();
    QWidget* window = screentest::reachCertificateWindow(GetParam());
    ASSERT_NE(window, nullptr) << "not reached";
    const QStringList faults = doubleCloseFaults(*window, QString());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(CertificateProgram, CertificateCloseTwice, ::testing::ValuesIn(screentest::certificateWindows()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

// A meet with swimmer 7 and team 1, neither seated nor in a relay order, and the registers
// opened on them as the menu opens them.
class CloseBesideAQuestion : public ::testing::Test {
protected:
    CloseBesideAQuestion()
        : meet_(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, 主所属) VALUES (7, 1, '山田　太郎', 4);"
                               "INSERT INTO チームマスター (チーム番号, チーム名, 所属番号, 加盟団体番号, 性別, 第1泳者)"
                               " VALUES (1, 'T1', 0, 0, 1, 0);"))
    {
        screentest::zuWindows(); // the application, and the screens the menu opens by name
    }
    void TearDown() override { screentest::closeEveryWindow(); }
    // The register on swimmer 7 (the last), the focus in the name box.
    swimmers::Form50& swimmerRegister()
    {
        shell::openScreen(QStringLiteral("Form50"), nullptr);
        auto& form = ui::forms::instance<swimmers::Form50>();
        activate(form);
        return form;
    }
    // The team register on team 1, typed into its number box; the focus in the name box.
    teams::Form57& teamRegister()
    {
        shell::openScreen(QStringLiteral("Form57"), nullptr);
        auto& form = ui::forms::instance<teams::Form57>();
        activate(form);
        form.Text2->setFocus();
        QTest::keyClicks(form.Text2, QStringLiteral("1"));
        QTest::keyClick(form.Text2, Qt::Key_Tab);
        form.ImText1->setFocus();
        return form;
    }
    static void activate(QWidget& window)
    {
        window.activateWindow();
        QApplication::processEvents();
    }
    QString stored(const char* sql) const { return meet_.value(QString::fromUtf8(sql)).toString(); }

    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_{meet_.path()};
};

// The window's close box or Alt+F4, then at once a key whose command asks a question: the
// question stands alone and is answered, the window stays unless that answer closes it, and the
// operator's next close request runs the window's way out as usual.
struct KeyAfterClose {
    const char* what;
    bool teamRegister;
    bool changed; // a letter typed at the end of the name first
    Qt::Key key;
    ui::MsgAnswer answer;
    const char* question;
    bool closedByTheAnswer;
    const char* query; // read through a second connection afterwards
    const char* storedAfter;
};

void PrintTo(const KeyAfterClose& c, std::ostream* out) { *out << c.what; }

class CloseWithAKeysQuestion : public CloseBesideAQuestion, public ::testing::WithParamInterface<KeyAfterClose> {};

TEST_P(CloseWithAKeysQuestion, IsDroppedWhileItIsAsked)
{
    const KeyAfterClose& c = GetParam();
    QWidget& window = c.teamRegister ? static_cast<QWidget&>(teamRegister()) : swimmerRegister();
    const QPointer<QWidget> guarded(&window);
    ui::ScriptedMessageBoxes boxes;
    const QuestionsWatched questions(boxes);
    if (c.changed) {
        QWidget* name = QApplication::focusWidget();
        ASSERT_NE(name, nullptr);
        QTest::keyClick(name, Qt::Key_End);
        testsupport::typeText(name, QStringLiteral("X"));
    }
    boxes.push(c.answer);
    testsupport::requestClose(window);
    QTest::keyClick(QApplication::focusWidget(), c.key);
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    const QStringList shown = texts(boxes);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QString::fromUtf8(c.question));
    EXPECT_EQ(shown.count(shown.first()), 1) << shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(questions.mostAtOnce(), 1) << shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(guarded.isNull() || !guarded->isVisible(), c.closedByTheAnswer);
    EXPECT_EQ(stored(c.query), QString::fromUtf8(c.storedAfter));
    if (guarded.isNull() || !guarded->isVisible())
        return;
    boxes.push(ui::MsgAnswer::No); // a change still typed is dropped
    testsupport::requestClose(window);
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_TRUE(guarded.isNull() || !guarded->isVisible()) << "the next request was not taken";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CloseWithAKeysQuestion,
    ::testing::Values(
        KeyAfterClose{"SwimmerF8Yes", false, false, Qt::Key_F8, ui::MsgAnswer::Yes,
                      "登録Ｎｏ．7 の選手のデータを削除します、よろしいですか？", false, "SELECT count(*) FROM 選手マスター", "0"},
        KeyAfterClose{"SwimmerF8No", false, false, Qt::Key_F8, ui::MsgAnswer::No,
                      "登録Ｎｏ．7 の選手のデータを削除します、よろしいですか？", false, "SELECT 氏名 FROM 選手マスター",
                      "山田　太郎"},
        KeyAfterClose{"SwimmerF10Yes", false, true, Qt::Key_F10, ui::MsgAnswer::Yes, "登録されていません、登録しますか？",
                      true, "SELECT 氏名 FROM 選手マスター", "山田　太郎X"},
        KeyAfterClose{"SwimmerF10Cancel", false, true, Qt::Key_F10, ui::MsgAnswer::Cancel,
                      "登録されていません、登録しますか？", false, "SELECT 氏名 FROM 選手マスター", "山田　太郎"},
        KeyAfterClose{"SwimmerF9Yes", false, true, Qt::Key_F9, ui::MsgAnswer::Yes,
                      "変更が加えられています、元に戻しますか？", false, "SELECT 氏名 FROM 選手マスター", "山田　太郎"},
        KeyAfterClose{"SwimmerF4Cancel", false, true, Qt::Key_F4, ui::MsgAnswer::Cancel,
                      "登録されていません、登録しますか？", false, "SELECT 氏名 FROM 選手マスター", "山田　太郎"},
        KeyAfterClose{"TeamF8Ok", true, false, Qt::Key_F8, ui::MsgAnswer::Ok, "No. 1 を削除してよろしいですか？", false,
                      "SELECT count(*) FROM チームマスター", "0"},
        KeyAfterClose{"TeamF8Cancel", true, false, Qt::Key_F8, ui::MsgAnswer::Cancel, "No. 1 を削除してよろしいですか？",
                      false, "SELECT チーム名 FROM チームマスター", "T1"},
        KeyAfterClose{"TeamF10Yes", true, true, Qt::Key_F10, ui::MsgAnswer::Yes,
                      "選択されているチームが修正されています。今登録しますか？", false, "SELECT チーム名 FROM チームマスター",
                      "T1X"},
        KeyAfterClose{"TeamF4Yes", true, true, Qt::Key_F4, ui::MsgAnswer::Yes,
                      "選択されているチームが修正されています。今登録しますか？", false, "SELECT チーム名 FROM チームマスター",
                      "T1X"}),
    [](const ::testing::TestParamInfo<KeyAfterClose>& info) { return std::string(info.param.what); });

// The main menu and the swimmer register holding a change given close requests back to back,
// as a desktop's logout delivers them in one pass of the event loop, in either order: the
// register's question is asked once; Yes stores the swimmer once and the register goes (the
// menu's way out, asked first, then goes on to the meet selection), Cancel keeps both windows
// and stores nothing.
struct ClosedTogether {
    const char* what;
    bool menuFirst;
    ui::MsgAnswer answer;
    const char* storedAfter;
    bool registerStays;
    bool menuStays;
};

void PrintTo(const ClosedTogether& c, std::ostream* out) { *out << c.what; }

class CloseTheMenuAndTheRegister : public CloseBesideAQuestion, public ::testing::WithParamInterface<ClosedTogether> {};

TEST_P(CloseTheMenuAndTheRegister, AsksOnce)
{
    const ClosedTogether& c = GetParam();
    shell::showMainMenu(QString());
    const QPointer<QWidget> menu(shell::mainMenu());
    ASSERT_FALSE(menu.isNull());
    swimmers::Form50& form = swimmerRegister();
    const QPointer<QWidget> guarded(&form);
    QTest::keyClick(form.ImText1, Qt::Key_End);
    testsupport::typeText(form.ImText1, QStringLiteral("X"));
    ui::ScriptedMessageBoxes boxes;
    const QuestionsWatched questions(boxes);
    boxes.push(c.answer);
    testsupport::requestClose(c.menuFirst ? *menu : form);
    testsupport::requestClose(c.menuFirst ? form : *menu);
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    // What the meet selection says after the menu's way out (this test's program folder has no
    // settings) is no question of the register's.
    const QStringList shown = texts(boxes);
    const QString question = QStringLiteral("登録されていません、登録しますか？");
    EXPECT_EQ(shown.value(0), question);
    EXPECT_EQ(shown.count(question), 1) << shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("他の端末がデータを変更しました。\rこのデータを上書き保存しますか？")));
    EXPECT_EQ(questions.mostAtOnce(), 1);
    EXPECT_EQ(stored("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 7"), QString::fromUtf8(c.storedAfter));
    EXPECT_EQ(!guarded.isNull() && guarded->isVisible(), c.registerStays);
    EXPECT_EQ(!menu.isNull() && menu->isVisible(), c.menuStays);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CloseTheMenuAndTheRegister,
    ::testing::Values(ClosedTogether{"MenuFirstYes", true, ui::MsgAnswer::Yes, "山田　太郎X", false, false},
                      ClosedTogether{"MenuFirstCancel", true, ui::MsgAnswer::Cancel, "山田　太郎", true, true},
                      ClosedTogether{"RegisterFirstYes", false, ui::MsgAnswer::Yes, "山田　太郎X", false, true},
                      ClosedTogether{"RegisterFirstCancel", false, ui::MsgAnswer::Cancel, "山田　太郎", true, true}),
    [](const ::testing::TestParamInfo<ClosedTogether>& info) { return std::string(info.param.what); });

// The meet closed and opened again beside an open screen, as the transfer copy does (exclusively,
// then shared): the recordset the screen has held since it opened went with the first database
// object. Every road out, of the screen and of the program, says the error once and leaves once:
// F10 and the close box on the screen, the menu's 大会選択へ (F9), and then the meet selection's
// システム終了. No change is claimed that was not made, and nothing is written.
enum class Road { F10, CloseBox, MenuF9, ProgramEnd };

struct AfterAReopen {
    const char* what;
    bool teamRegister; // else the meet names (Form4), opened from the menu
    Road road;
};

void PrintTo(const AfterAReopen& c, std::ostream* out) { *out << c.what; }

class LeaveAfterTheMeetReopened : public CloseBesideAQuestion, public ::testing::WithParamInterface<AfterAReopen> {};

TEST_P(LeaveAfterTheMeetReopened, SaysTheErrorOnceAndLeavesOnce)
{
    const AfterAReopen& c = GetParam();
    ASSERT_TRUE(screentest::installProgramFolder()); // the meet selection the menu goes back to
    shell::showMainMenu(QString());
    const QPointer<QWidget> menu(shell::mainMenu());
    ASSERT_FALSE(menu.isNull());
    QWidget* opened = nullptr;
    if (c.teamRegister) {
        opened = &teamRegister();
    } else {
        meet_.exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = '2004/08/01', 終期間 = '2004/08/02'"));
        swgene::gForm4MenuFlg = true; // as the menu's 大会名登録 opens it
        shell::openScreen(QStringLiteral("Form4"), menu.data());
        opened = &ui::forms::instance<setup::Form4>();
        activate(*opened);
    }
    const QPointer<QWidget> screen(opened);
    swgene::gSwimMdbPath = meet_.path();
    transfer::reopenMeet(true);
    transfer::reopenMeet(false);

    ui::ScriptedMessageBoxes boxes;
    const QuestionsWatched questions(boxes);
    switch (c.road) {
    case Road::F10: QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10); break;
    case Road::CloseBox: testsupport::requestClose(*screen); break;
    case Road::MenuF9:
    case Road::ProgramEnd: QTest::keyClick(menu.data(), Qt::Key_F9); break;
    }
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(texts(boxes), QStringList{dao::errorText(dao::err::ObjectInvalid)});
    EXPECT_TRUE(screen.isNull() || !screen->isVisible()) << "the screen stays";
    const bool toTheSelection = c.road == Road::MenuF9 || c.road == Road::ProgramEnd;
    EXPECT_EQ(!menu.isNull() && menu->isVisible(), !toTheSelection);
    if (toTheSelection) {
        auto* selection = ui::forms::findLoaded<shell::Form24>();
        ASSERT_NE(selection, nullptr) << "the meet selection is not shown";
        if (c.road == Road::ProgramEnd) {
            QTest::keyClick(selection, Qt::Key_F10);
            EXPECT_TRUE(shell::programEnded());
            screentest::takeBackQuitRequest();
            shell::startProgramRun();
        }
    }
    EXPECT_EQ(stored("SELECT チーム名 FROM チームマスター"), QStringLiteral("T1"));
}

INSTANTIATE_TEST_SUITE_P(
    Roads, LeaveAfterTheMeetReopened,
    ::testing::Values(AfterAReopen{"MeetNamesF10", false, Road::F10}, AfterAReopen{"MeetNamesCloseBox", false, Road::CloseBox},
                      AfterAReopen{"MeetNamesMenuF9", false, Road::MenuF9},
                      AfterAReopen{"MeetNamesProgramEnd", false, Road::ProgramEnd},
                      AfterAReopen{"TeamsF10", true, Road::F10}, AfterAReopen{"TeamsCloseBox", true, Road::CloseBox},
                      AfterAReopen{"TeamsMenuF9", true, Road::MenuF9}, AfterAReopen{"TeamsProgramEnd", true, Road::ProgramEnd}),
    [](const ::testing::TestParamInfo<AfterAReopen>& info) { return std::string(info.param.what); });

// The settings of a meet with classes remind of them as the operator brings them to the front;
// a switch to the main menu and back while the reminder waits for its answer asks nothing over
// it, nor again once it is answered.
TEST(ReminderOfClasses, IsNotAskedOverItselfAfterASwitchAwayAndBack)
{
    const testsupport::MeetDatabase meet(QStringLiteral("UPDATE 大会設定 SET クラス分け = 1;"));
    const testsupport::OpenedMeet opened(meet.path());
    screentest::zuWindows();
    shell::showMainMenu(QString());
    QWidget* const menu = shell::mainMenu();
    ASSERT_NE(menu, nullptr);
    ui::ScriptedMessageBoxes boxes;
    auto* const settings = new setup::Form3;
    settings->setAttribute(Qt::WA_DeleteOnClose);
    bool switched = false;
    boxes.onShown([&](const ui::MsgRequest&) {
        if (switched)
            return;
        switched = true;
        for (QWidget* window : {menu, static_cast<QWidget*>(settings)}) {
            window->activateWindow();
            for (int turn = 0; turn < 3; ++turn)
                QCoreApplication::processEvents();
        }
    });
    settings->show();
    settings->activateWindow();
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    const QStringList shown = texts(boxes);
    EXPECT_EQ(shown.count(QStringLiteral("クラスありの大会です。\r\nクラスの設定は,空き番号のないように設定して下さい。")), 1)
        << shown.join(QStringLiteral(" / ")).toStdString();
    screentest::closeEveryWindow();
}

} // namespace
