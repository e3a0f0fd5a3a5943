/*
 * Builds the meet selection window, fills its list from the meet-data root and keeps the list, the
 * number box and the name in step. showMeetSelection() runs load() first and shows the window only
 * when that succeeds, otherwise the program ends. load() sets the folders from which the listing,
 * selecting, deleting and list-file steps build their paths. numberTable_ turns a typed number
 * into a list line, and currentNumber_ holds the number last taken, so that leaving the box
 * unchanged does nothing.
 */
#include "shell/form24.h"

#include "platform/ui/desktop.h"
#include "platform/ui/focus_selection.h"
#include "platform/ui/text_box.h"
#include "shell/single_instance.h"

#include "common/swgene.h"
#include "platform/ui/guarded_handler.h"
#include "shell/click_label.h"
#include "shell/meet_list.h"
#include "shell/meet_session.h"
#include "shell/meet_store.h"
#include "shell/program_folder.h"
#include "shell/registry_hooks.h"
#include "shell/settings_load.h"
#include "shell/shell_windows.h"
#include "shell/sys_info.h"
#include "shell/text_viewer.h"

#include "common/form_helpers.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace shell {
namespace {

bool g_programEnded = false;

// 1440 twips to the inch at 96 pixels gives 15 twips a pixel. The division drops the remainder:
// 495 becomes 33, and 2510 becomes 167.
int px(int twips)
{
    return twips / 15;
}

QString title()
{
    return QStringLiteral("大会選択");
}

} // namespace

void endProgram()
{
    // QCoreApplication::exit() has no effect when no event loop is running, so the flag is what
    // tells a caller that the program ended before the loop started.
    g_programEnded = true;
    QCoreApplication::exit(0);
}

bool programEnded()
{
    return g_programEnded;
}

// Both values outlive a run within one process: without the reset, programEnded() would still
// answer true from the run before.
void startProgramRun()
{
    g_programEnded = false;
    programInstance() = SingleInstance{};
}

Form24::Form24(QWidget* parent)
    : ui::Screen(parent)
{
    buildControls();
}

Form24::~Form24() = default;

