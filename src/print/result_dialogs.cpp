/*
 * Lists the programme's events, lets the operator pick one by line or by typed number, and prints
 * its results. One class serves both dialogs: kind_ decides whether the heat box Text2 or the
 * class box Combo2 with its caption is created, and the other pointers stay null. The constructor
 * builds the controls and fills the list; showing the window or bringing it to the front runs
 * Form_Activate. A clicked line and a typed number both end in lineSelected, which fills the boxes
 * and moves the focus, and Command5_Click hands the boxes' contents to the report entry of its
 * kind.
 */
#include "print/result_dialogs.h"

#include "common/choice_list_readers.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/quiet_refresh.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"
#include "print/output_choice.h"
#include "print/result_event_lines.h"
#include "reports/event_result.h"
#include "reports/heat_result.h"
#include "print/tab_chain.h"
#include "setup/screen_parts.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace print {

using namespace setup::parts;

namespace {

// Given both to fixedList when the list is built and to pageList for F1 and F2, so the paging step
// follows the list's size.
constexpr int kListPage = 14;

QString captionOf(ResultDialog::Kind kind)
{
    return kind == ResultDialog::Kind::Heat ? QStringLiteral("組別競技結果印刷 （ KDW版 ）")
                                            : QStringLiteral("種目別競技結果印刷 （ KDW版 ）");
}

} // namespace

ResultDialog::ResultDialog(Kind kind, QWidget* parent) : ui::Screen(parent), kind_(kind)
{
    // Must come before fillList, which takes windowTitle() for its DbProcedure.
    setWindowTitle(captionOf(kind));
    setFixedSizeTwips(8400, 6600);
    buildControls();
    setWayOut([this] { Command10_Click(); });

    ui::setHourglass(true);
    listFilled_ = false;
    Combo1->setCurrentIndex(0);
    // Read once for the list: the lines and later the header use this stored value, so they keep
    // the same layout as long as the dialog lives.
    classUse_ = クラス有無取得();
    const bool filled = fillList();
    // Stays false in the event dialog and after a failed fill; lineSelected then copies the event
    // number but leaves the heat box alone.
    listFilled_ = kind_ == Kind::Heat && filled;
    fillFailed_ = !filled;
    Text1->clear();
    if (Text2)
        Text2->clear();
    if (classCaption)
        classCaption->setVisible(classUse_);
    SUB_FormCenter(this);
    ui::setHourglass(false);
    if (kind_ == Kind::Heat)
        List1->setFocus();
    else
        Text1->setFocus();
}

void ResultDialog::buildControls()
{
    Label1 = meetNameLabel(this, 120, 120, 8100);
    Label3 = caption(this, QString(), 120, 540, 8100);
    List1 = fixedList(this, 120, 780, 8100, kListPage);
    // The header in the lines' fixed-pitch face, from where their text starts: its headings
    // stand over their columns.
    Label3->setFont(List1->font());
    placeHeadings(List1, {{Label3, 0}});
    // Sorting is by text. It gives numeric order because the number stands right-aligned at the
    // start of the line: "  2" sorts before " 10".
    List1->setSortingEnabled(true);
    List1->installEventFilter(this);
    caption(this, QStringLiteral("競技No."), 120, 4380, 900);
    Text1 = textBox(this, 3, 1080, 4350, 600);
    Text1->installEventFilter(this);
    if (kind_ == Kind::Heat) {
        caption(this, QStringLiteral("組"), 1900, 4380, 400);
        Text2 = textBox(this, 2, 2340, 4350, 500);
        Text2->installEventFilter(this);
        ui::connect(Text2, &QLineEdit::textChanged, this, &ResultDialog::heatBoxChanged);
    } else {
        classCaption = caption(this, QStringLiteral("クラス"), 1900, 4380, 700);
        Combo2 = new QComboBox(this);
        Combo2->setEditable(true);
        ui::keepFieldText(Combo2->lineEdit(), {});
        ui::setGeometryTwips(*Combo2, 2640, 4350, 3000, 330);
    }
    Label2 = hintLine(this, 120, 4860, 8100);
    Combo1 = outputChoice(this, CrystalReport1, 120, 5700);
    Command5 = button(this, QStringLiteral("印刷(F5)"), 5400, 5650, 1300);
    Command10 = button(this, QStringLiteral("終了(F10)"), 6900, 5650, 1300);

    ui::connect(Text1, &QLineEdit::textChanged, this, &ResultDialog::eventBoxChanged);
    ui::connect(List1, &QListWidget::itemSelectionChanged, this, [this] { lineSelected(List1->currentRow()); });
    ui::connect(Command5, &QPushButton::clicked, this, &ResultDialog::Command5_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &ResultDialog::Command10_Click);

    if (kind_ == Kind::Heat)
        tabChain({List1, Text1, Text2, Command5, Command10, Combo1});
    else
        tabChain({Text1, List1, Command5, Command10, Combo1, Combo2});
}

