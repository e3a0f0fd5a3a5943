/*
 * Shows the items of the chosen tab in a left list, opens the sub-list of a left item beside it,
 * and runs the chosen item. Mouse, keys and buttons meet in the same methods: selectTab fills the
 * left list, leftClick may open the right list, and execute runs whichever selection is active.
 * nLeftIndex, nRightIndex and nRightListNo hold that selection; a list number of 0 means no right
 * list is open. Showing the window or bringing it to the front refreshes the heading and applies
 * Tag. Leaving closes the other screens before the meet database.
 */
#include "shell/menu1.h"

#include "platform/ui/desktop.h"

#include <optional>
#include <vector>

#include "platform/ui/form_registry.h"

#include "common/quiet_refresh.h"
#include "common/swgene.h"
#include "platform/ui/guarded_handler.h"
#include "shell/click_label.h"
#include "shell/meet_session.h"
#include "shell/screen_table.h"
#include "shell/shell_windows.h"
#include "shell/sys_info.h"

#include "platform/ui/message_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace shell {
namespace {

const char* const kWindowColour = "palette(base)";
const char* const kCyan = "rgb(0,255,255)";
const char* const kYellow = "rgb(255,255,192)";

void paint(QWidget* widget, const char* colour)
{
    widget->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(colour)));
}

// Another screen of the program is open above the menu (SysInfo, loaded hidden, does not count).
bool otherScreenOpen(const QWidget* menu)
{
    for (ui::Screen* screen : ui::forms::loaded())
        if (screen != menu && screen->isVisible() && !(sysInfoLoaded() && screen == &sysInfo()))
            return true;
    return false;
}

} // namespace

menu1::menu1(QWidget* parent)
    : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("ＴＡＶＥＬ水泳リザルトシステム［競 泳］ メインメニュー （ KDW版 ）"));
    setWayOut([this] { backToMeetSelection(); }); // as F9
    TabStrip1 = new QTabBar(this);
    TabStrip1->setFocusPolicy(Qt::NoFocus);
    for (const MenuTab& tab : menuTabs()) {
        const int index = TabStrip1->addTab(tab.caption);
        TabStrip1->setTabToolTip(index, tab.toolTip);
    }
    // Wide enough for all eight tabs side by side, whatever the font.
    const int width = std::max(640, TabStrip1->sizeHint().width() + 20);
    setFixedSize(width, 420);
    TabStrip1->setGeometry(10, 36, width - 20, 28);
    LBL_FOLNM = new QLabel(this);
    LBL_FOLNM->setGeometry(10, 8, 80, 22);
    Label1 = new QLabel(this);
    Label1->setGeometry(100, 8, width - 110, 22);
    for (int i = 0; i < kMenuRows; ++i) {
        const auto r = static_cast<size_t>(i);
        // Rows are 28 pixels apart: row 0 starts at 74 and row 9 at 74 + 252 = 326, so it ends at
        // 350, above the buttons at 360.
        const int top = 74 + 28 * i;
        LC[r] = new QLabel(this);
        LC[r]->setGeometry(10, top, 24, 24);
        LBL_L[r] = new ClickLabel(this);
        LBL_L[r]->setGeometry(36, top, 250, 24);
        RC[r] = new QLabel(this);
        RC[r]->setGeometry(320, top, 24, 24);
        LBL_R[r] = new ClickLabel(this);
        LBL_R[r]->setGeometry(346, top, 250, 24);
        // One click only selects and a double click runs. The lambdas read the tab and the list
        // number when the click comes, so they follow later changes.
        ui::connect(LBL_L[r], &ClickLabel::clicked, this, [this, i] { leftClick(i); });
        ui::connect(LBL_L[r], &ClickLabel::doubleClicked, this,
                [this, i] { SUB_MenuLeftExec(selectedTab(), i); });
        ui::connect(LBL_R[r], &ClickLabel::clicked, this, [this, i] { rightClick(i); });
        ui::connect(LBL_R[r], &ClickLabel::doubleClicked, this,
                [this, i] { SUB_MenuRightExec(nRightListNo, i); });
    }
    Command5 = new QPushButton(QStringLiteral("実行(Enter)"), this);
    Command5->setGeometry(width - 280, 360, 130, 30);
    Command9 = new QPushButton(QStringLiteral("大会選択へ(F9)"), this);
    Command9->setGeometry(width - 140, 360, 130, 30);
    Command5->setAutoDefault(false);
    Command9->setAutoDefault(false);
    ui::connect(Command5, &QPushButton::clicked, this, &menu1::execute);
    ui::connect(Command9, &QPushButton::clicked, this, &menu1::backToMeetSelection);
    Label2 = new QLabel(this);
    Label2->setGeometry(10, 394, width - 20, 22);
    // The bar reports a click before it changes its current tab, and -1 for its empty part:
    // the clicked tab becomes current first, so the point-tab test sees it.
    ui::connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0)
            selectTab(index + 1);
    });

    LBL_FOLNM->setText(swgene::gDBNo + QStringLiteral("大会"));
    Label1->setText(meetNameForHeading());
    Label2->setText(QStringLiteral("ﾌｧﾝｸｼｮﾝｷｰ（F1～F8）でﾒﾆｭｰ分類処理を選択し1～0､A～Jとﾘﾀｰﾝｷｰ(Enter)で項目を選択起動します"));
    loadMeetSettings(0);
    // The tab must go before the first fill below, because SUB_MenuItemSet and pointTabSelected
    // take a full tab count as the sign that the point tab exists.
    if (swgene::gVerErrFlg)
        TabStrip1->removeTab(kPointTab - 1);
    SUB_MenuItemSet(1);
}

