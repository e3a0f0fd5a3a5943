/*
 * Turns a typed event and heat number into a hand-over record and opens the individual or relay
 * sheet for it. Leaving a number box runs its check from the focus-out event, so the buttons and
 * function keys first take the focus and go on only if no check pulled it back. The programme is
 * read again when an event is checked and after a sheet returns; the heat limit, the links of a
 * final and the next proposal come from that copy in mProgramme. A final skips the heat box and
 * opens by itself.
 */
#include "heats/form26.h"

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
#include "platform/ui/desktop.h"
#include "platform/ui/focus_selection.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_box.h"
#include "reports/start_list.h"
#include "shell/screen_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace heats {

namespace {

const QString kCaption = QStringLiteral("エントリー・オーダー登録 （ KDW版 ）");

bool classDivision()
{
    return FNC_FieldConv(swgene::gSysd[1], kFieldInteger, 0).toInt() != 0;
}

QLineEdit* numberBox(int maxLength, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    ui::keepFieldText(box, sjis::TextLimit::characters(maxLength));
    box->setAlignment(Qt::AlignRight);
    return box;
}

void critical(const QString& text)
{
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, dberr::appTitle());
}

// The recordset lives only inside the lambda given to proc.run, so the callback must copy out what
// it needs. False means the read failed.
bool readProgrammeRows(const std::function<void(dao::Recordset&)>& use)
{
    DbProcedure proc(kCaption);
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    return proc.run([&] {
        auto rs = swgene::gDB->openRecordset(QStringLiteral("SELECT * FROM プログラム ORDER BY 競技番号"),
                                             dao::RecordsetType::Snapshot);
        use(rs);
    });
}

std::vector<ProgrammeEntry> programmeEntries(dao::Recordset& rs)
{
    std::vector<ProgrammeEntry> entries;
    // An empty programme returns before moveFirst, which needs a row to stand on.
    if (rs.recordCount() == 0)
        return entries;
    // Rewinds first, since readProgramme hands the same recordset to the combo box filler before
    // this.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        entries.push_back(programmeEntry(programRowOf(rs)));
    return entries;
}

} // namespace

Form26::Form26(QWidget* parent)
    : ui::Screen(parent)
{
    setWindowTitle(kCaption);
    setFixedSizeTwips(10770, 1770);
    // Enter is handled in previewKey, where it means something different in each box.
    setEnterMovesToNextField(false);
    setWayOut([this] { unload(); });
    Label1 = new QLabel(大会名取得(), this);
    Label1->setGeometry(8, 4, 700, 20);
    (new QLabel(QStringLiteral("競技No."), this))->setGeometry(8, 34, 60, 24);
    Text1 = numberBox(3, this);
    Text1->setGeometry(70, 32, 44, 26);
    (new QLabel(QStringLiteral("組"), this))->setGeometry(120, 34, 20, 24);
    Text2 = numberBox(2, this);
    Text2->setGeometry(140, 32, 34, 26);
    Combo1 = new QComboBox(this);
    Combo1->setGeometry(184, 34, 520, 24);
    // Kept so that activate can hide this heading when there is no class division.
    classHeading_ = addEventListHeadings(*this, Combo1->x(), 16, 40)[5].label;
    Check1 = new QCheckBox(QStringLiteral("リレー時選手自動検索"), this);
    Check1->setGeometry(8, 64, 200, 22);
    Label2 = new QLabel(this);
    Label2->setGeometry(8, 90, 400, 20);
    Label2->setStyleSheet(QStringLiteral("color: blue"));
    Command4 = new QPushButton(QStringLiteral("印刷(F4)"), this);
    Command5 = new QPushButton(QStringLiteral("実行(F5)"), this);
    Command10 = new QPushButton(QStringLiteral("終了(F10)"), this);
    int left = 420;
    for (QPushButton* b : {Command4, Command5, Command10}) {
        b->setAutoDefault(false);
        b->setGeometry(left, 84, 90, 28);
        left += 96;
    }
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2), static_cast<QWidget*>(Combo1)})
        w->installEventFilter(this);
    ui::connect(Command4, &QPushButton::clicked, this, &Form26::Command4_Click);
    ui::connect(Command5, &QPushButton::clicked, this, &Form26::Command5_Click);
    ui::connect(Command10, &QPushButton::clicked, this, [this] { unload(); });
    // activated fires for the operator's choice only, so the selection seekRead makes in code does
    // not clear the heat. The first three characters of a line are the event number, for example "
    // 7".
    ui::connect(Combo1, &QComboBox::activated, this, [this](int index) {
        Text1->setText(Combo1->itemText(index).left(3));
        Text2->clear();
        Text1->setFocus();
    });
    CrystalReport1.setParentWidget(this);
    move(0, 0);
    ui::WaitCursor wait;
    Ｓｙｓｄ取得(0);
}

bool Form26::autoSearch() const
{
    return Check1->isChecked();
}

