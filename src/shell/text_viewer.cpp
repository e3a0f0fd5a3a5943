/*
 * Shows a decoded text file in a window of its own and prints what that window holds. showFile()
 * replaces the text and the title and brings the window forward; print() works from the view's
 * text and not from the file, so the paper matches the screen even when the file has changed
 * since.
 */
#include "shell/text_viewer.h"

#include "platform/printer/system_printer.h"
#include "platform/sjis/cp932.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/print_job.h"
#include "shell/text_print.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

TextViewer::TextViewer(QWidget* parent)
    : QDialog(parent)
    , view_(new QPlainTextEdit(this))
{
    view_->setReadOnly(true);
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* buttons = new QDialogButtonBox(this);
    auto* print = buttons->addButton(QStringLiteral("印刷"), QDialogButtonBox::ActionRole);
    auto* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    // As in a text editor, Enter in the text presses neither button.
    print->setAutoDefault(false);
    close->setAutoDefault(false);
    ui::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    ui::connect(print, &QPushButton::clicked, this, &TextViewer::print);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addWidget(buttons);
    resize(640, 480);
}

bool TextViewer::showFile(const QString& path)
{
    QFile file(path);
    // An unreadable file returns before the view is touched, so an earlier text and title stay.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    view_->setPlainText(sjis::fromCp932(file.readAll()));
    setWindowTitle(QFileInfo(path).fileName());
    show();
    raise();
    activateWindow();
    return true;
}

void TextViewer::print()
{
    // An empty view still prints one empty line, since split() of an empty string yields one
    // element.
    ui::runPrintJob([this] { printTextLines(printer::systemPrinter(), text().split(QLatin1Char('\n'))); });
}

QString TextViewer::text() const
{
    return view_->toPlainText();
}

} // namespace shell
