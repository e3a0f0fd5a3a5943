#pragma once
// Form73: start lists. The operator picks an event from the list or types its number, types
// a heat (none or 0 for every heat) and prints or previews through the start-list entry.

#include "platform/report/report_control.h"
#include "platform/ui/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace print {

class Form73 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form73(QWidget* parent = nullptr);
    bool loadedOk() const { return loadedOk_; }

    void List1_Click();
    void Command5_Click();  // 印刷(F5)
    void Command10_Click(); // 終了(F10)

    QLabel* Label1;    // meet name
    QLabel* Label3;    // column heading
    QListWidget* List1;
    QLineEdit* Text1;  // event number
    QLineEdit* Text2;  // heat
    QLabel* Label2;    // hint line
    QComboBox* Combo1; // printer or preview
    QPushButton* Command5;
    QPushButton* Command10;
    report::ReportControl CrystalReport1;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool previewKey(QKeyEvent& event, QWidget* target) override;
    bool fieldEntered(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void load();
    void activate();
    void eventEntered();
    void filterEvent();
    void filterHeat();

    bool loadedOk_ = false;
    bool bListLoaded = false;
};

// Shows the single instance; a list that cannot be loaded closes it again.
void showStartLists();

} // namespace print
