/*
 * Lets the user choose events of the programme and prints them as a booklet. List1 holds the
 * events on offer and List2 those to print; Command4_Click turns the lines of List2 back into
 * event numbers, adds the chosen options and starts the run. buildControls has to come before
 * load, which writes into the widgets made there and fills List1 from the database. The edition
 * decides which print methods, frame box and note line appear, and how a failed first read is
 * reported.
 */
#include "print/booklet_screen.h"

#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/list_pair.h"
#include "common/meet_name_line.h"
#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"
#include "print/booklet_list.h"
#include "print/booklet_run.h"
#include "setup/screen_parts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace print {

using namespace setup::parts;
using booklet::Mode;

namespace {

const QString kHint = QStringLiteral("印刷するプログラムを下のリストに移動して下さい");

QListWidget* eventList(QWidget* parent, const QString& name, int top, int width, int lines)
{
    QListWidget* list = fixedList(parent, 120, top, width, lines);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Both lists keep themselves sorted by line text, and the run takes List2 from top to bottom,
    // so events print in that order and not in the order they were moved.
    list->setSortingEnabled(true);
    return list;
}

QRadioButton* option(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* button = new QRadioButton(text, parent);
    ui::setGeometryTwips(*button, left, top, width, 300);
    return button;
}

// A font choice shows its caption in the face it stands for.
QGroupBox* fontGroup(QWidget* parent, const QString& title, int top, QRadioButton*& gothic, QRadioButton*& mincho)
{
    // Radio buttons with the same parent exclude each other, so a box for each pair keeps the
    // choice for event names independent of the one for swimmer names.
    auto* group = new QGroupBox(title, parent);
    ui::setGeometryTwips(*group, 120, top, 2300, 700);
    gothic = option(group, QStringLiteral("ゴシック"), 150, 300, 1050);
    mincho = option(group, QStringLiteral("明朝"), 1200, 300, 1000);
    gothic->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    mincho->setFont(QFont(QStringLiteral("ＭＳ 明朝"), 9));
    gothic->setChecked(true);
    return group;
}

} // namespace

// drawPages may be empty; Command4_Click then calls the overload of printBooklet that brings the
// standard page drawer.
BookletScreen::BookletScreen(const booklet::Edition& edition, QWidget* parent, booklet::DrawerFactory drawPages)
    : ui::Screen(parent), edition_(edition), drawPages_(std::move(drawPages))
{
    setWindowTitle(edition.caption);
    setFixedSizeTwips(edition.widthTwips, edition.heightTwips);
    buildControls();
    setWayOut([this] { Command10_Click(); });
    load();
    common::showMeetNameOnEveryActivation(*this, *Label1, Label2, kHint);
}

