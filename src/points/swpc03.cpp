/*
 * Runs the manual entry of points, which switches between choosing an event and editing its rows.
 * The constructor reads settings_ and the event list into entries_, and the number box and the
 * combo box both set event_. Command5_Click first has the backup copy the event's subtotals, then
 * listChosenEvent loads rows_, paints the grid and turns editing on. While editing, the controls
 * for choosing and leaving are disabled, so event_ stays the event the backup was taken for.
 */
#include "points/swpc03.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/text_box.h"
#include "points/point_targets.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace points {

namespace {
const QString kValueHint = QStringLiteral("０．０～９９９９．９（ＥＳＣでクリア）");
const QString kGridHint = QStringLiteral("任意の行をクリックし、テキストボックスで変更値を入力します");

// Follows the unit setting; a unit outside 1 to 3 gets the search code text.
QString codeHint(short unit)
{
    switch (unit) {
    case 1: return QStringLiteral("加盟団体番号（０１～５２）（ＥＳＣでクリア）");
    case 2: return QStringLiteral("所属名Ｎｏ．（１～９９９９）（ＥＳＣでクリア）");
    case 3: return QStringLiteral("団体Ｎｏ．（１～９９９）（ＥＳＣでクリア）");
    default: return QStringLiteral("検索コード（２０バイト）");
    }
}
} // namespace

SWPC03::SWPC03(QWidget* parent) : ui::Screen(parent)
{
    ui::setHourglass(true);
    setWindowTitle(manualTitle());
    Ｓｙｓｄ取得(1);
    // Has to come before buildControls, which takes the upper limit of IMcode from the unit.
    settings_ = ManualSettings::fromSysd();
    buildControls();
    Label1->setText(大会名取得());
    Label2->setText(QStringLiteral("競技Ｎｏ．を入力または選択します"));

    const bool searchCodes = settings_.unit == 4;
    // Both code fields lie in the same layout cell, so exactly one may be visible: the text field
    // for unit 4, the number box for the others.
    TXcode->setVisible(searchCodes);
    IMcode->setVisible(!searchCodes);
    if (!unitCodeHeading(settings_.unit).isEmpty()) {
        VSS->setText(0, 1, unitCodeHeading(settings_.unit));
        VSS->setText(0, 2, unitNameHeading(settings_.unit));
    }
    static const QStringList headers[] = {
        {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("総計")},
        {QStringLiteral("男子総計"), QStringLiteral("女子総計"), QStringLiteral(" ")},
        {QStringLiteral("男子総計"), QStringLiteral("女子総計"), QStringLiteral("総合総計")}};
    // Renames grid columns 4 to 6. Grouping 2, for example, takes the second set: men's total,
    // women's total and a blank. A value outside 1 to 3 would index past the table, so it keeps
    // the headings set by buildControls.
    if (settings_.grouping >= 1 && settings_.grouping <= 3)
        for (int c = 0; c < 3; ++c)
            VSS->setText(0, 4 + c, headers[settings_.grouping - 1][c]);
    // Under overall totals only, only subtotals can be changed.
    Option1[0]->setVisible(settings_.grouping != 1);
    Option1[1]->setVisible(settings_.grouping != 1);
    SUB_ScreenModeSet(1);

    const std::optional<std::vector<ManualEventEntry>> entries = manualEventList(settings_);
    entries_ = entries.value_or(std::vector<ManualEventEntry>{});
    // Items are added in the order of entries_, because Combo1_Click uses the combo index to find
    // the entry. Sorting the combo box alone would pick wrong events.
    for (const ManualEventEntry& entry : entries_)
        Combo1->addItem(entry.text, entry.event.event);
    // Only a list that was read and found empty counts as a missing programme; a failed read does
    // not. The message waits for showEvent.
    noProgramme_ = entries && entries_.empty();
    if (!entries_.empty()) {
        Combo1->setCurrentIndex(0);
        // Setting the index does not emit activated, so the handler is called to fill Text1 and
        // event_.
        Combo1_Click();
    }
    ui::resetPointer();
}

