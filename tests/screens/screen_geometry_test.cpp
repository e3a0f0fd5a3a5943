// Every screen the menus open, shown headless at its laid-out size: no control may stand
// outside its parent or under a sibling, and every caption must fit its control.
#include "app/zu_screens.h"
#include "certificate/crpreview.h"
#include "certificate/crs00.h"
#include "certificate/crs210.h"
#include "certificate/crs220.h"
#include "certificate/crssel.h"
#include "certificate/layout_format.h"
#include "certificate/layout_store.h"
#include "certificate/program.h"
#include "common/db_procedure.h"
#include "common/profile.h"
#include "control_geometry.h"
#include "gui_app.h"
#include "heats/form26.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/printer/font_mapping.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "print/rnk_tip.h"
#include "program_run.h"
#include "shell/menu1.h"
#include "shell/menu11.h"
#include "shell/screen_table.h"
#include "synthetic_meet/synthetic_meet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

namespace {

std::set<QWidget*> shownWindows()
{
    std::set<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown.insert(window);
    return shown;
}

// Reviewed exceptions: a window's title and a pattern of the fault it may show, with why.
struct Exception {
    const char* title;
    const char* fault;
    const char* why;
};

const char* const kVolumes = "the drive box lists this computer's mounted volumes, whose paths have any length";

const Exception kExceptions[] = {
    {"システム間転送 <複製作成> （ KDW版 ）", R"(^QComboBox( "[^"]*")? at 23,82 137x20: item )", kVolumes},
    {"システム間転送 <復元> （ KDW版 ）", R"(^QComboBox( "[^"]*")? at 23,82 137x20: item )", kVolumes},
    {"標準記録突破者処理 （ KDW版 ）", R"(^shell::DriveList( "[^"]*")? at 8,20 160x20: item )", kVolumes},
};

bool excepted(const QString& title, const QString& fault)
{
    return std::any_of(std::begin(kExceptions), std::end(kExceptions), [&](const Exception& e) {
        return title == QString::fromUtf8(e.title) && QRegularExpression(QString::fromUtf8(e.fault)).match(fault).hasMatch();
    });
}

// Looks at each window that opens while the screen opens (a modal one while it runs, then
// closed), and closes every one at the end.
class OpeningWatch {
public:
    OpeningWatch() : before_(shownWindows())
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { lookAtModal(); });
        timer_.start();
    }
    ~OpeningWatch() { closeAll(); }

    void lookAtNewWindows()
    {
        for (QWidget* window : shownWindows()) {
            if (before_.contains(window) || looked_.contains(window))
                continue;
            looked_.insert(window);
            for (const QString& fault : screentest::geometryFaultsOnEveryPage(*window))
                if (!excepted(window->windowTitle(), fault))
                    faults_ << window->windowTitle() + QStringLiteral(": ") + fault;
        }
    }
    bool sawWindow() const { return !looked_.empty(); }
    const QStringList& faults() const { return faults_; }

private:
    void lookAtModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || before_.contains(modal))
            return;
        lookAtNewWindows();
        modal->close();
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog != nullptr && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    }
    void closeAll()
    {
        timer_.stop();
        ui::forms::unloadAll();
        for (QWidget* window : shownWindows())
            if (!before_.contains(window))
                window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::set<QWidget*> before_;
    std::set<QWidget*> looked_;
    QStringList faults_;
    QTimer timer_;
};

QStringList zuScreens()
{
    zu::registerAllScreens();
    return shell::registeredScreens();
}

// Keys typed into the focused box, "\r" as Enter.
void type(const QString& keys)
{
    for (const QChar key : keys) {
        QKeyEvent event(QEvent::KeyPress, key == u'\r' ? int(Qt::Key_Return) : 0, Qt::NoModifier, QString(key));
        QApplication::sendEvent(QApplication::focusWidget(), &event);
        QCoreApplication::processEvents();
    }
}

// The heat sheets open only from their chooser, on an event typed into it: an individual
// event for the one, a relay for the other. Empty for the screens the menus open.
QString chooserEvent(const QString& screen)
{
    if (screen == QStringLiteral("Form19"))
        return QStringLiteral("SELECT MIN(競技番号) FROM プログラム WHERE instr(種目, 'リレー') = 0");
    if (screen == QStringLiteral("Form23"))
        return QStringLiteral("SELECT MIN(競技番号) FROM プログラム WHERE instr(種目, 'リレー') > 0");
    return {};
}

class ZuScreen : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override
    {
        guiApp();
        printer::installFontSubstitutions();
        auto db = dao::Database::open(meet_.path());
        synthetic::fillMeet(*db, {44, 60, 6, 120, 6, 7}); // every stroke, relays too
        db->close();
        meet_.exec(QStringLiteral("UPDATE プログラム SET 組 = 2"));
        opened_ = std::make_unique<testsupport::OpenedMeet>(meet_.path());
    }
    void TearDown() override { opened_.reset(); }

    testsupport::MeetDatabase meet_;
    std::unique_ptr<testsupport::OpenedMeet> opened_;
};