void BookletScreen::buildControls()
{
    Label1 = meetNameLabel(this, 120, 120, 5600);
    Label3_1 = caption(this, QStringLiteral("（開始組：　　    ）"), 6600, 150, 2400);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    ui::keepFieldText(Combo1->lineEdit(), {});
    ui::setGeometryTwips(*Combo1, 7700, 120, 800, 330);
    Label4 = caption(this, QString(), 120, 600, 9300);
    List1 = eventList(this, QStringLiteral("List1"), 840, 9300, 9);
    CommandA = button(this, QStringLiteral("▼"), 2400, 3090, 1000);
    CommandB = button(this, QStringLiteral("▲"), 3500, 3090, 1000);
    CommandC = button(this, QStringLiteral("▼▼"), 4600, 3090, 1000);
    CommandD = button(this, QStringLiteral("▲▲"), 5700, 3090, 1000);
    Label5 = caption(this, QString(), 120, 3600, 9300);
    List2 = eventList(this, QStringLiteral("List2"), 3840, 6800, 7);
    auto* fonts = new QGroupBox(QStringLiteral("フォント設定"), this);
    ui::setGeometryTwips(*fonts, 7000, 3800, 2500, 1850);
    fontGroup(fonts, QStringLiteral("種目名"), 250, Option1[0], Option1[1]);
    fontGroup(fonts, QStringLiteral("選手名"), 1050, Option1[2], Option1[3]);
    auto* methodLabel = caption(this, QStringLiteral("印刷方法"), 120, 5650, 1000);
    methodLabel->setAutoFillBackground(true);
    methodLabel->setStyleSheet(edition_.formName == QStringLiteral("Form13") ? QStringLiteral("background: #c0ffff")
                                                                           : QStringLiteral("background: #ffffc0"));
    Option3 = option(this, QStringLiteral("１競技毎"), 1300, 5650, 1300);
    Option4 = option(this, QStringLiteral("連続"), 2700, 5650, 900);
    Option5 = option(this, QStringLiteral("連続（新記録付）"), 3700, 5650, 2100);
    auto* methods = new QButtonGroup(this);
    // All three buttons are made for every edition and only the offered ones are shown, so the
    // handlers can ask each of them without a null check.
    for (QRadioButton* method : {Option3, Option4, Option5}) {
        methods->addButton(method);
        method->setVisible(false);
    }
    // A mode that an edition offers needs an entry here, because at() throws for a key the map
    // does not have.
    const std::map<Mode, QRadioButton*> byMode{{Mode::OneEvent, Option3}, {Mode::Continuous, Option4},
                                              {Mode::ContinuousRecords, Option5}};
    for (Mode mode : edition_.modes)
        byMode.at(mode)->setVisible(true);
    if (edition_.modeChosenAtOpening)
        byMode.at(edition_.modes.front())->setChecked(true);
    Check1 = new QCheckBox(QStringLiteral("外枠印刷"), this);
    ui::setGeometryTwips(*Check1, 6000, 5650, 1300, 300);
    Check1->setVisible(edition_.frameOption);
    Label2 = hintLine(this, 120, 6150, 4700);
    Command1 = button(this, QStringLiteral("設定(F1)"), 4950, 6100, 1400);
    Command4 = button(this, QStringLiteral("印刷(F4)"), 6450, 6100, 1400);
    Command10 = button(this, QStringLiteral("終了(F10)"), 7950, 6100, 1400);
    // Label6 gets its widget only in an edition with a note line, so code outside this block
    // cannot count on it.
    if (edition_.noteLine) {
        Label6 = caption(this, QStringLiteral("当処理は８レーン設定時にＢ４縦用紙に印刷されるように設定してあります。"
                                              "以外の設定では正しく出力されないことがありますので、ご注意下さい。"),
                         120, 6650, 9300);
        Label6->setWordWrap(true);
        Label6->setFont(QFont(Label6->font().family(), 12));
        Label6->setAutoFillBackground(true);
        Label6->setStyleSheet(QStringLiteral("background: #ffc0c0"));
        ui::setGeometryTwips(*Label6, 120, 6650, 9300, 700);
    }
    ui::connect(CommandA, &QPushButton::clicked, this, &BookletScreen::CommandA_Click);
    ui::connect(CommandB, &QPushButton::clicked, this, &BookletScreen::CommandB_Click);
    ui::connect(CommandC, &QPushButton::clicked, this, &BookletScreen::CommandC_Click);
    ui::connect(CommandD, &QPushButton::clicked, this, &BookletScreen::CommandD_Click);
    ui::connect(Command1, &QPushButton::clicked, this, &BookletScreen::Command1_Click);
    ui::connect(Command4, &QPushButton::clicked, this, &BookletScreen::Command4_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &BookletScreen::Command10_Click);
    // The run applies the start heat to the first event in every mode. Hiding the field is
    // therefore not enough: without the reset to 1, a heat typed earlier for a continuous run
    // would make the one-event run skip the heats before it.
    ui::connect(Option3, &QRadioButton::clicked, this, [this] {
        Combo1->setVisible(false);
        Combo1->setEnabled(false);
        Label3_1->setVisible(false);
        Combo1->setEditText(QStringLiteral(" 1"));
    });
    SUB_ListPairWatch(List1, List2, {CommandA, CommandB, CommandC, CommandD});
    (edition_.formName == QStringLiteral("Form13") ? static_cast<QWidget*>(Command4) : CommandA)->setFocus();
}

void BookletScreen::load()
{
    SUB_FormCenter(this);
    Ｓｙｓｄ取得(0);
    // Both settings must be read before the heading is built and the list is filled, since they
    // shape the heading and the lines alike and the two have to agree.
    printNoUse_ = 印刷用競技番号使用の有無取得();
    classUse_ = クラス有無取得();
    Label4->setText(booklet::listHeading(printNoUse_, classUse_));
    Label5->setText(Label4->text());
    // The headings take the font of the list, so that their text runs at the same character widths
    // as the lines below.
    for (QLabel* heading : {Label4, Label5})
        heading->setFont(List1->font());
    Combo1->setVisible(false);
    Combo1->setEnabled(false);
    Label3_1->setVisible(false);
    // Each entry is two characters wide: heat 7 stays " 7", while " 12" is cut to "12" by
    // right(2). The last entry, 99, is also the largest heat that fits the two places of a heat
    // key.
    for (int heat = 1; heat <= 99; ++heat)
        Combo1->addItem(QStringLiteral(" ").append(QString::number(heat)).right(2));
    Combo1->setEditText(QStringLiteral(" 1"));
    if (!edition_.openingFailureOnActivation) {
        fillList(List1, 1);
        return;
    }
    // This read runs while the screen is still being constructed, so a failure is only kept here;
    // showEvent reports it once the screen appears and then closes it.
    try {
        List1->addItems(eventLines());
    } catch (const platform::Error& error) {
        openingFailure_ = {error.number(), error.generalText()};
    }
}

