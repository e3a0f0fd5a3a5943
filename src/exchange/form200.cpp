/*
 * Lets the operator choose the source folder and the numbering, then checks the input and starts
 * the partner import. SUB_KdwImportFormOpen disables the owner, shows the window and waits in a
 * local event loop; Command2_Click ends that wait through SUB_OwnerFormRelease. The owner and the
 * loop are kept in two file-wide pointers, so one opening is tracked at a time. Command1_Click
 * settles the start number, the files and the encoding in that order, and calls the import only
 * when all three are in order.
 */
#include "exchange/form200.h"

#include "common/conversion.h"
#include "exchange/encoding_question.h"
#include "exchange/kdw_conversions.h"
#include "exchange/kdw_import.h"
#include "exchange/kdw_import_screen.h"
#include "platform/fs/paths.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/opener_wait.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"
#include "shell/folder_list.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace exchange {

namespace {

const QString kTitle = QStringLiteral("ＫＤＷＳＹＳ作成リザルト連携データ取り込み （ KDW版 ）");

const QString kNotice = QStringLiteral(
    "\n"
    "　１．本システムの選手登録No.は１～２９，９９９迄です。\n"
    "　　　    取り込み中２９，９９９を超えた場合は終了します。\n"
    "　　　　　０や３０，０００以上のNo.の選手は取り込みません。\n"
    "\n"
    "　２．本システムのクラスNo.は１～９９までです。\n"
    "　　　　　クラス１００～は、強制的にクラス９９として取り込まれます。");

// The owner the import window keeps disabled, and the loop that waits for it.
QPointer<QWidget> gOwner;
// Points at a loop on the stack of SUB_KdwImportFormOpen. QPointer turns null when that loop is
// destroyed, so a later release does not touch a dead object.
QPointer<QEventLoop> gOwnerWait;

// The existing file of that name in the folder, whatever its letter case.
QString fileIn(const QString& folder, const QString& name)
{
    // Falls back to the name as given when no such file exists, which leaves a full path for the
    // missing-file message and for a log that is not there yet.
    return fs::findExisting(folder + name).value_or(folder + name);
}

} // namespace

Form200::Form200(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(kTitle);
    setFixedSizeTwips(9600, 6600);
    auto* label1 = new QLabel(QStringLiteral("取り込み元"), this);
    ui::setGeometryTwips(*label1, 240, 120, 2000, 270);
    Drive1 = new shell::DriveList(this);
    ui::setGeometryTwips(*Drive1, 240, 420, 4400, 300);
    Dir1 = new shell::FolderList(this);
    ui::setGeometryTwips(*Dir1, 240, 810, 4400, 2610);
    ui::connect(Drive1, &QComboBox::currentIndexChanged, this,
            [this] { shell::followChosenDrive(*Drive1, *Dir1, shell::driveNotReadyText); });
    auto* label2 = new QLabel(QStringLiteral("先頭の登録Ｎｏ"), this);
    ui::setGeometryTwips(*label2, 4900, 420, 1800, 270);
    Text1 = new QLineEdit(QStringLiteral("1"), this);
    ui::keepFieldText(Text1, sjis::TextLimit::characters(5));
    ui::setGeometryTwips(*Text1, 6800, 390, 1200, 330);
    Option1[0] = new QRadioButton(QStringLiteral("先頭の登録Ｎｏを指定し空きを詰めて入力"), this);
    Option1[1] = new QRadioButton(QStringLiteral("データ・フロッピーの登録Ｎｏ．のまま入力"), this);
    ui::setGeometryTwips(*Option1[0], 4900, 900, 4600, 300);
    ui::setGeometryTwips(*Option1[1], 4900, 1300, 4600, 300);
    Option1[0]->setChecked(true);
    Command1 = new QPushButton(QStringLiteral("取り込み開始 (F5)"), this);
    Command2 = new QPushButton(QStringLiteral("終了 (F10)"), this);
    ui::setGeometryTwips(*Command1, 4900, 3000, 2100, 420);
    ui::setGeometryTwips(*Command2, 7200, 3000, 2100, 420);
    ui::connect(Command1, &QPushButton::clicked, this, &Form200::Command1_Click);
    ui::connect(Command2, &QPushButton::clicked, this, &Form200::Command2_Click);
    Text2 = new QPlainTextEdit(kNotice, this);
    Text2->setReadOnly(true);
    Text2->setStyleSheet(QStringLiteral("background-color: lightgray;"));
    ui::setGeometryTwips(*Text2, 240, 3600, 9100, 2500);
    StatusBar1 = new QStatusBar(this);
    ui::setGeometryTwips(*StatusBar1, 0, 6200, 9600, 400);
    for (QWidget* w : std::initializer_list<QWidget*>{Drive1, Dir1, Text1, Option1[0], Option1[1], Command1, Command2, Text2})
        w->installEventFilter(this);
    // Gives the event filter a place to send the focus back to, even if the notice is the first
    // control to receive it.
    ctlLastFocus_ = Option1[0];
    chooseFolder(QDir::currentPath());
    // The way out runs the same handler as the end button, since that handler is what enables the
    // owner again and ends the wait.
    setWayOut([this] { Command2_Click(); });
    ui::centerOnScreen(*this);
}

