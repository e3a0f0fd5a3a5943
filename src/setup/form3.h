#pragma once
// Form3: the meet settings, the class tab and the member-body reload.

#include "platform/ui/activation_watch.h"
#include "platform/ui/screen.h"
#include "setup/settings_store.h"

#include <array>
#include <map>
#include <memory>
#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace setup {

class ClassTab;
class SettingsRow;

class Form3 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form3(QWidget* parent = nullptr);
    ~Form3() override;

    void Command10_Click(); // 終了(F10): saves and closes
    void reloadMemberBodies(bool newNumbers); // 新番号にする / 旧番号にする
    // Chooses an option of a group as the operator does.
    void choose(Group group, int value);
    int currentValue(Group group) const { return values_[static_cast<size_t>(group)]; }
    QButtonGroup* group(Group g) const { return groups_[static_cast<size_t>(g)]; }

    QLabel* Label1; // meet name 1
    QLabel* Label2; // hint line
    QTabWidget* SSTab1;
    ClassTab* classTab;
    QWidget* Picture6;
    QGroupBox* entryCheckFrame;
    QGroupBox* paralympicsFrame;
    QRadioButton* paralympicsUse;
    QRadioButton* paralympicsNoUse;
    std::array<QComboBox*, 2> recordLines{}; // 上段, 下段
    std::array<QLabel*, 2> recordMarks{};
    QPushButton* cmdNEW;
    QPushButton* cmdOld;
    QPushButton* Command10;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool fieldEntered(QWidget* field) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void buildPoolTab(QWidget* tab);
    void buildEventTab(QWidget* tab);
    void buildPrintTab(QWidget* tab);
    QGroupBox* optionFrame(QWidget* tab, Group g, const QString& title, const QStringList& captions, int first,
                           int left, int top, int width, int height);
    void load();
    void fillRecordLines();
    void tabKey(int tab);
    void classKey(int key); // F5-F9: the class commands, on the class tab of a meet with classes
    void tabChanged(int tab);
    SettingsValues valuesToSave() const;
    // Whether the meet is divided into classes and stores none; nullopt when the count could
    // not be read (said as every error of the close is), which is never taken for no class.
    std::optional<bool> classesMissing() const;
    // The close up to its save; nullopt when it stops with the window open and nothing asked.
    std::optional<SaveOutcome> saveForClose();

    std::unique_ptr<SettingsRow> row_;
    bool classesInUse_ = false;
    std::array<QButtonGroup*, kGroupCount> groups_{};
    std::array<int, kGroupCount> values_{};
    std::map<int, QString> marks_; // general record name number -> its mark
    ui::ActivationWatch* activations_ = new ui::ActivationWatch(*this);
    bool paralympicsShown_ = false; // fixed at load: the screen never turns the frame on
};

} // namespace setup