void SWPC03::buildControls()
{
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label2->setStyleSheet(QStringLiteral("color: blue"));
    Text1 = new QLineEdit(this);
    ui::keepFieldText(Text1, sjis::TextLimit::characters(3));
    Text1->setAlignment(Qt::AlignRight);
    QFont bold = Text1->font();
    bold.setBold(true);
    Text1->setFont(bold);
    Combo1 = new QComboBox(this);
    LBL_IRMAX = new QLabel(this);
    VSS = new ui::SpreadGrid(6, this);
    VSS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QStringList design{QStringLiteral("対象コード"), QStringLiteral("計算対象名"), QStringLiteral("小計"),
                             QStringLiteral("男子総計"),   QStringLiteral("女子総計"),   QStringLiteral("総合総計")};
    for (int c = 1; c <= 6; ++c)
        VSS->setText(0, c, design[c - 1]);
    // The limit depends on the unit, clamped to 1 to 4 to stay inside the table: unit 2 gives
    // 9999, unit 0 counts as 1 and gives 99, unit 9 counts as 4 and gives 999.
    static const int codeLimits[] = {99, 9999, 999, 999};
    IMcode = new ui::NumberBox(codeLimits[std::clamp<int>(settings_.unit, 1, 4) - 1], 0, this);
    TXcode = new QLineEdit(this);
    ui::keepFieldText(TXcode, sjis::TextLimit::characters(20));
    LBL_TAISYO = new QLabel(this);
    IMsub = new ui::NumberBox(9999.9, 1, this);
    IMmen = new ui::NumberBox(9999.9, 1, this);
    IMwomen = new ui::NumberBox(9999.9, 1, this);
    IMtotal = new ui::NumberBox(9999.9, 1, this);
    const QStringList captions{QStringLiteral("対象コード"), QStringLiteral("計算対象名"), QStringLiteral("小計"),
                               QStringLiteral("総計"),       QStringLiteral("総計"),       QStringLiteral("総計")};
    for (int i = 0; i < 6; ++i)
        Label7[static_cast<size_t>(i)] = new QLabel(captions[i], this);
    Option1[0] = new QRadioButton(QStringLiteral("小計変更"), this);
    Option1[1] = new QRadioButton(QStringLiteral("総計変更"), this);
    Label5 = new QLabel(this);
    Label5->hide();
    Label6 = new QLabel(this);
    Label6->hide();
    Command3 = new QPushButton(QStringLiteral("再計算(F3)"), this);
    Command4 = new QPushButton(QStringLiteral("登録(F5)"), this);
    Command5 = new QPushButton(QStringLiteral("選択(F6)"), this);
    Command9 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(F9)"), this);
    Command10 = new QPushButton(QStringLiteral("終了(F10)"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 8);
    layout->addWidget(new QLabel(QStringLiteral("競技No."), this), 1, 0);
    layout->addWidget(Text1, 1, 1);
    layout->addWidget(Combo1, 1, 2, 1, 4);
    layout->addWidget(Command5, 1, 6);
    layout->addWidget(Command10, 1, 7);
    layout->addWidget(new QLabel(QStringLiteral("件数"), this), 2, 6);
    layout->addWidget(LBL_IRMAX, 2, 7);
    layout->addWidget(VSS, 3, 0, 1, 8);
    for (int i = 0; i < 6; ++i)
        layout->addWidget(Label7[static_cast<size_t>(i)], 4, i);
    layout->addWidget(IMcode, 5, 0);
    layout->addWidget(TXcode, 5, 0);
    layout->addWidget(LBL_TAISYO, 5, 1);
    layout->addWidget(IMsub, 5, 2);
    layout->addWidget(IMmen, 5, 3);
    layout->addWidget(IMwomen, 5, 4);
    layout->addWidget(IMtotal, 5, 5);
    layout->addWidget(Option1[0], 4, 6);
    layout->addWidget(Option1[1], 5, 6);
    layout->addWidget(Command3, 6, 5);
    layout->addWidget(Command4, 6, 6);
    layout->addWidget(Command9, 6, 7);
    layout->addWidget(Label2, 7, 0, 1, 8);
    resize(860, 600);
    move(0, 0); // the screen opens at the top left corner

    for (QWidget* watched : std::initializer_list<QWidget*>{Text1, IMcode, TXcode, IMsub, IMmen, IMwomen, IMtotal})
        watched->installEventFilter(this);
    ui::connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    // Any cell picks its row; the column is ignored. The signal counts rows from 0, VSS_Click from
    // 1.
    ui::connect(VSS, &QTableWidget::cellClicked, this, [this](int row, int) { VSS_Click(row + 1); });
    for (QRadioButton* option : Option1)
        ui::connect(option, &QRadioButton::clicked, this, [this] {
            Option1_Click();
            Label2->setText(QStringLiteral("値を変更したい対象を選択します"));
        });
    ui::connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    ui::connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    ui::connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    ui::connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    ui::connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    // Follows the button's state, so this way of leaving does nothing during editing either.
    setWayOut([this] {
        if (Command10->isEnabled())
            Command10_Click();
    });
}

void SWPC03::bindKeys(ui::KeyCommands& keys)
{
    // A key acts only while its button does, so no key drops the edits on the screen.
    const std::pair<int, QPushButton*> buttons[] = {
        {Qt::Key_F3, Command3}, {Qt::Key_F5, Command4}, {Qt::Key_F6, Command5}, {Qt::Key_F9, Command9}, {Qt::Key_F10, Command10}};
    for (const auto& [key, button] : buttons)
        keys.bind(key, [button] {
            if (button->isEnabled())
                button->click();
        });
}

void SWPC03::showEvent(QShowEvent* event)
{
    ui::Screen::showEvent(event);
    if (!noProgramme_)
        return;
    // Cleared before the box opens, so another show event cannot bring the message a second time.
    noProgramme_ = false;
    ui::msgBox(QStringLiteral("プログラム登録がありません。登録を行ってください。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
               manualTitle());
    // Left to the event loop so that showEvent has returned before the screen unloads.
    ui::singleShot(0, this, [this] { Command10_Click(); });
}

bool SWPC03::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == Text1) {
            Label2->setText(QStringLiteral("競技Ｎｏ.を入力します"));
            SUB_TextSelectAll(Text1);
        } else if (watched == IMcode || watched == TXcode) {
            Label2->setText(codeHint(settings_.unit));
            if (watched == TXcode)
                SUB_TextRTrimSelect(TXcode);
        } else {
            Label2->setText(kValueHint);
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the event number looks the event up. Of the other fields only the four value
        // boxes go on to valueBoxLeft: IMcode is a NumberBox too but holds a code, and TXcode
        // fails the cast.
        if (watched == Text1)
            Text1_LostFocus();
        else if (auto* box = qobject_cast<ui::NumberBox*>(watched); box != nullptr && box != IMcode)
            valueBoxLeft(box);
    }
    return ui::Screen::eventFilter(watched, event);
}

