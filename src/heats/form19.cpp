#include "heats/form19.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "heats/heat_sheet_dialogs.h"
#include "heats/heat_sheet_lines.h"
#include "heats/heat_sheet_search.h"
#include "platform/dao/database.h"
#include "platform/dao/dao_error.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "platform/sjis/width_conversion.h"
#include "shell/click_label.h"
#include "common/list_helpers.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace heats {

namespace {

QLabel* label(const QString& text, QWidget* parent, int x, int y, int w, int h = 22)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    return l;
}

} // namespace

Form19::Form19(const HeatSheetHandOver& handOver, QWidget* parent)
    : ui::Screen(parent), mHandOver(handOver)
{
    setWindowTitle(handOver.caption.isEmpty() ? QStringLiteral("エントリー登録 （ KDW版 ）") : handOver.caption);
    setFixedSizeTwips(10845, 5625);
    setEnterMovesToNextField(false);
    setWayOut([this] { closeAsked(); });
    buildControls();
    CrystalReport1.setParentWidget(this);
}

Form19::~Form19() = default;

void Form19::buildControls()
{
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    const char* const heads[] = {"コース", "登録No.", "氏名", "所属", "", "学年", "タイム", "ｸﾗｽ"};
    const int headLeft[] = {8, 44, 100, 210, 320, 368, 410, 460};
    for (int k = 0; k < 8; ++k)
        Label4[static_cast<std::size_t>(k)] = label(QString::fromUtf8(heads[k]), this, headLeft[k], 8, 50);
    for (int i = 1; i <= kReserveBox; ++i) {
        const int y = 30 + (i - 1) * 25 + (i == kReserveBox ? 8 : 0);
        const QString number = i == kReserveBox ? QStringLiteral("補欠No.") : QString::number(i);
        auto* lane = label(i == kReserveBox ? number : sjis::toFullWidth(QString::number(i)), this, 8, y, 32);
        lane->setStyleSheet(i == kReserveBox ? QString() : QStringLiteral("background: #ffffc0"));
        auto* box = new QLineEdit(this);
        box->setMaxLength(5);
        box->setGeometry(44, y, 52, 22);
        box->installEventFilter(this);
        auto* line = new shell::ClickLabel(this);
        line->setGeometry(100, y, 370, 22);
        line->setStyleSheet(QStringLiteral("background: white; border: 1px solid gray"));
        connect(line, &shell::ClickLabel::clicked, this, [box] { box->setFocus(); });
        Text6[static_cast<std::size_t>(i)] = box;
        Label6[static_cast<std::size_t>(i)] = line;
        Label3[static_cast<std::size_t>(i)] = lane;
    }
    label(QStringLiteral("検索項目  ："), this, 480, 8, 80);
    Combo2 = new QComboBox(this);
    Combo2->setGeometry(560, 8, 150, 22);
    label(QStringLiteral("検索データ："), this, 480, 34, 80);
    Text7 = new QLineEdit(this);
    Text7->setGeometry(560, 34, 150, 22);
    Text7->installEventFilter(this);
    List1 = new QListWidget(this);
    List1->setGeometry(480, 60, 230, 150);
    Label8_1 = label(QStringLiteral("補欠ﾘｽﾄ"), this, 480, 214, 80);
    List2 = new QListWidget(this);
    List2->setGeometry(480, 234, 230, 80);
    Label2 = label({}, this, 8, 318, 460);
    Label2->setStyleSheet(QStringLiteral("color: blue; border: 1px solid gray"));
    Command4 = new QPushButton(QStringLiteral("印刷(F4)"), this);
    Command5 = new QPushButton(QStringLiteral("登録(F5)"), this);
    Command8 = new QPushButton(QStringLiteral("削除(F8)"), this);
    Command9 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(F9)"), this);
    Command10 = new QPushButton(QStringLiteral("終了(F10)"), this);
    int left = 250;
    for (QPushButton* b : {Command4, Command5, Command8, Command9, Command10}) {
        b->setAutoDefault(false);
        b->setGeometry(left, 342, 90, 26);
        left += 94;
    }
    connect(Command4, &QPushButton::clicked, this, &Form19::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form19::Command5_Click);
    connect(Command8, &QPushButton::clicked, this, &Form19::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &Form19::closeAsked);
    connect(Command10, &QPushButton::clicked, this, &Form19::closeAsked);
    connect(List1, &QListWidget::itemClicked, this, &Form19::searchPicked);
    connect(List2, &QListWidget::itemClicked, this, &Form19::reserveClicked);
}

