/*
 * Shows and saves one heat of a relay event, with a team in each lane and four swimmers per team.
 * The four leg boxes are shared by all lanes: mLegs holds the legs of the whole heat, and
 * SUB_RelayLegsShow puts those of mCurLane into the boxes. Team lines are screen text from which
 * the save reads time and school back. mSchoolShown remembers the school a line had when its team
 * was looked up, so that the save can tell whether the legs have changed it. The look-ups answer 1
 * for shown, 2 for the wrong sex and 0 for nothing found.
 */
#include "heats/form23.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/list_helpers.h"
#include "common/swgene.h"
#include "heats/heat_sheet_dialogs.h"
#include "heats/heat_sheet_entry_time.h"
#include "heats/heat_sheet_lane_check.h"
#include "heats/heat_sheet_lines.h"
#include "heats/heat_sheet_search.h"
#include "heats/sheet_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "shell/click_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace heats {

namespace {

// The team limit is handed to the store in activate; the swimmer limit decides which stored leg
// numbers legText shows.
constexpr int kHighestTeam = 9999;
constexpr int kHighestSwimmer = 29999;

// A leg number as its box shows it: 123 becomes "  123", while 0 and numbers above 29999 become an
// empty text, the same as a leg not yet filled.
QString legText(int number)
{
    return number >= 1 && number <= kHighestSwimmer ? QString::number(number).rightJustified(5) : QString();
}

} // namespace

// The headings stand at fixed pixel positions here. buildLegControls also moves the search list
// and the reserve list out of their places in the base screen to make room for the legs.
Form23::Form23(const HeatSheetHandOver& handOver, std::function<bool()> autoSearch, QWidget* parent)
    : HeatSheetScreen(handOver, QStringLiteral("エントリー／リレーオーダー登録 （ KDW版 ）"), parent),
      mAutoSearch(std::move(autoSearch))
{
    const char* const heads[] = {"コース", "登録No.", "チーム名", "", "", "学年", "タイム", "ｸﾗｽ"};
    const int left[] = {8, 44, 100, 0, 290, 330, 370, 440};
    for (std::size_t k = 0; k < Label4.size(); ++k) {
        Label4[k]->setText(QString::fromUtf8(heads[k]));
        Label4[k]->move(left[k], 8);
    }
    Label4[3]->hide();
    buildLegControls();
    for (int i = 1; i <= kReserveBox; ++i)
        ui::connect(static_cast<SheetBox*>(Text6[static_cast<std::size_t>(i)]), &SheetBox::left, this, [this, i] { laneLeft(i); });
    ui::connect(List1, &QListWidget::itemClicked, this, &Form23::searchPicked);
}

Form23::~Form23()
{
    // Closing moves the focus out of a box: no check may run on a sheet being torn down.
    disconnectBoxes();
    // The leg boxes belong to this form and are not among those of the base screen, so they are
    // disconnected here. Place 0 of Text1 has no box, hence the test.
    for (QLineEdit* box : Text1)
        if (box)
            box->disconnect(this);
}

// Adds the four leg rows between the search list and the reserve list, numbered from 1 like the
// lanes.
void Form23::buildLegControls()
{
    List1->setGeometry(480, 60, 230, 84);
    const char* const heads[] = {"登録No.", "氏名", "学年"};
    const int left[] = {480, 536, 680};
    for (int k = 0; k < 3; ++k)
        (new QLabel(QString::fromUtf8(heads[k]), this))->setGeometry(left[k], 146, k == 2 ? 40 : 50, 20);
    for (int j = 1; j <= 4; ++j) {
        const std::size_t at = static_cast<std::size_t>(j);
        // Row 1 stands at 168 and row 4 at 240. With a height of 22 the last one ends at 262, just
        // above the reserve heading at 266.
        const int y = 144 + j * 24;
        auto* box = new SheetBox(this);
        ui::connect(box, &SheetBox::left, this, [this, j] { legLeft(j); });
        Text1[at] = box;
        Text1[at]->setGeometry(480, y, 52, 22);
        // Brings the box's events to this form's eventFilter; the connection above reports just
        // the leaving of the box.
        Text1[at]->installEventFilter(this);
        auto* line = addLine(536, y, 176);
        ui::connect(line, &shell::ClickLabel::clicked, this, [this, j] { focusLeg(j); });
        Label10[at] = line;
    }
    Label8_1->move(480, 266);
    List2->setGeometry(480, 284, 230, 50);
    Check1 = new QCheckBox(QStringLiteral("泳者確認する"), this);
    Check1->setGeometry(8, 344, 120, 22);
    ui::connect(Check1, &QCheckBox::clicked, this, &Form23::checkClicked);
}

