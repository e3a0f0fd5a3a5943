#pragma once
// Form5: the programme of events, with insertion, copying and compaction of the numbering.

#include "common/numbered_list.h"
#include "platform/ui/screen.h"
#include "setup/programme_rules.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace setup {

class Form5 : public ui::Screen, private listedit::RegisterRows {
    Q_OBJECT
public:
    explicit Form5(QWidget* parent = nullptr);
    ~Form5() override;

    using Mode = listedit::Mode;
    Mode mode() const { return rows_->mode(); }
    int currentEvent() const { return rows_->current(); }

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
    void proposeFreeNumber();
    void showStored(const StoredEvent& event);
    void focusAfterShow();
    // The list workflow's part of the screen.
    std::vector<QString> readLines() override;
    bool loadRow(int number) override;
    void clearInput() override; // the fields but the number box
    void lineShown() override { focusAfterShow(); }
    // Operations (form5_actions.cpp).
    bool changedAndAsk() override; // the change check: true when answered Yes
    void registerInput() override { registerEvent(); }
    void placeBefore(int clickedRow) override; // insert and copy modes
    bool checksPass();
    void registerEvent();
    void compact();

    bool classesInUse_ = false;
    bool printedInUse_ = false;
    QString defaultDate_;
    std::unique_ptr<listedit::NumberedList> rows_;
};

} // namespace setup
