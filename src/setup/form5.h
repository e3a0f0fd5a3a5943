#pragma once
// Form5: the programme of events, with insertion, copying and compaction of the numbering.

#include "platform/ui/screen.h"

#include <vector>
#include "setup/programme_rules.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace setup {

class Form5 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form5(QWidget* parent = nullptr);

    enum class Mode { Normal, Insert, Copy };
    Mode mode() const { return mode_; }
    int currentEvent() const { return current_; }

    // The operator's commands.
    void List1_Click(); // a click on the selected line (none selected: a click beside the lines)
    void Command4_Click();  // 印刷(F4)
    void Command5_Click();  // 登録(F5)
    void Command6_Click();  // 挿入(F6)
    void Command7_Click();  // 複写(F7)
    void Command8_Click();  // 削除(F8)
    void Command9_Click();  // ｷｬﾝｾﾙ(F9)
    void Command10_Click(); // 終了(F10)
    void Command11_Click(); // No空詰

    QLabel* Label1; // meet name 1
    QListWidget* List1;
    QLineEdit* Text1; // number
    QLineEdit* Text2; // printed number
    QComboBox* Combo1; // sex
    QComboBox* Combo2; // stroke
    QComboBox* Combo3; // distance
    QComboBox* Combo4; // round
    QLineEdit* Text3;  // heats
    QComboBox* Combo5; // class
    QLineEdit* Text4;  // date
    QLineEdit* Text5;  // time
    QLabel* Label2;    // hint line
    QPushButton* Command4;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command8;
    QPushButton* Command11;
    QPushButton* Command5;
    QPushButton* Command9;
    QPushButton* Command10;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool fieldEntered(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void load();
    // Screen state (form5.cpp).
    ProgrammeSettings settings();
    ProgrammeInput input() const;
    void fillList();
    int lineNumber(int row, int digits = 3) const;
    void proposeFreeNumber();
    void clearFields();
    void showStored(const StoredEvent& event);
    void selectCurrent();
    void selectLine(int row);
    void focusAfterShow();
    void numberLeft();
    void page(bool down);
    void dropEmptyLine();
    // Operations (form5_actions.cpp).
    bool changedAndAsk(); // the change check: true when answered Yes
    bool checksPass();
    void registerEvent();
    void placeNewEvent(int clickedRow);
    void compact();

    bool classesInUse_ = false;
    bool printedInUse_ = false;
    QString defaultDate_;
    int current_ = 0;
    Mode mode_ = Mode::Normal;
    bool lineShown_ = false;
    bool ignoreClicks_ = false;
    bool leaving_ = false;
    std::vector<QLabel*> listCaptions_; // headings over the list's columns
    std::vector<QLabel*> rowCaptions_;  // captions over the edit row's boxes
};

} // namespace setup