bool ResultDialog::fillList()
{
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    const bool classUse = classUse_;
    return proc.run([&] {
        // The join drops events whose クラス番号 has no row in クラス. Lines are added while reading, so
        // an error partway leaves the earlier ones in List1 although the fill counts as failed.
        const QString sql = classUse ? QStringLiteral("SELECT *,番号,クラス名称 FROM プログラム,クラス WHERE クラス番号 = 番号")
                                     : QStringLiteral("SELECT * FROM プログラム");
        auto rs = swgene::gDB->openRecordset(sql, dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            List1->addItem(results::eventLine(rs.field(QStringLiteral("競技番号")), rs.field(QStringLiteral("性別")),
                                              rs.field(QStringLiteral("種目")), rs.field(QStringLiteral("距離")),
                                              classUse ? rs.field(QStringLiteral("クラス名称")) : QVariant(), classUse,
                                              rs.field(QStringLiteral("予決"))));
        }
    });
}

// The zero timer puts unload() off until control is back in the event loop, so the window is not
// closed from inside its own show event.
void ResultDialog::showEvent(QShowEvent* event)
{
    ui::Screen::showEvent(event);
    Form_Activate();
    // The event dialog does not stay open over a programme it could not list.
    if (fillFailed_ && kind_ == Kind::Event)
        ui::singleShot(0, this, [this] { unload(); });
}

void ResultDialog::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    if (cameToFront(*event))
        Form_Activate();
}

void ResultDialog::Form_Activate()
{
    common::refreshMeetName(*Label1);
    Label3->setText(results::eventListHeader(classUse_));
    if (!Combo2)
        return;
    // The setting is read afresh here, unlike classUse_, so the class box follows a change made
    // while the dialog is open. The box is also refilled on each activation, which puts a class
    // picked earlier back to the first entry, or to none if the list is empty.
    const bool classUse = クラス有無取得();
    Combo2->setEnabled(classUse);
    Combo2->setVisible(classUse);
    classCaption->setEnabled(classUse);
    classCaption->setVisible(classUse);
    if (classUse) {
        SUB_ClassComboAllSet(Combo2);
        Combo2->setCurrentIndex(Combo2->count() > 0 ? 0 : -1);
    }
}

void ResultDialog::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F1, [this] { pageList(List1, kListPage, false); });
    keys.bind(Qt::Key_F2, [this] { pageList(List1, kListPage, true); });
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

// Sets the hint for the box or list that gains the focus; other controls leave the last hint
// standing. Text2 is null in the event dialog and so matches no watched object there.
bool ResultDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == Text1) {
            SUB_TextSelectAll(Text1);
            Label2->setText(QStringLiteral("競技番号を入力してください"));
        } else if (watched == Text2) {
            SUB_TextSelectAll(Text2);
            Label2->setText(QStringLiteral("組を入力してください"));
        } else if (watched == List1) {
            Label2->setText(QStringLiteral("印刷項目を選択してください"));
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == Text1 || watched == Text2)
            SUB_TextRightAlign(static_cast<QWidget*>(watched));
    }
    return ui::Screen::eventFilter(watched, event);
}

