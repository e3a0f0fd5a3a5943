#pragma once
// Form50: the swimmer register. One swimmer at a time with its entries; the rows are read
// and written through the swimmer store, each save and delete one transaction.

#include "platform/ui/screen.h"
#include "swimmers/entry_table.h"
#include "swimmers/swimmer_record.h"
#include "swimmers/swimmer_store.h"

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ui {
class ActivationWatch;
}

namespace swimmers {

class Form50 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form50(QWidget* parent = nullptr);
    ~Form50() override;

    // Edit mode from the search: the number box holds the swimmer, and the number box,
    // print, search and copy memory are disabled for the life of the window.
    void setEditMode(const QString& numberText);
    int currentNumber() const { return currentNumber_; }
    const EntryTable& entries() const { return entries_; }

    void SSCommandA_Click(); // first
    void SSCommandB_Click(); // previous
    void SSCommandC_Click(); // next
    void SSCommandD_Click(); // last
    void Command1_Click();   // ｴﾝﾄﾘｰ(F1)
    void Command2_Click();   // 複写(F2)
    void Command3_Click();   // 削除(F3): the selected entry line
    void Command4_Click();   // 印刷(F4)
    void Command5_Click();   // 登録(F5)
    void Command6_Click();   // 検索(F6)
    void Command7_Click();   // 複写(F7)
    void Command8_Click();   // 削除(F8): the swimmer
    void Command9_Click();   // ｷｬﾝｾﾙ(F9)
    void Command10_Click();  // 終了(F10)
    void List1_Click(int row);

