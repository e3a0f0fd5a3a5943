#pragma once
// Form14: deck-seeding sheets. The operator names a first-round event by picking it from the
// programme or by sex, stroke, distance and class, may merge classes into one sheet, and
// picks among the programme rows when the programme holds the event more than once.

#include "platform/ui/screen.h"
#include "print/deck_choice.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ui {
class ActivationWatch;
}

namespace print {

class Form14 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form14(QWidget* parent = nullptr);
    bool loadedOk() const { return loadedOk_; }

    void Form_Activate();
    void List1_Click();
    void Command1_Click();  // 選択クリア
    void Command4_Click();  // 印刷(F4)
    void List2_DblClick();
    void Command10_Click(); // 終了(F10)

    QLabel* Label1; // meet name
    QListWidget* List1; // first-round events
    std::array<QComboBox*, 5> Combo{}; // event number, sex, stroke, distance, class
    QLabel* Label2; // hint line
    QCheckBox* Check1; // 複数クラス指定
    QGroupBox* Frame5;
    std::array<QRadioButton*, 2> Option7{}; // ｴﾝﾄﾘｰﾀｲﾑのみ, 優先順＋ｴﾝﾄﾘｰﾀｲﾑ
    QListWidget* LsClass; // classes not picked
    QListWidget* LsSort;  // picked classes
    QPushButton* Command1;
    QGroupBox* Frame2; // 重複競技印刷対象
    QListWidget* List2; // programme rows of the choice
    QPushButton* Command4;
    QPushButton* Command10;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool previewKey(QKeyEvent& event, QWidget* target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    bool loadEvents();
    void SUB_ClassListLoad();
    void SUB_DupEventListSet();
    void SUB_DeckSheetPrint();
    void selectEventOfDuplicate(const QString& duplicateLine);
    void selectListLine(int row);
    int comboIndexOf(QWidget* target) const;
    DeckChoiceKey choiceKey() const;

    ui::ActivationWatch* activations_ = nullptr;
    std::vector<ProgramRow> programme_; // read at each activation
    bool classDivision_ = false;
    bool loadedOk_ = true;
    bool bEventsListed = false;
    bool bListSync = false;
    bool bDupPick = false;
};

void showDeckSheets();

} // namespace print