int menu1::tabCount() const
{
    return TabStrip1->count();
}

int menu1::tabIndexOf(int tab) const
{
    // Turns the 1-based tab number into the strip's 0-based index. With seven tabs left, tab 7
    // gives 6 and tab 8 gives -1, which selectTab ignores.
    return tab >= 1 && tab <= TabStrip1->count() ? tab - 1 : -1;
}

int menu1::selectedTab() const
{
    return TabStrip1->currentIndex() + 1;
}

bool menu1::pointTabSelected() const
{
    // The position alone is not enough: it stands for the point tab only while no tab has been
    // removed.
    return TabStrip1->count() == kMenuTabs && selectedTab() == kPointTab;
}

QString menu1::leftCaption(int row) const
{
    return LBL_L.at(static_cast<size_t>(row))->text();
}

QString menu1::rightCaption(int row) const
{
    const QLabel* label = LBL_R.at(static_cast<size_t>(row));
    // isVisible is also false while the menu itself is not on screen, so the caption reads as
    // empty then, even with a right list open.
    return label->isVisible() ? label->text() : QString();
}

bool menu1::leftEnabled(int row) const
{
    return leftEnabled_.at(static_cast<size_t>(row));
}

bool menu1::backButtonEnabled() const
{
    return Command9->isEnabled();
}

void menu1::selectTab(int tab)
{
    const int index = tabIndexOf(tab);
    if (index < 0)
        return;
    // Only tabBarClicked is connected, so changing the index does not refill the lists; the next
    // call does. The index comes first because leftClick, reached from there, asks the strip
    // whether the point tab is current.
    TabStrip1->setCurrentIndex(index);
    SUB_MenuItemSet(tab);
}

// Rebuilds the menu for one tab: clears both lists, fills the left one and preselects its first
// row. It does not move the tab strip, so callers other than the constructor should go through
// selectTab.
void menu1::SUB_MenuItemSet(int tab)
{
    for (int i = 0; i < kMenuRows; ++i) {
        const auto r = static_cast<size_t>(i);
        paint(LBL_L[r], kWindowColour);
        LBL_L[r]->clear();
        nSubListNo[r] = 0;
        leftEnabled_[r] = false;
        paint(LBL_R[r], kYellow);
        LBL_R[r]->clear();
        LBL_R[r]->hide();
        RC[r]->hide();
    }
    // Reset here because leftClick(0) below returns early when the first caption is blank; an old
    // selection would otherwise survive into the new tab and be run by Enter.
    nRightListNo = 0;
    nLeftIndex = -1;
    nRightIndex = -1;
    const std::vector<MenuItem>& items = menuLeftItems(tab);
    for (size_t r = 0; r < items.size() && r < kMenuRows; ++r) {
        LBL_L[r]->setText(items[r].caption);
        // Only a SubList item keeps a list number. For other items 0 tells leftClick to leave the
        // right list closed.
        nSubListNo[r] = items[r].run == MenuRun::SubList ? items[r].subList : 0;
        leftEnabled_[r] = menuItemEnabled(items[r], swgene::gDenkoUse);
        LBL_L[r]->setEnabled(leftEnabled_[r]);
    }
    Command5->setEnabled(!(tab == kPointTab && TabStrip1->count() == kMenuTabs));
    for (int i = 0; i < kMenuRows; ++i) {
        const auto r = static_cast<size_t>(i);
        LC[r]->setText(LBL_L[r]->text().isEmpty() ? QString() : leftKeyLabel(i));
    }
    leftClick(0);
}