bool Form19::classDivision() const
{
    return FNC_FieldConv(swgene::gSysd[1], kFieldInteger, 0).toInt() != 0;
}

bool Form19::activate()
{
    move(ui::twipsToPixels(300), ui::twipsToPixels(1650));
    const int body = FNC_FieldConv(swgene::gSysd[7], kFieldInteger, 0).toInt();
    Label4[4]->setText(body == 1 ? QStringLiteral("加盟") : body == 2 ? QStringLiteral("団体") : QString());
    mRoundKind = roundKind(mHandOver.event.round);
    mEditFlg = 0;
    Combo2->clear();
    Combo2->addItems(heatSearchItemTexts(false));
    Combo2->setCurrentIndex(0);
    mLaneCount = 使用水路数取得(1, mHandOver.event.round);
    for (int i = 1; i <= 10; ++i) {
        const bool shown = i <= mLaneCount;
        Text6[static_cast<std::size_t>(i)]->setVisible(shown);
        Label6[static_cast<std::size_t>(i)]->setVisible(shown);
        Label3[static_cast<std::size_t>(i)]->setVisible(shown);
    }
    mReservesShown = reservesInUse(mRoundKind, mHandOver.bFinal);
    for (QWidget* w : std::initializer_list<QWidget*>{Text6[kReserveBox], Label6[kReserveBox], Label3[kReserveBox], List2, Label8_1})
        w->setVisible(mReservesShown);
    DbProcedure proc(windowTitle());
    proc.setOnError([] { ui::resetPointer(); });
    proc.setDataLine(1, dberr::dataLine(QStringLiteral("選手データ")));
    proc.setDataLine(3, dberr::dataLine(QStringLiteral("大会設定データ")));
    proc.setOtherErrorIcon(ui::MsgIcon::Exclamation);
    if (!proc.run([&] {
            swgene::gTaishoNo = 3;
            mLookups = std::make_unique<SheetLookups>(*swgene::gDB);
        }))
        return false;
    Label4[7]->setEnabled(クラス有無取得());
    mStore = std::make_unique<HeatSheetStore>(*swgene::gWs, *swgene::gDB, mHandOver.event.number, mHandOver.heat,
                                              mLaneCount, mRoundKind == 1);
    SUB_HeatLoad();
    return true;
}

void Form19::SUB_LaneRowsClear()
{
    for (int i = 1; i <= 10; ++i) {
        Text6[static_cast<std::size_t>(i)]->clear();
        Label6[static_cast<std::size_t>(i)]->clear();
    }
}

QString Form19::loadedLine(const LoadedSeat& seat, int box)
{
    Text6[static_cast<std::size_t>(box)]->setText(QString::number(seat.number).rightJustified(5));
    QString line = Label6[static_cast<std::size_t>(box)]->text();
    switch (FNC_SenshuDisp(box)) {
    case SwimmerLookUp::Found: line = Label6[static_cast<std::size_t>(box)]->text(); break;
    case SwimmerLookUp::OtherSex: line = seatOtherSexText(); break;
    case SwimmerLookUp::NotRegistered: line = seatNotRegisteredText(); break;
    }
    line += QLatin1Char(' ') + seat.time + QStringLiteral("  ");
    if (classDivision())
        line += QString::number(FNC_FieldConv(seat.classNo, kFieldInteger, mHandOver.event.classNo).toInt()).rightJustified(2);
    Label6[static_cast<std::size_t>(box)]->setText(line);
    return line;
}

