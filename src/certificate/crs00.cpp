#include "certificate/crs00.h"

#include "certificate/crs210.h"
#include "certificate/crs220.h"
#include "certificate/crs_globals.h"
#include "certificate/layout_store.h"
#include "certificate/program.h"
#include "common/db_procedure.h"
#include "common/settings_cache.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/activation_watch.h"
#include "platform/ui/delete_at_rest.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <utility>

namespace crs {

namespace {

QPointer<CRS00> g_main;

const QString kCaption = QStringLiteral("ＴＡＶＥＬ賞状印刷システム ［競 泳]  Ver.1.00");

} // namespace

std::function<void()> openPrintScreen = [] { openCRS220(); };

CRS00::CRS00(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(kCaption);
    setStyleSheet(QStringLiteral("QMainWindow { background-color: #808080; }"));
    setCentralWidget(new QWidget(this)); // the client area the screens stand in
    QMenu* end = menuBar()->addMenu(QStringLiteral("終了(&E)"));
    end->addAction(QStringLiteral("大会選択(&S)"), this, [] { backToMeetSelection(); });
    end->addAction(QStringLiteral("システム終了(&X)"), this, &CRS00::endSystem);
    QMenu* work = menuBar()->addMenu(QStringLiteral("賞状印刷処理(&W)"));
    work->addAction(QStringLiteral("印刷設定(&1)"), this, &CRS00::showSettingsScreen);
    work->addAction(QStringLiteral("印刷処理(&2)"), this, &CRS00::showPrintScreen);
    panel1_ = new QLabel(this);
    panel2_ = new QLabel(this);
    statusBar()->addWidget(panel1_);
    statusBar()->addWidget(panel2_, 1);
    setWindowState(Qt::WindowMaximized);

    Ｓｙｓｄ取得(0);
    auto& menu = ui::forms::instance<CRSMENU>();
    menu.setParent(this, menu.windowFlags());
}

void CRS00::setVisible(bool visible)
{
    QMainWindow::setVisible(visible);
    // The main menu, loaded with this window, comes on view after it: mapped before it, the
    // window manager would not take the menu for a window standing over this one, and the menu
    // would stay on view when this window is minimised, where the screens go and come back
    // with it.
    CRSMENU* menu = ui::forms::findLoaded<CRSMENU>();
    if (visible && isVisible() && menu != nullptr && menu->parentWidget() == this && !menu->isVisible())
        menu->showModeless();
}

void CRS00::setMeetTexts(const QString& panel1, const QString& panel2)
{
    panel1_->setText(panel1);
    panel2_->setText(panel2);
}

QString CRS00::panelText(int panel) const { return panel == 1 ? panel1_->text() : panel2_->text(); }

void CRS00::showSettingsScreen() { openSettingsScreen(*this); }

void CRS00::placeInClientArea(QWidget& screen) const { screen.move(centralWidget()->mapToGlobal(QPoint(0, 0))); }

void CRS00::showPrintScreen() { openPrintScreen(); }

void CRS00::endSystem()
{
    if (ui::msgBox(QStringLiteral("システムを終了します。よろしいですか？"), ui::MsgButtons::YesNo, ui::MsgIcon::Question,
                   QStringLiteral("終了の確認"))
        != ui::MsgAnswer::Yes)
        return;
    if (swgene::gDB)
        swgene::gDB->close();
    swgene::gDB.reset();
    swgene::gWs.reset();
    closeMainWindow();
    endProgram();
}


void CRS00::closeEvent(QCloseEvent* event)
{
    // While certificates print only the run's stop reaches the windows: the close box does
    // nothing, and the run ends by its 中止.
    if (event->spontaneous() && printRunning()) {
        event->ignore();
        return;
    }
    // Its screens go with it, without a question; closed by its close box, no window is
    // left and the program ends.
    ui::forms::unloadAll();
    event->accept();
    if (!handingOver_)
        endProgram();
}

void CRS00::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool wasMinimised = static_cast<const QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowMinimized);
    if (isMinimized() && !wasMinimised) {
        // Only the windows over this one count: a click on the minimise button of its title bar
        // first makes this window the active one, which is no choice of the operator's.
        keyboardBeforeMinimise_ = ownWindowActiveLast();
    } else if (!isMinimized() && wasMinimised) {
        // The window manager activates this window as it restores it, with the screens over
        // it; the keyboard is asked back for the window that had it once that has been done.
        ui::singleShot(0, this, [this] {
            const QPointer<QWidget> had = std::exchange(keyboardBeforeMinimise_, nullptr);
            if (!had.isNull() && had->isVisible() && !isMinimized())
                had->activateWindow();
        });
    }
}