// Selects a left row and shows its sub-list, if it has one. A blank row returns before anything
// changes, so the previous selection stays. Whether the item is enabled is not tested here but in
// SUB_MenuLeftExec.
void menu1::leftClick(int row)
{
    const auto r = static_cast<size_t>(row);
    if (LBL_L.at(r)->text().trimmed().isEmpty())
        return;
    nRightListNo = 0;
    for (int i = 0; i < kMenuRows; ++i) {
        // The labels are hidden but keep their texts, so a caption alone does not prove that a
        // right list is open; nRightListNo does.
        LBL_R[static_cast<size_t>(i)]->hide();
        RC[static_cast<size_t>(i)]->hide();
    }
    nRightIndex = -1;
    nLeftIndex = row;
    for (int i = 0; i < kMenuRows; ++i) {
        // On the point tab the row is still recorded in nLeftIndex, but no row is coloured.
        const bool highlight = i == row && !pointTabSelected();
        paint(LBL_L[static_cast<size_t>(i)], highlight ? kCyan : kWindowColour);
    }
    if (nSubListNo[r] != 0)
        SUB_MenuRightSet(nSubListNo[r]);
}

// Shows a right list in all rows, leaving those beyond its items blank, and preselects the first.
// The captions must be set before rightClick(0), which ignores a row without text.
void menu1::SUB_MenuRightSet(int list)
{
    const std::vector<MenuItem>& items = menuRightItems(list);
    for (int i = 0; i < kMenuRows; ++i) {
        const auto r = static_cast<size_t>(i);
        LBL_R[r]->show();
        RC[r]->show();
        paint(LBL_R[r], kYellow);
        LBL_R[r]->setText(r < items.size() ? items[r].caption : QString());
        RC[r]->setText(LBL_R[r]->text().isEmpty() ? QString() : rightKeyLabel(i));
    }
    rightClick(0);
    nRightListNo = list;
}

void menu1::rightClick(int row)
{
    if (LBL_R.at(static_cast<size_t>(row))->text().trimmed().isEmpty())
        return;
    nRightIndex = row;
    for (int i = 0; i < kMenuRows; ++i)
        paint(LBL_R[static_cast<size_t>(i)], i == row ? kCyan : kYellow);
}

void menu1::SUB_MenuLeftExec(int tab, int row)
{
    // Cleared before the item is looked up, so even a refused run stops the next activation from
    // jumping to the tagged tab.
    Tag.clear();
    const MenuItem* item = menuLeftItemToRun(tab, row);
    // Enabled state is asked again here because the preselected first row and the keys 8, 9 and 0
    // can select a disabled item, which Enter would then run.
    if (item == nullptr || !menuItemEnabled(*item, swgene::gDenkoUse))
        return;
    runItem(*item);
}

void menu1::SUB_MenuRightExec(int list, int row)
{
    Tag.clear();
    const std::vector<MenuItem>& items = menuRightItems(list);
    // Blank rows of the right list lie beyond its items: with 4 items, a double click on row 6
    // does nothing.
    if (row >= 0 && row < static_cast<int>(items.size()))
        runItem(items[static_cast<size_t>(row)]);
}

