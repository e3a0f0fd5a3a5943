#pragma once
// Form8: the organisation register. The boxes show one row (registered, or a number not
// registered yet) with change flags against it; register stores the name and reading in
// fixed widths and offers the next number, insert and copy place the boxes before a
// clicked line.

#include "common/rows_read.h"
#include "platform/ui/screen.h"
#include "teams/numbered_lines.h"

#include <QVariant>

#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace teams {

struct RegisterRow;

class Form8 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form8(QWidget* parent = nullptr);

    bool placementPending() const { return pending_; }
    QVariant shownNumber() const { return vDantaiNo_; }

    void List1_Click();     // the selection handling: a click, or a selection the screen makes
    void Command4_Click();  // 印刷(F4)
    void Command5_Click();  // 登録(F5)
    void Command6_Click();  // 挿入(F6)
    void Command7_Click();  // 複写(F7)
    void Command8_Click();  // 削除(F8)
    void Command9_Click();  // ｷｬﾝｾﾙ(F9)
    void Command10_Click(); // 終了(F10)

    QLabel* Label1;
    QListWidget* List1;
    QLineEdit* Text1;   // number
    QLineEdit* ImText1; // name
    QLineEdit* Text3;   // reading
    QLabel* Label2;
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
    // The shown row (form8.cpp). A read another terminal refuses is reported and leaves what
    // the screen shows as it stood; the saves then ask before they overwrite a stored row.
    enum class Found { Yes, No, Unread };
    void newSet();
    Found recGet(int number);
    void disp();
    void listSet(bool opening = false);
    bool numberChecked();
    bool inputChecked();
    void selectLine(int row);
    void selectNumber(int number);
    bool anyEdit() const { return changed_[1] || changed_[2]; }
    void numberLeft();
    // Writes and commands (form8_commands.cpp).
    bool storeRow(const RegisterRow& row);
    bool saveBoxes(const QVariant& number); // unpadded, as the change questions save
    void changeSave();
    void arm(const QString& hint);
    void insertAt(int target);
    void endPlacement();

    NumberedLines lines_;
    common::RowsRead rowsRead_;
    QVariant vDantaiNo_;
    QString vDantaiMei_;
    QString sDantaiKana_;
    std::array<bool, 3> changed_{};
    bool pending_ = false;
    QString pendingName_;
    QString pendingKana_;
    int prevIndex_ = -1;
    bool clickSkip_ = false;
    bool leaving_ = false;
};

} // namespace teams