// The look-ups run once. mFirstDone is set only after all of them succeeded; any failure closes
// the chooser and returns false. Later activations just place the window and focus the event box.
bool Form26::activate()
{
    if (!mFirstDone) {
        ui::WaitCursor wait;
        if (!readProgramme())
            return unload(), false;
        if (Combo1->count() == 0) {
            critical(QStringLiteral("プログラム登録がありません。登録を行ってください。"));
            return unload(), false;
        }
        classHeading_->setVisible(classDivision());
        if (classDivision() && !readClassRanges())
            return unload(), false;
        mFirstDone = true;
    }
    move(0, 0);
    Text1->setFocus();
    return true;
}

// Fills the list and mProgramme from one recordset, so both start out equal. readProgrammeAgain
// renews mProgramme alone and leaves the list as it was; when the read fails, the earlier entries
// stay.
bool Form26::readProgramme()
{
    return readProgrammeRows([this](dao::Recordset& rs) {
        FNC_ProgramComboSet(rs, Combo1, 1);
        mProgramme = programmeEntries(rs);
    });
}

bool Form26::readProgrammeAgain()
{
    return readProgrammeRows([this](dao::Recordset& rs) { mProgramme = programmeEntries(rs); });
}

bool Form26::readClassRanges()
{
    std::vector<ClassRow> rows;
    DbProcedure proc(kCaption);
    proc.setDataLine(dberr::dataLine(QStringLiteral("クラスデータ")));
    const bool read = proc.run([&] { rows = readClassRows(); });
    if (!read)
        return false;
    // An empty class table is refused here, before the shared gClassRange is touched.
    if (rows.empty()) {
        critical(QStringLiteral("クラス登録がありません。登録を行ってください。"));
        return false;
    }
    setClassRanges(FNC_FieldConv(swgene::gSysd[8], kFieldInteger, 0).toInt(), rows, swgene::gClassRange);
    return true;
}

// The pointer leads into mProgramme and dies with the next read, so a caller that keeps the event
// must copy it. Null means the number is not in the programme.
const ProgrammeEntry* Form26::findEvent(int number) const
{
    for (const ProgrammeEntry& e : mProgramme)
        if (e.number == number)
            return &e;
    return nullptr;
}

Form26::Seek Form26::FNC_KyogiSeek()
{
    return readProgrammeAgain() ? seekRead() : Unread;
}

Form26::Seek Form26::seekRead()
{
    const ProgrammeEntry* event = findEvent(FNC_StrToInt(Text1->text()));
    if (!event)
        return NotFound;
    // Numbers are padded to three places to match the start of the list lines, so event 7 is
    // sought as "  7".
    FNC_ListSelectText(Combo1, QString::number(event->number).rightJustified(3));
    // This becomes the upper limit for the heat box. When the event is not found, the limit of the
    // previous one stays.
    mHeatCount = event->heats;
    return isFinalTypeRound(event->round) ? FinalType : HeatTyped;
}

// Taking the focus back to the box is also what makes takeFocus report false and stops the
// button's action.
void Form26::refuse(const QString& text, QLineEdit* box)
{
    box->setFocus();
    critical(text);
}

void Form26::eventLeft(QWidget* next)
{
    SUB_TextRightAlign(Text1);
    // No check when the operator turns to the list or to the exit button, or while a final is
    // being opened, when the focus moves without anyone leaving the box on purpose.
    if (next == Combo1 || next == Command10 || mOpening)
        return;
    if (Text1->text().trimmed().isEmpty()) {
        Text1->clear();
        refuse(QStringLiteral("番号を指定して下さい。"), Text1);
        return;
    }
    switch (FNC_KyogiSeek()) {
    case Unread:
        Text1->setFocus();
        break;
    case NotFound:
        // The message quotes the typed number, so the box is cleared only afterwards.
        refuse(Text1->text() + QStringLiteral("：指定のＮｏは登録されていません。"), Text1);
        Text1->clear();
        break;
    // A final is opened as heat 1 without asking. The opening waits for the event loop so that the
    // focus change in progress can finish first, and mOpening keeps this check quiet until the
    // sheet call has returned.
    case FinalType:
        Text2->setText(QStringLiteral(" 1"));
        mOpening = true;
        ui::singleShot(0, this, [this] {
            SUB_EntryFormOpen();
            mOpening = false;
        });
        break;
    case HeatTyped:
        break;
    }
}

void Form26::heatLeft(QWidget* next)
{
    SUB_TextRightAlign(Text2);
    // The heat is checked only on the way to the run button, so going back to the event box or
    // printing works with an empty heat. With four heats, 0 gets the first message and 5 the
    // out-of-range one.
    if (next != Command5)
        return;
    const int heat = FNC_StrToInt(Text2->text());
    if (heat >= 1 && heat <= mHeatCount)
        return;
    refuse(heat < 1 ? QStringLiteral("組を指定して下さい。") : QStringLiteral("入力値が範囲を超えています。"), Text2);
    Text2->clear();
}

bool Form26::takeFocus(QPushButton* button)
{
    button->setFocus();
    // Lets the focus changes made by the leaving checks settle before the result is read.
    ui::processPendingEvents();
    return QApplication::focusWidget() == button;
}

