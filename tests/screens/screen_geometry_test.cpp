// Every window of both programs, shown headless at its laid-out size as the operator reaches
// it: no control may stand outside its parent or under a sibling, every caption must fit
// its control, every editable box keeps only what its field can hold, and the window leaves
// when the window manager asks it to close.
#include "control_geometry.h"
#include "gui_app.h"
#include "platform/printer/font_mapping.h"
#include "platform/ui/message_box.h"
#include "program_run.h"
#include "shell/menu1.h"
#include "shell/menu11.h"
#include "text_box_checks.h"
#include "window_manager.h"
#include "window_walk.h"
#include "zu_screen.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

// Test names print the window's name.
void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

using screentest::takeBackQuitRequest;
using screentest::ZuScreen;
using screentest::zuWindowNames;

// Reviewed exceptions: a window's title and a pattern of the fault it may show, with why.
struct Exception {
    const char* title; // ending in "[": every title that begins so (the rest names a path)
    const char* fault;
    const char* why;
};

const char* const kVolumes = "the drive box lists this computer's mounted volumes, whose paths have any length";

const char* const kOwnPath = "the title names this computer's registry file, whose path has any length";

const char* const kLaneRows = "the entry grid's rows are 16 pixels apart; the style draws a reason centred over the "
                              "list's field, its glyphs whole, and only the font's line spacing exceeds the field";

const Exception kExceptions[] = {
    {"記録手動入力 （ KDW版 ）", R"(^QComboBox at 656,\d+ 72x16: item "[^"]*" caption needs \d+x14 in \d+x12$)", kLaneRows},
    {"システム間転送 <複製作成> （ KDW版 ）", R"(^QComboBox( "[^"]*")? at 23,82 137x20: item )", kVolumes},
    {"システム間転送 <復元> （ KDW版 ）", R"(^QComboBox( "[^"]*")? at 23,82 137x20: item )", kVolumes},
    {"標準記録突破者処理 （ KDW版 ）", R"(^shell::DriveList( "[^"]*")? at 8,20 160x20: item )", kVolumes},
    {"JPNSYS記録データ出力 （ KDW版 ）", R"(^QComboBox( "[^"]*")? at 23,405 137x20: item )", kVolumes},
    {"データベースバックアップ （ KDW版 ）", R"(^shell::DriveList( "[^"]*")? at 376,32 209x20: item )", kVolumes},
    {"データベース復元 （ KDW版 ）", R"(^shell::DriveList( "[^"]*")? at 24,32 209x20: item )", kVolumes},
    {"ＫＤＷＳＹＳ作成リザルト連携データ取り込み （ KDW版 ）", R"(^shell::DriveList( "[^"]*")? at 16,28 293x20: item )", kVolumes},
    {"プロセス管理モニタ （ KDW版 ）[", R"(^title needs )", kOwnPath},
};

bool excepted(const QString& title, const QString& fault)
{
    return std::any_of(std::begin(kExceptions), std::end(kExceptions), [&](const Exception& e) {
        const QString excepted = QString::fromUtf8(e.title);
        const bool titled = excepted.endsWith(QLatin1Char('[')) ? title.startsWith(excepted) : title == excepted;
        return titled && QRegularExpression(QString::fromUtf8(e.fault)).match(fault).hasMatch();
    });
}

QStringList faultsOf(QWidget& window)
{
    QStringList faults;
    for (const QString& fault : screentest::geometryFaultsOnEveryPage(window))
        if (!excepted(window.windowTitle(), fault))
            faults << window.windowTitle() + QStringLiteral(": ") + fault;
    return faults;
}


// Progress windows: a close request presses 中止, or is refused by the wait box, whose only way
// out is a click on Cancel; they go when the work they show has stopped. The walk opens them
// with no work running.
const char* const kProgressWindows[] = {"AbortBox", "Form201"};

// The window asked to close by the window manager; a fault when it is still shown afterwards.
QStringList closeRequestFaults(QWidget& window)
{
    if (std::any_of(std::begin(kProgressWindows), std::end(kProgressWindows),
                    [&](const char* name) { return screentest::classNameOf(window) == QString::fromUtf8(name); })) {
        testsupport::closeFromWindowManager(window);
        return {};
    }
    QPointer<QWidget> guarded(&window);
    testsupport::closeFromWindowManager(window);
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    if (guarded.isNull() || !guarded->isVisible())
        return {};
    return {window.windowTitle() + QStringLiteral(": still shown after the window manager asked it to close")};
}

// Every window of the main program, reached as the operator reaches it.
TEST_P(ZuScreen, ShowsEveryControlAndCaptionWhole)
{
    lookAtTheWindow(faultsOf);
}

// Pasting into every editable box of every window of the main program.
TEST_P(ZuScreen, EveryEditableBoxKeepsOnlyWhatItsFieldHolds)
{
    lookAtTheWindow([](QWidget& window) {
        QStringList faults;
        for (const QString& fault : screentest::textBoxFaults(window))
            faults << window.windowTitle() + QStringLiteral(": ") + fault;
        return faults;
    });
}

// The window's close box (or Alt+F4) on every window of the main program: it leaves by its own
// way out, its questions answered by their default buttons.
TEST_P(ZuScreen, LeavesWhenTheWindowManagerClosesIt)
{
    lookAtTheNamedWindow(closeRequestFaults);
}

// The walk looks at a window a button opens, modal and outside any table, and finds its flaw.
TEST(WindowWalk, FindsTheFlawOfAModalWindowAButtonOpens)
{
    guiApp();
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("x"));
    owner.setFixedSize(300, 100);
    auto* open = new QPushButton(QStringLiteral("出力(F6)"), &owner);
    open->setGeometry(10, 10, 120, 30);
    QObject::connect(open, &QPushButton::clicked, [&owner] {
        QDialog output(&owner);
        output.setWindowTitle(QStringLiteral("y"));
        output.setFixedSize(300, 120);
        (new QPushButton(QStringLiteral("▼"), &output))->setGeometry(10, 60, 80, 30);
        (new QLabel(QStringLiteral("競技No.  種目"), &output))->setGeometry(10, 70, 200, 24);
        output.exec();
    });
    owner.show();
    QStringList faults;
    {
        screentest::OpeningWatch watch([&](QWidget& window) {
            if (&window != &owner)
                faults << screentest::geometryFaults(window);
        });
        QTest::mouseClick(open, Qt::LeftButton);
        EXPECT_TRUE(watch.classesSeen().contains(QStringLiteral("QDialog")));
    }
    ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults[0].contains(QStringLiteral("covered by QLabel"))) << faults[0].toStdString();
}

