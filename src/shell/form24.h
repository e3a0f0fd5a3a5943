#pragma once
// Form24: the meet selection window, the program's main window once the start-up window has
// handed over. Lists the meets of the meet-data root, opens or creates one (F1), writes and
// shows the meet list (F5), deletes a meet (F7) and ends the program (F10).

#include "platform/ui/screen.h"

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace shell {

class ClickLabel;
class TextViewer;

class Form24 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form24(QWidget* parent = nullptr);
    ~Form24() override;

    // Loading: settings, meet list, report work database. False when the program must end
    // (the reason has been shown).
    bool load();

    void selectMeet();     // Command1, F1, Enter in the list
    void writeMeetList();  // Command2, F5
    void deleteMeet();     // Command3, F7
    void leaveProgram();   // Command10, F10

    QListWidget* meetList() const { return List1; }
    QLineEdit* numberBox() const { return Text1; }
    QLineEdit* nameBox() const { return Text2; }
    QString shownName() const;
    TextViewer* listViewer() const { return viewer_; }

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool previewKey(QKeyEvent& event, QWidget* target) override;
    bool fieldEntered(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void scanAndList();
    void listClicked();
    // Takes the number typed as leaving the box does; false when it was refused.
    bool numberBoxLeft();
    bool FNC_TaikaiNoCheck();
    void stopSelect();
    void hint(QWidget* control);

    // select road steps (form24_select.cpp)
    bool ensureMeetFolder(const QString& folder);
    bool openChosenMeet(bool newMeet);

    QLabel* Picture1;
    QListWidget* List1;
    QLineEdit* Text1;
    ClickLabel* Label1;
    QLineEdit* Text2;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command10;
    QLabel* LBL_OP;
    TextViewer* viewer_ = nullptr;

    QString meetRoot_;
    QString templatePath_;
    QString programFolder_;
    std::vector<int> numberTable_;
    int currentNumber_ = 0;
};

// Ends the program: quits the event loop once it runs (nothing in tests).
void endProgram();
bool programEnded();
// A new run of the program in the same process (headless runs start one per case).
void startProgramRun();

} // namespace shell
