#pragma once
// Form200: the start of the partner import. The operator picks the folder that holds the
// partner's swimmer and entry files and the numbering, and starts the import with F5;
// F10 gives the menu back.

#include "platform/ui/screen.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace shell {
class DriveList;
class FolderList;
} // namespace shell

namespace exchange {

class Form200 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form200(QWidget* parent = nullptr);

    void Command1_Click(); // 取り込み開始 (F5)
    void Command2_Click(); // 終了 (F10)

    // The folder chosen in the folder list.
    QString chosenFolder() const;
    // Opens the folder in the folder list, with its drive.
    void chooseFolder(const QString& folder);

    shell::DriveList* Drive1;
    shell::FolderList* Dir1;
    QLineEdit* Text1;        // first new number
    QRadioButton* Option1[2];
    QPushButton* Command1;
    QPushButton* Command2;
    QStatusBar* StatusBar1;
    QPlainTextEdit* Text2;   // notice

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* ctlLastFocus_ = nullptr;
};

// Disables the owner, shows Form200 and lets events run until the window gives the owner
// back (SUB_OwnerFormRelease).
void SUB_KdwImportFormOpen(QWidget* owner);
void SUB_OwnerFormRelease();

} // namespace exchange