// Mode 1 is choosing, mode 2 is editing, and other values are ignored. The two groups of controls
// are always enabled in opposition, which keeps the event from being changed under open edits.
void SWPC03::SUB_ScreenModeSet(int mode)
{
    if (mode != 1 && mode != 2)
        return;
    const bool editing = mode == 2;
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Combo1, Command5, Command10})
        w->setEnabled(!editing);
    for (QWidget* w : std::initializer_list<QWidget*>{VSS, TXcode, IMcode, Option1[0], Option1[1], IMsub, IMmen, IMwomen,
                                                      IMtotal, Label7[2], Label7[3], Label7[4], Label7[5], Command3,
                                                      Command4, Command9})
        w->setEnabled(editing);
    // Only the return to choosing resets the entry fields; going into editing leaves their
    // contents alone.
    if (editing)
        return;
    TXcode->clear();
    LBL_TAISYO->clear();
    IMcode->setValueText(QStringLiteral("0"));
    Option1[0]->setChecked(true);
    // setChecked does not emit clicked, so the visible boxes are brought in line here.
    Option1_Click();
    for (ui::NumberBox* box : {IMsub, IMmen, IMwomen, IMtotal})
        box->setValueText(QStringLiteral("0"));
}

// Shows the value boxes that fit the option, the grouping and the event's sex, so it must run
// again when one of them changes. With totals chosen, grouping 2 and sex 1 show only IMmen;
// grouping 3 and sex 2 show IMwomen and IMtotal. If the sex is neither 1 nor 2, grouping 3 leaves
// IMtotal alone.
void SWPC03::Option1_Click()
{
    const bool totals = Option1[1]->isChecked();
    IMsub->setVisible(!totals);
    Label7[2]->setVisible(!totals);
    const bool bySex = totals && (settings_.grouping == 2 || settings_.grouping == 3);
    IMmen->setVisible(bySex && event_.sex == QStringLiteral("1"));
    // Asks isVisibleTo rather than isVisible because the constructor gets here before the screen
    // is shown, when isVisible would be false for every child and hide the captions.
    Label7[3]->setVisible(IMmen->isVisibleTo(this));
    IMwomen->setVisible(bySex && event_.sex == QStringLiteral("2"));
    Label7[4]->setVisible(IMwomen->isVisibleTo(this));
    IMtotal->setVisible(totals && settings_.grouping == 3);
    Label7[5]->setVisible(IMtotal->isVisibleTo(this));
}