void Form200::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F5, [this] { Command1_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command2_Click(); });
}

bool Form200::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The notice does not keep the focus: it goes back to the control that had it last. The
        // other watched controls are remembered as they gain it.
        if (watched == Text2) {
            if (ctlLastFocus_)
                ctlLastFocus_->setFocus();
        } else {
            // The cast holds because the constructor installs this filter on widgets only; a
            // watched object of another kind would break it.
            ctlLastFocus_ = static_cast<QWidget*>(watched);
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

QString Form200::chosenFolder() const { return Dir1->selectedFolder(); }

void Form200::chooseFolder(const QString& folder)
{
    Dir1->setFolder(folder);
    // Reads the folder back from the list, so the drive shown matches what the list opened rather
    // than what was asked for.
    Drive1->showDriveOf(Dir1->folder());
}

void Form200::Command1_Click()
{
    const bool renumber = Option1[0]->isChecked();
    // Stays 0 when the file's own numbers are kept; the text field is then neither read nor
    // checked.
    int start = 0;
    if (renumber) {
        start = FNC_StrToInt(Text1->text());
        if (start < 1 || start > kMaxSwimmerNumber) {
            ui::msgBox(QStringLiteral("正しい先頭開始Ｎｏを指定してください。"), ui::MsgButtons::Ok, ui::MsgIcon::None,
                       QString());
            return;
        }
    }
    StatusBar1->showMessage(QStringLiteral("取り込みファイルの検査中です。"));
    QString folder = chosenFolder();
    // A drive root such as "C:/" already ends in a slash while "C:/data" does not. File names are
    // appended directly, so exactly one slash must stand between.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString swcomp = fileIn(folder, QStringLiteral("Swcomp.txt"));
    const QString swent = fileIn(folder, QStringLiteral("Swent.txt"));
    // Both input files must exist before anything is read. Log.txt is not tested, as the import
    // can start without one.
    for (const QString& file : {swcomp, swent}) {
        if (!QFileInfo::exists(file)) {
            QApplication::beep();
            ui::msgBox(FNC_MsgFormat(QStringLiteral("ファイルが見つかりません。$[%]"), {file}), ui::MsgButtons::Ok,
                       ui::MsgIcon::Exclamation, kTitle);
            return;
        }
    }
    // A swimmer file, or a record of it, that reads both ways is settled with the operator
    // before anything is held.
    const auto encoding = chooseFileEncoding(judgeSwimmerFile({swcomp, swent, renumber, start}), kTitle);
    if (!encoding) {
        StatusBar1->clearMessage();
        return;
    }
    StatusBar1->showMessage(QStringLiteral("取り込みファイルの処理中です。"));
    SUB_KdwDataImport(this, swcomp, swent, fileIn(folder, QStringLiteral("Log.txt")), renumber, start, *encoding);
    StatusBar1->clearMessage();
}

void Form200::Command2_Click()
{
    // The owner is enabled before this window goes, so that it can become active again as the
    // window closes.
    SUB_OwnerFormRelease();
    unload();
}

void SUB_KdwImportFormOpen(QWidget* owner)
{
    gOwner = owner;
    // A null owner is allowed: nothing is disabled and the function returns at once, with the
    // window left open.
    if (owner)
        owner->setEnabled(false);
    ui::forms::instance<Form200>().showModeless();
    // Every window on view works beside the import window meanwhile, close boxes included.
    QEventLoop wait;
    gOwnerWait = &wait;
    // gOwner is tested again, not the argument, because a release or the owner's destruction
    // during the show clears it, and then nothing would be left to wait for.
    if (gOwner)
        ui::runOpenerWait(wait);
}

void SUB_OwnerFormRelease()
{
    if (gOwner)
        gOwner->setEnabled(true);
    // Cleared so that a second call leaves the former owner alone. Calling quit again on the loop
    // does no harm.
    gOwner = nullptr;
    if (gOwnerWait)
        gOwnerWait->quit();
}

} // namespace exchange
