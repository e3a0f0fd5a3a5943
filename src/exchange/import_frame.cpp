/*
 * Builds a fixed-size screen on which the operator names an input file and a numbering mode, then
 * carries the run from those fields to the import routine of the derived screen. Command1_Click
 * puts the chosen path into Label5, and Command5_Click reads it back from there, validates it,
 * settles the encoding and passes a callback to runImport. The numbering and the encoding do not
 * travel as arguments: nStartNo and encoding_ are set on the object before the run, and
 * importRoutine reads them through the members of the base class.
 */
#include "exchange/import_frame.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/form_helpers.h"
#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "exchange/encoding_question.h"
#include "exchange/import_run.h"
#include "exchange/kdw_conversions.h"
#include "platform/fs/paths.h"
#include "platform/ui/desktop.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace exchange {

namespace {

// The label belongs to parent, which deletes it. Positions are in twips and relative to that
// parent, so labels inside the group box count from the box's corner.
QLabel* placed(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* label = new QLabel(text, parent);
    ui::setGeometryTwips(*label, left, top, width, 300);
    return label;
}

// The cut is by bytes, not characters, to keep a long text within the status line. An empty text
// skips the cut and clears the label.
QString statusText(const QString& text)
{
    return text.isEmpty() ? QString() : FNC_ByteMid(text, 1, 30);
}

} // namespace

ImportFrame::ImportFrame(const ImportFrameTexts& texts, QWidget* parent) : ui::Screen(parent), texts_(texts)
{
    setWindowTitle(texts.title);
    setFixedSizeTwips(8400, 5000);
    Label1 = placed(this, 大会名取得(), 240, 120, 7900);
    Label2 = placed(this, QStringLiteral("入力元を指定してください"), 240, 480, 7900);
    auto* frame = new QGroupBox(QStringLiteral("入力元"), this);
    ui::setGeometryTwips(*frame, 240, 840, 7900, 2100);
    placed(frame, QStringLiteral("入力元ファイル名"), 120, 300, 1800);
    Label5 = placed(frame, QString(), 2000, 300, 4300);
    Command1 = new QPushButton(QStringLiteral("指定(F1)"), frame);
    ui::setGeometryTwips(*Command1, 6400, 260, 1300, 400);
    Option1[0] = new QRadioButton(texts.keepNumbers, frame);
    Option1[1] = new QRadioButton(texts.fromStart, frame);
    ui::setGeometryTwips(*Option1[0], 120, 900, 4000, 300);
    ui::setGeometryTwips(*Option1[1], 120, 1350, 4000, 300);
    Text1 = new QLineEdit(frame);
    Text1->setAlignment(Qt::AlignRight);
    ui::keepFieldText(Text1, sjis::TextLimit::characters(texts.startWidth));
    // The validator still lets an empty field or a 0 stand as unfinished input, so Command5_Click
    // has to test the number again before the run.
    Text1->setValidator(new QIntValidator(1, texts.maxStart, Text1));
    ui::setGeometryTwips(*Text1, 4300, 1320, 1200, 330);
    Text1->installEventFilter(this);
    // Keeping the file's own numbers is the default, so a run needs no start number unless the
    // operator switches. The two buttons exclude each other because they share the group box as
    // parent.
    Option1[0]->setChecked(true);
    // The clicked signal comes from the operator's choice and not from setChecked, so the line
    // above does not pull the focus into Text1.
    ui::connect(Option1[1], &QRadioButton::clicked, this, [this] { Text1->setFocus(); });
    Label3 = placed(this, QString(), 240, 3100, 4000);
    Label4 = placed(this, QString(), 240, 3450, 4000);
    ProgressBar1 = new QProgressBar(this);
    ui::setGeometryTwips(*ProgressBar1, 240, 3850, 4000, 300);
    Command5 = new QPushButton(QStringLiteral("実行(F5)"), this);
    Command10 = new QPushButton(QStringLiteral("終了(F10)"), this);
    ui::setGeometryTwips(*Command5, 5000, 4300, 1400, 450);
    ui::setGeometryTwips(*Command10, 6600, 4300, 1400, 450);
    ui::connect(Command1, &QPushButton::clicked, this, &ImportFrame::Command1_Click);
    ui::connect(Command5, &QPushButton::clicked, this, &ImportFrame::Command5_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &ImportFrame::Command10_Click);
    setWayOut([this] { Command10_Click(); });
    ui::centerOnScreen(*this);
}

