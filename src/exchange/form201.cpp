/*
 * Shows the progress of the partner import swimmer by swimmer and keeps the log of rejected data.
 * SUB_LogFormOpen disables the owner and shows the form; FNC_LogFormProgress then displays a
 * swimmer and reports whether a stop was asked for, and SUB_LogFormStatus and SUB_LogFormReject
 * show the result. Rejections gather in logText_ and are counted in nErrCount. SUB_LogFormClose
 * prints and saves the log if that count is not 0, then gives the owner back. The form stays
 * responsive because the display methods process pending events themselves.
 */
#include "exchange/form201.h"

#include "exchange/kdw_conversions.h"
#include "exchange/kdw_log.h"
#include "exchange/kdw_log_output.h"
#include "exchange/kdw_record_text.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

namespace exchange {

namespace {

const QString kTitle = QStringLiteral("ＫＤＷＳＹＳ作成リザルト連携データ取り込み （ KDW版 ）");

QLabel* placedLabel(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* label = new QLabel(text, parent);
    ui::setGeometryTwips(*label, left, top, width, 270);
    return label;
}

} // namespace

Form201::Form201(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(kTitle);
    setFixedSizeTwips(11000, 7800);
    int row = 0;
    for (const auto& v : swimmerFields()) { // in two columns
        // Eleven rows fill a column: row 13 lands at left 5600 and top 120 + 2 * 300 = 720. The
        // second column has room up to row 21; row 22 would wrap onto row 11.
        const int left = row < 11 ? 120 : 5600;
        const int top = 120 + (row % 11) * 300;
        placedLabel(this, QString::fromUtf8(v.caption), left, top, 1800);
        labels_[QString::fromUtf8(v.label)] = placedLabel(this, QString(), left + 1900, top, 3400);
        ++row;
    }
    placedLabel(this, QStringLiteral("元登録Ｎｏ．"), 5600, 3420, 1800);
    labels_[QStringLiteral("L_Old_PlayerID")] = placedLabel(this, QString(), 7500, 3420, 1200);
    placedLabel(this, QStringLiteral("先登録Ｎｏ．"), 5600, 3720, 1800);
    labels_[QStringLiteral("L_New_PlayerID")] = placedLabel(this, QString(), 7500, 3720, 1200);
    placedLabel(this, QStringLiteral("エントリー"), 120, 3720, 1800);
    List1 = new QListWidget(this);
    ui::setGeometryTwips(*List1, 120, 4020, 5300, 2000);
    placedLabel(this, QStringLiteral("検査状況"), 5600, 4100, 1200);
    const char* patterns[5] = {"", "ＧＯＯＤ", "ＷＡＲＮ", "　ＮＧ", "処理中"};
    const char* colours[5] = {"", "cyan", "yellow", "red", ""};
    // The five labels share one place and only label 0 is ever visible. Labels 1 to 4 are hidden
    // patterns whose text and colour SUB_LogFormStatus copies into it, so their order fixes the
    // state numbers: 1 is ＧＯＯＤ, 2 ＷＡＲＮ, 3 ＮＧ and 4 処理中.
    for (int i = 0; i < 5; ++i) {
        L_Status[i] = placedLabel(this, QString::fromUtf8(patterns[i]), 6900, 4100, 1400);
        if (*colours[i])
            L_Status[i]->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(colours[i])));
        L_Status[i]->setVisible(i == 0);
    }
    labels_[QStringLiteral("L_Status_Detail")] = placedLabel(this, QString(), 5600, 4500, 5300);
    ProgressBar1 = new QProgressBar(this);
    ui::setGeometryTwips(*ProgressBar1, 120, 6200, 8400, 300);
    Command1 = new QPushButton(QStringLiteral("中止(&A)"), this);
    ui::setGeometryTwips(*Command1, 8800, 6150, 2000, 400);
    ui::connect(Command1, &QPushButton::clicked, this, &Form201::Command1_Click);
    setWayOut([this] { Command1_Click(); }); // the log goes once the import has stopped
    StatusBar1 = new QStatusBar(this);
    ui::setGeometryTwips(*StatusBar1, 0, 7400, 11000, 400);
    logText_ = logTitle();
    // The title's length, measured before the heading replaces the title in logText_. It serves as
    // an offset into the finished log, so it marks the end of the title only while logHeading()
    // begins with that same text.
    nBodyStart = static_cast<int>(logText_.size());
    logText_ = logHeading();
    ui::centerOnScreen(*this);
}

QLabel* Form201::label(const QString& name) const
{
    const auto found = labels_.find(name);
    // An unknown name gives null here, whereas the at() calls in the other methods throw for one.
    return found == labels_.end() ? nullptr : found->second;
}

