#include "online/form27.h"

#include "common/byte_text.h"
#include "common/swgene.h"
#include "online/frame_take.h"
#include "online/lane_reason.h"
#include "online/online_save.h"
#include "online/placing_list.h"
#include "platform/ui/message_box.h"
#include "results/heat_open.h"
#include "results/reasons.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace online {

namespace {

const char* const kButtonCaptions[] = {"ﾌﾗｲﾝｸﾞ", "選手紹介", "結果表示", "表示消去", "F4", "記録修正",
                                       "組別", "種目別", "競技結果", "F9", "終了"};

void setGrey(QWidget* w, bool enabled)
{
    w->setEnabled(enabled);
}

} // namespace

Form27::Form27(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("オンライン （ KDW版 ）"));
    setFixedSize(900, 420);
    for (int lane = 1; lane <= kLanes; ++lane)
        buildLaneRow(lane);
    List1 = new QListWidget(this);
    List1->setGeometry(560, 30, 330, 280);
    SSPanel1 = new QLabel(this);
    SSPanel1->setGeometry(10, 4, 200, 20);
    Label19 = new QLabel(QStringLiteral("●"), this);
    Label19->setGeometry(220, 4, 20, 20);
    for (int n = 0; n <= 10; ++n) {
        Command[n] = new QPushButton(QString::fromUtf8(kButtonCaptions[n]), this);
        Command[n]->setGeometry(n == 0 ? 800 : 10 + (n - 1) * 88, n == 0 ? 4 : 340, 84, 30);
    }
    Command[4]->setEnabled(false);
    connect(Command[6], &QPushButton::clicked, this, &Form27::printHeat);
    connect(Command[7], &QPushButton::clicked, this, &Form27::printEvent);
    connect(Command[9], &QPushButton::clicked, this, &Form27::nextHeat);
    connect(Command[10], &QPushButton::clicked, this, &Form27::endHeat);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &Form27::aliveTick);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &Form27::noReplyTick);
    setWayOut([this] { endHeat(); });
}

Form27::~Form27() = default;

void Form27::buildLaneRow(int lane)
{
    const int y = 30 + (lane - 1) * 28;
    Label17[lane] = new QLabel(QString::number(lane), this);
    Label17[lane]->setGeometry(10, y, 24, 24);
    txtName[lane] = new QLineEdit(this);
    txtName[lane]->setReadOnly(true);
    txtName[lane]->setGeometry(40, y, 120, 24);
    Combo1[lane] = new QComboBox(this);
    Combo1[lane]->setGeometry(165, y, 100, 24);
    connect(Combo1[lane], &QComboBox::activated, this, [this, lane](int index) { chooseReason(lane, index); });
    Text1[lane] = new QLineEdit(this);
    Text1[lane]->setGeometry(270, y, 80, 24);
    Text1[lane]->installEventFilter(this);
    Label24[lane] = new QLabel(this);
    Label24[lane]->setGeometry(355, y, 50, 24);
    Label22[lane] = new QLabel(this);
    Label22[lane]->setGeometry(410, y, 30, 24);
    Label20[lane] = new QLabel(this);
    Label20[lane]->setGeometry(445, y, 100, 24);
}

bool Form27::load()
{
    prepareOnlineHeat(heat_);
    const bool loaded = results::runHeatLoad(windowTitle(), [this] { loadOnlineHeat(heat_, swgene::gDB); });
    SUB_LaneDisplay(1);
    if (!loaded)
        return false;
    swgene::gKyogiSetFlg = 1;
    if (swgene::gPendingSel == 1 && !swgene::gPendingFrame.isEmpty()) {
        const QString pending = swgene::gPendingFrame;
        swgene::gPendingFrame.clear();
        takeFrame(pending);
    }
    Command[9]->setText(QStringLiteral("次競技"));
    SUB_OnlineModeSet(true);
    return true;
}

QString Form27::panelText() const
{
    return SSPanel1->text();
}

