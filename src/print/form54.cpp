/*
 * Prints a list of swimmers or of their entries for a range of swimmer numbers, or passes the
 * operator on to the search screen. The chosen kind, kept in kind_, decides which pair of number
 * boxes is enabled and which branch the print command takes. Boxes are tidied and checked as focus
 * leaves them, and the print command reads them again through startOf and endOf. Both print
 * routines fill a work table in the print database first and then run a report over it.
 */
#include "print/form54.h"

#include "common/conversion.h"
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
#include "print/swimmer_entry_list.h"
#include "print/swimmer_master_list.h"
#include "setup/screen_parts.h"
#include "shell/screen_table.h"
#include "swimmers/form52.h"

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

// Indexed by kind: the same number picks the hint, the radio button in Option1 and the branch in
// Command5_Click.
const char* const kHints[3] = {"指定範囲内の選手の一覧表を印刷します", "指定範囲内の選手のエントリー一覧表を印刷します",
                               "検索項目とその範囲の指定の選手一覧表を印刷します"};
const QString kRangeMessage = QString::fromUtf8("開始登録No.≦終了登録No.となるよう入力して下さい");

// An entry that converts to 0 or less means the start of the range: 0 gives 1, while 250 stays
// 250. There is no upper limit here; leaveStart applies that.
int startOf(const QLineEdit* box)
{
    const int n = FNC_StrToInt(box->text());
    return n <= 0 ? 1 : n;
}

// An entry that converts to 0 or less means an open end: 0 gives 29999, the same limit leaveStart
// puts on the start number. Larger numbers pass through unchanged.
int endOf(const QLineEdit* box)
{
    const int n = FNC_StrToInt(box->text());
    return n <= 0 ? 29999 : n;
}

void tell(const QString& text)
{
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, QString());
}

QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm")); }

} // namespace

Form54::Form54(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(u8("選手データ印刷 （ KDW版 ）"));
    setFixedSizeTwips(7200, 4800);
    Label1 = meetNameLabel(this, 120, 90, 6960);
    const char* const kinds[3] = {"選手マスター", "エントリー一覧", "検索順指定参加選手一覧"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(u8(kinds[i]), this);
        ui::setGeometryTwips(*Option1[i], 240, 700 + i * 800, 3000, 300);
        Option1[i]->installEventFilter(this);
        ui::connect(Option1[i], &QRadioButton::clicked, this, [this, i] { kindChosen(i); });
    }
    // Pointers to the members let one loop create the four boxes. Text1 and Text2 form the upper
    // row for kind 0, Text3 and Text4 the lower row for kind 1; i = 2, for example, places Text3
    // at left 3600, top 1560.
    QLineEdit** boxes[4] = {&Text1, &Text2, &Text3, &Text4};
    for (int i = 0; i < 4; ++i) {
        const int left = i % 2 == 0 ? 3600 : 5400;
        const int top = i < 2 ? 760 : 1560; // the captions below the meet name
        caption(this, u8(i % 2 == 0 ? "開始Ｎｏ" : "終了Ｎｏ"), left, top - 300);
        *boxes[i] = textBox(this, 5, left, top, 1000);
        (*boxes[i])->setAlignment(Qt::AlignRight);
        (*boxes[i])->installEventFilter(this);
        if (i % 2 == 0)
            caption(this, u8("～"), left + 1250, top + 30, 300);
    }
    Label2 = hintLine(this, 120, 3200, 6960);
    Combo1 = new QComboBox(this);
    ui::setGeometryTwips(*Combo1, 120, 3800, 2400, 330);
    Combo1->addItems({u8("ﾌﾟﾘﾝﾀ"), u8("ﾌﾟﾚﾋﾞｭｰｳｨﾝﾄﾞｳ")});
    Command5 = button(this, u8("印刷(F5)"), 4000, 4250, 1500);
    Command10 = button(this, u8("終了(F10)"), 5600, 4250, 1500);
    ui::connect(Command5, &QPushButton::clicked, this, &Form54::Command5_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form54::Command10_Click);
    ui::connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        CrystalReport1.setDestination(index == 1 ? report::Destination::Window : report::Destination::Printer);
    });
    setWayOut([this] { Command10_Click(); });

    // Agrees with the initial kind_ of 0.
    Option1[0]->setChecked(true);
    Combo1->setCurrentIndex(0);
    // Set explicitly because the combo box already stands at index 0 after addItems, so
    // setCurrentIndex(0) emits no change and the handler above does not run.
    CrystalReport1.setDestination(report::Destination::Printer);
    CrystalReport1.setParentWidget(this);
    common::showMeetNameOnEveryActivation(*this, *Label1);
    SUB_FormCenter(this);
}

void Form54::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

// Enables only the boxes that belong to the kind. Kind 2 takes no range here, so it disables all
// four.
void Form54::kindChosen(int kind)
{
    kind_ = kind;
    Label2->setText(u8(kHints[kind]));
    Text1->setEnabled(kind == 0);
    Text2->setEnabled(kind == 0);
    Text3->setEnabled(kind == 1);
    Text4->setEnabled(kind == 1);
}

bool Form54::eventFilter(QObject* watched, QEvent* event)
{
    // Focus alone shows the hint of a kind; kind_ changes only when the button is clicked.
    for (int i = 0; i < 3; ++i)
        if (watched == Option1[i] && event->type() == QEvent::FocusIn)
            Label2->setText(u8(kHints[i]));
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn)
        SUB_TextSelectAll(box);
    // A box that is already disabled when it loses focus is left as it is, without a range check.
    // An end box is compared with the start box of its own row.
    if (box && event->type() == QEvent::FocusOut && box->isEnabled()) {
        if (box == Text1 || box == Text3)
            leaveStart(box);
        else if (box == Text2 || box == Text4)
            leaveEnd(box, box == Text2 ? Text1 : Text3);
    }
    return ui::Screen::eventFilter(watched, event);
}

