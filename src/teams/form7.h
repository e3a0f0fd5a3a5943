#pragma once
// Form7: the affiliation register. One input line edits the row of the current number;
// register moves on to the next number, insert and copy place the input line before a
// clicked line (moving the following run up), and 再割当 rebuilds the register from the
// swimmers.

#include "common/numbered_list.h"
#include "platform/ui/screen.h"

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace teams {

class Form7 : public ui::Screen, private listedit::RegisterRows {
    Q_OBJECT
public:
    explicit Form7(QWidget* parent = nullptr);

    int insMode() const { return static_cast<int>(rows_->mode()); } // 0 none, 1 insert, 2 copy
    int currentNumber() const { return rows_->current(); }
    // False when the load could not read the register: the opener then ends the screen, as
    // the end step does, so nothing is ever typed over rows it never showed.
    bool loadedOk() const { return loadedOk_; }

    void List1_Click() { rows_->click(); } // a click on the selected line
    void Command1_Click();  // 再割当(F1): click only
    void Command4_Click();  // 印刷(F4)
    void Command5_Click();  // 登録(F5)
    void Command6_Click();  // 挿入(F6)
    void Command7_Click();  // 複写(F7)
    void Command8_Click();  // 削除(F8)
    void Command9_Click();  // ｷｬﾝｾﾙ(F9)
    void Command10_Click(); // 終了(F10)

    QLabel* Label1; // meet name
    QListWidget* List1;
    QLineEdit* Text3;   // number
    QLineEdit* ImText1; // name
    QLineEdit* Text6;   // reading
    QLabel* Label2;     // hint line
    QProgressBar* ProgressBar1;
    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command8;
    QPushButton* Command9;
    QPushButton* Command10;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool fieldEntered(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void showRegister(); // refill, first free number, current number: after loading and 再割当
    bool inputChecked();
    int changeCheck(); // 0 unchanged, 6 Yes, 7 No
    void armPlacement(listedit::Mode mode, const QString& hint);
    // The list workflow's questions to this screen.
    std::vector<QString> readLines() override;
    bool loadRow(int number) override;
    void clearInput() override;
    bool changedAndAsk() override { return changeCheck() == 6; }
    void registerInput() override;
    void placeBefore(int row) override;
    void lineShown() override;
    void nothingChosen() override;

    std::unique_ptr<listedit::NumberedList> rows_;
    bool loadedOk_ = false;
};

} // namespace teams
