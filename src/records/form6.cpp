/*
 * Builds the three-tab record settings screen, loads it and keeps unregistered edits from being
 * lost on the way out. The constructor creates the controls first and calls load last, since load
 * fills them from the tables and name lists it has just opened. The function keys and buttons lead
 * to the same handlers, with the tab in front deciding which pane a key works on. Closing and
 * printing first go through askUnregistered, which compares the typed texts with the stored data
 * and may register them. When the opening failed, loadedOk_ stays false and that question is
 * skipped.
 */
#include "records/form6.h"

#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/quiet_refresh.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "setup/screen_parts.h"
#include "shell/screen_table.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>

namespace records {

using namespace setup::parts;

namespace {

// How much of the tab control's height its tab strip and frame take from the pages, in pixels.
int tabStripHeight(const QTabWidget& tabs)
{
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(&tabs);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = tabs.tabBar()->sizeHint();
    // A trial frame 1000 pixels high is handed to the style, and the height it leaves for the page
    // is subtracted from it. With 965 left for the page the strip takes 35. The 1000 itself drops
    // out of the result.
    frame.rect = QRect(QPoint(0, 0), QSize(tabs.width(), 1000));
    frame.tabBarRect = QRect(QPoint(0, 0), frame.tabBarSize);
    frame.lineWidth = tabs.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &tabs);
    return frame.rect.height() - tabs.style()->subElementRect(QStyle::SE_TabWidgetTabContents, &frame, &tabs).height();
}

} // namespace

Form6::Form6(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("新記録設定 （ KDW版 ）"));
    Label1 = meetNameLabel(this, 240, 150, 7000);
    SSTab1 = new QTabWidget(this);
    auto* namesTab = new QWidget;
    auto* recordsTab = new QWidget;
    auto* standardsTab = new QWidget;
    SSTab1->addTab(namesTab, QStringLiteral("新記録設定"));
    SSTab1->addTab(recordsTab, QStringLiteral("新記録登録"));
    SSTab1->addTab(standardsTab, QStringLiteral("標準記録登録"));
    // Each page holds the whole laid-out height; the tab strip stands above it and the window
    // and what lies below the tab control grow by as much.
    const int strip = ui::pixelsToTwips(tabStripHeight(*SSTab1));
    // The strip height goes into the window, the tab control and the lines below it alike. The tab
    // control ends at 7400 + strip and the hint line starts at 7500 + strip, so the gap of 100
    // twips stays whatever the style.
    setFixedSizeTwips(12600, 8700 + strip);
    ui::setGeometryTwips(*SSTab1, 120, 600, 12360, 6800 + strip);
    buildNamesTab(namesTab);
    buildPane(records, recordsTab);
    buildPane(standards, standardsTab);
    Label2 = hintLine(this, 240, 7500 + strip, 7000);
    Command4 = button(this, QStringLiteral("印刷(F4)"), 8400, 7950 + strip, 1800);
    Command10 = button(this, QStringLiteral("終了(F10)"), 10400, 7950 + strip, 1800);
    ui::connect(Command4, &QPushButton::clicked, this, &Form6::Command4_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form6::Command10_Click);
    // Connected after the tabs were added, so adding them sets no hint. The clamp keeps the index
    // inside the array, since Qt reports -1 when no tab is current.
    ui::connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        static const std::array<QString, 3> hints{QStringLiteral("優先順位の設定を行なってください"),
                                                  QStringLiteral("新記録の登録を行なってください"),
                                                  QStringLiteral("標準記録の登録を行なってください")};
        showHint(hints[size_t(std::clamp(tab, 0, 2))]);
    });
    setWayOut([this] { Command10_Click(); });
    load();
}

void Form6::showHint(const QString& text) { Label2->setText(text); }

// Runs at construction and again from Command19_Click, so it has to reset the state of an earlier
// load as well as fill the controls.
void Form6::load()
{
    SUB_FormCenter(this);
    records.mousePressed = standards.mousePressed = false;
    shownClassRow_ = -1;
    // Read before the filling below, because the class frame, the class chooser and the category
    // choices depend on it.
    classDivision_ = クラス有無取得();
    DbProcedure proc(windowTitle());
    proc.setDataLine(1, dberr::dataLine(QStringLiteral("クラスデータ")));
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("新記録データ")));
    proc.setDataLine(3, dberr::dataLine(QStringLiteral("新記録名称データ")));
    proc.setOtherErrorIcon(ui::MsgIcon::Critical);
    loadedOk_ = proc.run([&] {
        // The number set before an open matches one of the data lines given above: 2 for the
        // record tables, 3 for the record names.
        swgene::gTaishoNo = 2;
        records.table.open(*swgene::gDB);
        standards.table.open(*swgene::gDB);
        swgene::gTaishoNo = 3;
        names_.open(*swgene::gDB);
    });
    // After a failed open nothing is filled, and askUnregistered lets the screen close without
    // comparing anything.
    if (!loadedOk_)
        return;
    guarded([this] {
        fillNamesTab();
        fillChoices(records);
        fillChoices(standards);
    });
    showHint(QStringLiteral("優先記録を設定してください"));
    // If another tab was in front, this emits currentChanged and the hint for tab 1 replaces the
    // one just set. If tab 1 was already in front, no signal comes and the hint above stays.
    SSTab1->setCurrentIndex(1);
}

