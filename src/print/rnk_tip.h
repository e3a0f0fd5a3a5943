#pragma once
// The event-result prompt RnkTip: another screen fills it with an event and a class when it
// has finished with that event; OK prints the event's ranked results on the printer, Cancel
// prints nothing. Each use is a fresh prompt that closes itself.

#include "platform/report/report_control.h"
#include "platform/ui/screen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace print {

class RnkTip : public ui::Screen {
    Q_OBJECT
public:
    explicit RnkTip(QWidget* parent = nullptr);

    void Command1_Click(); // OK
    void Command2_Click(); // ｷｬﾝｾﾙ

    QLabel* Label1; // 競技No.
    QLabel* Label2; // the event number
    QLabel* Label3; // 対象ｸﾗｽ
    QLineEdit* Text1; // the class
    QPushButton* Command1;
    QPushButton* Command2;
    report::ReportControl CrystalReport1; // always the printer

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Fills a fresh prompt as its callers do and shows it modally: the event number, and with
// classes in use the class box shown with `classText`, else " 0" in a hidden box.
void showEventResultPrompt(QWidget* caller, const QString& eventText, const QString& classText, bool classUse);

} // namespace print
