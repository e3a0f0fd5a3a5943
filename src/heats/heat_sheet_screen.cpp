/*
 * Builds the heat sheet window and carries its common behaviour: number boxes with a text line
 * beside each, the reserve list, the search fields and the buttons. placeForHeat must set the lane
 * count before places are shown, because a place beyond it is taken for a reserve. mEditFlg ties
 * typing to leaving: numberTaken raises it, and printing and closing ask about saving while it is
 * set. After a save, saveEnded first shows what the store took over from the database and then
 * turns the outcome into messages and focus.
 */
#include "heats/heat_sheet_screen.h"

#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "heats/heat_sheet_dialogs.h"
#include "common/list_helpers.h"
#include "heats/heat_sheet_lane_check.h"
#include "heats/heat_sheet_search.h"
#include "heats/sheet_box.h"
#include "platform/dao/database.h"
#include "platform/sjis/width_conversion.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"
#include "shell/click_label.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace heats {

namespace {

QLabel* label(const QString& text, QWidget* parent, int x, int y, int w)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 22);
    return l;
}

} // namespace

shell::ClickLabel* HeatSheetScreen::addLine(int left, int top, int width)
{
    auto* line = new shell::ClickLabel(this);
    line->setGeometry(left, top, width, 22);
    markLine(line, false);
    // Its own copy of the face: a style sheet set again as the focus moves would otherwise
    // draw the line in the program's default face.
    line->setFont(font());
    return line;
}

void HeatSheetScreen::markLine(QLabel* line, bool focused)
{
    line->setStyleSheet(focused ? QStringLiteral("background: rgb(192, 255, 255); border: 1px solid gray")
                                : QStringLiteral("background: white; border: 1px solid gray"));
}

HeatSheetScreen::HeatSheetScreen(const HeatSheetHandOver& handOver, const QString& designCaption, QWidget* parent)
    : ui::Screen(parent), mHandOver(handOver)
{
    setWindowTitle(handOver.caption.isEmpty() ? designCaption : handOver.caption);
    // At 96 dpi 15 twips make a pixel, so the window is 723 by 375 pixels, which the pixel
    // positions below must fit.
    setFixedSizeTwips(10845, 5625);
    setEnterMovesToNextField(false);
    // Leaving by the window's own way out asks the same question as F9 and F10, so typed changes
    // are not dropped unasked.
    setWayOut([this] { closeAsked(); });
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    for (int k = 0; k < 8; ++k)
        Label4[static_cast<std::size_t>(k)] = label({}, this, 8 + 58 * k, 8, 56);
    for (int i = 1; i <= 11; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        // Lane 1 stands at 30 and lane 10 at 255; the reserve row gets 8 more pixels of distance
        // and stands at 288.
        const int y = 30 + (i - 1) * 25 + (i == 11 ? 8 : 0);
        Label3[at] = label(i == 11 ? QStringLiteral("補欠No.") : sjis::toFullWidth(QString::number(i)), this, 8, y, 34);
        if (i != 11)
            Label3[at]->setStyleSheet(QStringLiteral("background: #ffffc0; border: 1px solid gray"));
        Text6[at] = new SheetBox(this);
        Text6[at]->setGeometry(44, y, 52, 22);
        Text6[at]->installEventFilter(this);
        auto* line = addLine(100, y, 372);
        // The box pointer is copied into the handler because the loop's variables are gone by the
        // time of a click. Clicking a line thus acts like clicking its box.
        ui::connect(line, &shell::ClickLabel::clicked, this, [box = Text6[at]] { box->setFocus(); });
        Label6[at] = line;
    }
    label(QStringLiteral("検索項目  ："), this, 480, 8, 80);
    Combo2 = new QComboBox(this);
    Combo2->setGeometry(560, 8, 150, 22);
    label(QStringLiteral("検索データ："), this, 480, 34, 80);
    Text7 = new QLineEdit(this);
    ui::keepFieldText(Text7, {});
    Text7->setGeometry(560, 34, 150, 22);
    Text7->installEventFilter(this);
    List1 = new QListWidget(this);
    List1->setGeometry(480, 60, 230, 150);
    Label8_1 = label(QStringLiteral("補欠ﾘｽﾄ"), this, 480, 214, 80);
    List2 = new QListWidget(this);
    List2->setGeometry(480, 234, 230, 80);
    Label2 = label({}, this, 8, 318, 464);
    Label2->setStyleSheet(QStringLiteral("color: blue; border: 1px solid gray"));
    Command4 = new QPushButton(QStringLiteral("印刷(F4)"), this);
    Command5 = new QPushButton(QStringLiteral("登録(F5)"), this);
    Command8 = new QPushButton(QStringLiteral("削除(F8)"), this);
    Command9 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(F9)"), this);
    Command10 = new QPushButton(QStringLiteral("終了(F10)"), this);
    int left = 250;
    for (QPushButton* b : {Command4, Command5, Command8, Command9, Command10}) {
        // In a Qt dialog Enter would press an auto-default button.
        b->setAutoDefault(false);
        // The buttons start at 250, 344, 438, 532 and 626, so the last ends at 716, just inside
        // the window.
        b->setGeometry(left, 342, 90, 26);
        left += 94;
    }
    ui::connect(Command4, &QPushButton::clicked, this, &HeatSheetScreen::Command4_Click);
    ui::connect(Command5, &QPushButton::clicked, this, &HeatSheetScreen::Command5_Click);
    ui::connect(Command8, &QPushButton::clicked, this, &HeatSheetScreen::Command8_Click);
    ui::connect(Command9, &QPushButton::clicked, this, &HeatSheetScreen::closeAsked);
    ui::connect(Command10, &QPushButton::clicked, this, &HeatSheetScreen::closeAsked);
    ui::connect(List2, &QListWidget::itemClicked, this, &HeatSheetScreen::reserveClicked);
    CrystalReport1.setParentWidget(this);
}