QWidget* CRS00::ownWindowActiveLast() const
{
    return ui::lastActiveWindow([this](const QWidget& window) {
        for (const QWidget* over = window.parentWidget(); over != nullptr; over = over->parentWidget())
            if (over == this)
                return true;
        return false;
    });
}

bool CRS00::printRunning()
{
    const CRS220* print = ui::forms::findLoaded<CRS220>();
    return print != nullptr && print->running();
}

void CRS00::closeForHandOver()
{
    handingOver_ = true;
    close();
}

CRSMENU::CRSMENU(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(kCaption + QStringLiteral(" メインメニュー"));
    setFixedSizeTwips(5400, 3000);
    auto make = [this](const QString& caption, int top) {
        auto* b = new QPushButton(caption, this);
        ui::setGeometryTwips(*b, 600, top, 4200, 600);
        b->setAutoDefault(false);
        return b;
    };
    SSCommand3 = make(QStringLiteral("賞状設定（F1)"), 300);
    SSCommand4 = make(QStringLiteral("賞状印刷（F2)"), 1000);
    SSCommand5 = make(QStringLiteral("大会選択へ（F10)"), 2100);
    ui::connect(SSCommand3, &QPushButton::clicked, this, &CRSMENU::settings);
    ui::connect(SSCommand4, &QPushButton::clicked, this, &CRSMENU::print);
    ui::connect(SSCommand5, &QPushButton::clicked, this, &CRSMENU::backToMeets);
    setWayOut([this] { backToMeets(); });
    widenToTitle();
    ui::centerOnScreen(*this);
}

void CRSMENU::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F1, [this] { SSCommand3->click(); });
    keys.bind(Qt::Key_F2, [this] { SSCommand4->click(); });
    keys.bind(Qt::Key_F10, [this] { SSCommand5->click(); });
    keys.bind(Qt::Key_Escape, [this] { SSCommand5->click(); });
}

void CRSMENU::settings() { mainWindow().showSettingsScreen(); }

void CRSMENU::print()
{
    short decided = 0;
    DbProcedure proc(QStringLiteral("賞状印刷"));
    if (!proc.run([&] { decided = decidedLayout(*swgene::gPrintDB); }))
        return;
    if (decided != 0) {
        mainWindow().showPrintScreen();
        return;
    }
    ui::msgBox(QStringLiteral("表示内容を決定してください。"), ui::MsgButtons::Ok, ui::MsgIcon::None, appTitle());
    mainWindow().showSettingsScreen();
}

void CRSMENU::backToMeets() { backToMeetSelection(); }

CRS00& mainWindow()
{
    if (!g_main)
        g_main = new CRS00;
    return *g_main;
}

CRS00* findMainWindow() { return g_main.data(); }

void closeMainWindow()
{
    if (!g_main)
        return;
    // Closed now, screens and all, then forgotten: the next meet's choice makes a new one. It is
    // deleted once the handler that closed it has returned, which may be its own menu's.
    const QPointer<CRS00> closing = g_main;
    closing->closeForHandOver();
    g_main.clear();
    if (!closing.isNull())
        ui::deleteAtRest(closing);
}

} // namespace crs
