#pragma once
// Form6: the record settings. Three tabs: the record-name lists ("新記録設定"), the records
// ("新記録登録") and the standard times ("標準記録登録"); the two last are twins, each a
// RecordPane over its own controls and the shared logic of RecordTable.

#include "records/name_lists.h"
#include "records/record_table.h"

#include "platform/ui/screen.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace records {

// The controls and state of the records tab or of the standard-times tab.
struct RecordPane {
    explicit RecordPane(Tab t) : tab(t), table(t) {}
    Tab tab;
    RecordTable table;
    QComboBox* category = nullptr; // Combo5 / Combo10
    QComboBox* name = nullptr;     // Combo6 (records only)
    QComboBox* sex = nullptr;
    QComboBox* stroke = nullptr;
    QComboBox* distance = nullptr;
    std::vector<QLineEdit*> boxes; // Text5-Text9 / Text10
    std::array<QListWidget*, 2> lists{};
    QPushButton* registerButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* cancelButton = nullptr;
    bool mousePressed = false; // a list of the pair was pressed since the pair was built
    bool building = false;     // the lists are being rebuilt: selections load without asking
};

class Form6 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form6(QWidget* parent = nullptr);
    bool loadedOk() const { return loadedOk_; }

    void Command4_Click();  // 印刷(F4)
    void Command10_Click(); // 終了(F10)
    void Command15_Click(); // names: 登録(F5)
    void Command19_Click(); // names: ｷｬﾝｾﾙ(F9)
    void registerEntry(RecordPane& pane); // Command25 / Command35
    void deleteEntry(RecordPane& pane);   // Command28 / Command38
    void cancelEntry(RecordPane& pane);   // Command29 / Command39

    QLabel* Label1; // meet name
    QLabel* Label2; // hint line
    QTabWidget* SSTab1;
    QPushButton* Command4;
    QPushButton* Command10;
    // Names tab: slots 0-9 the general list, 10-19 the shown class's list.
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    std::array<QLineEdit*, 20> Text3{};
    std::array<QLineEdit*, 20> Text4{};
    std::array<QComboBox*, 20> Combo1{};
    QListWidget* List1;
    QPushButton* Command15;
    QPushButton* Command19;
    RecordPane records{Tab::Records};     // Combo5, Combo6, Combo2-4, Text5-9, List2, Command25/28/29
    RecordPane standards{Tab::Standards}; // Combo10, Combo7-9, Text10, List3, Command35/38/39

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool fieldEntered(QWidget* field) override;
    void changeEvent(QEvent* event) override;

private:
    // Whole screen.
    void buildNamesTab(QWidget* tab);
    void buildPane(RecordPane& pane, QWidget* tab);
    void load();
    bool askUnregistered(bool bringToFront);
    void showHint(const QString& text);
    // Runs a reaction of the screen; a database error shows "データベースに異常があります。".
    static void guarded(const std::function<void()>& reaction);

    // Names tab.
    void fillNamesTab();
    void fillClassChooser();
    void classChosen(int row);
    void showClass(int row);
    NameList slotTexts(int first) const;
    void putSlots(int first, const NameList& list);
    int classNumberAt(int row) const;
    bool registerNames();
    void refreshNameChoice();

    // Record panes.
    void fillChoices(RecordPane& pane);
    void categoryChosen(RecordPane& pane);
    void buildLists(RecordPane& pane, bool selectFirst);
    void refreshLists(RecordPane& pane);
    void lineChosen(RecordPane& pane, int sexIndex, int row);
    void clearEntry(RecordPane& pane);
    RecordEntry entryOf(const RecordPane& pane) const;
    bool entryChecked(RecordPane& pane);
    bool saveEntry(RecordPane& pane);
    RecordPane* paneOfList(QObject* list);

    NameLists names_;
    bool classDivision_ = false;
    int shownClassRow_ = -1;      // List1 row whose list fills the class slots
    bool choosingClass_ = false;  // List1 is being rebuilt or reselected by the screen
    bool loadedOk_ = false;
};

} // namespace records
