#pragma once
// What the two point result screens share: the meet-name and hint labels, the class box,
// the result tabs, the buttons 並べ替え (F1), 印刷 (F4), 結果作成 (F5) and 終了 (F10), and
// their keys: each key runs its action also while the button is disabled, and only F10 and
// Esc, which end the screen, are kept from the focused control.

#include "platform/ui/screen.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;

namespace points {

class PointResultScreen : public ui::Screen {
    Q_OBJECT
public:
    void Combo1_Click(); // the class for the next result creation
    virtual void Command1_Click() = 0;
    virtual void Command4_Click() = 0;
    virtual void Command5_Click() = 0;
    void Command10_Click() { unload(); }

    QLabel* Label1;
    QLabel* Label2;
    QComboBox* Combo1;
    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command10;
    QTabWidget* SSTab1;

protected:
    PointResultScreen(const QString& caption, const QString& hint, QWidget* parent);
    // Lays the controls out: meet name; class box, 結果作成 and `besideResult`; the tabs; the
    // buttons; the hint line (rows 0 to 4).
    QGridLayout* arrangeControls(QWidget* besideResult);
    // Fills the meet name and the class box; called by the screen once its controls exist.
    void loadMeet();
    // The page heading of the list in front: meet name, list title and class name; empty
    // before the first result creation.
    QString printHeading() const;
    virtual void bindMoreKeys(ui::KeyCommands&) {}

    void bindKeys(ui::KeyCommands& keys) override;
    bool previewKey(QKeyEvent& event, QWidget* target) override;

private:
    ui::KeyCommands keys_;
};

} // namespace points
