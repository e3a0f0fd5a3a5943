#pragma once
// Form4: the meet-name screen. Names, venue, period and remarks of the settings row, held
// open from load to close and edited optimistically.

#include "platform/dao/recordset.h"
#include "platform/ui/screen.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace setup {

class Form4 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form4(QWidget* parent = nullptr);
    bool loadedOk() const { return loadedOk_; }

    void Command5_Click();  // 登録(F5)
    void Command10_Click(); // 終了(F10)

    QLineEdit* Text1;  // meet name 1
    QLineEdit* Text6;  // meet name 2
    QLineEdit* Text3;  // venue
    QLineEdit* Text4;  // first day
    QLineEdit* Text5;  // last day
    QPlainTextEdit* Text10; // remarks
    QLabel* Label2;    // hint line
    QPushButton* Command5;
    QPushButton* Command10;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void limitRemarks();
    bool periodChecked();
    std::array<QString, 6> boxTexts() const;

    dao::Recordset rs_;
    bool loadedOk_ = false;
};

} // namespace setup