void Form24::buildControls()
{
    setWindowTitle(QStringLiteral("  zu （ KDW版 ）"));
    setFixedSize(px(9870), px(6150));
    setStyleSheet(QStringLiteral("QDialog { background-color: rgb(192,192,192); }"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    Picture1 = new ClickLabel(QStringLiteral("zu"), this);
    Picture1->setGeometry(px(165), px(60), px(2510), px(615));
    Picture1->setAlignment(Qt::AlignCenter);
    ui::connect(static_cast<ClickLabel*>(Picture1), &ClickLabel::clicked, this, [] { sysInfo().exec(); });
    auto* banner = new QLabel(QStringLiteral("SWIMMING RESULT SYSTEM"), this);
    // Taller than its 370 twips and the version line below it moved down to match, so the
    // banner's line of 15-point bold shows whole in the faces installed here.
    banner->setGeometry(px(2700), px(60), px(6795), px(465));
    banner->setFrameShape(QFrame::Box);
    banner->setStyleSheet(QStringLiteral("color: blue; font: bold 15pt 'Arial';"));
    auto* version = new QLabel(QStringLiteral("Version 4.6   "), this);
    version->setGeometry(px(2700), px(525), px(6795), px(255));
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    version->setStyleSheet(QStringLiteral("color: white; background-color: blue; font: bold 9pt 'Arial';"));
    auto* frame = new QFrame(this);
    frame->setGeometry(px(45), px(810), px(9750), px(4650));
    frame->setFrameShape(QFrame::Box);
    List1 = new QListWidget(frame);
    List1->setGeometry(px(360), px(360), px(6735), px(3435));
    Text1 = new QLineEdit(frame);
    Text1->setGeometry(px(405), px(4095), px(495), px(330));
    ui::keepFieldText(Text1, sjis::TextLimit::characters(2));
    Text1->setFrame(false);
    Text1->setStyleSheet(QStringLiteral("background-color: rgb(255,255,192);"));
    Label1 = new ClickLabel(frame);
    Label1->setGeometry(px(1080), px(4140), px(6135), px(330));
    Label1->setStyleSheet(QStringLiteral("background-color: rgb(255,255,192);"));
    Text2 = new QLineEdit(frame);
    Text2->setGeometry(px(1095), px(4140), px(6135), px(330));
    ui::keepFieldText(Text2, sjis::TextLimit::characters(50));
    Text2->setFrame(false);
    // Text2 lies almost exactly over Label1, and one of the two is shown at a time: the label for
    // a listed meet, the box for the name of a new one.
    Text2->hide();
    Text2->setEnabled(false);
    auto* line = new QFrame(frame);
    line->setGeometry(px(45), px(4005) - 1, px(9720 - 45), 2);
    line->setStyleSheet(QStringLiteral("background-color: rgb(64,64,64);"));
    const auto button = [frame](const char* caption, int top) {
        auto* b = new QPushButton(QString::fromUtf8(caption), frame);
        b->setGeometry(px(7380), px(top), px(2115), px(495));
        b->setAutoDefault(false);
        return b;
    };
    Command1 = button("大会選択(F1)", 360);
    Command2 = button("大会名一覧出力(F5)", 1440);
    Command3 = button("選択大会削除(F7)", 2385);
    Command10 = button("システム終了(F10)", 3330);
    LBL_OP = new QLabel(this);
    LBL_OP->setGeometry(px(45), px(5625), px(9750), px(375));
    LBL_OP->setFrameShape(QFrame::Box);
    LBL_OP->setStyleSheet(QStringLiteral("color: blue;"));

    ui::connect(Command1, &QPushButton::clicked, this, &Form24::selectMeet);
    ui::connect(Command2, &QPushButton::clicked, this, &Form24::writeMeetList);
    ui::connect(Command3, &QPushButton::clicked, this, &Form24::deleteMeet);
    ui::connect(Command10, &QPushButton::clicked, this, &Form24::leaveProgram);
    setWayOut([this] { leaveProgram(); });
    ui::connect(List1, &QListWidget::currentRowChanged, this, &Form24::listClicked);
    ui::connect(List1, &QListWidget::itemDoubleClicked, this, &Form24::selectMeet);
    // Text2 is the source of the name even while hidden. Setting its text carries over to Label1,
    // so code that changes the name sets Text2 and leaves the label to this connection.
    ui::connect(Text2, &QLineEdit::textChanged, Label1, &QLabel::setText);
    ui::connect(Label1, &ClickLabel::doubleClicked, this, [] {
        ui::msgBox(QStringLiteral("大会名の変更は、大会選択後、大会名登録で行ってください。"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, title());
    });
    // The filter gives eventFilter() the focus changes of these controls. Text1 depends on it,
    // since its number is taken when the focus leaves.
    for (QWidget* w : {static_cast<QWidget*>(List1), static_cast<QWidget*>(Text1),
                       static_cast<QWidget*>(Text2), static_cast<QWidget*>(Command1),
                       static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command3),
                       static_cast<QWidget*>(Command10)})
        w->installEventFilter(this);
}

bool Form24::load()
{
    programFolder_ = programFolder();
    if (QDir::currentPath() != programFolder_)
        QDir::setCurrent(programFolder_);
    ui::WaitCursor hourglass;
    swgene::gTrapErrNo.fill(0);
    const ShellSettings settings =
        readShellSettings(SettingsReader::MeetSelection, programFolder_, sysInfo());
    if (settings.fatalReason) {
        ui::msgBox(QStringLiteral("初期設定ファイルのエラー") + *settings.fatalReason,
                   ui::MsgButtons::Ok, ui::MsgIcon::Critical, QStringLiteral("zu"));
        // The registration of the meet chosen before is released before the program ends.
        releaseMeetRegistration(this);
        swgene::gDBNo.clear();
        return false;
    }
    meetRoot_ = settings.meetRoot;
    templatePath_ = settings.templatePath;
    // A failure here gives back the registration and closes the workspace in the same order as
    // leaveProgram(), because the caller then only has to take down the window and end the
    // program.
    if (!openWorkspaceAndPrintDatabase(programFolder_)) {
        releaseMeetRegistration(this);
        closeWorkspace();
        return false;
    }
    scanAndList();
    SUB_FormCenter(this);
    return true;
}

// Also runs again on a filled window, when deleteMeet() reloads it, so the old lines go first.
void Form24::scanAndList()
{
    List1->clear();
    const MeetScan scan = scanMeetRoot(meetRoot_);
    // Reaching the limit only brings a warning. The list is still filled afterwards, so an
    // existing meet can be chosen.
    if (scan.folderCount >= kMeetFolderLimit)
        ui::msgBox(QStringLiteral("大会数が９９件に達した為、新規作成はできません。\r"
                                  "いずれか既存の大会を選択し、初期化してください。"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("警告"));
    const QStringList lines = meetListLines(scan.meets);
    List1->addItems(lines);
    // Built from the very lines just put in the list, so that an index found through the table can
    // go straight to setCurrentRow(). List and table must be rebuilt together.
    numberTable_ = meetNumberTable(lines);
    swgene::gTrapErrFlg = 0;
    if (lines.isEmpty()) {
        // The field width of 2 pads the number to " 1", the same two-column form that the list
        // lines carry. With no meets, the window thus offers number 1.
        Text1->setText(QStringLiteral("%1").arg(1, 2));
        Text2->clear();
        Label1->clear();
        return;
    }
    // gTaikaiNo is set by selectMeet() to the meet being opened, so coming back to this window can
    // select that meet again.
    List1->setCurrentRow(lineToSelect(numberTable_, swgene::gTaikaiNo));
    listClicked();
}

// Puts the window back into its state for a listed meet, then copies the line into the boxes.
// Without a current line the name is emptied, but the number box keeps its text.
void Form24::listClicked()
{
    Text2->hide();
    Text2->setEnabled(false);
    Label1->show();
    QListWidgetItem* item = List1->currentItem();
    if (item == nullptr) {
        Text2->clear();
        return;
    }
    // A line holds the number in two columns, one separator column, then the name: " 3 ABC" gives
    // " 3" and "ABC". A change to the line format must keep these offsets.
    Text1->setText(item->text().left(2));
    Text2->setText(item->text().mid(3));
}

// isVisible() is also false while the window itself is off screen. The name then comes from Text2,
// which feeds the label.
QString Form24::shownName() const
{
    return Label1->isVisible() ? Label1->text() : Text2->text();
}

bool Form24::FNC_TaikaiNoCheck()
{
    if (meetNumberOfBox(Text1->text()))
        return true;
    ui::msgBox(QStringLiteral("選択可能な大会Ｎｏ．は１～９９の範囲です。"), ui::MsgButtons::Ok,
               ui::MsgIcon::Exclamation, title());
    // This value stands only when the list is empty. Otherwise listClicked() overwrites it with
    // the number of the first line: if that line is meet 3, the box ends up with " 3".
    Text1->setText(QStringLiteral(" 1"));
    if (List1->count() > 0) {
        List1->setCurrentRow(0);
        listClicked();
    }
    return false;
}

bool Form24::numberBoxLeft()
{
    // A single digit is moved to the right column, so "5" becomes " 5", as in the list lines.
    Text1->setText(Text1->text().trimmed().rightJustified(2, QLatin1Char(' ')));
    if (!FNC_TaikaiNoCheck()) {
        Text1->setFocus();
        return false;
    }
    // The check above has just accepted this same text, so the optional holds a value.
    const int number = *meetNumberOfBox(Text1->text());
    // Returning here keeps a name already typed for a new meet from being replaced by the proposed
    // one.
    if (number == currentNumber_)
        return true;
    const int line = lineOfNumber(numberTable_, number);
    currentNumber_ = number;
    if (line >= 0) {
        List1->setCurrentRow(line);
        // setCurrentRow() sends no signal when the row is already current. With meet 3 selected,
        // typing an unused 12 and then 3 again never moves the row, and only this direct call
        // hides the name box and brings the label back.
        listClicked();
        return true;
    }
    Label1->hide();
    // Must come before setFocus(), since Qt gives no focus to a disabled widget. The enabled state
    // is also what fieldEntered() looks at.
    Text2->setEnabled(true);
    Text2->setText(newMeetName(number));
    Text2->show();
    Text2->setFocus();
    ui::selectWholeText(*Text2);
    return true;
}

// Controls without a text here, such as Text2, Command2 and Command3, leave the previous hint
// standing.
void Form24::hint(QWidget* control)
{
    if (control == List1)
        LBL_OP->setText(QStringLiteral("選択ボタンを押してください"));
    else if (control == Text1)
        LBL_OP->setText(QStringLiteral("新規作成の場合はここに新しい番号を入力します"));
    else if (control == Command1)
        LBL_OP->setText(QStringLiteral("このボタンを押して選択された大会の処理に入ります"));
    else if (control == Command10)
        LBL_OP->setText(QStringLiteral("このボタンを押してシステムを終了します"));
}

void Form24::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F1, [this] { selectMeet(); });
    keys.bind(Qt::Key_F5, [this] { writeMeetList(); });
    keys.bind(Qt::Key_F7, [this] { deleteMeet(); });
    keys.bind(Qt::Key_F10, [this] { leaveProgram(); });
}

bool Form24::previewKey(QKeyEvent& event, QWidget* target)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // Handled before the base class sees the key, so that both Enter keys open the selected meet
    // from the list.
    if (enter && target == List1) {
        selectMeet();
        return true;
    }
    return ui::Screen::previewKey(event, target);
}