// The order matters: loading the heat needs both the look-ups and the store, and the store must be
// switched to relay before its first load.
bool Form23::activate()
{
    placeForHeat();
    Combo2->clear();
    Combo2->addItems(heatSearchItemTexts(true));
    Combo2->setCurrentIndex(kSearchAffiliation);
    DbProcedure proc = reader(QStringLiteral("大会設定データ"));
    if (!proc.run([&] { mLookups = std::make_unique<SheetLookups>(*swgene::gDB); }))
        return false;
    mStore = std::make_unique<HeatSheetStore>(*swgene::gWs, *swgene::gDB, mHandOver.event.number, mHandOver.heat,
                                              mLaneCount, mRoundKind == 1);
    mStore->setRelay(kHighestTeam);
    SUB_RelayHeatLoad();
    return true;
}

// Loads the heat into the lane lines and mLegs. The screen is cleared after a successful read, so
// an error leaves the old heat standing. The leg boxes stay empty here until SUB_RelayLegsShow
// fills them for a lane.
void Form23::SUB_RelayHeatLoad()
{
    LoadedHeat heat;
    DbProcedure proc = reader(QStringLiteral("記録データ"));
    if (!proc.run([&] { heat = mStore->load(); }))
        return;
    clearLanes();
    for (auto& legs : mLegs)
        legs.fill(QString());
    for (int j = 1; j <= 4; ++j) {
        Text1[static_cast<std::size_t>(j)]->clear();
        Label10[static_cast<std::size_t>(j)]->clear();
    }
    for (int lane = 1; lane <= mLaneCount; ++lane) {
        const std::size_t at = static_cast<std::size_t>(lane - 1);
        // An empty lane is passed over, and its legs stay blank from the clearing above.
        if (heat.lanes[at].number == 0)
            continue;
        showStoredSeat(heat.lanes[at], lane);
        // The store counts lanes and legs from 0 and mLegs counts both from 1, so laneLegs[0][0]
        // goes to mLegs[1][1].
        for (int leg = 0; leg < 4; ++leg)
            mLegs[at + 1][static_cast<std::size_t>(leg + 1)] = legText(heat.laneLegs[at][static_cast<std::size_t>(leg)]);
    }
    showStoredReserves(heat.reserves);
}

// The number is put into the box before FNC_RelayTeamShow reads it. That call writes the line when
// it returns 1; otherwise a message stands there, and the stored time is appended in both cases.
void Form23::showStoredSeat(const LoadedSeat& seat, int box)
{
    const QString otherSex = box == kReserveBox ? reserveOtherSexText() : relayOtherSexText();
    QLabel* line = Label6[static_cast<std::size_t>(box)];
    Text6[static_cast<std::size_t>(box)]->setText(QString::number(seat.number).rightJustified(5));
    const int found = FNC_RelayTeamShow(box);
    if (found != 1)
        line->setText(found == 2 ? otherSex : relayNotRegisteredText());
    line->setText(line->text() + QStringLiteral("  ") + seat.time);
}

// Shows the stored state again for the lanes the store names, legs included. A lane that has no
// team in the store any more gets blank legs too, so that the old ones are not saved with the next
// team.
void Form23::showTakenLanes()
{
    for (int lane : mStore->takenLanes()) {
        const auto at = static_cast<std::size_t>(lane - 1);
        Text6[at + 1]->clear();
        Label6[at + 1]->clear();
        const LoadedSeat& seat = mStore->stored().lanes[at];
        if (seat.number > 0)
            showStoredSeat(seat, lane);
        for (int leg = 0; leg < 4; ++leg)
            mLegs[at + 1][static_cast<std::size_t>(leg + 1)] =
                seat.number > 0 ? legText(mStore->stored().laneLegs[at][static_cast<std::size_t>(leg)]) : QString();
    }
}

