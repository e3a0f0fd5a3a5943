#pragma once
// CRS210, the print settings screen: the certificate texts, the rank limits per round and
// the paper of one layout at a time, the layouts stored per meet, and registering, changing,
// renaming, deleting and deciding them.

#include "certificate/layout_format.h"
#include "platform/ui/screen.h"

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace crs {

class CRS210 : public ui::Screen {
    Q_OBJECT
public:
    explicit CRS210(QWidget* parent = nullptr);

    // The opening steps: paper box, decided layout, meet box, layout list, fields.
    void load();

    // Changed-data flags.
    bool DataMan = false;
    bool DataChg = false;
    void SUB_CmdBtnTrue();

    // 新規: the registration of a new layout.
    void SUB_PrtDataToroku();

    void registerNew();   // SSCommand1, F5
    void change();        // SSCommand4, F6
    void decide();        // SSCommand2, F9
    void rename();        // SSCommand5
    void remove();        // SSDelete
    void closeScreen();   // SSCommand3, F10, Esc

    // The input box (prompt, title) → answer; empty for Cancel. Tests replace it.
    std::function<QString(const QString&, const QString&)> askText;

    int msgAns() const { return msgAns_; }
    QComboBox* meetBox() const { return Cmb_R; }
    QListWidget* layoutList() const { return List1; }
    QComboBox* paperBox() const { return SHEET_COMBO; }
    QLineEdit* rankBox(int i) const { return ranks_[size_t(i)]; }
    // The text fields: one-line boxes, and several-line wrapped ones for 大会名前段 and 文.
    QWidget* textBox(int i) const { return texts_[size_t(i)]; }
    QString fieldText(int i) const;
    QPushButton* deleteButton() const { return SSDelete; }

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildFields();
    void buildButtons();
    PrintSettings shownSettings() const;
    void showSettings(const PrintSettings& settings);
    void setLayoutButtons(bool on);

    // Storage procedures of the screen.
    void SUB_TaikaiComboSet();
    void SUB_HozonListSet();
    void SUB_KetteiDataSet();
    void SUB_ListDataSet();
    void SUB_PrtDataKoshin();
    void listClicked();
    bool ranksFilled();
    // The four rank limits, checked (while the settings changed) and converted; nullopt after
    // the refusal was shown.
    std::optional<std::array<short, 4>> checkedRanks();
    QString selectedLine() const;
    // A list line is selected; otherwise the refusal is shown.
    bool hasSelection(const QString& refusal);

    QComboBox* Cmb_R;
    QListWidget* List1;
    QComboBox* SHEET_COMBO;
    std::array<QLineEdit*, 4> ranks_{};
    void setFieldText(int i, const QString& text);
    std::array<QWidget*, 8> texts_{};
    QPushButton* SSCommand1; // 新規
    QPushButton* SSCommand4; // 変更
    QPushButton* SSCommand2; // 決定
    QPushButton* SSCommand3; // 閉じる
    QPushButton* SSDelete;
    QPushButton* SSCommand5; // 名前の変更
    int msgAns_ = 0;
    int saveErrFlg_ = 0;
    int listPos_ = 0;
    QString taikaiEntry_;
    bool filling_ = false;
};

class CRS00;

// Shows the screen (opening it when it is not open) inside the main window.
void openSettingsScreen(CRS00& mainWindow);

} // namespace crs
