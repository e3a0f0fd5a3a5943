/*
 * Offers a single action, printing the meet-settings sheet on the system printer under the window
 * title and the current time. The buttons and the F5 and F10 keys end in the same two handlers,
 * and the meet name and hint are refreshed on activation.
 */
#include "print/form15.h"

#include "common/form_helpers.h"
#include "common/meet_name_line.h"
#include "common/settings_getters.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/twips.h"
#include "print/settings_sheet.h"
#include "setup/screen_parts.h"

#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace print {

using namespace setup::parts;

namespace {

// Expects UTF-8 bytes, so the literals passed to it must be compiled as UTF-8.
QString u8(const char* s) { return QString::fromUtf8(s); }

} // namespace

Form15::Form15(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(u8("大会設定一覧印刷 （ KDW版 ）"));
    setFixedSizeTwips(6000, 3000);
    Label1 = meetNameLabel(this, 120, 90, 5760);
    auto* frame = new QGroupBox(this);
    ui::setGeometryTwips(*frame, 120, 540, 5760, 900);
    Label3 = new QLabel(u8("大会設定一覧を印刷します"), frame);
    Label3->setAlignment(Qt::AlignCenter);
    ui::setGeometryTwips(*Label3, 120, 300, 5520, 330);
    Label2 = hintLine(this, 120, 1620, 5760);
    Command5 = button(this, u8("印刷(F5)"), 2900, 2280, 1400);
    Command10 = button(this, u8("終了(F10)"), 4480, 2280, 1400);
    ui::connect(Command5, &QPushButton::clicked, this, &Form15::Command5_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form15::Command10_Click);
    // Other ways of closing the window take the same path as the exit button.
    setWayOut([this] { Command10_Click(); });
    common::showMeetNameOnEveryActivation(*this, *Label1, Label2, u8("大会設定を印刷します"));
    SUB_FormCenter(this);
}

void Form15::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

// The button is disabled during the print so that it cannot be clicked again meanwhile. The time
// is taken at the press, on the 24-hour clock: five past two in the afternoon prints as 14:05.
void Form15::Command5_Click()
{
    Command5->setEnabled(false);
    printMeetSettingsSheet(printer::systemPrinter(), windowTitle(),
                           QDateTime::currentDateTime().toString(u8("yyyy/MM/dd hh:mm")));
    Command5->setEnabled(true);
}

void Form15::Command10_Click()
{
    unload();
}

} // namespace print