// Writes the team's part of line i and returns 1. It returns 2 when the sex does not fit and 0
// without a number, without such a team or after a failed read; in those cases the line is
// untouched.
int Form23::FNC_RelayTeamShow(int i)
{
    const int number = FNC_StrToInt(Text6[static_cast<std::size_t>(i)]->text());
    if (number == 0)
        return 0;
    std::optional<FoundTeam> team;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("チームデータ")));
    proc.run([&] { team = mLookups->team(number); });
    if (!team)
        return 0;
    // A team of sex 0 fits any event, and an event of sex 3 takes any team. A team of sex 1 is
    // thus refused in an event of sex 2 but shown in one of sex 3.
    if (team->sex != 0 && mHandOver.event.sex != 3 && team->sex != mHandOver.event.sex)
        return 2;
    Label6[static_cast<std::size_t>(i)]->setText(team->teamPart);
    // The school as looked up is the base FNC_RelayOrderToroku compares with, so it is recorded
    // before the legs can change the line.
    mSchoolShown[static_cast<std::size_t>(i)] = relayLineSchool(team->teamPart);
    return 1;
}

// Appends the time to line i. Unlike Form19::SUB_EntryTimeSet it does not replace what is there,
// so the line must come fresh from FNC_RelayTeamShow or it would carry two times. It returns 1
// when the team's class is another than the event's, 2 when the team has no seat in the
// preliminary, and 0 otherwise.
int Form23::FNC_RelayTimeSet(int i)
{
    const int number = FNC_StrToInt(Text6[static_cast<std::size_t>(i)]->text());
    QLabel* line = Label6[static_cast<std::size_t>(i)];
    int finding = 0;
    QString appended;
    DbProcedure proc = reader(QStringLiteral("記録データ"));
    const bool read = proc.run([&] {
        if (mRoundKind == 1) {
            const std::optional<FoundTeam> team = mLookups->team(number);
            QVariant time;
            if (team && classDivision()) {
                const int teamClass = FNC_FieldConv(team->classNo, kFieldInteger, 0).toInt();
                // A team of class 3 in an event of class 5 gives finding 1 and no time. A team of
                // class 0 gets no time either, but no finding.
                if (teamClass == mHandOver.event.classNo)
                    time = team->entryTime;
                else if (teamClass > 0)
                    finding = 1;
            } else if (team) {
                time = team->entryTime;
            }
            appended = (team ? QString() : QString(10, QLatin1Char(' '))) + QStringLiteral("  ") + shownSeatTime(time);
        } else if (mHandOver.preliminaryNo != 0) {
            const std::optional<PreliminarySeat> seat = mLookups->preliminarySeat(mHandOver.preliminaryNo, number);
            if (seat) {
                appended = QStringLiteral("  ") + shownSeatTime(seat->goal);
            } else {
                finding = 2;
                appended = QString(10, QLatin1Char(' '));
            }
        } else {
            appended = QString(11, QLatin1Char(' '));
        }
    });
    if (!read)
        return 0;
    line->setText(line->text() + appended);
    return finding;
}

// Works like FNC_RelayTeamShow for one leg, with the same return values, except that a swimmer has
// no neutral sex: a value of 0 is refused unless the event is of sex 3.
int Form23::FNC_RelayLegShow(int j)
{
    const QString text = Text1[static_cast<std::size_t>(j)]->text();
    if (text.trimmed().isEmpty())
        return 0;
    std::optional<FoundSwimmer> swimmer;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("選手データ")));
    proc.run([&] { swimmer = mLookups->swimmer(FNC_StrToLng(text)); });
    if (!swimmer)
        return 0;
    if (mHandOver.event.sex != 3 && swimmer->sex != mHandOver.event.sex)
        return 2;
    Label10[static_cast<std::size_t>(j)]->setText(swimmer->legLine);
    return 1;
}

