/*
 * Prints the start list of one event, for a single heat or for all of them. The event list and the
 * number boxes feed each other: selecting a line writes its number into Text1, and entering a
 * number selects its line. Printing reads only the two boxes, so the list is just a way to fill
 * them. load fills the list from the programme table, and bListLoaded keeps List1_Click from
 * moving focus until that is done.
 */
#include "print/form73.h"

#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/quiet_refresh.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "print/destination_box.h"
#include "print/screen_opening.h"
#include "print/start_list_lines.h"
#include "reports/start_list.h"
#include "setup/screen_parts.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace print {

namespace {

using namespace setup::parts;
// Used both to create the list and as the page size handed to pageList.
constexpr int kPageLines = 14;

} // namespace

Form73::Form73(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("スタートリスト印刷 （ KDW版 ）"));
    setFixedSizeTwips(7155, 5085);
    Label1 = meetNameLabel(this, 240, 240, 6615);
    Label3 = caption(this, QString(), 210, 600, 6615);
    Label3->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    List1 = fixedList(this, 240, 840, 6615, kPageLines);
    ui::setGeometryTwips(*List1, 240, 840, 6615, 2580); // above the event box's row
    // Rows stand in text order, not in the order load adds them, which is why eventEntered
    // searches for a row instead of computing it.
    List1->setSortingEnabled(true);
    caption(this, QStringLiteral("競技No."), 225, 3600, 735);
    Text1 = textBox(this, 3, 945, 3600, 510);
    caption(this, QStringLiteral("組"), 1665, 3600, 195);
    Text2 = textBox(this, 2, 1935, 3600, 375);
    Label2 = hintLine(this, 240, 4080, 6615);
    Combo1 = destinationBox(this, CrystalReport1, 240, 4440, 1695);
    Command5 = button(this, QStringLiteral("印刷(F5)"), 4320, 4440, 1215);
    Command10 = button(this, QStringLiteral("終了(F10)"), 5640, 4440, 1215);
    CrystalReport1.setParentWidget(this);
    ui::connect(Command5, &QPushButton::clicked, this, &Form73::Command5_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form73::Command10_Click);
    // Clearing the list or the selection reports row -1, which must not be taken for a choice.
    ui::connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            List1_Click();
    });
    ui::connect(Text1, &QLineEdit::textChanged, this, &Form73::filterEvent);
    ui::connect(Text2, &QLineEdit::textChanged, this, &Form73::filterHeat);
    for (QWidget* w : std::initializer_list<QWidget*>{List1, Text1, Text2})
        w->installEventFilter(this);
    setWayOut([this] { Command10_Click(); });
    // Comes last because it uses the controls created above.
    load();
}

void Form73::load()
{
    ui::WaitCursor hourglass;
    // A row that becomes current during the fill still writes its number into Text1, but
    // List1_Click then stops before touching the heat or the focus. Both boxes are cleared after
    // the fill to remove such traces.
    bListLoaded = false;
    List1->clear();
    const bool classes = クラス有無取得();
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    loadedOk_ = proc.run([&] {
        // With classes in use, the join supplies the class name; an event whose class number has
        // no match in クラス does not appear in the list.
        const QString sql = classes
            ? QStringLiteral("SELECT *,番号,クラス名称 FROM プログラム,クラス WHERE クラス番号 = 番号")
            : QStringLiteral("SELECT * FROM プログラム");
        dao::Recordset rs = swgene::gDB->openRecordset(sql, dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            // クラス名称 comes from the joined table, so it is read only with classes in use and is an
            // empty QVariant otherwise.
            const StartListEvent event{rs.field(QStringLiteral("競技番号")), rs.field(QStringLiteral("性別")),
                                       rs.field(QStringLiteral("種目")),     rs.field(QStringLiteral("距離")),
                                       classes ? rs.field(QStringLiteral("クラス名称")) : QVariant(),
                                       rs.field(QStringLiteral("予決"))};
            List1->addItem(startListLine(event, classes));
        }
        rs.close();
    });
    if (!loadedOk_)
        return;
    bListLoaded = true;
    Text1->clear();
    Text2->clear();
    SUB_FormCenter(this);
    activate();
}

void Form73::activate()
{
    common::refreshMeetName(*Label1);
    Label3->setText(startListHeading(クラス有無取得()));
}

void Form73::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    if (cameToFront(*event))
        activate();
}