void SWPC03::Combo1_Click()
{
    const int index = Combo1->currentIndex();
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return;
    // An entry's text starts with the event number, three characters wide; Text1_LostFocus
    // searches by the same form.
    Text1->setText(Combo1->currentText().left(3));
    event_ = entries_[static_cast<size_t>(index)].event;
}

void SWPC03::Text1_LostFocus()
{
    // Disabling the box on the way into editing can itself take the focus from it; the event must
    // not be chosen anew then.
    if (!Text1->isEnabled())
        return;
    SUB_TextRightAlign(Text1);
    // Brought to the form the entries start with: 07 becomes 7 and then two blanks and 7.
    const QString number = QString::number(FNC_StrToInt(Text1->text())).rightJustified(3, QLatin1Char(' '));
    FNC_ListSelectText(Combo1, number);
    // With no match event_ keeps its former value, but Command5_Click refuses to go on while
    // nothing is chosen in the combo box.
    if (Combo1->currentIndex() < 0)
        return;
    Combo1_Click();
}

void SWPC03::Command5_Click()
{
    ui::setHourglass(true);
    LBL_IRMAX->clear();
    // A number that no event has leaves nothing chosen, as a blank box does.
    if (Text1->text().trimmed().isEmpty() || Combo1->currentIndex() < 0) {
        ui::resetPointer();
        ui::msgBox(QStringLiteral("競技Ｎｏ．を入力してください。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, manualTitle());
        Text1->setFocus();
        return;
    }
    // Sets Text1 and event_ from the combo box once more, so that the copy and the list are made
    // for the entry it shows.
    Combo1_Click();
    // Without its copy an event cannot be edited: a cancel could not put it back.
    if (backup_.take(event_, settings_))
        listChosenEvent();
    VSS->setActiveRow(1);
    ui::resetPointer();
}

// Editing starts only when the rows could be read. After a failure rows_, the grid and the
// choosing mode stay as they were.
void SWPC03::listChosenEvent()
{
    const std::optional<std::vector<QString>> rows = SUB_TaishoListSet(event_, settings_);
    if (!rows)
        return;
    rows_ = *rows;
    // Index into rows_ of an added row, -1 for none. One left over from another event would make
    // SUB_GridRedraw show the typed subtotal in an unrelated row.
    addedRow_ = -1;
    // An event without rows is still opened for editing; its count stays blank, as Command5_Click
    // cleared it.
    if (!rows_.empty())
        LBL_IRMAX->setText(QString::number(rows_.size()));
    SUB_GridRedraw();
    SUB_ScreenModeSet(2);
    // The boxes were last arranged when editing ended or the screen opened, perhaps for an event
    // of the other sex.
    Option1_Click();
}

void SWPC03::SUB_GridRedraw()
{
    VSS->setMaxRows(static_cast<int>(rows_.size()));
    for (size_t i = 0; i < rows_.size(); ++i) {
        const QString& row = rows_[i];
        const int r = static_cast<int>(i) + 1;
        VSS->setText(r, 1, FNC_ByteMid(row, kCodeAt, 20));
        VSS->setText(r, 2, FNC_ByteMid(row, kNameAt, 20));
        const QString subtotal = rowValue(row, kSubtotalAt);
        // The added row has no subtotal in its record yet, so the grid shows what is typed in
        // IMsub; rows_ itself is not changed here.
        const bool pending = static_cast<int>(i) == addedRow_ && subtotal.trimmed().isEmpty();
        VSS->setText(r, 3, pending ? typedColumn(IMsub->enteredText()) : subtotal);
        const QString sexTotal = rowValue(row, kSexTotalAt);
        // A record carries one total by sex, shown in column 4 for sex 1 and column 5 for sex 2.
        // The other column is blanked so that nothing of a former event remains.
        VSS->setText(r, 4, event_.sex == QStringLiteral("1") ? sexTotal : QString());
        VSS->setText(r, 5, event_.sex == QStringLiteral("2") ? sexTotal : QString());
        VSS->setText(r, 6, rowValue(row, kOverallAt));
    }
}

// Does not ask about open edits; the key and the way out test the button's state before coming
// here.
void SWPC03::Command10_Click() { unload(); }

} // namespace points
