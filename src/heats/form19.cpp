/*
 * Shows one heat of an individual event and saves it. A seat line is text laid out by byte column,
 * and it is the working copy: loading builds it from the stored seat, and saving cuts time and
 * class out of it again at the same columns. A change to the layout therefore has to be made in
 * the headings, showStoredSeat, SUB_EntryTimeSet and FNC_EntryToroku together. The database work
 * goes through mStore and mLookups, which activate must create before any seat can be shown.
 */
#include "heats/form19.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/list_helpers.h"
#include "common/swgene.h"
#include "heats/heat_sheet_dialogs.h"
#include "heats/heat_sheet_lines.h"
#include "heats/heat_sheet_search.h"
#include "heats/sheet_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"

#include <array>

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace heats {

Form19::Form19(const HeatSheetHandOver& handOver, QWidget* parent)
    : HeatSheetScreen(handOver, QStringLiteral("エントリー登録 （ KDW版 ）"), parent)
{
    const char* const heads[] = {"コース", "登録No.", "氏名", "所属", "", "学年", "タイム", "ｸﾗｽ"};
    // From 氏名 on, each heading stands over the byte its column starts at in the lane lines
    // (name, affiliation, organisation, school and year, time, class), in their fixed-pitch
    // face, from where a line's text starts inside its border.
    const int columnByte[] = {0, 0, 0, 17, 34, 41, 46, 57};
    Label6[1]->ensurePolished(); // its border, from the style sheet, sets where its text starts
    const double halfWidth = QFontMetricsF(Label6[1]->font()).horizontalAdvance(QLatin1Char('0'));
    const int lineText = Label6[1]->x() + Label6[1]->contentsRect().left();
    std::array<int, 8> left = {8, 44};
    // Adding 0.5 rounds to the nearest pixel. With half-width characters of 7 pixels and text
    // starting at 100, the fourth heading stands at 100 + 17 * 7 = 219 and the fifth at 338, which
    // leaves the fourth 338 - 219 - 2 = 117 pixels wide.
    for (std::size_t k = 2; k < left.size(); ++k)
        left[k] = lineText + static_cast<int>(columnByte[k] * halfWidth + 0.5);
    for (std::size_t k = 0; k < Label4.size(); ++k) {
        Label4[k]->setText(QString::fromUtf8(heads[k]));
        // A heading over a byte column is as wide as the room up to the next one; the others
        // as their text.
        const bool overBytes = k >= 2 && k + 1 < Label4.size();
        const int width = overBytes ? left[k + 1] - left[k] - 2 : Label4[k]->sizeHint().width();
        Label4[k]->setGeometry(left[k], 8, width, Label4[k]->height());
    }
    // Boxes are numbered from 1, as lanes are. The focus widget is looked up when the signal
    // arrives, because laneLeft decides by where the focus went.
    for (int i = 1; i <= kReserveBox; ++i)
        ui::connect(static_cast<SheetBox*>(Text6[static_cast<std::size_t>(i)]), &SheetBox::left, this,
                [this, i] { laneLeft(i, QApplication::focusWidget()); });
    ui::connect(List1, &QListWidget::itemClicked, this, &Form19::searchPicked);
}

Form19::~Form19()
{
    // Closing moves the focus out of a box: no check may run on a sheet being torn down.
    disconnectBoxes();
}

bool Form19::activate()
{
    placeForHeat();
    Combo2->clear();
    Combo2->addItems(heatSearchItemTexts(false));
    Combo2->setCurrentIndex(0);
    DbProcedure proc = reader(QStringLiteral("大会設定データ"));
    // The look-ups must exist before SUB_HeatLoad, since showing a stored seat looks its swimmer
    // up through them.
    if (!proc.run([&] { mLookups = std::make_unique<SheetLookups>(*swgene::gDB); }))
        return false;
    mStore = std::make_unique<HeatSheetStore>(*swgene::gWs, *swgene::gDB, mHandOver.event.number, mHandOver.heat,
                                              mLaneCount, mRoundKind == 1);
    SUB_HeatLoad();
    return true;
}

// The number goes into the box first because FNC_SenshuDisp reads it from there. That call writes
// the label itself when the swimmer is found; in the other cases a message takes its place, and
// time and class are appended either way.
void Form19::showStoredSeat(const LoadedSeat& seat, int box)
{
    QLabel* label = Label6[static_cast<std::size_t>(box)];
    Text6[static_cast<std::size_t>(box)]->setText(QString::number(seat.number).rightJustified(5));
    switch (FNC_SenshuDisp(box)) {
    case SwimmerLookUp::Found: break;
    case SwimmerLookUp::OtherSex: label->setText(seatOtherSexText()); break;
    case SwimmerLookUp::NotRegistered: label->setText(seatNotRegisteredText()); break;
    }
    QString line = label->text() + QLatin1Char(' ') + seat.time + QStringLiteral("  ");
    // Two characters wide, so class 7 becomes " 7" and FNC_EntryToroku can take the class back
    // from the last two characters.
    if (classDivision())
        line += QString::number(FNC_FieldConv(seat.classNo, kFieldInteger, mHandOver.event.classNo).toInt()).rightJustified(2);
    label->setText(line);
}

void Form19::SUB_HeatLoad()
{
    LoadedHeat heat;
    DbProcedure proc = reader(QStringLiteral("記録データ"));
    if (!proc.run([&] { heat = mStore->load(); }))
        return;
    // Clearing waits until the read has succeeded, so a database error leaves the shown heat as it
    // was.
    clearLanes();
    for (int lane = 1; lane <= mLaneCount; ++lane)
        if (heat.lanes[static_cast<std::size_t>(lane - 1)].number > 0)
            showStoredSeat(heat.lanes[static_cast<std::size_t>(lane - 1)], lane);
    showStoredReserves(heat.reserves);
}

// Collects the seats from the screen text, refuses duplicates before the database is touched, then
// lets the store save them.
bool Form19::FNC_EntryToroku()
{
    const bool classes = classDivision();
    const auto classOf = [classes](const QString& line) { return classes ? int(FNC_StrToInt(line.right(2))) : 0; };
    std::vector<SeatEdit> lanes;
    for (int i = 1; i <= mLaneCount; ++i) {
        const QString line = Label6[static_cast<std::size_t>(i)]->text();
        // The time starts at byte 47 counted from 1, which is the heading's column 46 counted from
        // 0. In a reserve line it starts at 54, since the number and a gap put 7 bytes in front.
        lanes.push_back({Text6[static_cast<std::size_t>(i)]->text(), FNC_ByteMid(line, 47, 9), classOf(line)});
    }
    std::vector<SeatEdit> reserves;
    for (const QString& line : reserveLines())
        reserves.push_back({line.left(5), FNC_ByteMid(line, 54, 9), classOf(line)});
    if (const auto duplicate = firstDuplicate(lanes, reserves)) {
        showDuplicate(*duplicate, QStringLiteral("選手が重複しています。"));
        return false;
    }
    HeatSave outcome = HeatSave::Refused;
    DbProcedure proc = editor();
    const bool ran =
        proc.run([&] { outcome = mStore->save(lanes, reserves, askOverwrite, resultQuestion(QStringLiteral("選手"))); });
    return saveEnded(ran, outcome, QStringLiteral("選手が重複しています。"));
}

// Both fields are emptied first, so a lane that is now without a swimmer in the store ends up
// blank.
void Form19::showTakenLanes()
{
    for (int lane : mStore->takenLanes()) {
        Text6[static_cast<std::size_t>(lane)]->clear();
        Label6[static_cast<std::size_t>(lane)]->clear();
        const LoadedSeat& seat = mStore->stored().lanes[static_cast<std::size_t>(lane - 1)];
        if (seat.number > 0)
            showStoredSeat(seat, lane);
    }
}

QWidget* Form19::deleteFocused()
{
    if (mLaneIdx == 0)
        return nullptr;
    // The list line is found by the number in the box, so it has to go before the box is cleared.
    if (mLaneIdx == kReserveBox) {
        QStringList lines = reserveLines();
        if (removeReserveLine(lines, Text6[kReserveBox]->text()))
            setReserveLines(lines);
    }
    Text6[static_cast<std::size_t>(mLaneIdx)]->clear();
    Label6[static_cast<std::size_t>(mLaneIdx)]->clear();
    // The deleted number must not remain as the old text that Esc and the leaving check work with.
    mLaneOldText.clear();
    return Text6[static_cast<std::size_t>(mLaneIdx)];
}

} // namespace heats