bool Form54::leaveStart(QLineEdit* box)
{
    SUB_TextRightAlign(box);
    const int n = startOf(box);
    if (n > 29999) {
        tell(u8("印刷開始の登録No.を正しく入力して下さい"));
        // This runs inside the box's own FocusOut, while focus is still moving to another control,
        // so the return to the box is queued instead of done directly.
        ui::runQueued(box, [box] { box->setFocus(); });
        return false;
    }
    // Writes back the number that will be used, so the operator sees the default: an entry of 0
    // turns into 1.
    box->setText(QString::number(n));
    return true;
}

// With start 10, an end of 5 brings the message and stays as typed, while an end of 0 is shown as
// 29999. Focus is not taken back, because Command5_Click tests the range again before printing.
void Form54::leaveEnd(QLineEdit* box, QLineEdit* start)
{
    SUB_TextRightAlign(box);
    const int n = endOf(box);
    if (n < startOf(start)) {
        tell(kRangeMessage);
        return;
    }
    box->setText(QString::number(n));
}

// Moving on from a start box sends it a FocusOut, so leaveStart still checks the number and may
// queue the focus back. An end box starts the print directly. False marks the fields handled here.
bool Form54::fieldEntered(QWidget* field)
{
    if (field == Text1 || field == Text3) {
        (field == Text1 ? Text2 : Text4)->setFocus();
        return false;
    }
    if (field == Text2 || field == Text4) {
        Command5_Click();
        return false;
    }
    return true;
}

void Form54::Command5_Click()
{
    Command5->setEnabled(false);
    if (kind_ == 2) {
        handOverToSearch();
    } else {
        // The print key leaves focus where it is, so the box being edited may not have been
        // checked yet. The defaults and the range test are therefore applied again: start 30000
        // with an end of 0 becomes 30000 to 29999 and is refused.
        const int start = startOf(kind_ == 0 ? Text1 : Text3);
        const int end = endOf(kind_ == 0 ? Text2 : Text4);
        if (end < start) {
            tell(kRangeMessage);
        } else {
            ui::setHourglass(true);
            kind_ == 0 ? SUB_SenshuIchiranPrt(start, end) : SUB_EntryIchiranPrt(start, end);
            ui::setHourglass(false);
        }
    }
    Command5->setEnabled(true);
}

void Form54::SUB_SenshuIchiranPrt(int start, int end)
{
    QString firstDay;
    大会設定取得(firstDay);
    DbProcedure proc(windowTitle(), DbProcedure::Kind::Editor);
    proc.setDataLine(1, dberr::dataLine(u8("選手マスター印刷データ")));
    proc.setDataLine(2, dberr::dataLine(u8("選手データ")));
    // Takes the hourglass off as part of the error handling instead of leaving it to
    // Command5_Click after the return.
    proc.setOnError([] { ui::setHourglass(false); });
    proc.run([&] {
        // The fill returns the number of rows, and 0 skips the report.
        if (fillSwimmerList(start, end, firstDay, now()) == 0) {
            tell(u8("印刷できるデータがありません"));
        } else {
            CrystalReport1.setDataFiles(0, swgene::gPrintMdbPath);
            CrystalReport1.setReportFileName(swgene::gPntPath + u8("一覧マスター選手.rpt"));
            CrystalReport1.setAction(1);
        }
        // Comes after setAction because the report draws its rows from the print database. It also
        // runs when nothing was printed, unlike the entry list, which keeps its rows.
        SUB_PrintTableClear(u8("選手マスター一覧"));
    });
}

void Form54::SUB_EntryIchiranPrt(int start, int end)
{
    QString firstDay;
    const int setting = 大会設定取得(firstDay);
    const bool classes = クラス有無取得();
    DbProcedure proc(windowTitle(), DbProcedure::Kind::Editor);
    proc.setDataLine(1, dberr::dataLine(u8("エントリー一覧印刷データ")));
    proc.setDataLine(2, dberr::dataLine(u8("エントリーデータ")));
    proc.setDataLine(3, dberr::dataLine(u8("選手データ")));
    proc.setOnError([] { ui::setHourglass(false); });
    proc.run([&] {
        // The rows are collected first and handed to the work table before the empty test, so an
        // empty result is passed on as well. The operator is asked to confirm only when there is
        // something to print.
        const std::vector<reports::WorkRow> rows = swimmerEntryRows(start, end, setting, classes, now());
        writeSwimmerEntryList(rows);
        if (rows.empty()) {
            tell(u8("印刷できるデータがありません"));
            return;
        }
        // The lines stay in the work table until the next run, printed or not.
        if (ui::msgBox(u8("印刷しますか？"), ui::MsgButtons::OkCancel, ui::MsgIcon::Question, QString()) !=
            ui::MsgAnswer::Ok)
            return;
        CrystalReport1.setDataFiles(0, swgene::gPrintMdbPath);
        CrystalReport1.setReportFileName(swgene::gPntPath + u8("一覧エントリー.rpt"));
        CrystalReport1.setAction(1);
    });
}

void Form54::handOverToSearch()
{
    // The screen has to be open before findLoaded can return it. If it did not load, the pointer
    // is null and the output choice is simply not handed over.
    shell::openScreen(QStringLiteral("Form52"), this);
    // The search takes over the output chosen here.
    if (auto* search = ui::forms::findLoaded<swimmers::Form52>())
        search->Combo3->setCurrentIndex(Combo1->currentIndex());
}

void Form54::Command10_Click()
{
    unload();
}

} // namespace print