// Takes a reserve from the list into the reserve row. A list line holds the number in its first
// five characters and the row's text from the eighth on; reserveLine must keep to this layout, and
// showPlace relies on it too.
void HeatSheetScreen::reserveClicked()
{
    QListWidgetItem* item = List2->currentItem();
    if (!item || !item->isSelected())
        return;
    Text6[kReserveBox]->setText(item->text().left(5).trimmed());
    Label6[kReserveBox]->setText(item->text().mid(7));
    List2->clearSelection();
    Text6[kReserveBox]->setFocus();
}

bool HeatSheetScreen::classDivision() const
{
    return FNC_FieldConv(swgene::gSysd[1], kFieldInteger, 0).toInt() != 0;
}

DbProcedure HeatSheetScreen::reader(const QString& data) const
{
    DbProcedure proc(windowTitle());
    // On an error the pointer is reset at once, so that a wait cursor such as runSearch's does not
    // last until its scope ends.
    proc.setOnError([] { ui::resetPointer(); });
    proc.setDataLine(dberr::dataLine(data));
    proc.setOtherErrorIcon(ui::MsgIcon::Exclamation);
    return proc;
}

DbProcedure HeatSheetScreen::editor() const
{
    DbProcedure proc(windowTitle(), DbProcedure::Kind::Editor);
    proc.setOnError([] { ui::resetPointer(); });
    proc.setOtherErrorIcon(ui::MsgIcon::Exclamation);
    return proc;
}

// Passes each stored seat through the reserve row to get its text and reads that back for the
// list, so the row ends up holding the last reserve. The list is replaced in one go afterwards;
// with no reserves it becomes empty.
void HeatSheetScreen::showStoredReserves(const std::vector<LoadedSeat>& reserves)
{
    QStringList lines;
    for (const LoadedSeat& seat : reserves) {
        showStoredSeat(seat, kReserveBox);
        lines << reserveLine(QString::number(seat.number), Label6[kReserveBox]->text());
    }
    setReserveLines(lines);
}