void Form73::List1_Click()
{
    QListWidgetItem* item = List1->currentItem();
    if (item == nullptr)
        return;
    const QString line = item->text();
    // The event number stands in the first five characters of the line and is right-aligned to
    // three: 12 becomes " 12" and 7 becomes "  7". Text1 has to be set before Text2, because
    // filterHeat wipes a heat that has no event number.
    Text1->setText(QString(3, u' ').append(line.left(5).trimmed()).right(3));
    if (!bListLoaded)
        return;
    // Rounds that ask for a heat send the operator to Text2. For the others heat 1 is filled in
    // and the print button is next.
    if (roundAsksHeat(startListRound(line))) {
        Text2->setFocus();
    } else {
        Text2->setText(QStringLiteral(" 1"));
        Command5->setFocus();
    }
}

void Form73::eventEntered()
{
    // Focus moves first, so that List1_Click can still pass it on to the print button when the
    // round asks for no heat.
    Text2->setFocus();
    const QString typed = Text1->text().trimmed();
    if (typed.isEmpty())
        return;
    const int number = FNC_StrToInt(typed);
    // A number of 0 matches no event, so the selection is removed while Text1 keeps what was
    // typed.
    if (number == 0) {
        List1->setCurrentRow(-1);
        List1->clearSelection();
        return;
    }
    // The line that carries the typed number, wherever it stands in the list.
    QStringList lines;
    for (int i = 0; i < List1->count(); ++i)
        lines << List1->item(i)->text();
    // setCurrentRow emits nothing when the row is already current, so List1_Click is called
    // directly in that case. Without a match the selection stays as it was.
    if (const auto row = lineOfEvent(lines, number)) {
        if (List1->currentRow() == *row)
            List1_Click();
        else
            List1->setCurrentRow(*row);
    }
}

void Form73::filterEvent()
{
    if (!typedNumberKept(Text1->text()))
        Text1->clear();
}

void Form73::filterHeat()
{
    if (!typedNumberKept(Text2->text())) {
        Text2->clear();
        return;
    }
    // A heat means nothing without an event: typing 2 here while Text1 is empty clears the heat
    // and sends the operator back to the event box.
    if (!Text2->text().isEmpty() && FNC_StrToInt(Text1->text()) <= 0) {
        Text2->clear();
        Text1->setFocus();
    }
}

bool Form73::fieldEntered(QWidget* field)
{
    if (field == Text1)
        eventEntered();
    else if (field == Text2)
        Command5->setFocus();
    else
        return ui::Screen::fieldEntered(field);
    return false;
}

void Form73::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

bool Form73::previewKey(QKeyEvent& event, QWidget* target)
{
    // Paging keys move the list's top line; the arrows still reach the focused control.
    const int key = event.key();
    // F2 and Down page forward, F1 and Up page back. Returning true ends the function keys here,
    // while false lets an arrow key go on to the control.
    if (key == Qt::Key_F1 || key == Qt::Key_Up || key == Qt::Key_F2 || key == Qt::Key_Down) {
        pageList(List1, kPageLines, key == Qt::Key_F2 || key == Qt::Key_Down);
        return key == Qt::Key_F1 || key == Qt::Key_F2;
    }
    return ui::Screen::previewKey(event, target);
}

bool Form73::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == Text1 || watched == Text2) {
            SUB_TextSelectAll(static_cast<QWidget*>(watched));
            Label2->setText(watched == Text1 ? QStringLiteral("競技番号を入力してください")
                                             : QStringLiteral("組を入力してください（未入力または０で全ての組を出力）"));
        } else if (watched == List1) {
            Label2->setText(QStringLiteral("印刷項目を選択してください"));
        }
    } else if (event->type() == QEvent::FocusOut && (watched == Text1 || watched == Text2)) {
        // Aligning can rewrite the text. With signals on, that would run the filters in the middle
        // of a focus change, and filterHeat could pull focus back to Text1.
        const QSignalBlocker quiet(watched);
        SUB_TextRightAlign(static_cast<QWidget*>(watched));
    }
    return ui::Screen::eventFilter(watched, event);
}

void Form73::Command5_Click()
{
    Command5->setEnabled(false);
    {
        ui::WaitCursor hourglass;
        const QString eventNo = Text1->text().trimmed();
        QString heat = Text2->text().trimmed();
        // Heat 0 stands for all heats, so a blank box prints the same as a typed 0, while " 3" is
        // passed as "3".
        if (heat.isEmpty())
            heat = QStringLiteral("0");
        // The event number is passed on as typed, even when blank. The returned code decides
        // whether the operator gets a message; a code without one ends silently.
        const short code = スタートリスト印刷種目セット(CrystalReport1, eventNo, heat, 0);
        if (const auto message = startListMessage(code))
            ui::msgBox(*message, ui::MsgButtons::Ok, ui::MsgIcon::Information, dberr::appTitle());
    }
    Command5->setEnabled(true);
}

void Form73::Command10_Click() { unload(); }

void showStartLists() { showUnlessLoadFailed<Form73>(); }

} // namespace print