void Form201::Command1_Click()
{
    // Only leaves a mark. The import goes on until its next call of FNC_LogFormProgress, which
    // finds the mark and returns true.
    command1Tag = QStringLiteral("1");
    Command1->setEnabled(false);
    StatusBar1->showMessage(QStringLiteral("中断を受け付けました。お待ちください。"));
}

bool Form201::FNC_LogFormProgress(int position, int count, int oldNumber, int newNumber, const FixedRecord& swimmer,
                                  const std::vector<FixedRecord>& entries)
{
    // Tested before the display changes, so after a stop the form still shows the last swimmer
    // handled.
    if (!command1Tag.isEmpty())
        return true;
    setWindowTitle(FNC_MsgFormat(QStringLiteral("ＫＤＷＳＹＳ作成リザルト連携データ取り込み　［　% / % ]"),
                                 {signedText(position), signedText(count)}));
    for (const auto& v : swimmerFields())
        labels_.at(QString::fromUtf8(v.label))->setText(swimmer.field(v.field));
    labels_.at(QStringLiteral("L_Old_PlayerID"))->setText(signedText(oldNumber));
    labels_.at(QStringLiteral("L_New_PlayerID"))->setText(signedText(newNumber));
    L_Status[0]->clear();
    labels_.at(QStringLiteral("L_Status_Detail"))->clear();
    StatusBar1->showMessage(QStringLiteral("検査中です。"));
    List1->clear();
    for (const auto& e : entries)
        List1->addItem(e.field({0, 32}));
    ProgressBar1->setRange(0, count);
    ProgressBar1->setValue(position);
    SUB_LogFormStatus(4);
    // Lets a click on the stop button come in. Such a click does not change this call's result:
    // false is returned, the current swimmer is still handled, and the stop takes effect at the
    // next call.
    ui::processPendingEvents();
    return false;
}

void Form201::SUB_LogFormStatus(int state)
{
    // State 0 is refused because label 0 is the target of the copy, not a pattern. A state already
    // on view is skipped, which saves a repaint and a round of events.
    if (state == statusShown_ || state < 1 || state > 4)
        return;
    L_Status[0]->setText(L_Status[state]->text());
    L_Status[0]->setStyleSheet(L_Status[state]->styleSheet());
    statusShown_ = state;
    ui::processPendingEvents();
}

void Form201::SUB_LogFormReject(int state, int oldNumber, int newNumber, const QString& reason)
{
    logText_ += rejectionLine(oldNumber, newNumber, reason);
    labels_.at(QStringLiteral("L_Status_Detail"))->setText(reason);
    SUB_LogFormStatus(state);
    // Counts whatever state was passed, so a line logged as a warning also causes the log to be
    // printed and saved at the end.
    ++nErrCount;
}

Form201& SUB_LogFormOpen(QWidget* owner, const QString& logFile)
{
    Form201& form = ui::forms::instance<Form201>();
    form.formParent = owner;
    // Remembers whether the owner was enabled, so that closing restores that state and does not
    // enable an owner that was disabled before.
    form.nParentEnabled = owner == nullptr || owner->isEnabled();
    form.lpLogFile = logFile;
    if (owner)
        owner->setEnabled(false);
    form.nErrCount = 0;
    form.showModeless();
    return form;
}

void SUB_LogFormClose()
{
    Form201* form = ui::forms::findLoaded<Form201>();
    if (!form)
        return;
    if (form->nErrCount != 0) {
        QStringList failures;
        // Printing and saving each return an empty text on success. A failed print does not
        // prevent the save, and both failures are shown in one message.
        const QString printed = printRejectionLog(form->logText_, form->nBodyStart);
        if (!printed.isEmpty())
            failures << FNC_MsgFormat(QStringLiteral("拒否データを印刷できませんでした。$%"), {printed});
        const QString saved = saveRejectionLog(form->lpLogFile, form->logText_);
        if (!saved.isEmpty())
            failures << FNC_MsgFormat(QStringLiteral("拒否データを保存できませんでした。$[%]$%"), {form->lpLogFile, saved});
        if (!failures.isEmpty())
            ui::msgBox(failures.join(QStringLiteral("\r\n")), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kTitle);
    }
    // Copied out of the form, which may no longer exist after unload. As a QPointer it also turns
    // null if the owner itself is destroyed meanwhile.
    const QPointer<QWidget> owner = form->formParent;
    if (owner)
        owner->setEnabled(form->nParentEnabled);
    form->closing_ = true;
    form->unload();
    // The owner takes the keyboard back as the active window, in front: left to itself, the
    // window manager gives it to the window clicked last, which may be one held behind the log.
    if (owner) {
        QWidget* window = owner->window();
        window->raise();
        window->activateWindow();
        owner->setFocus();
    }
}

} // namespace exchange
