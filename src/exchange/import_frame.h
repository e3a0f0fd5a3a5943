#pragma once
// The frame of the file import screens: the input file (F1), the numbering (the numbers of
// the file, or from a start number), the run (F5) and the way out (F10, Esc). Each screen
// gives its captions and its import routine.

#include "exchange/encoding_choice.h"
#include "exchange/import_run.h"
#include "platform/ui/screen.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace dao {
class Database;
}

namespace exchange {

struct ImportFrameTexts {
    QString title;
    QString keepNumbers;   // Option1(0)
    QString fromStart;     // Option1(1)
    QString dialogTitle;
    QString missingStart;  // message for a missing start number
    QString confirmation;  // after "［" and the path
    int maxStart = 29999;
    int startWidth = 5;
};

class ImportFrame : public ui::Screen {
    Q_OBJECT
public:
    ImportFrame(const ImportFrameTexts& texts, QWidget* parent = nullptr);

    void Command1_Click();  // 指定(F1)
    void Command5_Click();  // 実行(F5)
    void Command10_Click(); // 終了(F10)

    // Status lines 1 and 2: the first 30 bytes of the text; "" clears the line.
    void SUB_ImportStatus1(const QString& text);
    void SUB_ImportStatus2(const QString& text);

    QLabel* Label1; // meet name
    QLabel* Label2; // hint
    QLabel* Label3; // status line 1
    QLabel* Label4; // status line 2
    QLabel* Label5; // chosen file, upper case
    QRadioButton* Option1[2];
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command5;
    QPushButton* Command10;
    QProgressBar* ProgressBar1;

    bool bUseFileNo() const;
    int nStartNo = 0;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool fieldEntered(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The screen's import routine.
    virtual ImportOutcome importRoutine(dao::Database& db, const QString& path) = 0;
    // The encoding the file is judged to be in.
    virtual FileJudgement judgeFile(const QString& path) const = 0;
    // What the operator chose for a file, or lines (records) of it, that read both ways.
    EncodingChoice fileEncoding() const { return encoding_.value_or(EncodingChoice{}); }

private:
    bool FNC_ImportFileCheck(const QString& path);
    ImportFrameTexts texts_;
    std::optional<EncodingChoice> encoding_;
};

} // namespace exchange
