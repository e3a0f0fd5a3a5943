#pragma once
// A read-only window that shows a code-page-932 text file, in place of a text editor: the
// meet list file is shown here without blocking the window that wrote it.

#include <QDialog>

class QPlainTextEdit;

namespace shell {

class TextViewer : public QDialog {
    Q_OBJECT
public:
    explicit TextViewer(QWidget* parent = nullptr);

    // Reads the file and shows it; false (and nothing shown) when it cannot be read.
    bool showFile(const QString& path);
    QString text() const;
    // "印刷": the text on the program's printer (numbered PDF files in a print-to-PDF folder).
    void print();

private:
    QPlainTextEdit* view_;
};

} // namespace shell
