/*
 * Screen for putting the results of one heat on the scoreboard. The operator picks an event and
 * heat; openChosen loads the heat, lists its result and record lines and, after a yes, sends them
 * as a page of type 2. Combo2 selects the board layout, and the F3 key or its button sends the
 * clear page. mLoaded holds the last heat read and is shared by the send and the clear.
 */
#include "board/form29.h"

#include "board/board_output.h"
#include "common/choice_lists.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/profile.h"
#include "common/record_names.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "live/den_patterns.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace board {

namespace {

const QString kCaption = QStringLiteral("電光（組別競技結果）出力 （ KDW版 ）");

// Tries of a programme that cannot be read before the screen gives up.
constexpr int kLoadAttempts = 3;

const live::DenBoard& board()
{
    return live::heatBoard(true);
}

short denkoOutMode()
{
    QString folder;
    const QString ini = FNC_SwimIniPath(folder);
    return static_cast<short>(
        FNC_FieldConv(GetProfileEx(ini, QStringLiteral("Denko"), QStringLiteral("DenkoMode")), kFieldInteger, 0).toInt());
}

// The list takes no focus, so typing stays with the entry boxes, and its fixed-pitch font keeps
// the columns of the lines aligned.
QListWidget* listBox(QWidget* parent, int left, int top, int width, int height)
{
    auto* list = new QListWidget(parent);
    list->setGeometry(left, top, width, height);
    list->setFocusPolicy(Qt::NoFocus);
    QFont font(QStringLiteral("MS Gothic"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(9);
    list->setFont(font);
    return list;
}

} // namespace

Form29::Form29(QWidget* parent)
    : results::EventChooser(kCaption, 4515, parent)
{
    setFixedSizeTwips(8310, 4515);
    Label1->setGeometry(16, 16, 521, 17);
    Label1->setStyleSheet(QStringLiteral("background: white; border: 1px solid grey;"));
    placeChoiceRow({{16, 56, 49, 17}, {64, 56, 33, 19}, {104, 56, 14, 17}, {120, 56, 25, 19}, {160, 56, 377, 22}, 40});
    Label2->setGeometry(16, 264, 521, 17);
    (new QLabel(QStringLiteral("電光出力モード"), this))->setGeometry(441, 87, 97, 14);
    Combo2 = new QComboBox(this);
    Combo2->setGeometry(440, 102, 97, 22);
    Combo2->setStyleSheet(QStringLiteral("background: lightgrey; color: blue;"));
    Combo2->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9)); // the layout modes are byte-wide texts
    Command3 = new QPushButton(QStringLiteral("消去(F3)"), this);
    Command3->setGeometry(440, 156, 97, 25);
    Command5->setText(QStringLiteral("表示(F5)"));
    Command5->setGeometry(440, 188, 97, 25);
    Command10->setGeometry(440, 220, 97, 25);
    // Without auto-default, Enter does not press the clear button, and without focus a click on it
    // leaves the cursor where it was.
    Command3->setAutoDefault(false);
    Command3->setFocusPolicy(Qt::NoFocus);
    List2 = listBox(this, 16, 88, 409, 124);
    List3 = listBox(this, 272, 216, 153, 28);

    ui::connect(Command3, &QPushButton::clicked, this, &Form29::clearBoard);
    // activated fires only for a choice made by the user, not for setCurrentIndex, so code that
    // sets the index calls layoutModeChosen itself.
    ui::connect(Combo2, &QComboBox::activated, this, &Form29::layoutModeChosen);

    // Read once as the form is built; a later change to the setting counts from the next opening.
    mDenkoOutMode = denkoOutMode();
    // The list must be filled before a mode is selected, since selectLayoutMode looks the mode up
    // among its items.
    SUB_DenkoTypeComboSet(Combo2);
    selectLayoutMode(live::SUB_DenPatternRead(board(), mPatternCode));
    live::loadDenPatternLayouts(mPatternCode);
    selectLayoutMode(swgene::gSelDen2);
}

// A mode missing from the list gives index -1: the box then shows no choice and the layout is left
// as it is.
void Form29::selectLayoutMode(short mode)
{
    const int index = FNC_ListDataIndex(Combo2, mode);
    Combo2->setCurrentIndex(index);
    if (index >= 0)
        layoutModeChosen();
}

void Form29::layoutModeChosen()
{
    const auto mode = static_cast<short>(FNC_ListItemData(Combo2));
    live::chooseDenLayoutMode(board(), mode, mPatternCode, 2);
}