bool ImportFrame::bUseFileNo() const
{
    return Option1[0]->isChecked();
}

void ImportFrame::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F1, [this] { Command1_Click(); });
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
    keys.bind(Qt::Key_Escape, [this] { Command10_Click(); });
}

// From the start number the focus goes straight to the run button; for other fields the base class
// decides.
bool ImportFrame::fieldEntered(QWidget* field)
{
    if (field == Text1) {
        Command5->setFocus();
        return false;
    }
    return ui::Screen::fieldEntered(field);
}

bool ImportFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The filter selects the old number so that typing replaces it, then still passes the event
    // on, so the field gets its normal focus handling.
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        SUB_TextSelectAll(Text1);
    return ui::Screen::eventFilter(watched, event);
}

void ImportFrame::SUB_ImportStatus1(const QString& text)
{
    Label3->setText(statusText(text));
}

void ImportFrame::SUB_ImportStatus2(const QString& text)
{
    Label4->setText(statusText(text));
}

// Leaving the dialog without a choice keeps the path chosen before.
void ImportFrame::Command1_Click()
{
    QFileDialog dialog(this, texts_.dialogTitle);
    dialog.setNameFilters({QStringLiteral("TEXT (*.csv *.txt *.dat *.CSV *.TXT *.DAT)"), QStringLiteral("All Files (*)")});
    dialog.setFileMode(QFileDialog::ExistingFile);
    ui::showFileListInJapanese(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().constFirst().trimmed();
    if (!chosen.isEmpty())
        Label5->setText(chosen.toUpper());
}

// Existence is tested before size because QFileInfo gives size 0 for a missing file too, which
// would then be reported as one without records.
bool ImportFrame::FNC_ImportFileCheck(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        ui::msgBox(FNC_MsgFormat(QStringLiteral("ファイルが見つかりません。$[%]"), {path}), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, texts_.title);
        return false;
    }
    if (QFileInfo(path).size() == 0) {
        ui::msgBox(QStringLiteral("レコードが在りません。正しいファイルを指定してください。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, texts_.title);
        return false;
    }
    return true;
}

void ImportFrame::Command5_Click()
{
    Command5->setEnabled(false);
    // The guard gives the button back at every return below, the early ones included, so new exits
    // need no code of their own for it.
    const auto enableAgain = qScopeGuard([this] { Command5->setEnabled(true); });
    const QString shown = Label5->text().trimmed();
    if (shown.isEmpty()) {
        ui::msgBox(QStringLiteral("入力ファイルを指定してください。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                   texts_.title);
        Command1->setFocus();
        return;
    }
    // The number is stored in both numbering modes, but a value below 1 stops the run only when
    // numbers are handed out from a start number.
    nStartNo = FNC_StrToInt(Text1->text());
    if (!bUseFileNo() && nStartNo < 1) {
        ui::msgBox(texts_.missingStart, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, texts_.title);
        Text1->setFocus();
        return;
    }
    if (ui::msgBox(QStringLiteral("［") + shown.toUpper() + texts_.confirmation, ui::MsgButtons::YesNo,
                   ui::MsgIcon::Question, texts_.title)
        != ui::MsgAnswer::Yes)
        return;
    // The file is shown in capitals; on this system its name keeps its own letter case.
    const QString path = fs::findExisting(shown).value_or(shown);
    if (!FNC_ImportFileCheck(path))
        return;
    // A file, or a line of it, that reads both ways is settled with the operator before the
    // meet is held.
    encoding_ = chooseFileEncoding(judgeFile(path), texts_.title);
    // No value means that the run is given up at this point, before runImport has touched the
    // database. The member is assigned anew on each run, so a choice made for an earlier file does
    // not carry over.
    if (!encoding_)
        return;
    // The result is not needed here because runImport shows its own message for each ending. The
    // status lines and the bar are cleared whatever the ending was.
    runImport(texts_.title, [&](dao::Database& db) { return importRoutine(db, path); });
    SUB_ImportStatus1(QString());
    SUB_ImportStatus2(QString());
    ProgressBar1->setValue(0);
}

void ImportFrame::Command10_Click()
{
    unload();
}

} // namespace exchange
