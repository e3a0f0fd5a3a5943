/*
 * Edits one point system at a time: its name and the points of twenty places. Choosing a number
 * enables the fields, loads the stored texts and keeps a snapshot of what the boxes then show.
 * Registering writes the shown values, rebuilds the system's line in the list and loads it again.
 * Leaving compares the boxes with the snapshot and asks only when they differ. Until a number is
 * chosen, the fields and the register button stay disabled.
 */
#include "points/swpm02.h"

#include "common/byte_text.h"
#include "common/choice_list_readers.h"
#include "common/conversion.h"
#include "common/form_helpers.h"
#include "common/settings_getters.h"
#include "platform/sjis/width_conversion.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/text_box.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace points {

namespace {
const QString kTitle = QStringLiteral("ポイント登録 （ KDW版 ）");
const QString kPointHint = QStringLiteral("ポイント０．０～９９．９までを入力します（Ｅｓｃで０．０）");
} // namespace

SWPM02::SWPM02(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(kTitle);
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    CBX_PNT = new QComboBox(this);
    TXT_PNAM = new QLineEdit(this);
    ui::keepFieldText(TXT_PNAM, sjis::TextLimit::characters(20));
    Command5 = new QPushButton(QStringLiteral("登録(F5)"), this);
    Command10 = new QPushButton(QStringLiteral("終了(F10)"), this);
    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // the window takes its laid-out size, never another
    layout->addWidget(Label1, 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("ポイント体系"), this), 1, 0);
    layout->addWidget(CBX_PNT, 1, 1, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("名 称"), this), 2, 0);
    layout->addWidget(TXT_PNAM, 2, 1, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("得　点"), this), 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("得　点"), this), 3, 3);
    for (int k = 0; k < 20; ++k) {
        // One decimal and at most 99.9, the range the hint text names.
        IMPnt[size_t(k)] = new ui::NumberBox(99.9, 1, this);
        IMPnt[size_t(k)]->installEventFilter(this);
        const QString digits = sjis::toFullWidth(QString::number(k + 1));
        // Places 1 to 9 get two half-width spaces, as wide as one full-width digit, so that they
        // line up with the two-digit places.
        const QString place = (k < 9 ? QStringLiteral("  ") : QString()) + digits + QStringLiteral("位");
        // Places 1 to 10 fill the left pair of columns, 11 to 20 the right pair. Place 13 has k =
        // 12, so it lands in row 6, columns 2 and 3.
        layout->addWidget(new QLabel(place, this), 4 + k % 10, k < 10 ? 0 : 2);
        layout->addWidget(IMPnt[size_t(k)], 4 + k % 10, k < 10 ? 1 : 3);
    }
    layout->addWidget(Command5, 14, 2);
    layout->addWidget(Command10, 14, 3);
    layout->addWidget(Label2, 15, 0, 1, 4);
    // The focus runs from the name through places 1 to 20 before it reaches the buttons.
    QWidget* previous = TXT_PNAM;
    for (ui::NumberBox* box : IMPnt) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, Command5);
    setTabOrder(Command5, Command10);
    CBX_PNT->installEventFilter(this);
    TXT_PNAM->installEventFilter(this);
    ui::connect(CBX_PNT, &QComboBox::activated, this, [this] { CBX_PNT_Click(); });
    ui::connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    ui::connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    setWayOut([this] { Command10_Click(); });

    Label1->setText(大会名取得());
    ポイント体系コンボ作成(CBX_PNT);
    SUB_PointSysEnable(false);
}

void SWPM02::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F5, [this] {
        // The key does not pass through the button, so the button's state is checked here;
        // otherwise F5 would register before a system was chosen.
        if (Command5->isEnabled())
            Command5_Click();
    });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

