#pragma once
// Form9: pool-condition readings by day and time.

#include "common/rows_read.h"
#include "platform/ui/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace setup {

struct PoolInput;

class Form9 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form9(QWidget* parent = nullptr);

    void Command5_Click();  // 登録(F5)
    void Command8_Click();  // 削除(F8)
    void Command9_Click();  // ｷｬﾝｾﾙ(F9)
    void Command10_Click(); // 終了(F10)

    QLabel* Label1; // meet name 1
    QListWidget* List1;
    QLineEdit* Text1; // date
    QLineEdit* Text2; // time
    QComboBox* Combo1; // weather
    QLineEdit* Text3;  // air
    QLineEdit* Text4;  // water
    QLineEdit* Text5;  // humidity
    QLabel* Label2;    // hint line
    QPushButton* Command5;
    QPushButton* Command8;
    QPushButton* Command9;
    QPushButton* Command10;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool fieldEntered(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void load();
    void refillList(bool opening = false); // the opening reports a refused read
    void clearInput();
    void pickLine(int row);
    void page(bool down);
    PoolInput input() const;

    QString periodFirst_, periodLast_;
    // Whether the latest read of the readings succeeded: a save over a reading asks first when not.
    common::RowsRead rowsRead_;
};

} // namespace setup