void Form19::SUB_HeatLoad()
{
    LoadedHeat heat;
    DbProcedure proc(windowTitle());
    proc.setOnError([] { ui::resetPointer(); });
    proc.setDataLine(dberr::dataLine(QStringLiteral("記録データ")));
    proc.setOtherErrorIcon(ui::MsgIcon::Exclamation);
    if (!proc.run([&] { heat = mStore->load(); }))
        return;
    SUB_LaneRowsClear();
    QStringList reserves;
    for (int lane = 1; lane <= mLaneCount; ++lane)
        if (heat.lanes[static_cast<std::size_t>(lane - 1)].number > 0)
            loadedLine(heat.lanes[static_cast<std::size_t>(lane - 1)], lane);
    for (const LoadedSeat& seat : heat.reserves)
        reserves << reserveLine(QString::number(seat.number), loadedLine(seat, kReserveBox));
    setLines(reserves);
}

void Form19::setLines(const QStringList& lines)
{
    List2->clear();
    List2->addItems(lines);
    List2->clearSelection();
    List2->setCurrentRow(-1);
}

QStringList Form19::reserveLines() const
{
    QStringList lines;
    for (int k = 0; k < List2->count(); ++k)
        lines << List2->item(k)->text();
    return lines;
}

bool Form19::FNC_EntryToroku()
{
    const bool classes = classDivision();
    const auto classOf = [classes](const QString& line) { return classes ? int(FNC_StrToInt(line.right(2))) : 0; };
    std::vector<SeatEdit> lanes;
    for (int i = 1; i <= mLaneCount; ++i) {
        const QString line = Label6[static_cast<std::size_t>(i)]->text();
        lanes.push_back({Text6[static_cast<std::size_t>(i)]->text(), FNC_ByteMid(line, 47, 9), classOf(line)});
    }
    std::vector<SeatEdit> reserves;
    for (const QString& line : reserveLines())
        reserves.push_back({line.left(5), FNC_ByteMid(line, 54, 9), classOf(line)});
    if (const auto duplicate = firstDuplicate(lanes, reserves)) {
        if (duplicate->second > mLaneCount) {
            const QString number = QString::number(duplicate->number);
            Text6[kReserveBox]->setText(number);
            const int at = FNC_ListSelectText(List2, number.rightJustified(5));
            if (at >= 0)
                Label6[kReserveBox]->setText(List2->item(at)->text().mid(7));
            Text6[kReserveBox]->setFocus();
        } else {
            Text6[static_cast<std::size_t>(duplicate->second)]->setFocus();
        }
        ui::processPendingEvents();
        ui::msgBox(QStringLiteral("選手が重複しています。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, dberr::appTitle());
        return false;
    }
    HeatSave outcome = HeatSave::Refused;
    DbProcedure proc(windowTitle(), DbProcedure::Kind::Editor);
    proc.setOnError([] { ui::resetPointer(); });
    proc.setOtherErrorIcon(ui::MsgIcon::Exclamation);
    if (!proc.run([&] { outcome = mStore->save(lanes, reserves, askOverwrite); }))
        return false;
    return saveOutcome(outcome);
}

void Form19::Command4_Click()
{
    if (!buttonTookFocus(Command4))
        return;
    if (mEditFlg != 0) {
        Text6[1]->setFocus();
        if (!askSaveBeforePrint())
            return;
        if (!FNC_EntryToroku()) {
            tellSaveFailed();
            return;
        }
    }
    printHeatStartList(*this, CrystalReport1, mHandOver.event.number, mHandOver.heat);
}

void Form19::Command5_Click()
{
    if (buttonTookFocus(Command5) && FNC_EntryToroku())
        unload();
}

void Form19::Command8_Click()
{
    if (!buttonTookFocus(Command8) || mLaneIdx == 0)
        return;
    SUB_LaneDelete();
    Text6[static_cast<std::size_t>(mLaneIdx)]->setFocus();
}

void Form19::closeAsked()
{
    if (mEditFlg == 0) {
        unload();
        return;
    }
    switch (askClose()) {
    case CloseChoice::Save:
        if (FNC_EntryToroku())
            unload();
        break;
    case CloseChoice::Discard:
        unload();
        break;
    case CloseChoice::Stay:
        break;
    }
}

void Form19::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F4, [this] { Command4_Click(); });
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F8, [this] { Command8_Click(); });
    keys.bind(Qt::Key_F9, [this] { closeAsked(); });
    keys.bind(Qt::Key_F10, [this] {
        if (buttonTookFocus(Command10))
            closeAsked();
    });
}

} // namespace heats