    QLabel* Label1;   // meet name
    QLabel* Label2;   // hint line
    QLineEdit* Text3; // number
    std::array<QRadioButton*, 2> Option1; // sex
    QLineEdit* ImText1; // name
    QLineEdit* Text5;   // kana
    std::array<QRadioButton*, 5> Option3; // main affiliation 1-4 (0 unused)
    std::array<QLineEdit*, 3> affNumber;  // Text11, Text12, Text13
    std::array<QLineEdit*, 3> affName;    // ImText2, ImText3, ImText4
    std::array<QLineEdit*, 3> affKana;    // Text21, Text2, Text1
    QComboBox* Combo2;  // school
    QLineEdit* Text16;  // grade
    QLineEdit* Text6;   // birth date
    QLineEdit* Text14;  // organisation number
    QComboBox* Combo4;  // organisation list
    QLineEdit* Text10;  // federation code (new)
    QLineEdit* Text17;  // search code
    QLineEdit* Text15;  // member body (hidden)
    QLineEdit* Text7;   // federation code (old)
    QListWidget* List1; // entries
    QComboBox* Combo1;  // entry line number
    QComboBox* Combo6;  // stroke
    QComboBox* Combo7;  // distance
    QComboBox* Combo8;  // class
    QLineEdit* Text8;   // entry time
    QCheckBox* Check1;  // withdrawn
    QLabel* classHeading;
    std::array<QPushButton*, 11> Command; // 1..10 (0 unused)
    std::array<QPushButton*, 4> SSCommand; // first, previous, next, last

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    // Function keys act only with no Shift, Ctrl or Alt held; Enter in the entry list moves on.
    bool previewKey(QKeyEvent& event, QWidget* target) override;
    bool fieldEntered(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildSwimmerFrame();
    void buildEntryFrame();
    void buildButtons();
    void openScreen();
    // Each navigation button first counts the swimmers; none: the message, and true.
    bool registerEmpty();
    // Leaves the swimmer on screen for the one `find` gives; the message when there is none.
    // Without `leaveFirst` the swimmer on screen is left without the question.
    void moveTo(const std::function<std::optional<int>()>& find, const char* noneText, bool information,
                bool leaveFirst = true);
    void previous(bool leaveFirst);
    // The operator's return to the window: the swimmer in the number box read afresh, unless
    // the screen holds typed data not yet saved.
    void activated();
    void showAgainAsStored();

    // The swimmer fields (form50_fields.cpp)
    // Puts a number (or nothing) into the number box; what the operator types there after it
    // differs from what was put.
    void putNumber(const QString& text);
    void Disp_Clear();
    void SUB_SenshuDataSet(const TSenshuRecord& record);
    TSenshuRecord screenRecord() const;
    bool FNC_SenshuDataGet(TSenshuRecord& record);
    bool numberBoxConfirmed(bool byEnter); // false: refused, the focus back in the box
    void affiliationLeft(int row);
    void organisationLeft();
    void organisationPicked(); // the organisation list's item into the 団体No. box
    void gradeFocused();
    void gradeLeft();
    void birthDateLeft();
    void selectOrganisation(int number);
    void fieldFocused(QWidget* field);

    // The entries (form50_entries.cpp)
    void fillEntryLists();
    void SUB_EntryLoad(const std::vector<TEntryRecord>& stored);
    void SUB_EntryListShow();
    void clearEditRow();
    EntryLine editRowLine() const;
    void showEntryInEditRow(int row);
    // The line-number box left: its line is chosen as by a click on the list, so that the
    // edit row a keyboard operator fills next has its line.
    void lineNumberLeft();
    bool classDivision() const;
    // The class list's item for a stored class number; -1 with class division when that
    // class no longer exists. Without class division, the one blank item.
    int classItemOf(int classNo) const;
    // The item the class box's text names; -1 for none (with class division, the blank
    // item of a meet without classes names none).
    int chosenClassIndex() const;
    // The edit row holds, unedited, a line whose class no longer exists: registering it
    // again would drop the class, so the line stays as stored.
    bool keepsMissingClass(int row, const EntryLine& line) const;
    // The edit row holds what the operator chose or typed and did not register with F1.
    bool editRowTyped() const;
    std::vector<TEntryRecord> entryRecords(int number, int sex) const;
    bool entryTimeLeft(); // false: refused, the focus back in the box
    // The time box's check when F1 or F5 is pressed in it; false when it refused the text.
    bool entryTimeChecked();

    // Reading and writing (form50_save.cpp)
    // How a swimmer is read: waiting for a lock another terminal holds, or quietly, as the
    // refresh of what the screen shows already (kept as it is when the read fails).
    enum class Reading { Waiting, Quiet };
    void showSwimmer(int number, Reading reading = Reading::Waiting);
    void showBlank(int number);
    // Whether the screen differs from the stored swimmer; none when the stored one could not be read.
    std::optional<bool> FNC_SenshuChangeCheck(int number);
    // On the blank screen of an unregistered number: anything typed or chosen but the sex and
    // the main affiliation a blank screen sets, or an entry.
    bool newSwimmerTyped() const;
    // Anything typed since the swimmer was shown (another terminal's later change is no
    // typing): a field, an entry line, the edit row.
    bool typedSinceShown() const;
    int FNC_SenshuSaveBeforeLeave(int number);
    // Refused: nothing written (a database error or more entry rows than the register
    // holds); Declined: No to another terminal's change, the screen left as it stands.
    enum class Written { Saved, Declined, Refused };
    Written writeSwimmer(const TSenshuRecord& record);
    void afterSave(int saved);
    void refuseDeleteOfKept(const std::vector<SwimmerSeat>& seats, const std::vector<TeamLeg>& legs);

    int currentNumber_ = 0;
    int defaultSex_ = 1;
    bool editMode_ = false;
    bool copyMode_ = false;
    int copySource_ = -1;
    int listRowAtKey_ = -1; // the entry list's line when an arrow key went down in it
    bool opened_ = false;
    bool organisationDropped_ = false; // the organisation list has opened its drop-down
    EntryTable entries_;
    std::optional<StoredSwimmer> asLoaded_; // the swimmer and his entry rows as last read
    TSenshuRecord shown_; // the swimmer fields as last shown
    QString numberPut_;   // the number box's text as the screen last put it
    std::optional<TSenshuRecord> copyMemory_;
    ui::ActivationWatch* activations_ = nullptr;
};

} // namespace swimmers
