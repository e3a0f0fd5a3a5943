#pragma once
// What the individual and the relay heat sheet share: the lane rows (lane number, number
// box, line) with the reserve box and list, the search panel, the hint line, the five
// buttons with their keys, and the placement and lanes of the heat handed over.

#include "common/db_procedure.h"
#include "heats/heat_sheet_chooser.h"
#include "heats/heat_sheet_store.h"
#include "platform/report/report_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/screen.h"

#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QComboBox;

namespace shell {
class ClickLabel;
}

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace heats {

class HeatSheetScreen : public ui::Screen {
    Q_OBJECT
public:
    void Command4_Click(); // 印刷(F4): save when modified, print the heat's start list
    void Command5_Click(); // 登録(F5): save and close
    void Command8_Click(); // 削除(F8)
    void closeAsked();     // ｷｬﾝｾﾙ(F9), 終了(F10)

    bool modified() const { return mEditFlg != 0; }
    // The column headings over the lane lines, 0 "コース" to 7 (the class).
    QLabel* heading(int column) const { return Label4[static_cast<std::size_t>(column)]; }

    // Index 1..10 the lanes, 11 the reserve box (SheetBox, which reports its leaving).
    std::array<QLineEdit*, 12> Text6{};
    std::array<QLabel*, 12> Label6{};
    QListWidget* List2;
    QComboBox* Combo2;
    QLineEdit* Text7;
    QListWidget* List1;
    QLabel* Label2;
    report::ReportControl CrystalReport1;

protected:
    HeatSheetScreen(const HeatSheetHandOver& handOver, const QString& designCaption, QWidget* parent);

    // The saving of the sheet; false when it stopped (the operator was told why).
    virtual bool saveSheet() = 0;
    // F8 on the box that last had the focus; the box to give the focus back, if any.
    virtual QWidget* deleteFocused() = 0;
    // Loads the heat as stored.
    virtual void reloadHeat() = 0;
    // A stored seat's number and line in its box (1..10 a lane, 11 the reserve box).
    virtual void showStoredSeat(const LoadedSeat& seat, int box) = 0;
    // The lanes the last save let take what is stored, shown as stored.
    virtual void showTakenLanes() = 0;

    // The reserve list and the reserve box as stored (the box keeps the last reserve).
    void showStoredReserves(const std::vector<LoadedSeat>& reserves);
    // The database procedure of a save, under the sheet's caption.
    DbProcedure editor() const;
    // After a save (`ran` false when a database error stopped it, already told): what it
    // took from what is stored is shown; an entrant twice (`duplicateText`) or a heat the
    // programme no longer has is told. True when saved.
    bool saveEnded(bool ran, HeatSave outcome, const QString& duplicateText);

    // Placement, the body heading, the round kind, the lanes in use and the reserve controls.
    void placeForHeat();

    // A white bordered line of the sheet in the sheet's fixed-pitch face, so that its columns
    // stand under the heading's; a click on it is reported.
    shell::ClickLabel* addLine(int left, int top, int width);
    // Shows a line as the one whose box has the focus, or as a plain one.
    static void markLine(QLabel* line, bool focused);
    void bindKeys(ui::KeyCommands& keys) override;

    // The search panel: the item in use follows the item box when the search text gets the
    // focus; Enter runs the search. False when the search could not run.
    void searchFocused();
    bool runSearch(int item, bool relay, int affiliationChoice);
    void searchEntered(bool relay, int affiliationChoice);

    QStringList reserveLines() const;
    void setReserveLines(const QStringList& lines);
    // 1..11 for a lane box or the reserve box, else 0.
    int laneBoxIndex(const QObject* watched) const;
    bool classDivision() const;
    // A reader under the sheet's caption whose messages name `data`.
    DbProcedure reader(const QString& data) const;
    // Shows where a number stands twice (the reserve line selected, or the lane box with the
    // focus) and tells `message`.
    void showDuplicate(const DuplicatePlaces& places, const QString& message);
    // Shows the place of a number the save found unregistered and tells the operator.
    void showUnregistered(const UnregisteredNumber& unregistered);
    // The focus to lane box `lane`, or the reserve box showing `number`'s reserve line.
    void showPlace(bool reserve, int lane, int number);
    // The leaving check of a number box, after it was right-aligned: an emptied box gets
    // its old number back and an unchanged one is left; a changed one marks the sheet and is
    // looked up by `refusal`, which gives the refusal text (empty when the number is taken).
    // A refused number is put back, the box keeps the focus and the operator is told. True
    // when a changed number was taken.
    bool numberTaken(QLineEdit* box, const QString& oldText, const std::function<QString(const QString&)>& refusal);
    // Pending events run, then the message.
    static void tell(const QString& text, ui::MsgIcon icon);
    // Empties lane boxes 1..10 and their lines.
    void clearLanes();
    // A click on a reserve line puts it into the reserve box.
    void reserveClicked();
    // Puts the reserve box's number and line into the reserve list.
    void keepReserveInList();
    // The lane boxes stop reporting to the sheet.
    void disconnectBoxes();
    void showHint(const QString& text);

    HeatSheetHandOver mHandOver;
    std::unique_ptr<HeatSheetStore> mStore;
    int mRoundKind = 0;
    int mLaneCount = 8;
    bool mReservesShown = false;
    int mEditFlg = 0;
    int mSearchItem = -1;

    std::array<QLabel*, 8> Label4{};
    std::array<QLabel*, 12> Label3{}; // lane numbers; 11 the reserve box's "補欠No."
    QLabel* Label8_1;                 // "補欠ﾘｽﾄ"
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command8;
    QPushButton* Command9;
    QPushButton* Command10;
};

} // namespace heats
