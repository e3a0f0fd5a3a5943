/*
 * Lets the operator choose an event by typing its number or picking it from a list, and a heat
 * where the round needs one. The constructor builds the controls, opens the programme recordset
 * and reads the meet settings. The first activate() fills the list from that recordset and loads
 * the class ranges; each successful activation then refills the boxes and checks the number
 * against the stored programme. That check also sets the current event number and heat count and
 * decides whether the heat box shows.
 */
#include "results/event_chooser.h"

#include "common/choice_list_readers.h"
#include "common/class_lists.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/event_lines.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/focus_selection.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_box.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace results {

namespace {

// The box belongs to its parent widget, which deletes it; callers only place it.
QLineEdit* numberBox(int maxLength, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    ui::keepFieldText(box, sjis::TextLimit::characters(maxLength));
    box->setAlignment(Qt::AlignRight);
    QFont font = box->font();
    font.setBold(true);
    font.setPointSizeF(15.75);
    box->setFont(font);
    return box;
}

} // namespace

EventChooser::EventChooser(const QString& caption, int heightTwips, QWidget* parent)
    : ui::Screen(parent)
    , mCaption(caption)
{
    setWindowTitle(caption);
    setFixedSizeTwips(10770, heightTwips);
    setEnterMovesToNextField(false);
    Label1 = new QLabel(大会名取得(), this);
    Label1->setGeometry(8, 4, 700, 20);
    eventCaption_ = new QLabel(QStringLiteral("競技No."), this);
    eventCaption_->setGeometry(8, 30, 60, 30);
    Text1 = numberBox(3, this);
    Text1->setGeometry(70, 28, 50, 34);
    Label4 = new QLabel(QStringLiteral("組"), this);
    Label4->setGeometry(126, 30, 20, 30);
    Text2 = numberBox(2, this);
    Text2->setGeometry(148, 28, 40, 34);
    Combo1 = new QComboBox(this);
    Combo1->setGeometry(196, 34, 510, 24);
    // Headings over the event list's columns; the class column only with class division.
    for (const EventListHeading& h : addEventListHeadings(*this, Combo1->x(), 16))
        headings_.emplace_back(h.label, h.offset);
    // Kept apart from the list because its visibility is decided only at the end of the
    // constructor, from gSysd[1]. The index needs at least six headings.
    classHeading_ = headings_[5].first;
    Label2 = new QLabel(this);
    Label2->setGeometry(8, 80, 500, 20);
    Label2->setStyleSheet(QStringLiteral("color: blue"));
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
    Combo1->installEventFilter(this);
    Command5 = new QPushButton(QStringLiteral("実行(F5)"), this);
    Command5->setGeometry(520, 76, 90, 28);
    Command10 = new QPushButton(QStringLiteral("終了(F10)"), this);
    Command10->setGeometry(616, 76, 90, 28);
    for (QPushButton* b : {Command5, Command10}) {
        // Without focus on the buttons, a click on one leaves the cursor in the box being typed
        // in.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    showHeatBox(false);
    move(0, 0);

    ui::connect(Command5, &QPushButton::clicked, this, &EventChooser::run);
    ui::connect(Command10, &QPushButton::clicked, this, [this] { unload(); });
    setWayOut([this] { unload(); });
    // A heat belongs to one event, so a new number drops it. The signal also comes when setText()
    // changes the number, so code that fills both boxes must set Text1 before Text2.
    ui::connect(Text1, &QLineEdit::textChanged, this, [this] { Text2->clear(); });
    // Qt sends activated only for the operator's choice, so the selection FNC_KyogiCheck() makes
    // in the list does not come back as a pick.
    ui::connect(Combo1, &QComboBox::activated, this, &EventChooser::eventPicked);

    DbProcedure proc(mCaption);
    proc.setDataLine(1, dberr::dataLine(QStringLiteral("記録データ")));
    proc.run([&] {
        // The step number matches the data line set above for the error message, so the two must
        // change together. The recordset stays open in mRsProgram because activate() fills the
        // list from it.
        swgene::gTaishoNo = 1;
        mRsProgram = swgene::gDB->openRecordset(QStringLiteral("SELECT * FROM プログラム ORDER BY 競技番号"),
                                                dao::RecordsetType::Dynaset, dao::RecordsetOption::ReadOnly);
    });
    swgene::gPendingFlg = false;
    Ｓｙｓｄ取得(0);
    classHeading_->setVisible(FNC_FieldConv(swgene::gSysd[1], kFieldInteger, 0).toInt() != 0);
}

void EventChooser::placeChoiceRow(const ChoiceRow& places)
{
    eventCaption_->setGeometry(places.eventCaption);
    Text1->setGeometry(places.eventBox);
    Label4->setGeometry(places.heatCaption);
    Text2->setGeometry(places.heatBox);
    Combo1->setGeometry(places.list);
    // A heading that would pass the right edge of the list is deleted as a widget and dropped from
    // headings_: offset 400 and width 60 do not fit in 450. One that ends exactly at the edge
    // stays. A dropped heading does not return if the list is later made wider.
    std::erase_if(headings_, [&](const std::pair<QLabel*, int>& heading) {
        auto [label, offset] = heading;
        if (offset + label->width() > places.list.width()) {
            delete label;
            return true;
        }
        label->move(places.list.x() + offset, places.headingsTop);
        return false;
    });
}

bool EventChooser::eventFilter(QObject* watched, QEvent* event)
{
    // A click in a box that already has the focus brings no FocusIn, so clicks are taken as well
    // to select the text again.
    if (event->type() == QEvent::FocusIn || (isClick(event) && (watched == Text1 || watched == Text2))) {
        if (watched == Text1) {
            SUB_TextSelectAll(Text1);
            Label2->setText(QStringLiteral("競技No.を入力してください。"));
        } else if (watched == Text2) {
            ui::selectWholeText(*Text2);
            Label2->setText(QStringLiteral("組を入力してください。"));
        } else if (watched == Combo1) {
            Label2->setText(QStringLiteral("競技を選択して下さい。"));
        }
    } else if (event->type() == QEvent::FocusOut && watched == Text1) {
        SUB_TextRightAlign(Text1);
    }
    // The events handled above are not consumed; the base class and the controls still get their
    // turn.
    return ui::Screen::eventFilter(watched, event);
}

bool EventChooser::activate()
{
    // The one-time part is marked done only after all of it succeeds. If the screen did not load,
    // or the class ranges could not be read, activation stops with false before the boxes are
    // touched.
    if (!mInitDone) {
        if (!loadedOk())
            return false;
        firstActivation();
        FNC_ProgramComboSet(mRsProgram, Combo1, 1);
        if (!loadClassRanges()) {
            unload();
            return false;
        }
        mInitDone = true;
    }
    refillBoxes();
    // Taken before the check and put back for an event with several heats, so the heat last used
    // is offered again.
    const QString heatText = Text2->text();
    switch (FNC_KyogiCheck()) {
    case NotRegistered:
    // A failed read is treated like an unknown number: both boxes are blanked and the operator
    // types again.
    case Unread:
        Text1->setText(QStringLiteral("   "));
        Text2->setText(QStringLiteral("  "));
        Text1->setFocus();
        SUB_TextSelectAll(Text1);
        break;
    case SeveralHeats:
        Text2->setText(heatText);
        showHeatBox(true);
        Text2->setFocus();
        ui::selectWholeText(*Text2);
        break;
    case OneHeat:
        showHeatBox(false);
        Text1->setFocus();
        // Refilled above, the box lost its selection; the window may already be active again,
        // so no focus-in will select it: the next number typed replaces the last one.
        SUB_TextSelectAll(Text1);
        break;
    }
    return activated();
}

bool EventChooser::loadClassRanges()
{
    // Without class division the class table is not read and an empty one is no error.
    if (FNC_FieldConv(swgene::gSysd[1], kFieldInteger, 0).toInt() == 0)
        return true;
    // Cleared before the read, so a failure or an empty table leaves no ranges from an earlier
    // load.
    swgene::gClassRange.fill(QString());
    std::vector<ClassRow> rows;
    DbProcedure proc(mCaption);
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("クラスデータ")));
    const bool read = proc.run([&] {
        swgene::gTaishoNo = 2;
        rows = readClassRows();
    });
    if (!read)
        return false;
    if (rows.empty()) {
        ui::msgBox(QStringLiteral("クラス登録がありません。登録を行ってください。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, mCaption);
        return false;
    }
    setClassRanges(FNC_FieldConv(swgene::gSysd[8], kFieldInteger, 0).toInt(), rows, swgene::gClassRange);
    return true;
}

bool EventChooser::programmeEmpty() const
{
    // Meaningful only after the first activate(), which fills the list; until then the list is
    // empty.
    return Combo1->count() == 0;
}

// Keeps two outcomes apart: read is false when the database step failed, while read true with no
// event means the programme has no such row.
EventChooser::StoredEvent EventChooser::readEvent(int number)
{
    StoredEvent stored;
    DbProcedure proc(mCaption);
    proc.setDataLine(dberr::dataLine(QStringLiteral("記録データ")));
    stored.read = proc.run([&] { stored.event = storedProgrammeEvent(*swgene::gDB, number); });
    return stored;
}

// For callers that need only the event: a failed read and an absent row both give nullopt here.
std::optional<ProgrammeEvent> EventChooser::findEvent(int number)
{
    return readEvent(number).event;
}

EventChooser::Lookup EventChooser::FNC_KyogiCheck()
{
    const int number = FNC_StrToInt(Text1->text());
    const StoredEvent stored = readEvent(number);
    if (!stored.read)
        return Unread;
    if (!stored.event)
        return NotRegistered;
    // Set only once the row is found, so after NotRegistered or Unread the event number and heat
    // count keep their earlier values.
    mKyogiNo = number;
    // The number is padded to three characters to match the start of the list's lines: event 7 is
    // looked for as two blanks and 7.
    FNC_ListSelectText(Combo1, QString::number(number).rightJustified(3, QLatin1Char(' ')));
    // Taken from the row just read, not from the list, so a heat count changed at another terminal
    // is picked up.
    mKumiCount = stored.event->heats;
    return asksForHeat(*stored.event) ? SeveralHeats : OneHeat;
}

void EventChooser::showHeatBox(bool shown)
{
    // The caption and the box go together; hiding them leaves the heat text as it was.
    Label4->setVisible(shown);
    Text2->setVisible(shown);
}

void EventChooser::refuse(const QString& message)
{
    ui::msgBox(message, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
}

} // namespace results
