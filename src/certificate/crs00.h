#pragma once
// CRS00, the certificate program's main window for the chosen meet (a frame for the work
// screens, with the meet in its status bar), and CRSMENU, its main menu.

#include "platform/ui/screen.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;

namespace crs {

class CRS00 : public QMainWindow {
    Q_OBJECT
public:
    // The load steps: the meet-settings cache of the chosen meet, then the main menu, which
    // comes on view with the window.
    explicit CRS00(QWidget* parent = nullptr);
    void setVisible(bool visible) override;

    void setMeetTexts(const QString& panel1, const QString& panel2);
    QString panelText(int panel) const;

    void showSettingsScreen(); // 印刷設定(&1)
    void showPrintScreen();    // 印刷処理(&2)
    void endSystem();          // システム終了(&X)
    // Closes the window for the program's own way on (no end of the program).
    void closeForHandOver();
    // Puts a work screen at the top-left corner of the client area, under the menu bar.
    void placeInClientArea(QWidget& screen) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static bool printRunning();
    // The window standing over this one (the menu, a work screen, a box over one of them)
    // that was active last; nullptr when none is on view.
    QWidget* ownWindowActiveLast() const;
    // Minimised, the window keeps which of its windows had the keyboard; restored, it gives the
    // keyboard back to that one, since the main window has no keys of its own.
    QPointer<QWidget> keyboardBeforeMinimise_;
    QLabel* panel1_;
    QLabel* panel2_;
    bool handingOver_ = false;
};

class CRSMENU : public ui::Screen {
    Q_OBJECT
public:
    explicit CRSMENU(QWidget* parent = nullptr);
    void settings();    // SSCommand3, F1
    void print();       // SSCommand4, F2: only with a decided layout
    void backToMeets(); // SSCommand5, F10, Esc

protected:
    void bindKeys(ui::KeyCommands& keys) override;

private:
    QPushButton* SSCommand3;
    QPushButton* SSCommand4;
    QPushButton* SSCommand5;
};

// The main window, created (and loaded) on first use; closing it closes its screens.
CRS00& mainWindow();
CRS00* findMainWindow();
void closeMainWindow();

// Opens the certificate print screen; set by the print screen's own code.
extern std::function<void()> openPrintScreen;

} // namespace crs