// Every window class of both programs' sources is in the walk.
TEST(WindowWalk, NamesEveryWindowOfBothPrograms)
{
    const QStringList walked = zuWindowNames() + screentest::certificateWindows();
    for (const QString& window : screentest::windowClassesOfTheSources())
        EXPECT_TRUE(walked.contains(window)) << window.toStdString() << " is not in the walk";
}

// The menus that open the screens, the main menu on each of its tabs.
TEST(MenuScreens, ShowEveryControlAndCaptionWhole)
{
    guiApp();
    printer::installFontSubstitutions();
    shell::menu1 main;
    main.show();
    for (int tab = 1; tab <= 8; ++tab) {
        main.selectTab(tab);
        EXPECT_TRUE(screentest::geometryFaults(main).isEmpty())
            << "tab " << tab << ":\n" << screentest::geometryFaults(main).join(QLatin1Char('\n')).toStdString();
    }
    shell::menu11 competition;
    competition.show();
    EXPECT_TRUE(screentest::geometryFaults(competition).isEmpty())
        << screentest::geometryFaults(competition).join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, ZuScreen, ::testing::ValuesIn(zuWindowNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });


using screentest::CertificateScreen;

TEST_P(CertificateScreen, ShowsEveryControlAndCaptionWhole)
{
    ui::ScriptedMessageBoxes boxes;
    takeBackQuitRequest();
    QWidget* window = screentest::reachCertificateWindow(GetParam());
    ASSERT_NE(window, nullptr) << "not reached";
    ASSERT_TRUE(window->isVisible());
    const QStringList faults = faultsOf(*window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_P(CertificateScreen, EveryEditableBoxKeepsOnlyWhatItsFieldHolds)
{
    ui::ScriptedMessageBoxes boxes;
    takeBackQuitRequest();
    QWidget* window = screentest::reachCertificateWindow(GetParam());
    ASSERT_NE(window, nullptr) << "not reached";
    const QStringList faults = screentest::textBoxFaults(*window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_P(CertificateScreen, LeavesWhenTheWindowManagerClosesIt)
{
    ui::ScriptedMessageBoxes boxes;
    takeBackQuitRequest();
    QWidget* window = screentest::reachCertificateWindow(GetParam());
    ASSERT_NE(window, nullptr) << "not reached";
    const QStringList faults = closeRequestFaults(*window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(CertificateProgram, CertificateScreen, ::testing::ValuesIn(screentest::certificateWindows()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