void Form27::SUB_LaneDisplay(int mode)
{
    const results::LaneModel& m = heat_.model();
    const QStringList reasons = results::reasonItems(m.ev.relay());
    for (int lane = 1; lane <= kLanes; ++lane) {
        const bool shown = lane <= heat_.laneCount();
        for (QWidget* w : std::initializer_list<QWidget*>{Label17[lane], txtName[lane], Combo1[lane], Text1[lane],
                                                          Label24[lane], Label22[lane], Label20[lane]})
            w->setVisible(shown);
        if (!shown)
            continue;
        const bool used = m.inUse(lane);
        for (QWidget* w : std::initializer_list<QWidget*>{txtName[lane], Combo1[lane], Text1[lane], Label24[lane],
                                                          Label22[lane], Label20[lane]})
            setGrey(w, used);
        if (!used)
            continue;
        const LaneView& v = heat_.view[lane];
        if (mode == 1)
            txtName[lane]->setText(FNC_ByteMid(m.mLaneText[lane], 1, 12));
        QStringList items = reasons;
        if (!v.comboMark.isEmpty())
            items << v.comboMark;
        if (Combo1[lane]->count() != items.size() || Combo1[lane]->itemText(items.size() - 1) != items.last()) {
            Combo1[lane]->clear();
            Combo1[lane]->addItems(items);
        }
        Combo1[lane]->setCurrentIndex(v.comboIndex < items.size() ? v.comboIndex : 0);
        const bool timesHidden = m.mJiyu[lane] != 0 && !m.isOpenLane(lane);
        const QString goal = results::holdsTime(m.mGoal[lane]) ? m.mGoal[lane].left(8) : results::kEmptyBoxText;
        Text1[lane]->setText(timesHidden ? QString(8, QLatin1Char(' ')) : goal);
        const bool atGoal = v.distance.trimmed().isEmpty() || v.distance == QStringLiteral("Goal");
        const QString lastTime = atGoal ? goal : m.mLapCell[lane][std::max(v.lapNo - 1, 0)].left(8);
        Label20[lane]->setText(timesHidden ? QString(8, QLatin1Char(' ')) : lastTime);
        Label24[lane]->setText(v.distance);
        Label22[lane]->setText(v.place);
        Label17[lane]->setStyleSheet(v.red ? QStringLiteral("color: white; background: red;") : QString());
    }
    List1->clear();
    List1->addItems(heat_.placing);
}

void Form27::SUB_OnlineModeSet(bool online)
{
    mode_.panelCaption = SSPanel1->text();
    mode_.set(online);
    SSPanel1->setText(mode_.panelCaption);
    SSPanel1->setStyleSheet(online ? QStringLiteral("background: rgb(255,255,192);") : QStringLiteral("background: rgb(128,255,255);"));
    Label19->setStyleSheet(QString());
    if (online) {
        Timer1->start();
        Timer2->start();
    } else {
        Timer1->stop();
        Timer2->stop();
    }
}

void Form27::takeFrame(const QString& frame)
{
    FrameHooks hooks;
    hooks.goOffline = [this] { SUB_OnlineModeSet(false); };
    hooks.saveLane = [this](int lane) { SUB_OnlineResultSave(heat_, lane, lane, windowTitle()); };
    try {
        SUB_TimingFrameTake(heat_, frame, hooks);
    } catch (const FrameRefused&) {
        ui::msgBox(QStringLiteral("受信したデータを取り込めませんでした。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, windowTitle());
    }
    SUB_LaneDisplay(2);
}

int Form27::goalLaneOf(const QObject* box) const
{
    for (int lane = 1; lane <= kLanes; ++lane)
        if (Text1[lane] == box)
            return lane;
    return 0;
}

bool Form27::fieldEntered(QWidget* field)
{
    const int lane = goalLaneOf(field);
    if (lane == 0)
        return ui::Screen::fieldEntered(field);
    if (typeGoal(heat_, lane, Text1[lane]->text(), windowTitle())) {
        SUB_LaneDisplay(2);
        List1->setFocus();
    } else {
        Text1[lane]->setText(editOldText_);
        if (hasReason(heat_, lane))
            List1->setFocus();
        else
            Text1[lane]->selectAll();
    }
    return false;
}

bool Form27::eventFilter(QObject* watched, QEvent* event)
{
    const int lane = goalLaneOf(watched);
    if (lane != 0 && event->type() == QEvent::FocusIn) {
        editOldText_ = Text1[lane]->text();
        SUB_OnlineModeSet(false);
    } else if (lane != 0 && event->type() == QEvent::FocusOut) {
        SUB_LaneDisplay(2);
        SUB_OnlineModeSet(true);
    } else if (lane != 0 && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Text1[lane]->setText(results::kEmptyBoxText); // stored only on Enter
        return true;
    }
    return ui::Screen::eventFilter(watched, event);
}

void Form27::chooseReason(int lane, int index)
{
    SUB_LaneJiyuSet(heat_, lane, static_cast<short>(index), windowTitle());
    SUB_LaneDisplay(2);
}

} // namespace online
