#pragma once
// Form57: the relay team register. An eight-row page of the team table with its scroll
// bar, one input line for the current team number, and the commands register, insert,
// copy, delete, cancel, print and end.

#include "common/rows_read.h"
#include "platform/ui/screen.h"
#include "teams/team_rules.h"
#include "teams/team_table.h"

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace shell {
class ClickLabel;
}

namespace teams {

class Form57 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form57(QWidget* parent = nullptr);
    ~Form57() override;

    // False when the team table or the settings could not be read; the screen then ends.
    bool loadedOk() const { return table_ != nullptr; }
    int currentNumber() const { return vCurNo_; }
    int insMode() const { return insMode_; }
    int highlightedRow() const; // 1 to 8, 0 when no row is highlighted

    void Label3_Click(int row); // a click on row 1 to 8
    void Command4_Click();      // 印刷(F4)
    void Command5_Click();      // 登録(F5)
    void Command6_Click();      // 挿入(F6)
    void Command7_Click();      // 複写(F7)
    void Command8_Click();      // 削除(F8)
    void Command9_Click();      // ｷｬﾝｾﾙ(F9)
    void Command10_Click();     // 終了(F10)

    QLabel* Label1; // meet name and hint
    std::array<shell::ClickLabel*, 9> Label3{}; // rows 1 to 8
    QScrollBar* VScroll1;
    QLineEdit* Text2;   // No.
    QLineEdit* Text3;   // 所属No
    QLineEdit* ImText1; // チーム名
    QLineEdit* Text5;   // ﾖﾐｶﾞﾅ
    QComboBox* Combo1;  // 団体 / 加盟
    QComboBox* Combo2;  // 学種
    QComboBox* Combo3;  // ｸﾗｽ
    QComboBox* Combo4;  // 種目
    QComboBox* Combo5;  // 距離
    QComboBox* Combo6;  // 性別
    QLineEdit* Text6;   // ｴﾝﾄﾘｰﾀｲﾑ
    QLabel* Label2;     // hint line
    std::array<QPushButton*, 7> commands{}; // 印刷(F4) .. 終了(F10)

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool fieldEntered(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void buildInputLine();
    void load();
    void fillLists();
    // The page and the input line (form57.cpp, form57_show.cpp).
    void scrollChange();
    void drawPage(int top);
    void colorReset();
    void highlight(int row, bool on);
    int rowNumber(int row) const;
    void inputClear();
    void teamShow();
    void showFields(const StoredTeam& team);
    int changeCheck();
    int bodyValue() const;
    int bodyIndexFor(int stored) const;
    int classValue() const;
    TeamInput input() const;
    void numberLeft();
    void affiliationLookup();
    void page(bool down);
    // The team table still stands on the open meet; said once when it does not (form57_commands.cpp).
    bool teamsAtHand();
    // Commands (form57_commands.cpp).
    bool inputChecked();
    void registerTeam();
    bool armPlacement();
    void teamInsert(int place);
    void countTeams();

    std::unique_ptr<TeamTable> table_;
    // Whether the latest read of the teams succeeded: a save over a team asks first when not.
    common::RowsRead rowsRead_;
    int vCurNo_ = -1;
    int insMode_ = 0;
    int teamCount_ = 0;
    bool listRedraw_ = true;
    bool changeCheck_ = false;
    int dantaiMode_ = 0;
    bool classOn_ = false;
    bool leaving_ = false;
    int highlightRow_ = 0;
};

} // namespace teams
