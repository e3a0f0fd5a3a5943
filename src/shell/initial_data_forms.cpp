/*
 * Leads the operator through initialising a meet's data. Form1 asks whether the meet is divided
 * into classes, keeps the answer in gSysd[1] and hands over to Form2, which offers a full
 * initialisation or a choice for each kind of data. Form2::choice() turns the radio buttons into
 * an InitialDataChoice, and run() passes it to runInitialData() after a confirmation. gShokikaFlg
 * decides where a cancel leads and whether the selective mode is offered.
 */
#include "shell/initial_data_forms.h"

#include "common/swgene.h"
#include "platform/ui/guarded_handler.h"
#include "shell/initial_data_run.h"
#include "shell/meet_session.h"
#include "shell/screen_table.h"
#include "shell/shell_windows.h"

#include "common/form_helpers.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace shell {
namespace {

const char* const kCaption = "データの初期作成 （ KDW版 ）";

struct RowSpec {
    const char* label;
    std::vector<const char*> options;
};

// Positions carry meaning here. A row's place is its index in rows_, and an option's place becomes
// its button id, which choice() casts to the row's enum. Each row keeps "する" at 0 and "しない" at 1,
// because the constructor preselects id 1. Reordering means changing choice(), the row constants
// and the enums as well.
const std::vector<RowSpec>& rowSpecs()
{
    static const std::vector<RowSpec> specs = {
        {"クラス名", {"する", "しない"}},
        {"所属名", {"する", "しない"}},
        {"新記録", {"する", "しない", "優先のみ初期化", "クラス対象のみ初期化"}},
        {"団体名", {"する", "しない"}},
        {"選手マスター", {"する", "しない", "エントリーのみ", "全エントリー不参加"}},
        {"チームデータ", {"する", "しない", "エントリーのみ"}},
        {"大会プログラム", {"する", "しない"}},
    };
    return specs;
}

// The two rows that depend on each other: clearing the classes forces the records to be cleared
// too, see classRowChanged().
constexpr int kClassRow = 0;
constexpr int kRecordRow = 2;

QPushButton* keyButton(const char* caption, QWidget* parent, int x, int y)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setGeometry(x, y, 120, 32);
    button->setAutoDefault(false);
    // A click leaves the keyboard focus where it was. The function keys in the captions work
    // through bindKeys(), not through the button.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Modal over every other window without blocking the caller, so the opener's handler ends
// first (and a headless test can drive the window).
void showModally(ui::Screen& screen)
{
    screen.setWindowModality(Qt::ApplicationModal);
    screen.showModeless();
}

// With the flag at 1 the meet was just created or its settings were found incomplete, so there is
// no usable menu to return to and the operator goes back to the meet selection. Otherwise the main
// menu comes up again.
void backAfterCancel()
{
    if (swgene::gShokikaFlg == 1) {
        unloadMainMenu();
        showMeetSelection();
    } else {
        showMainMenu(QStringLiteral("7"));
    }
}

} // namespace

Form1::Form1(QWidget* parent)
    : ui::Screen(parent)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    setFixedSize(420, 200);
    (new QLabel(meetNameForHeading(), this))->setGeometry(10, 8, 400, 22);
    auto* frame = new QGroupBox(QStringLiteral("クラス分け"), this);
    frame->setGeometry(10, 40, 400, 80);
    ui::connect(keyButton("あり(F1)", frame, 40, 30), &QPushButton::clicked, this,
            [this] { chooseClassDivision(true); });
    ui::connect(keyButton("なし(F2)", frame, 220, 30), &QPushButton::clicked, this,
            [this] { chooseClassDivision(false); });
    ui::connect(keyButton("ｷｬﾝｾﾙ(F9)", this, 290, 130), &QPushButton::clicked, this, &Form1::cancel);
    setWayOut([this] { cancel(); });
    (new QLabel(QStringLiteral("クラスのあり・なしを選択してください"), this))->setGeometry(10, 170, 400, 22);
    SUB_FormCenter(this);
}