// Both boxes move the focus themselves and return false; any other field gets the base class's
// answer.
bool ResultDialog::fieldEntered(QWidget* field)
{
    if (field == Text1) {
        eventEntered();
        return false;
    }
    if (field == Text2) {
        Command5->setFocus();
        return false;
    }
    return ui::Screen::fieldEntered(field);
}

// Combo2 can be used unchecked after the test because a dialog without Text2 has it. A disabled
// class box cannot take the focus, so the print button comes next.
QWidget* ResultDialog::afterEventBox() const
{
    if (Text2)
        return Text2;
    return Combo2->isEnabled() ? static_cast<QWidget*>(Combo2) : Command5;
}

// The typed number finds the line that carries it, whatever the gaps in the programme's numbers.
void ResultDialog::eventEntered()
{
    // The focus moves before the search, so it leaves the event box even when no line carries the
    // number. When one does, lineSelected may move it again.
    afterEventBox()->setFocus();
    QStringList lines;
    for (int i = 0; i < List1->count(); ++i)
        lines << List1->item(i)->text();
    const int row = results::lineOfEvent(lines, FNC_StrToInt(Text1->text()));
    if (row < 0)
        return;
    {
        // Selecting the row would otherwise emit itemSelectionChanged and run lineSelected a
        // second time, while a row already selected would emit nothing. With the signal blocked
        // and the call made below, it runs once in either case.
        const QSignalBlocker quiet(List1);
        List1->setCurrentRow(row);
    }
    lineSelected(row);
}

void ResultDialog::lineSelected(int row)
{
    if (row < 0 || row >= List1->count())
        return;
    const QString line = List1->item(row)->text();
    // Must precede the change to Text2 below: heatBoxChanged empties the heat box while the event
    // box holds no number of 1 or more. For a final of event 12 the boxes become " 12" and " 1",
    // and the print button gets the focus.
    Text1->setText(results::lineEventNumber(line));
    if (kind_ == Kind::Event) {
        (クラス有無取得() ? static_cast<QWidget*>(Combo2) : Command5)->setFocus();
        return;
    }
    if (!listFilled_)
        return;
    if (results::roundHasHeats(results::lineRound(line))) {
        Text2->setFocus();
    } else {
        Text2->setText(QStringLiteral(" 1"));
        Command5->setFocus();
    }
}

// One character that is not a digit empties the whole box. clear() emits textChanged again, but
// the empty text is accepted, so this ends after one repeat.
void ResultDialog::eventBoxChanged()
{
    if (!results::keepsBoxText(Text1->text()))
        Text1->clear();
}

void ResultDialog::heatBoxChanged()
{
    if (!results::keepsBoxText(Text2->text())) {
        // A heat typed before an event number is discarded and the focus goes to the event box.
        // The test for empty text keeps a mere clearing of the box from pulling the focus there.
        Text2->clear();
    } else if (!Text2->text().isEmpty() && FNC_StrToInt(Text1->text()) < 1) {
        Text2->clear();
        Text1->setFocus();
    }
}

void ResultDialog::Command5_Click()
{
    Command5->setEnabled(false);
    ui::setHourglass(true);
    short result = 0;
    if (kind_ == Kind::Heat) {
        // The texts go on trimmed and otherwise unchecked, empty ones included; a result other
        // than 0 brings up the message below.
        result = 組別競技結果種目セット(CrystalReport1, Text1->text().trimmed(), Text2->text().trimmed());
    } else {
        const qint32 data = FNC_ListItemData(Combo2);
        // Negative item data is passed on as class 0.
        result = 種目別競技結果種目セット(CrystalReport1, Text1->text().trimmed(), data < 0 ? 0 : data);
    }
    ui::setHourglass(false);
    if (result != 0)
        ui::msgBox(QStringLiteral("印刷できませんでした。"), ui::MsgButtons::Ok, ui::MsgIcon::Information, dberr::appTitle());
    Command5->setEnabled(true);
}

void ResultDialog::Command10_Click() { unload(); }

} // namespace print
