/*
 * Provides the common frame of a point result screen: its controls, their layout, the class
 * choice, the print heading and the keys. The constructor only creates and connects the controls;
 * arrangeControls places them and loadMeet fills in the meet name and the classes. Buttons and
 * function keys lead to the same Command handlers. The chosen class is passed on through the
 * shared pointResultSettings.
 */
#include "points/point_result_screen.h"

#include "common/choice_list_readers.h"
#include "common/form_helpers.h"
#include "common/settings_getters.h"
#include "platform/ui/guarded_handler.h"
#include "points/point_result_grid.h"
#include "points/point_result_print.h"
#include "points/point_result_settings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace points {

PointResultScreen::PointResultScreen(const QString& caption, const QString& hint, QWidget* parent)
    : ui::Screen(parent)
{
    setWindowTitle(caption);
    Label1 = new QLabel(this);
    Label1->setStyleSheet(QStringLiteral("background: white; border: 1px solid gray;"));
    Label2 = new QLabel(hint, this);
    Label2->setStyleSheet(QStringLiteral("color: blue; border: 1px solid gray;"));
    Combo1 = new QComboBox(this);
    Command5 = new QPushButton(QStringLiteral("結果作成 (F5)"), this);
    Command1 = new QPushButton(QStringLiteral("並べ替え (F1)"), this);
    Command4 = new QPushButton(QStringLiteral("印刷 (F4)"), this);
    Command10 = new QPushButton(QStringLiteral("終了 (F10)"), this);
    SSTab1 = new QTabWidget(this);
    // Connected before loadMeet fills the box, so a fill that moves the current index also stores
    // the class.
    ui::connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    ui::connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    ui::connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    ui::connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    ui::connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    // The way out uses the end button's handler, so both ways of leaving do the same work.
    setWayOut([this] { Command10_Click(); });
}

// Call this once, since a widget takes only one layout. `besideResult` fills the fourth cell of
// the class row, which stays empty for null. The layout is returned so that the caller can add to
// it.
QGridLayout* PointResultScreen::arrangeControls(QWidget* besideResult)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("クラス"), this), 1, 0);
    layout->addWidget(Combo1, 1, 1);
    layout->addWidget(Command5, 1, 2);
    if (besideResult != nullptr)
        layout->addWidget(besideResult, 1, 3);
    layout->addWidget(SSTab1, 2, 0, 1, 4);
    layout->addWidget(Command1, 3, 0);
    layout->addWidget(Command4, 3, 2);
    layout->addWidget(Command10, 3, 3);
    layout->addWidget(Label2, 4, 0, 1, 4);
    return layout;
}

// Label1 is also where printHeading takes the meet name from, so this has to run before anything
// is printed.
void PointResultScreen::loadMeet()
{
    SUB_FormCenter(this);
    Label1->setText(大会名取得());
    SUB_SougouClassComboSet(Combo1);
}

// Only the class number is kept: "01  一般" stores "01". With no item selected the stored text
// becomes empty.
void PointResultScreen::Combo1_Click() { pointResultSettings().gPntClassText = Combo1->currentText().left(2); }

QString PointResultScreen::printHeading() const
{
    const QString title = printTitleOfTab(*SSTab1);
    // There is no title while tab 0 still has its blank caption, and the empty heading tells the
    // caller so.
    if (title.isEmpty())
        return {};
    return resultPageHeading(Label1->text(), titlePiece(title), classNameOfItem(Combo1->currentText()));
}

// The bindings go into the screen's own keys_ and not into the table passed in, because previewKey
// runs keys_. bindMoreKeys comes after the common keys.
void PointResultScreen::bindKeys(ui::KeyCommands&)
{
    keys_.bind(Qt::Key_F1, [this] { Command1_Click(); });
    keys_.bind(Qt::Key_F4, [this] { Command4_Click(); });
    keys_.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys_.bind(Qt::Key_F10, [this] { Command10_Click(); });
    keys_.bind(Qt::Key_Escape, [this] { Command10_Click(); });
    bindMoreKeys(keys_);
}

bool PointResultScreen::previewKey(QKeyEvent& event, QWidget*)
{
    // Worked out before the key runs, because the handler of F10 and Escape ends the screen. Other
    // keys return false even when a handler ran.
    const bool ending = event.key() == Qt::Key_F10 || event.key() == Qt::Key_Escape;
    keys_.run(event);
    return ending;
}

} // namespace points
