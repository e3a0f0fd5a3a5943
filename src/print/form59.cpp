/*
 * Prints the team list in number order, optionally limited to a range, or in order of reading. The
 * constructor reads two values from the database and keeps them while the screen is open:
 * organisations_ shapes both the rows and a report formula, and registeredTeams_ only feeds the
 * hint. The button, the F4 key and the end box all lead to Command5_Click, which wraps print.
 * print fills the work table, sets up and runs the report, then clears the table again.
 */
#include "print/form59.h"

#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/form_helpers.h"
#include "common/meet_name_line.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "print/team_list.h"
#include "setup/screen_parts.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace print {

using namespace setup::parts;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// A number box's value: `blank` when empty, else the number typed.
int boxNumber(const QLineEdit* box, int blank)
{
    // Spaces around the digits do not matter, and a box with nothing but spaces counts as blank.
    // toInt would give 0 for other text, but the textChanged handler empties such a box first.
    const QString text = box->text().trimmed();
    return text.isEmpty() ? blank : text.toInt();
}

} // namespace

Form59::Form59(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(u8("チームマスター印刷 （ KDW版 ）"));
    setFixedSizeTwips(6000, 3900);
    Label1 = meetNameLabel(this, 120, 90, 5760);
    Option1[0] = new QRadioButton(u8("チームNo.順"), this);
    ui::setGeometryTwips(*Option1[0], 240, 650, 1800, 300);
    Option1[1] = new QRadioButton(u8("ヨミガナ順"), this);
    ui::setGeometryTwips(*Option1[1], 240, 1500, 1800, 300);
    caption(this, u8("開始Ｎｏ"), 2300, 650);
    Text1[0] = textBox(this, 4, 2300, 950, 900);
    caption(this, u8("～"), 3300, 1000, 300);
    caption(this, u8("終了Ｎｏ"), 3700, 650);
    Text1[1] = textBox(this, 4, 3700, 950, 900);
    Label2 = hintLine(this, 120, 2100, 5760);
    Combo1 = new QComboBox(this);
    ui::setGeometryTwips(*Combo1, 120, 2700, 2400, 330);
    Combo1->addItems({u8("ﾌﾟﾘﾝﾀ"), u8("ﾌﾟﾚﾋﾞｭｰｳｲﾝﾄﾞｳ")});
    Command5 = button(this, u8("印刷(F5)"), 2900, 3300, 1400);
    Command10 = button(this, u8("終了(F10)"), 4480, 3300, 1400);

    ui::connect(Command5, &QPushButton::clicked, this, &Form59::Command5_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form59::Command10_Click);
    ui::connect(Option1[0], &QRadioButton::clicked, this, [this] { orderChosen(false); });
    ui::connect(Option1[1], &QRadioButton::clicked, this, [this] { orderChosen(true); });
    ui::connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        CrystalReport1.setDestination(index == 1 ? report::Destination::Window : report::Destination::Printer);
    });
    for (QLineEdit* box : Text1) {
        box->installEventFilter(this);
        // A box holding anything but a number is emptied at once.
        ui::connect(box, &QLineEdit::textChanged, this, [box](const QString& text) {
            // clear() emits textChanged again, this time with empty text; the isEmpty test stops
            // that second call. Text such as "1a" is removed whole, not just its last character.
            bool number = false;
            text.trimmed().toInt(&number);
            if (!text.trimmed().isEmpty() && !number)
                box->clear();
        });
    }
    setWayOut([this] { Command10_Click(); });
    common::showMeetNameOnEveryActivation(*this, *Label1, Label2, u8("印刷方法を選択し、印刷します"));

    SUB_FormCenter(this);
    CrystalReport1.setParentWidget(this);
    Combo1->setCurrentIndex(0);
    // Needed besides setCurrentIndex(0): the first item is already current after addItems, so no
    // change signal sets the destination.
    CrystalReport1.setDestination(report::Destination::Printer);
    Option1[0]->setChecked(true);
    DbProcedure proc(windowTitle());
    proc.setDataLine(1, dberr::dataLine(u8("大会設定データ")));
    proc.setDataLine(2, dberr::dataLine(u8("チームデータ")));
    const bool loaded = proc.run([this] {
        // gTaishoNo carries the number of the data line for the step in progress, 1 for the
        // settings and 2 for the teams, matching the setDataLine calls above. It has to be set
        // before each step.
        swgene::gTaishoNo = 1;
        organisations_ = teamListUsesOrganisations();
        swgene::gTaishoNo = 2;
        registeredTeams_ = countRegisteredTeams();
    });
    // The unload is queued because the constructor is still running and the screen must be fully
    // built before it can be closed.
    if (!loaded)
        ui::runQueued(this, [this] { unload(); });
}