// Brings the sheet in line with the store after a save and tells the outcome; false keeps the
// sheet open. Taken lanes are shown even after a failed or declined save, because the store
// already compares with their new content. If the old text stayed, the next save would see it as a
// change made here and write it over the other user's.
bool HeatSheetScreen::saveEnded(bool ran, HeatSave outcome, const QString& duplicateText)
{
    showTakenLanes();
    if (mStore->reservesTaken())
        showStoredReserves(mStore->stored().reserves);
    // A run that failed has no outcome to judge.
    if (!ran)
        return false;
    switch (outcome) {
    case HeatSave::Duplicate:
        // The store sets the duplicate just before it ends with this outcome, so it can be
        // dereferenced here; the same holds for the unregistered number below.
        showDuplicate(*mStore->duplicate(), duplicateText);
        return false;
    case HeatSave::Unregistered:
        showUnregistered(*mStore->unregistered());
        return false;
    case HeatSave::HeatGone:
        tellHeatGone(mHandOver.event.number, mHandOver.heat);
        reloadHeat();
        // The sheet has been loaded anew, so no typed change is left to ask about.
        mEditFlg = 0;
        return false;
    case HeatSave::NotLoaded:
        // Nothing to save over: the heat is loaded now and shown as stored, or the refusal
        // is told again and what was typed stays.
        reloadHeat();
        if (mStore->loaded())
            mEditFlg = 0;
        return false;
    default:
        return saveOutcome(outcome);
    }
}

void HeatSheetScreen::showDuplicate(const DuplicatePlaces& places, const QString& message)
{
    // The focus goes to the second of the two places, the first being left as it is.
    showPlace(places.second > mLaneCount, places.second, places.number);
    // Lets the moved focus and the changed text be drawn before the message blocks the window.
    ui::processPendingEvents();
    ui::msgBox(message, ui::MsgButtons::Ok, ui::MsgIcon::Critical, dberr::appTitle());
}

void HeatSheetScreen::showUnregistered(const UnregisteredNumber& unregistered)
{
    const bool reserve = unregistered.place >= kFirstReserveLane;
    showPlace(reserve, unregistered.place, unregistered.number);
    ui::processPendingEvents();
    // Reserve places count on from kFirstReserveLane, so kFirstReserveLane + 2 is shown as 補欠 3.
    QString place = reserve ? QStringLiteral("補欠 %1").arg(unregistered.place - kFirstReserveLane + 1)
                            : QStringLiteral("水路 %1").arg(unregistered.place);
    // Leg 0 stands for the seat itself, so no swimmer position is added.
    if (unregistered.leg > 0)
        place += QStringLiteral(" 第%1泳者").arg(unregistered.leg);
    ui::msgBox(unregisteredText(place, unregistered.number, unregistered.team), ui::MsgButtons::Ok,
               ui::MsgIcon::Critical, dberr::appTitle());
}

// Leads the operator to a place. The reserves share one box, so the number is first put into it
// and its text fetched from the list; a lane has its own box and needs just the focus.
void HeatSheetScreen::showPlace(bool reserve, int lane, int number)
{
    if (reserve) {
        const QString text = QString::number(number);
        Text6[kReserveBox]->setText(text);
        // List lines start with the number right-aligned to five characters: 12 is sought as three
        // blanks and "12". When no line matches, the row's text stays as it was.
        const int at = FNC_ListSelectText(List2, text.rightJustified(5));
        if (at >= 0)
            Label6[kReserveBox]->setText(List2->item(at)->text().mid(7));
        Text6[kReserveBox]->setFocus();
    } else {
        Text6[static_cast<std::size_t>(lane)]->setFocus();
    }
}