void Form26::Command4_Click()
{
    if (!takeFocus(Command4))
        return;
    ui::WaitCursor wait;
    // Only the event number is taken from the boxes; the heat typed beside it plays no part.
    if (スタートリスト印刷種目セット(CrystalReport1, FNC_StrToInt(Text1->text()), 0, 0) != kStartPrinted)
        ui::msgBox(QStringLiteral("印刷できませんでした。"), ui::MsgButtons::Ok, ui::MsgIcon::Information, dberr::appTitle());
}

void Form26::Command5_Click()
{
    if (!takeFocus(Command5))
        return;
    // A disabled button cannot take the focus, so F5 pressed again during the opening also ends at
    // takeFocus.
    Command5->setEnabled(false);
    SUB_EntryFormOpen();
    Command5->setEnabled(true);
}

void Form26::SUB_EntryFormOpen()
{
    // Looks the event up afresh even after eventLeft did, because the programme may have changed
    // since and the heat limit with it.
    const Seek seek = FNC_KyogiSeek();
    if (seek == Unread)
        return;
    if (seek == NotFound) {
        refuse(QStringLiteral("指定のＮｏは登録されていません。"), Text1);
        Text1->clear();
        Text2->clear();
        return;
    }
    // A copy, because the pointer from findEvent would not outlive the next programme read in
    // afterSheet.
    const ProgrammeEntry event = *findEvent(FNC_StrToInt(Text1->text()));
    HeatSheetHandOver handOver;
    handOver.event = event;
    if (seek == FinalType) {
        Text2->setText(QStringLiteral(" 1"));
        const FinalLinks links = finalLinks(mProgramme, event, classDivision());
        handOver.preliminaryNo = links.preliminaryNo;
        handOver.bFinal = links.bFinal;
    } else {
        handOver.bFinal = mHandOver.bFinal; // kept from the last final; the sheets do not read it here
        const int heat = FNC_StrToInt(Text2->text());
        // Checked again against the limit just read, which may be lower than the one heatLeft
        // used.
        if (heat < 1 || heat > mHeatCount) {
            refuse(QStringLiteral("組を指定して下さい。"), Text2);
            return;
        }
    }
    SUB_TextRightAlign(Text1);
    SUB_TextRightAlign(Text2);
    handOver.heat = FNC_StrToInt(Text2->text());
    handOver.programLine = Combo1->currentText();
    handOver.caption = sheetCaption(event, handOver.heat, クラス名取得(static_cast<short>(event.classNo)));
    // Must be stored before the screen opens, since handOver() is how the new sheet gets its event
    // and heat.
    mHandOver = handOver;
    shell::openScreen(isRelayStroke(event.stroke) ? QStringLiteral("Form23") : QStringLiteral("Form19"), this);
    afterSheet();
}

void Form26::afterSheet()
{
    move(0, 0);
    readProgrammeAgain(); // after its message the proposal comes from the programme last read
    // The proposal starts from the event and heat still in the boxes. With a heat, the operator
    // can confirm it at once in the heat box; without one, the event box gets the focus and
    // seekRead selects its line without another read.
    const Proposal next = proposalAfter(mProgramme, FNC_StrToInt(Text1->text()), FNC_StrToInt(Text2->text()));
    Text1->setText(QString::number(next.eventNo).rightJustified(3));
    if (next.heat) {
        Text2->setText(QString::number(*next.heat).rightJustified(2));
        Text2->setFocus();
        return;
    }
    Text2->clear();
    Text1->setFocus();
    seekRead();
}

void Form26::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F4, [this] { Command4_Click(); });
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { unload(); });
}

bool Form26::previewKey(QKeyEvent& event, QWidget* target)
{
    const int key = event.key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (target == Text1) {
        if (enter || key == Qt::Key_Right) {
            Text2->setFocus();
            return true;
        }
        if (numKeySwallowed(Text1, event, 1, 999))
            return true;
    } else if (target == Text2) {
        // Goes through Command5_Click, whose focus move makes heatLeft check the typed heat first.
        if (enter) {
            Command5_Click();
            return true;
        }
        if (key == Qt::Key_Left) {
            Text1->setFocus();
            return true;
        }
        // The upper limit is held at 1 or more, so an event stored with no heats still gives a
        // valid range.
        if (numKeySwallowed(Text2, event, 1, std::max(1, mHeatCount)))
            return true;
    }
    return ui::Screen::previewKey(event, target);
}

bool Form26::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == Text1) {
            Label2->setText(QStringLiteral("競技Ｎｏを入力してください。"));
            ui::selectWholeText(*Text1);
        } else if (watched == Text2) {
            Label2->setText(QStringLiteral("組を入力してください。"));
            ui::selectWholeText(*Text2);
        } else if (watched == Combo1) {
            Label2->setText(QStringLiteral("競技を選択してください。"));
        }
    } else if (event->type() == QEvent::FocusOut) {
        // When Qt delivers the focus-out event, focusWidget already names the new holder, which is
        // how the checks know where the operator is going.
        if (watched == Text1)
            eventLeft(QApplication::focusWidget());
        else if (watched == Text2)
            heatLeft(QApplication::focusWidget());
    }
    return ui::Screen::eventFilter(watched, event);
}

} // namespace heats
