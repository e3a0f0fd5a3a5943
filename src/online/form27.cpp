/*
 * Builds the online heat screen and brings it up on the current heat. The constructor lays out the
 * widgets and wires their signals and timers without touching a heat; load() then prepares the
 * heat, resets the display, loads the heat, draws it, starts the timing link and goes online.
 * heat_ is the state these steps share: it decides how many lanes are shown, which reasons are
 * offered and whether the split controls appear. The lane arrays are indexed from 1, so slot 0
 * stays null. When the heat load fails, the screen is still drawn but stays offline.
 */
#include "online/form27.h"

#include "common/conversion.h"
#include "common/form_helpers.h"
#include "common/profile.h"
#include "common/swgene.h"
#include "online/board_screens.h"
#include "online/form27_layout.h"
#include "online/frame_take.h"
#include "online/live_calls.h"
#include "online/pending_touch.h"
#include "online/placing_list.h"
#include "platform/sjis/width_conversion.h"
#include "platform/ui/drop_down_combo.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/text_box.h"
#include "results/heat_open.h"
#include "results/reasons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

namespace online {

namespace {

// The index is the button number, so the order here must match Command[]. Entries 4 and 9 hold
// until load() gives those buttons their working captions.
const char* const kButtonCaptions[] = {"ﾌﾗｲﾝｸﾞ", "選手紹介", "結果表示", "表示消去", "F4", "記録修正",
                                       "組別", "種目別", "競技結果", "F9", "終了"};

// Gives a widget the common row height and returns it, so that creating, placing and storing fit
// in one expression. The widget's Qt parent owns it.
template <typename W>
W* placed(W* w, int x, int y, int width)
{
    w->setGeometry(x, y, width, layout::kRowHeight);
    return w;
}

// "１" to "９" and "10": every lane number two bytes wide.
QString laneNumberCaption(int lane)
{
    return lane < 10 ? sjis::toFullWidth(QString::number(lane)) : QString::number(lane);
}

} // namespace

// Leaves the screen complete but idle: the timers have only their intervals, and nothing is read
// from the heat until load().
Form27::Form27(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("オンライン （ KDW版 ）"));
    setFixedSize(1100, 560);
    buildTabs();
    SSPanel1 = placed(new QLabel(this), layout::kTabLeft, layout::kTabHeight + 6, 200);
    Label19 = placed(new QLabel(QStringLiteral("●"), this), layout::kTabLeft + 206, layout::kTabHeight + 6, 20);
    linkHint_ = placed(new QLabel(this), layout::kTabLeft + 232, layout::kTabHeight + 6, layout::kTabWidth - 232);
    linkHint_->setStyleSheet(QStringLiteral("color: blue;"));
    for (int lane = 1; lane <= kLanes; ++lane)
        buildLaneRow(lane);
    buildHeadings();
    const int listLeft = layout::kRightLaneNo.left + layout::kRightLaneNo.width + 8;
    const struct {
        QListWidget** list;
        const char* heading;
        int top, height;
    } lists[] = {{&List1, "組別結果", 24, 150}, {&List2, "ランキング", 196, 150}, {&List3, "新記録", 368, 110}};
    // The table holds the addresses of the members, so one loop creates all three lists. Each
    // heading sits 22 pixels above its list: List1 at 24 has its heading at 2.
    for (const auto& l : lists) {
        placed(new QLabel(QString::fromUtf8(l.heading), this), listLeft, l.top - 22, 120);
        *l.list = new QListWidget(this);
        (*l.list)->setGeometry(listLeft, l.top, width() - listLeft - 8, l.height);
        (*l.list)->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    }
    // Button 0 belongs to the counter page and the others to the form. Those stand 98 pixels
    // apart: button 1 at x = 10, button 10 at 10 + 9 * 98 = 892, ending at 986 within the 1100
    // wide form.
    for (int n = 0; n <= 10; ++n) {
        Command[n] = new QPushButton(QString::fromUtf8(kButtonCaptions[n]), n == 0 ? tabPage[2] : static_cast<QWidget*>(this));
        if (n == 0) {
            Command[n]->setGeometry(300, 0, 80, layout::kRowHeight); // in the counter page's heading row
        } else {
            Command[n]->setGeometry(10 + (n - 1) * 98, 500, 94, 30);
            placed(new QLabel(QStringLiteral("(F%1)").arg(n), this), 35 + (n - 1) * 98, 532, 50);
        }
    }
    // Off until load() decides: button 9 comes on with every load, button 4 only in display mode
    // 2.
    Command[4]->setEnabled(false);
    Command[9]->setEnabled(false);
    // Button 5 is missing here because it has no slot of its own: it only turns to the lap time
    // tab, in the lambda below.
    const std::pair<int, void (Form27::*)()> clicks[] = {
        {0, &Form27::falseStart}, {1, &Form27::introduce}, {2, &Form27::showResults}, {3, &Form27::clearDisplays},
        {4, &Form27::showInRace}, {6, &Form27::printHeat},  {7, &Form27::printEvent},  {8, &Form27::resultsAndPrint},
        {9, &Form27::nextHeat},   {10, &Form27::endHeat}};
    for (const auto& [n, slot] : clicks)
        ui::connect(Command[n], &QPushButton::clicked, this, slot);
    ui::connect(Command[5], &QPushButton::clicked, this, [this] {
        Command[5]->setEnabled(false);
        SSTab1->setCurrentIndex(1);
        SSTab1->setFocus();
        Command[5]->setEnabled(true);
    });
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    ui::connect(Timer1, &QTimer::timeout, this, &Form27::aliveTick);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    ui::connect(Timer2, &QTimer::timeout, this, &Form27::noReplyTick);
    // Leaving the screen by this way runs the same save and close as F10.
    setWayOut([this] { endHeat(); });
}