void Form29::clearLists()
{
    List2->clear();
    List3->clear();
}

// Besides emptying the lists, goes back to the first layout mode and applies it.
void Form29::refillBoxes()
{
    clearLists();
    if (Combo2->count() > 0) {
        Combo2->setCurrentIndex(0);
        layoutModeChosen();
    }
}

bool Form29::activated()
{
    // With an empty programme there is no heat to choose, so the operator is told, the form
    // unloads and the result is false.
    if (!programmeEmpty())
        return true;
    Label2->clear();
    ui::msgBox(QStringLiteral("プログラム登録がありません。登録を行ってください。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
               dberr::appTitle());
    unload();
    return false;
}

void Form29::bindKeys(ui::KeyCommands& keys)
{
    results::EventChooser::bindKeys(keys);
    keys.bind(Qt::Key_F3, [this] { clearBoard(); });
}

bool Form29::eventFilter(QObject* watched, QEvent* event)
{
    // The base class sees the event first and its answer is what is returned; the code below only
    // changes the hint in Label2 and never swallows an event.
    const bool handled = results::EventChooser::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        if (watched == Text1)
            Label2->setText(QStringLiteral("競技No.を入力してください"));
        else if (watched == Text2)
            Label2->setText(QStringLiteral("組を入力してください"));
        else if (watched == Combo1)
            Label2->setText(QStringLiteral("競技を選択して下さい"));
    }
    return handled;
}

bool Form29::loadHeat()
{
    DbProcedure proc(kCaption);
    const struct {
        short step;
        const char* data;
    } lines[] = {{1, "記録データ"}, {2, "新記録データ"}, {3, "選手データ"}, {4, "チームデータ"}, {6, "加盟団体データ"}, {7, "登録団体データ"}};
    // The data names are registered by step number before the run starts, so they are in place if
    // a step fails.
    for (const auto& l : lines)
        proc.setDataLine(l.step, dberr::dataLine(QString::fromUtf8(l.data)));
    return proc.run([&] { mLoaded = loadHeatBoard(swgene::gDB, results::currentHeatEvent()); });
}

void Form29::openChosen(From from)
{
    const auto ev = findEvent(FNC_StrToInt(Text1->text()));
    // An unknown event number, or record names that fail to load below, ends the call before the
    // lists are touched, so the heat shown earlier stays.
    if (!ev)
        return;
    // loadHeat reads the heat through currentHeatEvent, so the choice must be stored first.
    results::setCurrentEvent(*ev, Text2->text(), クラス名取得(static_cast<short>(ev->classNo)));
    if (FNC_KirokuMeishoLoad(static_cast<short>(ev->classNo)) != 0)
        return;
    clearLists();
    // Emptied before loading, so that a failed read does not leave the previous heat behind in
    // mLoaded.
    mLoaded = {};
    // A heat that could not be read is not put on the board: its message was shown.
    if (loadHeat()) {
        List2->addItems(mLoaded.resultLines);
        if (List2->count() > 0)
            List2->setCurrentRow(0);
        List3->addItems(mLoaded.recordLines);
        if (ui::msgBox(QStringLiteral("電光表示盤に出力しますか？"), ui::MsgButtons::YesNo, ui::MsgIcon::Question, dberr::appTitle())
            == ui::MsgAnswer::Yes)
            sendBoardPage(mLoaded.heat, mDenkoOutMode, 2, BoardScreenOptions{});
    }
    // Reached after a failed load or a no as well: the cursor returns to the box the choice came
    // from, with its text selected for the next number.
    QLineEdit* box = from == From::HeatBox ? Text2 : Text1;
    SUB_TextRightAlign(box);
    box->setFocus();
    SUB_TextSelectAll(box);
}

void Form29::clearBoard()
{
    // Disabled for the length of the send, so the button cannot start a second clear meanwhile.
    Command3->setEnabled(false);
    sendBoardPage(mLoaded.heat, mDenkoOutMode, 0, BoardScreenOptions{});
    clearLists();
    Text1->setFocus();
    Command3->setEnabled(true);
}

void openForm29(QWidget* caller)
{
    // A form that did not load is discarded and built afresh, up to three times. Once one has
    // loaded there is no further try, even if activate refuses it.
    for (int attempt = 0; attempt < kLoadAttempts; ++attempt) {
        Form29 form(caller);
        if (!form.loadedOk())
            continue;
        if (form.activate())
            form.showModal();
        return;
    }
}

} // namespace board