// If the number box still has the focus, moving it away sets off numberBoxLeft() through
// eventFilter(). For a newly typed number without a meet, that call moves the focus on to Text2,
// even though Command1 was asked for here.
bool Form24::fieldEntered(QWidget* field)
{
    if (field == Text1 && Text2->isEnabled())
        Text2->setFocus();
    else
        Command1->setFocus();
    return false;
}

bool Form24::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        hint(static_cast<QWidget*>(watched));
        if (watched == Text1) {
            SUB_TextSelectAll(Text1);
        } else if (watched == Text2) {
            ui::selectWholeText(*Text2);
        }
    } else if (event->type() == QEvent::FocusOut && watched == Text1) {
        // The result can be ignored, because a refused number has already brought the focus back
        // to the box.
        numberBoxLeft();
    }
    return ui::Screen::eventFilter(watched, event);
}

void Form24::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    if (cameToFront(*event)) {
        sysInfo();
        ui::resetPointer(); // the window comes up with the arrow, whatever led here
    }
}

void showMeetSelection()
{
    Form24& window = ui::forms::instance<Form24>();
    // Loading comes before showing, and is repeated on every call, so settings and list are read
    // anew when the operator returns from another window.
    if (!window.load()) {
        window.unload();
        endProgram();
        return;
    }
    window.showModeless();
}

} // namespace shell