Form27::~Form27() = default;

void Form27::buildTabs()
{
    using namespace layout;
    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(kTabLeft, 0, kTabWidth, kTabHeight);
    SSTab1->installEventFilter(this);
    const char* const captions[] = {"競技者情報表示", "ラップタイム表示", "ラップカウンタ表示"};
    for (int t = 0; t < 3; ++t) {
        tabPage[static_cast<size_t>(t)] = new QWidget;
        SSTab1->addTab(tabPage[static_cast<size_t>(t)], QString::fromUtf8(captions[t]));
    }
    buildSplitGrid();
    // Starts over the first lane's split cells, but hidden and disabled: it appears only while it
    // is aimed at a cell of the grid.
    Text8 = placed(new QLineEdit(tabPage[1]), kSplits.left, pageRowTop(1), kSplitWidth);
    Text8->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    ui::keepFieldText(Text8, {});
    Text8->installEventFilter(this);
    Text8->hide();
    Text8->setEnabled(false);
    // Connected only after the pages are added, because adding the first page already emits
    // currentChanged and would overwrite the remembered tab with 0. SUB_KumiDispInit() reads the
    // remembered tab back.
    ui::connect(SSTab1, &QTabWidget::currentChanged, this, [](int tab) { swgene::gOnlineTab = static_cast<short>(tab); });
}

// A lane's widgets are split between the form and the three pages. ty is the row's top within a
// page; y adds the page's origin for widgets placed on the form itself, so both kinds line up in
// one row whichever tab is open.
void Form27::buildLaneRow(int lane)
{
    using namespace layout;
    const auto at = [](auto* w, const Column& c, int y) { return placed(w, c.left, y, c.width); };
    const int ty = pageRowTop(lane);
    const int y = pageOrigin().y() + ty;
    Label17[lane] = at(new QLabel(laneNumberCaption(lane), this), kLeftLaneNo, y);
    Label31[lane] = at(new QLabel(laneNumberCaption(lane), this), kRightLaneNo, y);
    txtName[lane] = at(new QLineEdit(this), kName, y);
    txtName[lane]->setReadOnly(true);
    Combo1[lane] = placed(new ui::DropDownCombo(combo1Dropped_, this), pageOrigin().x() + kReason.left, y, kReason.width);
    Combo1[lane]->installEventFilter(this);
    ui::connect(Combo1[lane], &QComboBox::activated, this, [this, lane](int index) {
        if (combo1Dropped_) // a key or the wheel on the closed list moves it without choosing
            chooseReason(lane, index);
    });
    txtInfo[lane] = at(new QLineEdit(tabPage[0]), kInfo, ty);
    txtInfo[lane]->setReadOnly(true);
    txtInfo[lane]->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9)); // fixed pitch: headings stand over its pieces
    Label24[lane] = at(new QLabel(tabPage[0]), kDistance, ty);
    Label22[lane] = at(new QLabel(tabPage[0]), kPlace, ty);
    Label20[lane] = at(new QLabel(tabPage[0]), kLastTime, ty);
    Text1[lane] = at(new QLineEdit(tabPage[1]), kGoal, ty);
    ui::keepFieldText(Text1[lane], {});
    Text1[lane]->installEventFilter(this);
    Label23[lane] = at(new QLabel(tabPage[2]), kCounter, ty);
    Label27[lane] = at(new QLabel(tabPage[2]), kLaneBox, ty);
    Label21[lane] = at(new QLabel(tabPage[2]), kCounterTime, ty);
    Slider1[lane] = at(new QSlider(Qt::Horizontal, tabPage[2]), kSlider, ty);
    // valueChanged also fires when code sets the value, so a reset must block the signal or it
    // counts as the operator's move.
    ui::connect(Slider1[lane], &QSlider::valueChanged, this, [this, lane](int value) { sliderMoved(lane, value); });
    Check1[lane] = at(new QCheckBox(tabPage[2]), kSliderCheck, ty);
    // The slider follows its check box, which keeps a stray drag from changing a lane's lap count.
    ui::connect(Check1[lane], &QCheckBox::toggled, Slider1[lane], &QSlider::setEnabled);
}

