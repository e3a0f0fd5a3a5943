#pragma once
// The class tab of the meet-settings screen: the class list, the input row of one class
// and its five commands.

#include "common/numbered_list.h"
#include "setup/class_rules.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace setup {

class ClassTab : public QWidget, private listedit::RegisterRows {
    Q_OBJECT
public:
    ClassTab(QWidget* parent, std::function<void(const QString&)> setHint);
    ~ClassTab() override;

    // The preparation of the load; with class division the proposed class is loaded.
    void prepare(bool classesInUse);
    listedit::Mode mode() const { return rows_->mode(); }
    int currentClass() const { return rows_->current(); }
    QString modeHint() const;

    void List1_Click();     // a click on the selected line
    void Command5_Click();  // 登録(F5)
    void Command6_Click();  // 挿入(F6)
    void Command7_Click();  // 複写(F7)
    void Command8_Click();  // 削除(F8)
    void Command9_Click();  // 取消(F9)
    void page(bool down);
    // The pending-change question: 0 nothing new, else the answer (Yes 6, No 7).
    int FNC_ClassChangedAsk();

    QListWidget* List1;
    QLineEdit* Text9;   // number
    QLineEdit* ImText1; // name
    QLineEdit* Text2;   // kana
    QLineEdit* Text3;   // first birth date
    QLineEdit* Text4;   // last birth date
    std::array<QComboBox*, 2> Combo3{};
    std::array<QLineEdit*, 2> Text5{};
    std::array<QLineEdit*, 2> Text1{};
    std::array<QPushButton*, 5> buttons{}; // Command5 .. Command9

    // Enter in a field of the row: true moves on to the next field.
    bool fieldEntered(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClassInput input() const;
    void loadStored(const StoredClass& row);
    // The list workflow's part of the tab.
    std::vector<QString> readLines() override;
    bool loadRow(int number) override;
    void clearInput() override;
    bool changedAndAsk() override { return FNC_ClassChangedAsk() == 6; }
    void registerInput() override { Command5_Click(); }
    void placeBefore(int clickedRow) override;
    void lineShown() override;
    void nothingChosen() override;

    std::function<void(const QString&)> setHint_;
    std::unique_ptr<listedit::NumberedList> rows_;
};

} // namespace setup