// Puts the legs of mCurLane into the shared boxes and looks each one up. mCurLane must be a valid
// place in mLegs.
void Form23::SUB_RelayLegsShow()
{
    for (int j = 1; j <= 4; ++j) {
        const std::size_t at = static_cast<std::size_t>(j);
        // Cleared first, because FNC_RelayLegShow writes the label on success alone and the
        // previous lane's swimmer would otherwise remain.
        Label10[at]->clear();
        Text1[at]->setText(mLegs[static_cast<std::size_t>(mCurLane)][at].rightJustified(5));
        const int found = FNC_RelayLegShow(j);
        // Padding turns an empty leg into five blanks, so the text is trimmed before the test. An
        // empty leg then gets no message.
        if (found == 2)
            Label10[at]->setText(legOtherSexText());
        else if (found == 0 && !Text1[at]->text().trimmed().isEmpty())
            Label10[at]->setText(legNotRegisteredText());
    }
}

// Puts the school level derived from the four leg lines into the current lane's line. It reads the
// leg labels, so these must belong to mCurLane when it is called.
void Form23::SUB_RelaySchoolSet()
{
    if (mCurLane < 1 || mCurLane > 10)
        return;
    QLabel* line = Label6[static_cast<std::size_t>(mCurLane)];
    // A line that shows a look-up message has no school column to set.
    if (line->text().isEmpty() || !relayLineHasTeam(line->text()))
        return;
    const QString legs[4] = {Label10[1]->text(), Label10[2]->text(), Label10[3]->text(), Label10[4]->text()};
    line->setText(relayLineWithSchool(line->text(), commonSchoolLevel(legs)));
}

