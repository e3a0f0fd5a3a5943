/*
 * Builds the window shared by backup and restore and keeps the window that opened it disabled
 * meanwhile. The layout supplies texts, positions and two switches; the derived window supplies
 * `act`, which runs from the action button with `busy_` set so that the window can't be closed
 * under it. The opener's state sits in one record outside the dialog, and the end button, an
 * accepted close and the destructor all give it back through the same function.
 */
#include "shell/media_dialog.h"

#include "common/profile.h"
#include "common/swgene.h"
#include "platform/fs/file_errors.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "shell/backup_meet_list.h"
#include "shell/folder_list.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>

namespace shell {
namespace {

// The pointer clears itself when the opener is destroyed, so a late restore doesn't touch a dead
// window.
struct BupOwner {
    QPointer<QWidget> form;
    bool enabled = true;
};

BupOwner& bupOwner()
{
    static BupOwner owner;
    return owner;
}

QPushButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* b = new QPushButton(caption, parent);
    ui::setGeometryTwips(*b, left, top, width, height);
    b->setAutoDefault(false);
    return b;
}

void makeLabel(QWidget* parent, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->adjustSize();
    label->move(ui::twipsToPixels(left), ui::twipsToPixels(top));
}

} // namespace

// Restoring first also matters when the same window is remembered twice: otherwise its state would
// be read while it is disabled, and it would be given back disabled.
void rememberBupOwner(QWidget* owner)
{
    SUB_OwnerFormRestore(); // an earlier owner is never left disabled
    BupOwner& state = bupOwner();
    state.form = owner;
    state.enabled = owner == nullptr || owner->isEnabled();
    if (owner != nullptr)
        owner->setEnabled(false);
}

// Resetting the record makes a second call do nothing, which the ways out rely on: the end button
// restores, and the destructor restores again.
void SUB_OwnerFormRestore()
{
    BupOwner& state = bupOwner();
    if (!state.form.isNull())
        state.form->setEnabled(state.enabled);
    state = BupOwner{};
}

BackupPlaces currentBackupPlaces()
{
    const QString root = FNC_MeetRoot();
    return {root, programFolder(), FNC_ProcMgrPath(FNC_ProcMgrDir(swgene::gNetworkFlg, root, programFolder()))};
}

MediaDialog::MediaDialog(const MediaDialogLayout& layout, BackupPlaces places)
    : places_(std::move(places)), allMeets_(layout.allMeets), backupMessages_(layout.backupMessages)
{
    setWindowTitle(layout.caption);
    setFixedSizeTwips(layout.width, layout.height);

    makeLabel(this, layout.meetLabel, layout.meetLeft, 240);
    Combo1 = new QComboBox(this);
    ui::setGeometryTwips(*Combo1, layout.meetLeft, 480, 5055, 300);
    // A list of up to 99 meets drops down a few lines at a time instead of over the whole
    // screen, which some styles do with every item of a combo box.
    Combo1->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    Combo1->setMaxVisibleItems(10);
    Command3 = makeButton(this, QStringLiteral("最新の情報に更新"), layout.meetLeft, 960, 2295, 375);

    makeLabel(this, layout.driveLabel, layout.folderLeft, 240);
    Drive1 = new DriveList(this);
    ui::setGeometryTwips(*Drive1, layout.folderLeft, 480, 3135, 300);
    makeLabel(this, layout.folderLabel, layout.folderLeft, 960);
    Dir1 = new FolderList(this);
    ui::setGeometryTwips(*Dir1, layout.folderLeft, 1200, 3135, 2610);

    Command1 = makeButton(this, layout.actionCaption, layout.actionLeft, 4095, 2310, 510);
    Command2 = makeButton(this, QStringLiteral("終了"), layout.endLeft, 4095, 2310, 510);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    ui::setGeometryTwips(*StatusBar1, 0, layout.height - 405, layout.width, 405);

    // The keys of this table double as the list of controls to watch, so a control added here gets
    // both its hint and its event filter.
    hints_ = {{Combo1, layout.meetHint}, {Drive1, layout.driveHint}, {Dir1, layout.folderHint},
              {Command1, layout.actionHint}, {Command2, layout.endHint}};
    for (QObject* control : hints_.keys())
        control->installEventFilter(this);

    ui::connect(Command3, &QPushButton::clicked, this, &MediaDialog::SUB_MeetListFill);
    ui::connect(Drive1, &QComboBox::currentIndexChanged, this, &MediaDialog::driveChanged);
    ui::connect(Command1, &QPushButton::clicked, this, [this] {
        // `act` may let events run through `setStatus`, so a close request can arrive in the
        // middle of it; `queryUnload` refuses while this is set.
        busy_ = true;
        act();
        busy_ = false;
    });
    ui::connect(Command2, &QPushButton::clicked, this, &MediaDialog::finish);
    setWayOut([this] { Command2->click(); }); // as "終了", and not while it is disabled

    // The program folder itself can take no backup set: the operator's own folder is nearer.
    if (!Dir1->setFolder(QDir::homePath()))
        Dir1->setFolder(places_.programDir);
    // Follows the folder just set, so the drive list agrees with whichever of the two folders was
    // taken.
    Drive1->showDriveOf(Dir1->folder());
    ui::centerOnScreen(*this);
    SUB_MeetListFill();
}