// Judges a number box as it is left, against the text it held before. True means a changed number
// passed the caller's check and its line can be filled; in the other cases the box keeps or gets
// back its old number and the caller has nothing to look up.
bool HeatSheetScreen::numberTaken(QLineEdit* box, const QString& oldText,
                                  const std::function<QString(const QString&)>& refusal)
{
    const QString newText = box->text();
    switch (laneLeave(newText, oldText)) {
    case LaneLeave::OldNumberBack:
        box->setText(laneNumberText(oldText));
        return false;
    case LaneLeave::Unchanged:
        return false;
    case LaneLeave::LookUp:
        break;
    }
    mEditFlg = 1;
    const QString refused = refusal(newText);
    if (refused.isEmpty())
        return true;
    // The old number and the focus are put back before the message, so the operator sees the
    // restored box behind it.
    box->setText(oldText);
    if (box->isEnabled())
        box->setFocus();
    tell(refused, ui::MsgIcon::Critical);
    return false;
}

void HeatSheetScreen::tell(const QString& text, ui::MsgIcon icon)
{
    ui::processPendingEvents();
    ui::msgBox(text, ui::MsgButtons::Ok, icon, dberr::appTitle());
}

// Empties ten rows whatever the lane count, so a hidden row keeps no number from an earlier heat.
// The reserve row is not touched.
void HeatSheetScreen::clearLanes()
{
    for (int i = 1; i <= 10; ++i) {
        Text6[static_cast<std::size_t>(i)]->clear();
        Label6[static_cast<std::size_t>(i)]->clear();
    }
}

// Works on a copy of the list's lines and then rebuilds the list, which also drops its selection.
void HeatSheetScreen::keepReserveInList()
{
    QStringList lines = reserveLines();
    putReserveLine(lines, reserveLine(Text6[kReserveBox]->text(), Label6[kReserveBox]->text()));
    setReserveLines(lines);
}

void HeatSheetScreen::disconnectBoxes()
{
    // Index 0 gets no box in the constructor, as rows are numbered from 1; hence the null check.
    for (QLineEdit* box : Text6)
        if (box)
            box->disconnect(this);
}

void HeatSheetScreen::showHint(const QString& text)
{
    Label2->setText(text);
}

// Fits the window to the heat handed over: heading, lane count and reserve row. It clears the edit
// mark, so it belongs before typing starts, not in the middle of it.
void HeatSheetScreen::placeForHeat()
{
    move(ui::twipsToPixels(300), ui::twipsToPixels(1650));
    const int body = FNC_FieldConv(swgene::gSysd[7], kFieldInteger, 0).toInt();
    Label4[4]->setText(body == 1 ? QStringLiteral("加盟") : body == 2 ? QStringLiteral("団体") : QString());
    mRoundKind = roundKind(mHandOver.event.round);
    mEditFlg = 0;
    // Ten lane rows exist whatever the round; those above this count are hidden, not removed.
    mLaneCount = heatSheetLanes(mHandOver.event.round);
    for (int i = 1; i <= 10; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        // The row's label, box and line have different types, so the list names their common base
        // class.
        for (QWidget* w : std::initializer_list<QWidget*>{Label3[at], Text6[at], Label6[at]})
            w->setVisible(i <= mLaneCount);
    }
    mReservesShown = reservesInUse(mRoundKind, mHandOver.bFinal);
    for (QWidget* w : std::initializer_list<QWidget*>{Label3[11], Text6[11], Label6[11], List2, Label8_1})
        w->setVisible(mReservesShown);
    Label4[7]->setEnabled(クラス有無取得());
}

// Gives the row a watched object belongs to: 1-10 for lanes, 11 for the reserve, 0 for anything
// else, such as the search field that shares the event filter.
int HeatSheetScreen::laneBoxIndex(const QObject* watched) const
{
    for (int i = 1; i <= 11; ++i)
        if (Text6[static_cast<std::size_t>(i)] == watched)
            return i;
    return 0;
}

QStringList HeatSheetScreen::reserveLines() const
{
    QStringList lines;
    for (int k = 0; k < List2->count(); ++k)
        lines << List2->item(k)->text();
    return lines;
}

void HeatSheetScreen::setReserveLines(const QStringList& lines)
{
    List2->clear();
    List2->addItems(lines);
    List2->clearSelection();
    // Leaves no current line, so reserveClicked finds none until the operator picks one.
    List2->setCurrentRow(-1);
}