void Form1::chooseClassDivision(bool classes)
{
    // Stored before the hand-over, because Form2::choice() reads it back as classDivision.
    swgene::gSysd[1] = classes;
    // Nothing after this line uses a member of the window being unloaded; keep it so when adding
    // steps.
    unload();
    showModally(ui::forms::instance<Form2>());
}

void Form1::cancel()
{
    // Taken down whatever the flag says, so when backAfterCancel() takes its other branch, the
    // menu is opened anew.
    unloadMainMenu();
    unload();
    backAfterCancel();
}

void Form1::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F1, [this] { chooseClassDivision(true); });
    keys.bind(Qt::Key_F2, [this] { chooseClassDivision(false); });
    keys.bind(Qt::Key_F9, [this] { cancel(); });
}

Form2::Form2(QWidget* parent)
    : ui::Screen(parent)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    setFixedSize(640, 420);
    Label1 = new QLabel(meetNameForHeading(), this);
    Label1->setGeometry(10, 8, 620, 22);
    auto* mode = new QButtonGroup(this);
    Option1 = new QRadioButton(QStringLiteral("全てのデータを初期化する"), this);
    Option1->setGeometry(10, 40, 300, 24);
    Option2 = new QRadioButton(QStringLiteral("初期化データを指定し実行"), this);
    Option2->setGeometry(10, 68, 220, 24);
    mode->addButton(Option1);
    mode->addButton(Option2);
    (new QLabel(QStringLiteral("（大会設定、記録データ、ポイントデータは初期化されます）"), this))
        ->setGeometry(230, 68, 400, 24);
    const auto& specs = rowSpecs();
    for (size_t r = 0; r < specs.size(); ++r) {
        const int top = 100 + 34 * static_cast<int>(r);
        (new QLabel(QString::fromUtf8(specs[r].label), this))->setGeometry(30, top, 110, 24);
        // All radio buttons of the window share one parent and would exclude one another across
        // rows; a group for each row keeps the choices separate.
        auto* group = new QButtonGroup(this);
        int x = 140;
        for (size_t o = 0; o < specs[r].options.size(); ++o) {
            auto* option = new QRadioButton(QString::fromUtf8(specs[r].options[o]), this);
            // The first two options are short words, the later ones need more room: they start at
            // x 140, 210, 280 and 440.
            const int width = o < 2 ? 70 : 160;
            option->setGeometry(x, top, width, 24);
            x += width;
            group->addButton(option, static_cast<int>(o));
        }
        // Starts every row at "しない". As an exclusive group then always has a checked button,
        // checkedId() cannot hand choice() a -1.
        group->button(1)->setChecked(true);
        rows_.push_back(group);
    }
    Label9 = new QLabel(QStringLiteral("（クラス対象の新記録・標準記録も初期化されます）"), this);
    // Sits in the class row itself, whose two options end at x 280.
    Label9->setGeometry(300, 100, 330, 24);
    Label9->hide();
    ui::connect(rows_[kClassRow], &QButtonGroup::idClicked, this, [this] { classRowChanged(); });
    // clicked, unlike toggled, is not sent by setChecked(), so chooseEverything() does not call
    // itself again when it checks the button.
    ui::connect(Option1, &QRadioButton::clicked, this, [this] { chooseEverything(true); });
    ui::connect(Option2, &QRadioButton::clicked, this, [this] { chooseEverything(false); });
    Command5 = keyButton("実行(F5)", this, 370, 350);
    Command9 = keyButton("ｷｬﾝｾﾙ(F9)", this, 500, 350);
    ui::connect(Command5, &QPushButton::clicked, this, &Form2::run);
    ui::connect(Command9, &QPushButton::clicked, this, &Form2::cancel);
    setWayOut([this] { cancel(); });
    (new QLabel(QStringLiteral("初期化方法を選択してください。"), this))->setGeometry(10, 392, 620, 22);
    // Also needed for the enabling: it switches off all row options, which were created enabled.
    chooseEverything(true);
    // A new meet can only be initialised wholly.
    Option2->setEnabled(swgene::gShokikaFlg != 1);
    SUB_FormCenter(this);
}

void Form2::chooseEverything(bool everything)
{
    (everything ? Option1 : Option2)->setChecked(true);
    applyModeEnabling();
}

