/*
 * Asks for a range of meet days and prints the covers for it. The constructor builds the screen
 * and ends with load(), which fills run_ with the title, class use, meet names and period that a
 * later print needs. Command5_Click turns the two boxes into a range checked against the number of
 * days in run_, then shows the refusal or prints. loadedOk_ turns false only when the operator
 * cancels the question about a missing period.
 */
#include "print/form79.h"

#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/quiet_refresh.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "print/screen_opening.h"
#include "setup/screen_parts.h"
#include "shell/screen_table.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace print {

namespace {

using namespace setup::parts;

bool isNumberOrEmpty(const QString& text)
{
    bool ok = text.trimmed().isEmpty();
    if (!ok)
        text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

Form79::Form79(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("表紙印刷 （ KDW版 ）"));
    setFixedSizeTwips(5835, 2970);
    Label1 = meetNameLabel(this, 240, 240, 5295);
    auto* frame = new QGroupBox(QStringLiteral("印刷指定"), this);
    ui::setGeometryTwips(*frame, 240, 720, 5295, 975);
    caption(frame, QStringLiteral("大会日程"), 1080, 450, 855);
    caption(frame, QStringLiteral("開始期間"), 1980, 225);
    Text1[0] = textBox(frame, 2, 2100, 450, 435);
    caption(frame, QStringLiteral("～"), 2640, 450, 255);
    caption(frame, QStringLiteral("終了期間"), 2880, 225);
    Text1[1] = textBox(frame, 2, 3000, 450, 435);
    caption(frame, QStringLiteral("日目"), 3600, 450, 495);
    Label2 = hintLine(this, 240, 1920, 5295);
    Command5 = button(this, QStringLiteral("印刷(F5)"), 3015, 2295, 1230);
    Command10 = button(this, QStringLiteral("終了(F10)"), 4320, 2295, 1230);
    ui::connect(Command5, &QPushButton::clicked, this, &Form79::Command5_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form79::Command10_Click);
    // The lambda captures the pointer by value, since the loop variable is gone when the signal
    // fires. One wrong character empties the whole box: typing "a" after "1" leaves nothing.
    // clear() raises textChanged again, but the empty text passes the check, so it goes no deeper.
    for (QLineEdit* box : Text1) {
        box->installEventFilter(this);
        ui::connect(box, &QLineEdit::textChanged, this, [box] {
            if (!isNumberOrEmpty(box->text()))
                box->clear();
        });
    }
    setWayOut([this] { Command10_Click(); });
    SUB_FormCenter(this);
    load();
}

// Runs once, from the constructor. A failed read and a missing period both return before
// run_.period is set, which leaves it at its default, but the screen can still open in both cases.
void Form79::load()
{
    run_.title = windowTitle();
    QVariant start, end;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会設定データ")));
    proc.setOnError([] { ui::resetPointer(); });
    const bool read = proc.run([&] {
        const dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Snapshot);
        start = rs.field(QStringLiteral("始期間"));
        end = rs.field(QStringLiteral("終期間"));
        run_.classUse = rs.field(QStringLiteral("クラス分け")).toInt() != 0;
        run_.meet = {rs.field(QStringLiteral("大会名1")).toString(), rs.field(QStringLiteral("大会名2")).toString(),
                     rs.field(QStringLiteral("開催地")).toString()};
    });
    if (!read)
        return; // no day table: every print is refused by the day checks
    // Yes opens the settings screen, but this instance does not read the period again, so a period
    // entered there is picked up only by a new Form79. No keeps the screen open without a period,
    // and Cancel marks the load as failed.
    if (!periodSet(start, end)) {
        const auto answer = ui::msgBox(QStringLiteral("開催期間が設定されていないため、印刷を行なえません。今設定しますか?"),
                                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::None, dberr::appTitle());
        if (answer == ui::MsgAnswer::Yes)
            shell::openScreen(QStringLiteral("Form4"), this);
        else if (answer == ui::MsgAnswer::Cancel)
            loadedOk_ = false;
        return;
    }
    run_.period = coverPeriod(start.toString(), end.toString());
}

void Form79::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    if (cameToFront(*event)) {
        common::refreshMeetName(*Label1);
        Label2->setText(QStringLiteral("表紙を印刷します"));
    }
}

void Form79::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

// Moves between the two boxes in a circle: the first leads to the second, and the second back to
// the first.
bool Form79::fieldEntered(QWidget* field)
{
    (field == Text1[0] ? Text1[1] : Text1[0])->setFocus();
    return false;
}

// Selects the text when a box gains focus and right-aligns it when the box loses focus. The event
// is then passed on to the base class, so the box still handles it as usual. The casts need
// watched to be a widget, which holds for the two boxes the constructor registers.
bool Form79::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        Label2->setText(QStringLiteral("印刷開始日目と印刷終了日目を入力してください"));
        SUB_TextSelectAll(static_cast<QWidget*>(watched));
    } else if (event->type() == QEvent::FocusOut) {
        // Signals are blocked so that a text change made by the alignment does not run the
        // textChanged check.
        const QSignalBlocker quiet(watched);
        SUB_TextRightAlign(static_cast<QWidget*>(watched));
    }
    return ui::Screen::eventFilter(watched, event);
}

void Form79::Command5_Click()
{
    Command5->setEnabled(false);
    // coverRange returns either a refusal text or a CoverRange. std::get in the else branch
    // therefore cannot throw, because get_if has already ruled out the text.
    const auto range = coverRange(Text1[0]->text(), Text1[1]->text(), run_.period.days);
    if (const auto* refusal = std::get_if<QString>(&range))
        ui::msgBox(*refusal, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
    else
        printCovers(printer::systemPrinter(), run_, std::get<CoverRange>(range));
    Command5->setEnabled(true);
}

void Form79::Command10_Click() { unload(); }

void showCoverPages() { showUnlessLoadFailed<Form79>(); }

} // namespace print