// The order matters: SUB_KumiDispInit() reads the relay flag, lane count and split count from
// heat_, so prepareOnlineHeat() must have run before it. The lanes are drawn before the result of
// the load is looked at, so a failed load still shows what there is. Going online comes last,
// after the link is started and a waiting frame is dealt with.
bool Form27::load()
{
    prepareOnlineHeat(heat_);
    QString folder;
    const QString ini = FNC_SwimIniPath(folder);
    denkoOutMode_ = static_cast<short>(FNC_FieldConv(GetProfileEx(ini, QStringLiteral("Denko"), QStringLiteral("DenkoMode")), kFieldInteger, 0).toInt());
    if (denkoOutMode_ == 2) {
        Command[4]->setEnabled(true);
        Command[4]->setText(QStringLiteral("競技中"));
    }
    Command[9]->setEnabled(true);
    Command[9]->setText(QStringLiteral("次競技"));
    rankingStale_ = false;
    SUB_KumiDispInit();
    const bool loaded = results::runHeatLoad(windowTitle(), [this] { loadOnlineHeat(heat_, swgene::gDB); });
    heat_.showTakenLanes = [this] { SUB_LaneDisplay(1); };
    // Takes the screen down from inside the heat's own work. print() and SUB_OnlineSaveClose()
    // look at removedElsewhere afterwards so as not to go on with, or unload, a screen that has
    // already left.
    heat_.leave = [this] {
        SUB_OnlineModeSet(false);
        unload();
    };
    SUB_RecordListFill();
    SUB_LaneDisplay(1);
    if (!loaded) {
        SUB_OnlineModeSet(false);
        return false;
    }
    ledBoard(1);
    orcaCommand(QStringLiteral("S"));
    timingLinkStart();
    swgene::gKyogiSetFlg = 1;
    if (swgene::gPendingSel == 1 && !swgene::gPendingFrame.isEmpty()) {
        // A copy, because the global is cleared before the frame is handed on; takeFrame() must
        // not find the same frame still waiting. If the frame is not accepted for this heat, the
        // global keeps it.
        const QString pending = swgene::gPendingFrame;
        if (pendingTouchTaken(heat_, pending, windowTitle())) {
            swgene::gPendingFrame.clear();
            takeFrame(pending);
        }
    }
    SUB_OnlineModeSet(true);
    return true;
}

// Empties all kLanes rows, not just those of this heat, then shapes buttons, reason lists and
// split controls for the heat that heat_ describes.
void Form27::SUB_KumiDispInit()
{
    for (int lane = 1; lane <= kLanes; ++lane) {
        for (QLineEdit* box : {txtName[lane], txtInfo[lane], Text1[lane]})
            box->clear();
        for (QLabel* label : {Label20[lane], Label21[lane], Label22[lane], Label23[lane], Label24[lane], Label27[lane]})
            label->clear();
        // Without this, moving a slider back to 0 would run sliderMoved(), which writes the lane's
        // counter and puts the screen online in the middle of the reset.
        const QSignalBlocker quiet(Slider1[lane]);
        Slider1[lane]->setValue(0);
        Check1[lane]->setChecked(false);
    }
    Text8->clear();
    SSPanel1->clear();
    SSTab1->setCurrentIndex(swgene::gOnlineTab);
    using namespace swgene;
    // With no display device in use the display commands have nothing to drive, so their buttons
    // show just the key name. F8 goes with them because it starts by showing the results.
    if (!(gDenkoUse || gTvpc1Use || gTvpc2Use || gRemoteDisp1Use || gRemoteDisp2Use)) {
        for (int n : {1, 2, 3, 8}) {
            Command[n]->setText(QStringLiteral("F%1").arg(n));
            Command[n]->setEnabled(false);
        }
    }
    const bool relay = heat_.model().ev.relay();
    for (int lane = 1; lane <= kLanes; ++lane) {
        Combo1[lane]->clear();
        Combo1[lane]->addItems(results::reasonItems(relay));
    }
    // One row more than the lanes, at 12 pixels each: 8 lanes give 9 * 12 = 108. This replaces the
    // height set in the constructor.
    List1->setFixedHeight((heat_.laneCount() + 1) * 12);
    SUB_RankingClear(heat_);
    SUB_EventRankingList();
    const bool splits = heat_.splitCount >= 1;
    for (int lane = 1; lane <= kLanes; ++lane) {
        Slider1[lane]->setVisible(splits && lane <= heat_.laneCount());
        // The position counts finished laps, so 3 splits allow 0 to 3, the last standing for the
        // fourth lap. A heat without splits gets 1, but its slider is hidden.
        Slider1[lane]->setMaximum(std::max<int>(heat_.splitCount, 1));
        // Needed besides clearing the check box: a box that was already clear emits no toggled,
        // and a new slider starts enabled.
        Slider1[lane]->setEnabled(false);
        Check1[lane]->setVisible(splits && lane <= heat_.laneCount());
        Check1[lane]->setEnabled(splits);
    }
    shapeSplitGrid();
    Command[0]->setVisible(splits);
    Command[0]->setEnabled(splits);
    SUB_HeadingSet(relay);
}

// load() calls this after the heat load, so the list shows the records the model holds by then.
void Form27::SUB_RecordListFill()
{
    showRecordList(*List3, heat_.model().mRecord, heat_.model().ev.classNo);
}

} // namespace online
