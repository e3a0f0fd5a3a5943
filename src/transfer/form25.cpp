/*
 * Runs the copy screen: the constructor sets up the check box and its hint, each click brings
 * nVer20Flg into step with the box, and Command5_Click connects the diskette check and the writer
 * hooks to the labels, the progress bar and the lists before runCopy takes over.
 */
#include "transfer/form25.h"

#include "transfer/copy_run.h"

#include "platform/dao/database.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace transfer {

namespace {

const QString kHint = QStringLiteral("出力先を選択してください");

} // namespace

Form25::Form25(QWidget* parent)
    : TransferScreen(QStringLiteral("システム間転送 <複製作成> （ KDW版 ）"), QStringLiteral("出力先"), parent),
      check_(DisketteVariant::Transfer, QString())
{
    check_.screenTitle = windowTitle();
    Check1 = new QCheckBox(QStringLiteral("リザルトシステムVer2.0用に作成する"), this);
    ui::setGeometryTwips(*Check1, 345, 2700, 4200, 300);
    Check1->installEventFilter(this);
    ui::connect(Check1, &QCheckBox::clicked, this, &Form25::Check1_Click);
    ProgressBar1->setRange(0, 10);
    loadScreen(kHint);
    SUB_TensoScreenInit();
}

void Form25::SUB_TensoScreenInit()
{
    // setChecked does not emit clicked, so Check1_Click does not run here and the flag has to be
    // reset beside the box.
    Check1->setChecked(false);
    nVer20Flg = 0;
}

void Form25::Check1_Click()
{
    // Command5_Click compares with exactly -1, so the ticked value must stay the same in both
    // places.
    nVer20Flg = Check1->isChecked() ? -1 : 0;
}

bool Form25::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Check1 && event->type() == QEvent::FocusIn)
        Label2->setText(QStringLiteral("ﾊﾟｯｹｰｼﾞ以外のﾘｻﾞﾙﾄｼｽﾃﾑに出力する場合は未ﾁｪｯｸにする"));
    else if (watched == Check1 && event->type() == QEvent::FocusOut)
        Label2->setText(kHint);
    return TransferScreen::eventFilter(watched, event);
}

void Form25::Command5_Click()
{
    if (!temp_)
        return;
    // Disabled for the length of the run, so that another press cannot start a second copy on the
    // same temp_.
    Command5->setEnabled(false);
    // Taken afresh at each press, since the folder or mediumOf may have changed after the last
    // one.
    check_.folder = lists->folder();
    check_.mediumOf = mediumOf;
    check_.chooser = folderChooser();
    check_.statusLine1 = [this](const QString& text) { Label3->setText(text); };
    check_.statusLine2 = [this](const QString& text) { Label4->setText(text); };
    check_.refreshLists = [this] { lists->refresh(); };
    // The unload goes through the queue so that the screen is not closed from inside runCopy,
    // which still works with its members.
    check_.closeScreen = [this] { ui::runQueued(this, [this] { unload(); }); };
    SetWriterHooks hooks;
    hooks.status1 = [this](const QString& text) { Label3->setText(text); };
    hooks.status2 = [this](const QString& text) { Label4->setText(text); };
    hooks.progress = [this](int value) { setProgress(10, value); };
    runCopy(check_, hooks, nVer20Flg == -1, *temp_);
    lists->refresh();
    Command5->setEnabled(true);
}

} // namespace transfer
