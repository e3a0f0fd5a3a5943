/*
 * Confirms one event's ranked results before they go to the printer. showEventResultPrompt builds
 * a prompt, writes the event and class into its widgets and shows it modally; Command1_Click reads
 * those same widgets back as the arguments of the print call. Both buttons end in Command2_Click,
 * which unloads the prompt, so a failed print closes it too, after its message.
 */
#include "print/rnk_tip.h"

#include "common/conversion.h"
#include "common/form_helpers.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "reports/event_result.h"
#include "print/tab_chain.h"
#include "setup/screen_parts.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace print {


using namespace setup::parts;

RnkTip::RnkTip(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("種目別競技結果印刷 （ KDW版 ）"));
    setWindowFlags(windowFlags() | Qt::Tool);
    setFixedSizeTwips(3600, 1900);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    ui::setGeometryTwips(*frame, 120, 120, 3360, 1000);
    Label1 = caption(frame, QStringLiteral("競技No."), 120, 150, 1000);
    Label1->setAutoFillBackground(true);
    Label1->setStyleSheet(QStringLiteral("background: #c0c0c0"));
    Label2 = caption(frame, QString(), 1200, 150, 700);
    Label2->setFrameShape(QFrame::Box);
    Label2->setAutoFillBackground(true);
    Label2->setStyleSheet(QStringLiteral("background: white"));
    Label3 = caption(frame, QStringLiteral("対象ｸﾗｽ"), 120, 570, 1000);
    Text1 = textBox(frame, 2, 1200, 540, 500);
    Text1->installEventFilter(this);
    Command1 = button(this, QStringLiteral("OK"), 1000, 1300, 1200);
    Command2 = button(this, QStringLiteral("ｷｬﾝｾﾙ"), 2280, 1300, 1200);
    ui::connect(Command1, &QPushButton::clicked, this, &RnkTip::Command1_Click);
    ui::connect(Command2, &QPushButton::clicked, this, &RnkTip::Command2_Click);
    widenToTitle();
    Command1->setDefault(true); // Enter prints
    // The chain starts at the OK button, so the class box is reached last.
    tabChain({Command1, Command2, Text1});
    setWayOut([this] { Command2_Click(); });
    CrystalReport1.setDestination(report::Destination::Printer);
    Command1->setFocus();
}

bool RnkTip::eventFilter(QObject* watched, QEvent* event)
{
    // Selecting the whole class on focus lets typing replace the filled-in value. The event still
    // goes on to the base class.
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        SUB_TextSelectAll(Text1);
    return ui::Screen::eventFilter(watched, event);
}

void RnkTip::Command1_Click()
{
    // Disabled while the print call runs, so that a second click cannot start the same print
    // again.
    Command1->setEnabled(false);
    ui::setHourglass(true);
    SUB_TextRightAlign(Text1);
    // Text1 supplies the class even while hidden, which is why the caller fills it with " 0" when
    // classes are not in use.
    const short result = 種目別競技結果種目セット(CrystalReport1, Label2->text().trimmed(), FNC_StrToInt(Text1->text()));
    ui::setHourglass(false);
    if (result != 0)
        ui::msgBox(QStringLiteral("印刷しませんでした。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                   QStringLiteral("種目別競技結果"));
    Command1->setEnabled(true);
    Command2_Click();
}

void RnkTip::Command2_Click() { unload(); }

void showEventResultPrompt(QWidget* caller, const QString& eventText, const QString& classText, bool classUse)
{
    // The prompt is a local object, so everything must be filled in before showModal.
    RnkTip tip(caller);
    tip.Label2->setText(eventText);
    tip.Text1->setText(classUse ? classText : QStringLiteral(" 0"));
    tip.Label3->setVisible(classUse);
    tip.Text1->setVisible(classUse);
    tip.showModal();
}

} // namespace print