void Form59::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F4, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

bool Form59::eventFilter(QObject* watched, QEvent* event)
{
    for (QLineEdit* box : Text1) {
        if (watched != box)
            continue;
        if (event->type() == QEvent::FocusIn) {
            // With 35 registered teams the hint asks for a number from 1 to 35. This is guidance
            // only; print does not compare the boxes with the count.
            Label2->setText(u8("1～") + QString::number(registeredTeams_) + u8("の数字を入力してください。"));
            SUB_TextSelectAll(box);
        } else if (event->type() == QEvent::FocusOut) {
            SUB_TextRightAlign(box);
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

bool Form59::fieldEntered(QWidget* field)
{
    if (field == Text1[0]) {
        Text1[1]->setFocus();
        return false;
    }
    // After printing, focus returns to the start box, ready for the next range.
    if (field == Text1[1]) {
        Command5_Click();
        Text1[0]->setFocus();
        return false;
    }
    return true;
}

// Reading order takes no range, so the boxes are disabled but keep their text. Number order sets
// no hint here, since a box shows its own when it gets focus.
void Form59::orderChosen(bool byReading)
{
    if (byReading)
        Label2->setText(u8("ヨミガナ順で印刷します"));
    for (QLineEdit* box : Text1)
        box->setEnabled(!byReading);
}

void Form59::Command5_Click()
{
    Command5->setEnabled(false);
    print();
    Command5->setEnabled(true);
}

void Form59::print()
{
    TeamListRange range;
    range.order = Option1[1]->isChecked() ? TeamOrder::ByReading : TeamOrder::ByNumber;
    // Blank boxes stand for the widest range, 0 to 9999. A start of 20 with a blank end covers 20
    // to 9999, and 20 with 10 is refused below. In reading order the two numbers are not tested
    // against each other.
    range.first = boxNumber(Text1[0], 0);
    range.last = boxNumber(Text1[1], 9999);
    if (range.order == TeamOrder::ByNumber && range.last < range.first) {
        ui::msgBox(u8("No.の範囲指定を確認してください。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QString());
        return;
    }
    ui::setHourglass(true);
    DbProcedure proc(windowTitle(), DbProcedure::Kind::Editor);
    proc.setDataLine(1, dberr::dataLine(u8("チームデータ")));
    proc.setDataLine(2, dberr::dataLine(u8("チームマスター印刷データ")));
    proc.setOnError([] { ui::setHourglass(false); });
    proc.run([&] {
        fillTeamList(range, organisations_, QDateTime::currentDateTime().toString(u8("yyyy/MM/dd hh:mm")));
        // The formulas, data file and report name must be in place before setAction starts the
        // report. The work table is filled first and cleared last, as the report reads from it.
        CrystalReport1.setFormulas(0, teamListDanFormula(organisations_));
        CrystalReport1.setFormulas(1, teamListClassFormula(クラス有無取得()));
        CrystalReport1.setDataFiles(0, swgene::gPrintMdbPath);
        CrystalReport1.setReportFileName(swgene::gPntPath + u8("チーム一覧印刷.rpt"));
        CrystalReport1.setAction(1);
        SUB_PrintTableClear(u8("チーム印刷"));
    });
    // Reached after a normal run and after a handled error alike.
    ui::setHourglass(false);
}

void Form59::Command10_Click()
{
    unload();
}

} // namespace print
