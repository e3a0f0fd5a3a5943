#pragma once
// Form201: the progress and rejection-log window of the partner import. It shows the
// record in hand, its entries, a status light and the progress, keeps the rejection log
// and takes the operator's stop request.

#include "exchange/kdw_records.h"
#include "platform/ui/screen.h"

#include <QPointer>

#include <map>
#include <vector>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace exchange {

class Form201 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form201(QWidget* parent = nullptr);

    QPointer<QWidget> formParent;
    bool nParentEnabled = true;
    QString lpLogFile;
    int nErrCount = 0;
    int nBodyStart = 0;

    QLabel* label(const QString& name) const; // L_PlayerID, L_Status_Detail, ...
    QLabel* L_Status[5] = {};
    QListWidget* List1;
    QProgressBar* ProgressBar1;
    QStatusBar* StatusBar1;
    QPushButton* Command1; // 中止(&A)
    QString command1Tag;
    QString logText() const { return logText_; }
    int statusShown() const { return statusShown_; }

    void Command1_Click();

    // The driver's operations on the window.
    bool FNC_LogFormProgress(int position, int count, int oldNumber, int newNumber, const FixedRecord& swimmer,
                             const std::vector<FixedRecord>& entries);
    void SUB_LogFormStatus(int state);
    void SUB_LogFormReject(int state, int oldNumber, int newNumber, const QString& reason);

protected:
    bool queryUnload() override { return closing_; }

private:
    friend void SUB_LogFormClose();
    std::map<QString, QLabel*> labels_;
    QString logText_;
    int statusShown_ = 0;
    bool closing_ = false;
};

// Opens the window over the owner, which stays disabled until SUB_LogFormClose.
Form201& SUB_LogFormOpen(QWidget* owner, const QString& logFile);
// Prints and saves the log when it holds rejections (a failure of either is reported),
// gives the owner back its state and the focus, and unloads the window.
void SUB_LogFormClose();

} // namespace exchange