// The first switch finishes every kind of item except Screen. Only Screen items go on to the
// opener test, the prelude and openScreen.
void menu1::runItem(const MenuItem& item)
{
    switch (item.run) {
    case MenuRun::SubList:
    case MenuRun::Nothing: return;
    case MenuRun::CompetitionMenu: openCompetitionMenu(); return;
    case MenuRun::InitialData:
        SUB_AllFormUnload();
        showInitialDataCreation();
        return;
    case MenuRun::Screen: break;
    }
    // Tested before the prelude, so that gForm4MenuFlg is not set for a screen that cannot open.
    if (!hasScreenOpener(item.screen))
        return; // the screen comes with a later subsystem
    switch (item.prelude) {
    case MenuPrelude::UnlessPicking:
        if (swgene::gSenshuPickFlg)
            return;
        break;
    case MenuPrelude::MeetNamesFromMenu: swgene::gForm4MenuFlg = true; break;
    case MenuPrelude::Hourglass:
    case MenuPrelude::OwnedImport:
    case MenuPrelude::None: break;
    }
    // Declared outside the condition so that the wait cursor lasts until openScreen has returned.
    std::optional<ui::WaitCursor> hourglass;
    if (item.prelude == MenuPrelude::Hourglass)
        hourglass.emplace();
    openScreen(item.screen, this);
}

void menu1::execute()
{
    // An open right list takes precedence over the left row that opened it. For example, left row
    // 2 with sub-list 4 preselects right row 0, so Enter runs row 0 of list 4. An open list
    // without a chosen row gets the message, not the left item.
    if (nRightListNo != 0 && nRightIndex >= 0)
        SUB_MenuRightExec(nRightListNo, nRightIndex);
    else if (nRightListNo == 0 && nLeftIndex >= 0)
        SUB_MenuLeftExec(selectedTab(), nLeftIndex);
    else
        ui::msgBox(QStringLiteral("実行する項目名を選択してください"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, QStringLiteral("項目名未選択"));
}

void menu1::backToMeetSelection()
{
    // Every screen shown beside the menu leaves by its own way first, the last opened first;
    // one that stays (its question answered Cancel) keeps the meet open.
    std::vector<QPointer<ui::Screen>> shown;
    // The screens are collected first because leaving one may change the list of loaded screens.
    // QPointer turns null if a screen is deleted meanwhile, and the loop below skips it.
    for (ui::Screen* screen : ui::forms::loaded())
        if (screen != this && screen->isVisible())
            shown.emplace_back(screen);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (!it->isNull() && (*it)->isVisible() && !(*it)->leaveByOwnWay())
            return;
    // Reached only when every shown screen has left. The remaining forms are unloaded while the
    // meet database is still open, and only then is it closed.
    SUB_AllFormUnload();
    closeMeetDatabase();
    ui::WaitCursor hourglass;
    showMeetSelection();
}

void menu1::bindKeys(ui::KeyCommands& keys)
{
    // 1-7 only from the main keyboard and only on enabled items; 8, 9, 0 from either.
    for (int row = 0; row < 7; ++row)
        keys.bind(Qt::Key_1 + row, [this, row] {
            if (leftEnabled(row))
                leftClick(row);
        }, ui::KeySource::MainKeyboard);
    keys.bind(Qt::Key_8, [this] { leftClick(7); });
    keys.bind(Qt::Key_9, [this] { leftClick(8); });
    keys.bind(Qt::Key_0, [this] { leftClick(9); });
    for (int row = 0; row < kMenuRows; ++row)
        keys.bind(Qt::Key_A + row, [this, row] {
            // Right labels keep old captions while hidden, so without this test a letter key could
            // select a row of a closed list.
            if (nRightListNo != 0)
                rightClick(row);
        });
    for (int tab = 1; tab <= 8; ++tab)
        keys.bind(Qt::Key_F1 + tab - 1, [this, tab] { selectTab(tab); });
    keys.bind(Qt::Key_F9, [this] { backToMeetSelection(); });
    for (int enter : {Qt::Key_Return, Qt::Key_Enter})
        keys.bind(enter, [this] {
            // Matches the run button, which SUB_MenuItemSet disables on the point tab.
            if (!pointTabSelected())
                execute();
        });
}

void menu1::showEvent(QShowEvent* event)
{
    ui::Screen::showEvent(event);
    activated();
}

void menu1::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    if (cameToFront(*event))
        activated();
}

QString menu1::meetHeading() const { return Label1->text(); }

void menu1::activated()
{
    // A name registered meanwhile (大会名登録) shows when the menu comes back to the front.
    common::refreshMeetName(*Label1);
    sysInfo();
    Command9->setEnabled(!otherScreenOpen(this));
    move(0, 0);
    // Tag is not cleared here, so each activation selects its tab again, back at the first row,
    // until an item is run. Text that is not a number becomes 0, which selectTab ignores.
    if (!Tag.isEmpty())
        selectTab(Tag.trimmed().toInt());
}

} // namespace shell