MediaDialog::~MediaDialog()
{
    // Destroyed without "終了" (the program ends): the owner still gets its state back.
    SUB_OwnerFormRestore();
}

// The selection is kept by position, not by meet number: with index 4 chosen and a refill to three
// lines, nothing is selected; if a meet was added above, the same index shows another meet.
void MediaDialog::SUB_MeetListFill()
{
    const int remembered = Combo1->currentIndex();
    Combo1->setEnabled(false);
    Combo1->clear();
    for (const MeetEntry& entry : meetListEntries(places_.meetRoot, allMeets_))
        Combo1->addItem(entry.text, QVariant(static_cast<int>(entry.number)));
    if (remembered != -1 && remembered < Combo1->count())
        Combo1->setCurrentIndex(remembered);
    else
        Combo1->setCurrentIndex(-1);
    Combo1->setEnabled(true);
}

QString MediaDialog::statusText() const { return StatusBar1->currentMessage(); }

// Pending events are run so that the text is painted before lengthy work goes on. Other handlers
// can therefore run inside this call.
void MediaDialog::setStatus(const QString& text)
{
    StatusBar1->showMessage(text);
    ui::processPendingEvents();
}

// The number comes from the item data because a line's position need not match its meet number. 0
// is free to mean no choice, since meets count from 1.
short MediaDialog::chosenMeet() const
{
    return Combo1->currentIndex() < 0 ? short{0} : static_cast<short>(Combo1->currentData().toInt());
}

// The two windows differ in the wording of a drive that isn't ready. The backup window also clears
// the status line first, so an old message doesn't linger beside the new drive.
void MediaDialog::driveChanged()
{
    if (!backupMessages_) {
        followChosenDrive(*Drive1, *Dir1, driveNotReadyText);
        return;
    }
    setStatus(QString());
    followChosenDrive(*Drive1, *Dir1, [](const QString& drive) {
        return FNC_FormatMsg3(QStringLiteral("% (Err=%)$[%ドライブ]"), fs::fileErrorText(fs::fileerr::DeviceUnavailable),
                              QStringLiteral(" %1").arg(fs::fileerr::DeviceUnavailable), drive);
    });
}

void MediaDialog::finish()
{
    SUB_OwnerFormRestore();
    unload();
}

bool MediaDialog::queryUnload() { return !busy_; }

// The base class decides first. After a refused close the dialog is still open, so its opener must
// stay disabled.
void MediaDialog::closeEvent(QCloseEvent* event)
{
    ui::Screen::closeEvent(event);
    if (event->isAccepted())
        SUB_OwnerFormRestore();
}

// The event is passed on to the base class after the hint is shown, so focus handling goes on as
// usual.
bool MediaDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The hint only: letting events run inside a focus change would take a mouse release
    // that came with its press away from the button being clicked.
    if (event->type() == QEvent::FocusIn && hints_.contains(watched))
        StatusBar1->showMessage(hints_.value(watched));
    return ui::Screen::eventFilter(watched, event);
}

} // namespace shell
