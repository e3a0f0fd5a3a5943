#pragma once
// The booklet screens: the operator moves events into the lower list, chooses the print
// method, the start heat, the frame and the fonts, and prints with F4. One screen class for
// the three page editions; Form55, Form32 and Form13 are its editions. The result sheets in
// programme form (Form33, Form76) are further editions with their own page drawer.

#include "print/booklet_edition.h"
#include "print/booklet_run.h"
#include "platform/ui/screen.h"

#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace print {

class BookletScreen : public ui::Screen {
    Q_OBJECT
public:
    // drawPages: the page drawer of a sheet in the booklet's page form; empty for the booklet.
    BookletScreen(const booklet::Edition& edition, QWidget* parent = nullptr, booklet::DrawerFactory drawPages = {});

    const booklet::Edition& edition() const { return edition_; }

    void Command1_Click();  // 設定(F1)
    void Command4_Click();  // 印刷(F4): the print run
    void Command10_Click(); // 終了(F10)
    void CommandA_Click();  // ▼
    void CommandB_Click();  // ▲
    void CommandC_Click();  // ▼▼
    void CommandD_Click();  // ▲▲

    QLabel* Label1;  // meet name
    QLabel* Label2;  // hint
    QLabel* Label4;  // heading of List1
    QLabel* Label5;  // heading of List2
    QLabel* Label3_1; // start heat
    QLabel* Label6 = nullptr; // paper note (12-heat edition)
    QComboBox* Combo1;
    QListWidget* List1;
    QListWidget* List2;
    QPushButton* CommandA;
    QPushButton* CommandB;
    QPushButton* CommandC;
    QPushButton* CommandD;
    QRadioButton* Option1[4]; // event names gothic, mincho; swimmer names gothic, mincho
    QRadioButton* Option3;    // １競技毎
    QRadioButton* Option4;    // 連続
    QRadioButton* Option5;    // 連続（新記録付）
    QCheckBox* Check1;        // 外枠印刷
    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* Command10;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void load();
    // Fills the list with every event of the programme; false after a reported failure.
    bool fillList(QListWidget* list, short step);
    // The list lines of every event; database errors are thrown.
    QStringList eventLines();

    const booklet::Edition& edition_;
    booklet::DrawerFactory drawPages_;
    bool printNoUse_ = false;
    bool classUse_ = false;
    // A failure while opening that is told when the screen shows: number and text.
    std::optional<std::pair<int, QString>> openingFailure_;
};

class Form55 : public BookletScreen {
public:
    explicit Form55(QWidget* parent = nullptr) : BookletScreen(booklet::twelveHeatEdition(), parent) {}
};

class Form32 : public BookletScreen {
public:
    explicit Form32(QWidget* parent = nullptr) : BookletScreen(booklet::eightHeatEdition(), parent) {}
};

class Form13 : public BookletScreen {
public:
    explicit Form13(QWidget* parent = nullptr) : BookletScreen(booklet::tenHeatEdition(), parent) {}
};

} // namespace print