TEST_P(ZuScreen, ShowsEveryControlAndCaptionWhole)
{
    ui::ScriptedMessageBoxes boxes;
    std::unique_ptr<heats::Form26> chooser;
    if (const QString event = chooserEvent(GetParam()); !event.isEmpty()) {
        chooser = std::make_unique<heats::Form26>();
        ASSERT_TRUE(chooser->activate());
        chooser->showModeless();
        chooser->activateWindow();
        chooser->Text1->setFocus();
        QCoreApplication::processEvents();
        type(meet_.value(event).toString() + QStringLiteral("\r"));
    }
    OpeningWatch watch;
    if (chooser) {
        type(QStringLiteral("1\r"));
    } else {
        ASSERT_TRUE(shell::openScreen(GetParam(), nullptr));
    }
    QCoreApplication::processEvents();
    watch.lookAtNewWindows();
    QStringList shown;
    for (const ui::MsgRequest& box : boxes.shown())
        shown << box.text;
    ASSERT_TRUE(watch.sawWindow()) << "no window opened; messages: " << shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(watch.faults().isEmpty()) << watch.faults().join(QLatin1Char('\n')).toStdString();
}

// The prompt the final seeding opens after its run.
TEST(PromptScreen, ShowsItsWholeTitleAndEveryControl)
{
    guiApp();
    print::RnkTip prompt;
    prompt.show();
    EXPECT_TRUE(screentest::geometryFaults(prompt).isEmpty()) << screentest::geometryFaults(prompt).join(QLatin1Char('\n')).toStdString();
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

INSTANTIATE_TEST_SUITE_P(Menus, ZuScreen, ::testing::ValuesIn(zuScreens()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });


// The certificate program's screens, each reached as the operator reaches it: the meet
// selection, the main window with its menu (F5 on a meet), the settings (F1 on the menu),
// the print screen (F2) and the preview (F5 on the print screen with the preview ticked).
const char* const kCertificateScreens[] = {"CRSSEL", "CRSMENU", "CRS210", "CRS220", "CRPreview"};

// A meet with a final of four swimmers on its first day, and a decided layout for it.
const char* kCertificateMeet = R"(
UPDATE 大会設定 SET 大会名1 = '市民大会', 始期間 = '2026/07/01', 終期間 = '2026/07/01';
INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号, 日付) VALUES
 (1, 1, '自由形', ' 100m', '決勝', 1, 0, '2026/07/01');
INSERT INTO 選手マスター (選手番号, 氏名, 主所属, 所属名称1) VALUES (1, '青木', 1, '甲SC'), (2, '井上', 1, '乙SC');
INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 選手番号) VALUES
 (1, 1, 1, 0, ' 1:00.00', 1), (1, 1, 2, 0, ' 1:01.00', 2);
)";

class CertificateScreen : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        guiApp();
        printer::installFontSubstitutions();
        crs::configureProgram();
        crs::startProgramRun();
        const QString folder = programFolder();
        const QString root = folder + QStringLiteral("/Database/");
        ASSERT_TRUE(testsupport::buildMeetAt(root + QStringLiteral("01/SWIM.mdb"), QString::fromUtf8(kCertificateMeet)));
        const QString crsys = folder + QStringLiteral("/CRSYS.mdb");
        ASSERT_TRUE(testsupport::buildFromSchema(crsys, QStringLiteral("crsys.sql")));
        ASSERT_TRUE(writeCertificateIni(folder, root));
        dao::Workspace ws;
        auto db = ws.openDatabase(crsys);
        crs::NewLayout layout;
        layout.number = 1;
        layout.name = QStringLiteral("県大会");
        layout.meetNo = 1;
        layout.ranks = {0, 1, 3, 0};
        layout.settings = crs::defaultPrintSettings();
        DbProcedure proc(ws, QStringLiteral("登録"), DbProcedure::Kind::Editor);
        ASSERT_TRUE(proc.run([&] { crs::insertLayout(*db, proc, layout); }));
        crs::decideLayout(*db, 1);
        db->close();
    }
    void TearDown() override { endCertificateRun(); }

    static void press(QWidget* target, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        QCoreApplication::processEvents();
    }
    // Reaches the named screen; the windows to look at on the way there.
    std::vector<QWidget*> reach(const QString& screen)
    {
        if (!crs::showMeetSelection())
            return {};
        auto* selection = ui::forms::findLoaded<crs::CRSSEL>();
        if (screen == QStringLiteral("CRSSEL"))
            return {selection};
        selection->grid()->setCurrentCell(0, 0);
        press(selection, Qt::Key_F5);
        auto* menu = ui::forms::findLoaded<crs::CRSMENU>();
        if (screen == QStringLiteral("CRSMENU"))
            return {crs::findMainWindow(), menu};
        if (screen == QStringLiteral("CRS210")) {
            press(menu, Qt::Key_F1);
            return {ui::forms::findLoaded<crs::CRS210>()};
        }
        press(menu, Qt::Key_F2);
        auto* print = ui::forms::findLoaded<crs::CRS220>();
        if (screen == QStringLiteral("CRS220"))
            return {print};
        print->dayBox()->setCurrentIndex(1);
        print->previewBox()->setChecked(true);
        press(print, Qt::Key_F5);
        return {ui::forms::findLoaded<crs::CRPreview>()};
    }
};

TEST_P(CertificateScreen, ShowsEveryControlAndCaptionWhole)
{
    ui::ScriptedMessageBoxes boxes;
    const std::vector<QWidget*> windows = reach(QString::fromUtf8(GetParam()));
    ASSERT_FALSE(windows.empty());
    for (QWidget* window : windows) {
        ASSERT_NE(window, nullptr) << "not reached";
        ASSERT_TRUE(window->isVisible());
        const QStringList faults = screentest::geometryFaultsOnEveryPage(*window);
        EXPECT_TRUE(faults.isEmpty()) << window->windowTitle().toStdString() << ":\n"
                                      << faults.join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(CertificateProgram, CertificateScreen, ::testing::ValuesIn(kCertificateScreens),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