void HeatSheetScreen::Command4_Click()
{
    if (!buttonTookFocus(Command4))
        return;
    // The print is given the event and heat numbers, not the typed rows, so changes are saved
    // first. Declining or a failed save ends here without printing.
    if (mEditFlg != 0) {
        Text6[1]->setFocus();
        if (!askSaveBeforePrint())
            return;
        if (!saveSheet()) {
            tellSaveFailed();
            return;
        }
    }
    printHeatStartList(*this, CrystalReport1, mHandOver.event.number, mHandOver.heat);
}

void HeatSheetScreen::Command5_Click()
{
    // The button must hold the focus before the save, so that the box being typed in has been left
    // and its number checked. The window closes just when the save succeeded; otherwise the typed
    // rows stay.
    if (buttonTookFocus(Command5) && saveSheet())
        unload();
}

void HeatSheetScreen::Command8_Click()
{
    if (!buttonTookFocus(Command8))
        return;
    // The deletion names the widget that should get the focus back from the button; null leaves
    // the focus where it is.
    if (QWidget* back = deleteFocused())
        back->setFocus();
}

// Closes at once when nothing was changed. Otherwise the operator chooses, and choosing to save
// closes the window only if the save succeeds, so a refused save does not lose the typing.
void HeatSheetScreen::closeAsked()
{
    if (mEditFlg == 0) {
        unload();
        return;
    }
    switch (askClose()) {
    case CloseChoice::Save:
        if (saveSheet())
            unload();
        break;
    case CloseChoice::Discard:
        unload();
        break;
    case CloseChoice::Stay:
        break;
    }
}

void HeatSheetScreen::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F4, [this] { Command4_Click(); });
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F8, [this] { Command8_Click(); });
    keys.bind(Qt::Key_F9, [this] { closeAsked(); });
    // F10 first hands the focus to its button, as the other button keys do, whereas F9 asks
    // straight away.
    keys.bind(Qt::Key_F10, [this] {
        if (buttonTookFocus(Command10))
            closeAsked();
    });
}

void HeatSheetScreen::searchFocused()
{
    showHint(QStringLiteral("検索対象を入力して下さい。"));
    // mSearchItem remembers the item the search text was typed for; once another item is chosen
    // the old text no longer fits and is cleared.
    if (Combo2->currentIndex() != mSearchItem) {
        mSearchItem = Combo2->currentIndex();
        Text7->clear();
    }
    SUB_TextRTrimSelect(Text7);
}

// Gathers the hits inside the guarded run and touches the list only after it succeeded, so a
// failed search leaves the earlier hits standing. The caller tells the failure.
bool HeatSheetScreen::runSearch(int item, bool relay, int affiliationChoice)
{
    QStringList lines;
    DbProcedure proc = reader(relay ? QStringLiteral("選手またはチームデータ") : QStringLiteral("選手データ"));
    ui::WaitCursor wait;
    const bool ran = proc.run([&] {
        lines = heatSearchLines(*swgene::gDB, heatSearchStatement(item, mHandOver.event.sex, Text7->text(),
                                                                  affiliationChoice, relay));
    });
    if (ran) {
        List1->clear();
        List1->addItems(lines);
    }
    return ran;
}

void HeatSheetScreen::searchEntered(bool relay, int affiliationChoice)
{
    // A blank search text empties the hits without asking the database.
    if (Text7->text().trimmed().isEmpty()) {
        List1->clear();
        return;
    }
    // Searches by the item noted when the search field got the focus, not by the combo box's
    // present one. After a failure the text is cleared for a new entry.
    if (!runSearch(mSearchItem, relay, affiliationChoice)) {
        ui::msgBox(QStringLiteral("検索できません。検索データを正しく入力して下さい。"), ui::MsgButtons::Ok, ui::MsgIcon::None,
                   dberr::appTitle());
        Text7->clear();
    }
}

} // namespace heats