void Form2::applyModeEnabling()
{
    const bool selective = Option2->isChecked();
    for (QButtonGroup* group : rows_)
        for (QAbstractButton* option : group->buttons())
            option->setEnabled(selective);
    // Has to follow the loop, which has just enabled every option, including the two record
    // options that must stay off while the classes are being cleared.
    if (selective)
        classRowChanged();
}

// With "する" in the class row, the record row jumps to "する" and its ids 1 and 2 are switched off,
// leaving 0 and 3. Going back to "しない" enables them again, but the record row stays at 0; the
// earlier choice is not restored.
void Form2::classRowChanged()
{
    const bool classesCleared = rows_[kClassRow]->checkedId() == 0;
    if (classesCleared)
        rows_[kRecordRow]->button(0)->setChecked(true);
    const bool selective = Option2->isChecked();
    rows_[kRecordRow]->button(1)->setEnabled(selective && !classesCleared);
    rows_[kRecordRow]->button(2)->setEnabled(selective && !classesCleared);
    Label9->setVisible(classesCleared);
}

// Uses click() so that the group's idClicked signal fires and the dependent rows follow, as for
// the operator. An option that does not exist or is disabled is passed over silently.
void Form2::chooseRow(int row, int option)
{
    QAbstractButton* button = rows_.at(static_cast<size_t>(row))->button(option);
    if (button != nullptr && button->isEnabled())
        button->click();
}

bool Form2::rowOptionEnabled(int row, int option) const
{
    QAbstractButton* button = rows_.at(static_cast<size_t>(row))->button(option);
    return button != nullptr && button->isEnabled();
}

bool Form2::selectiveEnabled() const
{
    return Option2->isEnabled();
}

// The row values are filled in even in the full mode, where they only mirror the disabled buttons,
// so a reader of the result has to look at everything first.
InitialDataChoice Form2::choice() const
{
    InitialDataChoice c;
    c.everything = Option1->isChecked();
    c.classes = static_cast<ClassRow>(rows_[0]->checkedId());
    c.affiliations = static_cast<ClassRow>(rows_[1]->checkedId());
    c.records = static_cast<RecordRow>(rows_[2]->checkedId());
    c.organisations = static_cast<ClassRow>(rows_[3]->checkedId());
    c.swimmers = static_cast<SwimmerRow>(rows_[4]->checkedId());
    c.teams = static_cast<TeamRow>(rows_[5]->checkedId());
    c.programme = static_cast<ClassRow>(rows_[6]->checkedId());
    c.classDivision = swgene::gSysd[1].toBool();
    return c;
}

void Form2::run()
{
    if (ui::msgBox(QStringLiteral("データの一部又は全てを初期化します。\r初期化されたデータは完全に消去されます。\rよろしいですか？"),
                   ui::MsgButtons::OkCancel, ui::MsgIcon::Exclamation, QStringLiteral("zu"), 2)
        != ui::MsgAnswer::Ok)
        return;
    // On failure the window stays open with its choices, so the operator can try again or cancel.
    if (!runInitialData(choice(), Label1->text(), windowTitle()))
        return;
    ui::msgBox(QStringLiteral("初期化しました。"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
               QStringLiteral("zu"));
    // Set for the set-up chain whichever mode was run, and taken back below when the next screen
    // does not open, so that a later cancel does not treat the meet as new.
    swgene::gShokikaFlg = 1;
    unload();
    // The set-up chain goes on with the meet names; until that screen exists the chain ends
    // here as the meet-settings screen ends it, on the main menu's settings tab.
    if (!openScreen(QStringLiteral("Form4"), nullptr)) {
        swgene::gShokikaFlg = 0;
        showMainMenu(QStringLiteral("6"));
    }
}

// Unlike in Form1, the main menu is left alone here; backAfterCancel() unloads it only for a new
// or incomplete meet.
void Form2::cancel()
{
    unload();
    backAfterCancel();
}

void Form2::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F5, [this] { run(); });
    keys.bind(Qt::Key_F9, [this] { cancel(); });
}

void showInitialDataCreation()
{
    showModally(ui::forms::instance<Form1>());
}

} // namespace shell