void Form6::changeEvent(QEvent* event)
{
    if (cameToFront(*event)) {
        common::refreshMeetName(*Label1);
        showHint(QStringLiteral("新記録を設定してください"));
    }
    ui::Screen::changeEvent(event);
}

void Form6::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F4, [this] { Command4_Click(); });
    keys.bind(Qt::Key_F5, [this] {
        const int tab = SSTab1->currentIndex();
        tab == 0 ? Command15_Click() : registerEntry(tab == 1 ? records : standards);
    });
    // F8 does nothing on the names tab, which has no delete.
    keys.bind(Qt::Key_F8, [this] {
        if (SSTab1->currentIndex() > 0)
            deleteEntry(SSTab1->currentIndex() == 1 ? records : standards);
    });
    keys.bind(Qt::Key_F9, [this] {
        const int tab = SSTab1->currentIndex();
        tab == 0 ? Command19_Click() : cancelEntry(tab == 1 ? records : standards);
    });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

// The first unregistered edit, asked about; Yes registers it (and, when asked for, brings
// its tab to the front). False when the caller goes on: No, or nothing unregistered.
bool Form6::askUnregistered(bool bringToFront)
{
    // True means the caller must stop, and that covers both Yes and Cancel. After Yes the screen
    // therefore stays open even when the registration worked, and the operator closes or prints
    // again.
    if (!loadedOk_)
        return false;
    struct Kind {
        QString text;
        int tab;
    };
    // A check that meets a database error reports it and counts as nothing found.
    const auto check = [](const QString& failure, const std::function<bool()>& changed) {
        try {
            return changed();
        } catch (const std::exception&) {
            ui::msgBox(failure, ui::MsgButtons::Ok, ui::MsgIcon::Critical, dberr::appTitle());
            return false;
        }
    };
    const QString broken = QStringLiteral("データベースに異常があります。");
    std::optional<Kind> kind;
    // The chain ends at the first kind found, so one call asks about one kind. With both the
    // general names and a standard time unregistered, the first call asks about the names and a
    // later one about the time.
    if (check(QStringLiteral("データベースエラーです。"), [&] { return names_.generalChanged(slotTexts(0)); }))
        kind = Kind{QStringLiteral("優先記録の設定"), 0};
    else if (check(broken, [&] { return names_.classChanged(classNumberAt(shownClassRow_), slotTexts(10)) > 0; }))
        kind = Kind{QStringLiteral("クラスの優先順位の設定"), 0};
    else if (check(broken, [&] { return records.table.unregistered(entryOf(records)); }))
        kind = Kind{QStringLiteral("新記録"), 1};
    else if (check(broken, [&] { return standards.table.unregistered(entryOf(standards)); }))
        kind = Kind{QStringLiteral("標準記録"), 2};
    if (!kind)
        return false;
    const auto answer = ui::msgBox(QStringLiteral("まだ未登録の' ") + kind->text + QStringLiteral(" 'があります。今登録しますか？"),
                                   ui::MsgButtons::YesNoCancel, ui::MsgIcon::Exclamation, dberr::appTitle());
    if (answer == ui::MsgAnswer::No)
        return false;
    if (answer == ui::MsgAnswer::Yes) {
        if (kind->tab == 0)
            Command15_Click();
        else
            registerEntry(kind->tab == 1 ? records : standards);
        // The tab comes to the front whether or not the registration succeeded, so a refused entry
        // is in view.
        if (bringToFront)
            SSTab1->setCurrentIndex(kind->tab);
    }
    return true;
}

void Form6::Command10_Click()
{
    if (askUnregistered(true))
        return;
    // The tables are closed only once the question has let the operator go, because until then the
    // screen still works with them.
    records.table.close();
    standards.table.close();
    names_.close();
    unload();
}

void Form6::Command4_Click()
{
    if (askUnregistered(false))
        return;
    shell::openScreen(QStringLiteral("Form16"), this);
}

} // namespace records