// Adds to what the list already holds, so a list in use has to be cleared first. The result is
// true only when the read went through; CommandC_Click and CommandD_Click wait for that before
// they empty the other list.
bool BookletScreen::fillList(QListWidget* list, short step)
{
    DbProcedure proc(windowTitle());
    proc.setDataLine(step, dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    proc.setOnError([list] { list->clear(); }); // no half-filled list; the other keeps its lines
    return proc.run([&] {
        swgene::gTaishoNo = step;
        list->addItems(eventLines());
    });
}

QStringList BookletScreen::eventLines()
{
    // The LEFT JOIN keeps events whose class number matches no class; their class name arrives as
    // Null. The rows come in no fixed order, which the sorted lists make up for.
    dao::Recordset rs = swgene::gDB->openRecordset(
        QStringLiteral("SELECT プログラム.*, クラス.クラス名称 FROM プログラム LEFT JOIN クラス ON プログラム.クラス番号 = クラス.番号"),
        dao::RecordsetType::Snapshot);
    // The lines are gathered completely before the caller adds them, so an error halfway through
    // the rows puts none of them into a list.
    QStringList lines;
    for (; !rs.eof(); rs.moveNext()) {
        // Only the fields a list line needs are filled. The number of heats is left out, because
        // the run reads the programme again and takes it from there.
        booklet::EventRow row;
        row.event = FNC_FieldConv(rs.field(QStringLiteral("競技番号")), kFieldInteger, 0).toInt();
        row.printNo = rs.field(QStringLiteral("印刷用番号"));
        row.sex = rs.field(QStringLiteral("性別"));
        row.stroke = rs.field(QStringLiteral("種目"));
        row.distance = rs.field(QStringLiteral("距離"));
        row.round = rs.field(QStringLiteral("予決"));
        lines << booklet::listLine(row, rs.field(QStringLiteral("クラス名称")), printNoUse_, classUse_);
    }
    return lines;
}

void BookletScreen::showEvent(QShowEvent* event)
{
    ui::Screen::showEvent(event);
    if (openingFailure_) {
        ui::msgBox(QStringLiteral("データベースエラーです。Error No = %1\r\n%2")
                       .arg(openingFailure_->first)
                       .arg(openingFailure_->second),
                   ui::MsgButtons::Ok, ui::MsgIcon::Critical, dberr::appTitle());
        // Closing is queued so that the screen is not unloaded in the middle of its own show
        // event.
        ui::runQueued(this, [this] { Command10_Click(); });
    }
}

void BookletScreen::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F1, [this] { Command1_Click(); });
    keys.bind(Qt::Key_F4, [this] { Command4_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

void BookletScreen::Command1_Click()
{
    // The start heat is shown on request only: this call reveals it when a continuous method is
    // checked at that moment, and hides it otherwise.
    const bool continuous = Option4->isChecked() || (edition_.offers(Mode::ContinuousRecords) && Option5->isChecked());
    Combo1->setVisible(continuous);
    Combo1->setEnabled(continuous);
    Label3_1->setVisible(continuous);
}

void BookletScreen::CommandA_Click() { SUB_ListMove1To2(this); }
void BookletScreen::CommandB_Click() { SUB_ListMove2To1(this); }

void BookletScreen::CommandC_Click()
{
    // Choosing everything reads the programme afresh instead of moving lines, so List2 then shows
    // the events as they stand in the database. List1 is cleared last, so that a failed read does
    // not empty it too.
    List2->clear();
    if (fillList(List2, 1))
        List1->clear();
}

void BookletScreen::CommandD_Click()
{
    List1->clear();
    if (fillList(List1, 1))
        List2->clear();
}

void BookletScreen::Command4_Click()
{
    // The run shows message boxes, and a click on the button meanwhile must not start a second
    // run; it is enabled again at the very end.
    Command4->setEnabled(false);
    booklet::RunChoice choice;
    // The line text is the only link back to the event. listLineEvent must find the number that
    // listLine wrote in eventLines, so the two have to change together.
    for (int i = 0; i < List2->count(); ++i)
        choice.events.push_back(booklet::listLineEvent(List2->item(i)->text()));
    // With no method checked the mode stays empty, and printBooklet answers with a message and
    // prints nothing.
    if (Option3->isChecked())
        choice.mode = Mode::OneEvent;
    else if (Option4->isChecked())
        choice.mode = Mode::Continuous;
    else if (Option5->isChecked())
        choice.mode = Mode::ContinuousRecords;
    // The field can be typed into, so values beyond the entries can arrive. The planner raises
    // anything below 1 to 1, and a start above the event's number of heats queues nothing for the
    // first event.
    choice.startHeat = FNC_StrToInt(Combo1->currentText());
    choice.frame = Check1->isChecked();
    choice.gothicEvents = Option1[0]->isChecked();
    choice.gothicSwimmers = Option1[2]->isChecked();
    booklet::RunOutcome outcome;
    {
        // The inner block ends the wait cursor before the lists are filled again below.
        ui::WaitCursor wait;
        outcome = drawPages_ ? booklet::printBooklet(edition_, choice, printer::systemPrinter(), drawPages_)
                             : booklet::printBooklet(edition_, choice, printer::systemPrinter());
    }
    // A chosen event has gone from the programme, so the lines of both lists are out of date and
    // the choice starts over. After a refused or failed run the lists stay as they are, and the
    // user can print again without choosing anew.
    if (outcome == booklet::RunOutcome::EventGone) {
        List1->clear();
        List2->clear();
        fillList(List1, 1);
    } else if (outcome == booklet::RunOutcome::Completed) {
        List2->scrollToTop();
    }
    Command4->setEnabled(true);
}

void BookletScreen::Command10_Click() { unload(); }

} // namespace print
