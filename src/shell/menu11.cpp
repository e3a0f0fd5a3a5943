/*
 * Offers the processing steps used during a competition as four buttons, each opening a screen
 * through the screen table. Buttons and function keys share runButton, which looks up the screen
 * by button index, so captions, kScreens and key bindings must keep the same order. The way out,
 * F10 and its button all lead to backToMainMenu.
 */
#include "shell/menu11.h"

#include "platform/ui/desktop.h"

#include "common/swgene.h"
#include "platform/ui/guarded_handler.h"
#include "shell/meet_session.h"
#include "shell/screen_table.h"
#include "shell/shell_windows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace shell {
namespace {

// The screen behind each button; the online entry has none in this edition.
const char* const kScreens[4] = {"Form26", nullptr, "Form72", "Form71"};

} // namespace

menu11::menu11(QWidget* parent)
    : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("ＴＡＶＥＬ水泳リザルトシステム［競 泳］ 競技中処理メニュー （ KDW版 ）"));
    setFixedSize(520, 330);
    ui::resetPointer(); // the menu comes up with the arrow, whatever led here
    LBL_FOLNM = new QLabel(swgene::gDBNo + QStringLiteral("大会"), this);
    LBL_FOLNM->setGeometry(10, 8, 80, 22);
    Label1 = new QLabel(meetNameForHeading(), this);
    Label1->setGeometry(100, 8, 410, 22);
    const char* const captions[4] = {"エントリーオーダー登録(F1)", "記録オンライン入力(F2)",
                                     "決 勝 班 組(F3)", "記録手動入力(F4)"};
    for (int i = 0; i < 4; ++i) {
        // A reference to the array slot, so that assigning the new button also fills the member.
        auto*& button = CMD_XPRG[static_cast<size_t>(i)];
        button = new QPushButton(QString::fromUtf8(captions[i]), this);
        // Buttons are 50 pixels apart: the last starts at 44 + 150 = 194 and ends at 234.
        button->setGeometry(40, 44 + 50 * i, 300, 40);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        ui::connect(button, &QPushButton::clicked, this, [this, i] { runButton(i); });
    }
    // Index 1 has no screen in kScreens; runButton ignores it as well.
    CMD_XPRG[1]->setEnabled(false);
    Command10 = new QPushButton(QStringLiteral("メインメニューへ(F10)"), this);
    Command10->setGeometry(360, 244, 150, 40);
    Command10->setAutoDefault(false);
    Command10->setFocusPolicy(Qt::NoFocus);
    ui::connect(Command10, &QPushButton::clicked, this, &menu11::backToMainMenu);
    setWayOut([this] { backToMainMenu(); });
    widenToTitle();
    Label2 = new QLabel(QStringLiteral("処理を選択してください"), this);
    Label2->setGeometry(10, 300, 500, 22);
    // Cleared when the menu is built, not each time it comes to the front.
    swgene::gAutoNextFlg = false;
}

bool menu11::buttonEnabled(int index) const
{
    return CMD_XPRG.at(static_cast<size_t>(index))->isEnabled();
}

void menu11::runButton(int index)
{
    // The range is tested first, since the table has only indexes 0 to 3.
    if (index < 0 || index > 3 || kScreens[index] == nullptr)
        return;
    openScreen(QString::fromUtf8(kScreens[index]), this);
}

void menu11::backToMainMenu()
{
    close();
    showMainMenu(QStringLiteral("5"));
}

// F2 is left unbound because its button has no screen.
void menu11::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F1, [this] { runButton(0); });
    keys.bind(Qt::Key_F3, [this] { runButton(2); });
    keys.bind(Qt::Key_F4, [this] { runButton(3); });
    keys.bind(Qt::Key_F10, [this] { backToMainMenu(); });
}

void menu11::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    // Returns the window to the top left corner whenever it comes to the front, even if the user
    // has moved it.
    if (cameToFront(*event))
        move(0, 0);
}

} // namespace shell