bool SWPM02::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The filter is installed on the list, the name and the twenty point boxes, so the last
        // branch stands for a point box.
        if (watched == CBX_PNT)
            Label2->setText(QStringLiteral("ポイント体系を選択します"));
        else if (watched == TXT_PNAM)
            nameFocused();
        else
            Label2->setText(kPointHint);
    } else if (watched == TXT_PNAM && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the name goes on to place 1. Returning true consumes the key, so the name field
        // does not handle it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            IMPnt[0]->setFocus();
            return true;
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

void SWPM02::nameFocused()
{
    SUB_TextRTrimSelect(TXT_PNAM);
    Label2->setText(QStringLiteral("ポイント体系の名称（全角１０文字）を入力します"));
}

void SWPM02::SUB_PointSysEnable(bool on)
{
    Command5->setEnabled(on);
    TXT_PNAM->setEnabled(on);
    for (ui::NumberBox* box : IMPnt)
        box->setEnabled(on);
}

// The number is the first two characters of the list line: "07  " and a name gives 7.
// Command5_Click() must write its line in the same form.
short SWPM02::chosenNumber() const { return static_cast<short>(FNC_StrToInt(CBX_PNT->currentText().left(2))); }

// Serves both registering and the comparison with the snapshot, so the two see the values in the
// same form.
ShownSystem SWPM02::shown() const
{
    ShownSystem s;
    s.name = TXT_PNAM->text();
    for (size_t k = 0; k < 20; ++k)
        s.places[k] = IMPnt[k]->valueText();
    return s;
}

void SWPM02::CBX_PNT_Click()
{
    // Enabled first, because a disabled field cannot take the focus set below.
    SUB_PointSysEnable(true);
    SUB_PointSysLoad(chosenNumber());
    TXT_PNAM->setFocus();
    nameFocused(); // as the focus handler does, also while the window is not active
}

void SWPM02::SUB_PointSysLoad(short number)
{
    PointTexts texts;
    // A number with nothing stored counts as new and starts with an empty name and empty points.
    // Otherwise texts[0] holds the name and texts[1] to texts[20] the places.
    isNew_ = !FNC_PointGet(number, texts);
    TXT_PNAM->setText(isNew_ ? QString() : FNC_ByteMid(texts[0], 1, 20));
    for (size_t k = 0; k < 20; ++k)
        IMPnt[k]->setValueText(isNew_ ? QString() : texts[k + 1].trimmed());
    // Read back from the boxes and not taken from the stored texts, so that a box's own formatting
    // does not count as a change.
    snapshot_ = shown();
}

void SWPM02::SUB_PointSysSave(short number)
{
    if (!FNC_PointPut(number, registeredTexts(shown())))
        return;
    snapshot_ = shown();
    ui::msgBox(QStringLiteral("登録されました。"), ui::MsgButtons::Ok, ui::MsgIcon::Information, kTitle);
}

void SWPM02::Command5_Click()
{
    const short number = chosenNumber();
    // The fields stay locked while the save and its message run; CBX_PNT_Click() at the end
    // unlocks them.
    SUB_PointSysEnable(false);
    SUB_PointSysSave(number);
    const int position = CBX_PNT->currentIndex();
    // The item's data is taken before the line is removed and given to the new line, which keeps
    // the old position.
    const QVariant data = CBX_PNT->itemData(position);
    CBX_PNT->removeItem(position);
    // Two digits with a leading zero, so number 7 becomes "07" and chosenNumber() can read it
    // back.
    CBX_PNT->insertItem(position, QStringLiteral("%1  ").arg(number, 2, 10, QLatin1Char('0')) + TXT_PNAM->text(), data);
    // Removing the line moved the selection, so it is set again. Setting it from code does not
    // emit activated, hence the direct call that follows.
    CBX_PNT->setCurrentIndex(position);
    CBX_PNT_Click();
}

bool SWPM02::FNC_PointSysUnchanged() const { return pointSysUnchanged(isNew_, shown(), snapshot_); }

void SWPM02::Command10_Click()
{
    // The question appears only when something differs, and any answer but Yes keeps the screen
    // open.
    if (!FNC_PointSysUnchanged() &&
        ui::msgBox(QStringLiteral("データが変更されてる可能性があります。保存せずに終了しますか？"), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Question, kTitle) != ui::MsgAnswer::Yes)
        return;
    unload();
}

} // namespace points