// Looks for a swimmer named twice within one team; the same swimmer in two lanes is not found
// here. With legs 12, 0, 12, 7 the first 12 meets the third leg and the focus goes there. Empty
// legs are skipped, so several of them are no duplicate.
bool Form23::legDuplicateRefused()
{
    for (int lane = 1; lane <= mLaneCount; ++lane) {
        const auto& legs = mLegs[static_cast<std::size_t>(lane)];
        for (int a = 1; a <= 3; ++a) {
            const int number = FNC_StrToInt(legs[static_cast<std::size_t>(a)]);
            if (number < 1)
                continue;
            for (int b = a + 1; b <= 4; ++b) {
                if (FNC_StrToInt(legs[static_cast<std::size_t>(b)]) != number)
                    continue;
                // The lane comes first because the leg boxes show the current lane's legs. Pending
                // events are handled in between so that the change of lane is finished before a
                // leg gets the focus, and the message comes once both are in place.
                Text6[static_cast<std::size_t>(lane)]->setFocus();
                ui::processPendingEvents();
                focusLeg(b);
                ui::processPendingEvents();
                ui::msgBox(QStringLiteral("選手が重複しています。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, dberr::appTitle());
                return true;
            }
        }
    }
    return false;
}

// Saves the heat in three steps: duplicate teams, duplicate legs, then the store. Both checks work
// on screen data and end the save before a database editor is opened.
bool Form23::FNC_RelayOrderToroku()
{
    std::vector<SeatEdit> laneSeats;
    // The duplicate check is given the numbers alone; time and class are worked out later, in
    // rowOf.
    for (int i = 1; i <= mLaneCount; ++i)
        laneSeats.push_back({Text6[static_cast<std::size_t>(i)]->text(), {}, 0});
    std::vector<SeatEdit> reserveSeats;
    const QStringList items = reserveLines();
    for (const QString& item : items)
        reserveSeats.push_back({item.left(5), {}, 0});
    if (const auto duplicate = firstDuplicate(laneSeats, reserveSeats)) {
        showDuplicate(*duplicate, QStringLiteral("チームが重複しています。"));
        return false;
    }
    if (legDuplicateRefused())
        return false;

    // Starts as Refused, so a run broken off before the store answers cannot pass for a save.
    HeatSave outcome = HeatSave::Refused;
    DbProcedure proc = editor();
    const bool ran = proc.run([&] {
        // A row of the team in box `box` with the line, its class from the team's row.
        const auto rowOf = [this](const QString& number, const QString& line, int box) {
            RelayRowEdit row{{number, {}, 0}, std::nullopt, false, std::nullopt};
            const int team = FNC_StrToInt(number);
            if (team == 0)
                return row;
            // A line that shows a look-up message has no time at a known column. The row is then
            // marked to keep its time, and an empty one is passed along.
            row.keepTime = !relayLineHasTeam(line);
            row.seat.time = row.keepTime ? QString() : relayLineTime(line);
            const std::optional<FoundTeam> found = mLookups->team(team);
            if (found && classDivision())
                row.seat.classNo = FNC_FieldConv(found->classNo, kFieldInteger, mHandOver.event.classNo).toInt();
            // The team's school is written only where the legs changed the one it showed.
            const QString shown = mSchoolShown[static_cast<std::size_t>(box)];
            // If the line was looked up with one school and the legs have since put another in its
            // place, both go into the row. The comparison is trimmed, so a difference in padding
            // is no change. Reserves are left out, as they have no legs to derive a school from.
            if (found && box != kReserveBox && !row.keepTime && relayLineSchool(line).trimmed() != shown.trimmed())
                row.school = SchoolChange{shown, relayLineSchool(line)};
            return row;
        };
        std::vector<RelayRowEdit> lanes;
        for (int i = 1; i <= mLaneCount; ++i) {
            RelayRowEdit row = rowOf(Text6[static_cast<std::size_t>(i)]->text(), Label6[static_cast<std::size_t>(i)]->text(), i);
            std::array<int, 4> legs{};
            for (int j = 1; j <= 4; ++j)
                legs[static_cast<std::size_t>(j - 1)] = FNC_StrToInt(mLegs[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
            // Set for lanes alone: a reserve row keeps std::nullopt, which tells it apart from a
            // lane whose four legs are empty.
            row.legs = legs;
            lanes.push_back(row);
        }
        std::vector<RelayRowEdit> reserves;
        // The first 5 characters hold the number and the team's line starts after 7, so the two
        // between them are skipped.
        for (const QString& item : items)
            reserves.push_back(rowOf(item.left(5).trimmed(), item.mid(7), kReserveBox));
        outcome = mStore->save(lanes, reserves, askOverwrite, resultQuestion(QStringLiteral("チーム")));
    });
    // The saved lines become the new base for comparison. Without this, a second save would take
    // the same school change for a new one.
    if (ran && outcome == HeatSave::Saved)
        for (int i = 1; i <= mLaneCount; ++i)
            mSchoolShown[static_cast<std::size_t>(i)] = relayLineSchool(Label6[static_cast<std::size_t>(i)]->text());
    return saveEnded(ran, outcome, QStringLiteral("チームが重複しています。"));
}

// Empties the lane or leg that has the focus, on the screen and in mLegs; the stored heat changes
// with the next save. It returns the box to go back to, or null when there is none.
QWidget* Form23::deleteFocused()
{
    if (mFocusKind == 1 && mCurLane == kReserveBox) {
        QStringList lines = reserveLines();
        if (removeReserveLine(lines, Text6[kReserveBox]->text()))
            setReserveLines(lines);
    } else if (mFocusKind == 1 && mCurLane >= 1) {
        // The legs go with their team, both in mLegs and in the shared boxes, or the next team
        // typed into this lane would inherit them.
        mLegs[static_cast<std::size_t>(mCurLane)].fill(QString());
        for (int j = 1; j <= 4; ++j) {
            Text1[static_cast<std::size_t>(j)]->clear();
            Label10[static_cast<std::size_t>(j)]->clear();
        }
    }
    if (mFocusKind == 1 && mCurLane >= 1) {
        Text6[static_cast<std::size_t>(mCurLane)]->clear();
        Label6[static_cast<std::size_t>(mCurLane)]->clear();
        mOldLaneText.clear();
        return Text6[static_cast<std::size_t>(mCurLane)];
    }
    if (mFocusKind == 2 && mCurLeg >= 1) {
        mLegs[static_cast<std::size_t>(mCurLane)][static_cast<std::size_t>(mCurLeg)].clear();
        Text1[static_cast<std::size_t>(mCurLeg)]->clear();
        Label10[static_cast<std::size_t>(mCurLeg)]->clear();
        mOldLegText.clear();
        // A disabled box cannot take the focus, so null is returned for it.
        return Text1[static_cast<std::size_t>(mCurLeg)]->isEnabled() ? Text1[static_cast<std::size_t>(mCurLeg)] : nullptr;
    }
    return nullptr;
}

} // namespace heats
