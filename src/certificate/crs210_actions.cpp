// The actions of the print settings screen and the procedures that move its settings between
// the fields and the layout database.
#include "certificate/crs210.h"

#include "certificate/crs_globals.h"
#include "certificate/layout_store.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace crs {

namespace {

constexpr QChar kCr(u'\r');
const QString kCaption = QStringLiteral("賞状印刷設定");
const QString kStoreTitle = QStringLiteral("賞状印刷設定登録");
// The value msgAns_ keeps when no step has refused: checkedRanks sets it, a refusal or a cancel
// overwrites it, and registerNew and change report success only if it is still there.
constexpr int kYes = 6;

// Dereferenced without a test, so the layout database must be open before this screen is used.
dao::Database& layoutDb() { return *swgene::gPrintDB; }

void tell(const QString& text, ui::MsgIcon icon = ui::MsgIcon::None, const QString& title = appTitle())
{
    ui::msgBox(text, ui::MsgButtons::Ok, icon, title);
}

// Anything but Yes counts as a refusal.
bool confirmed(const QString& text, ui::MsgIcon icon = ui::MsgIcon::Question)
{
    return ui::msgBox(text, ui::MsgButtons::YesNo, icon, appTitle()) == ui::MsgAnswer::Yes;
}

// The procedure of the registration and the change: refusal and overwrite question under
// the program's title, a row deleted meanwhile skipped, the rest under the store's title.
DbProcedure storeProcedure()
{
    DbProcedure proc(kStoreTitle, DbProcedure::Kind::Editor);
    proc.setWording(dberr::Wording::B);
    proc.setSkipDeleted(true);
    return proc;
}

// The screen's own reads and writes, reported under its caption.
bool screenStep(const std::function<void()>& body) { return DbProcedure(kCaption).run(body); }

} // namespace

// The decided number has to be read first, because SUB_KetteiDataSet shows the layout that gSaveNo
// names. Filling the boxes and showing the settings mark the data as changed, so the flags are
// cleared only after them.
void CRS210::load()
{
    SHEET_COMBO->addItems(paperTexts());
    SHEET_COMBO->setCurrentIndex(0);
    screenStep([] { gSaveNo = decidedLayout(layoutDb()); });
    SUB_TaikaiComboSet();
    SUB_KetteiDataSet();
    DataChg = false;
    DataMan = false;
    SSCommand1->setEnabled(true);
}

QString CRS210::selectedLine() const
{
    const QListWidgetItem* item = List1->currentItem();
    return item == nullptr ? QString() : item->text();
}

void CRS210::SUB_TaikaiComboSet()
{
    // The first item added to an empty combo box becomes its current one and fires the change
    // signal, which must not read the list yet.
    filling_ = true;
    Cmb_R->addItem(QStringLiteral("ALL"));
    int current = -1;
    // The meet arrays are read from index 1 up to and including gTaikaiCount.
    for (int position = 1; position <= gTaikaiCount; ++position) {
        if (gTaikaiNoList[size_t(position)] == 0)
            continue; // a numbered folder without a meet database
        Cmb_R->addItem(listLine(gTaikaiNoList[size_t(position)], gTaikaiNameList[size_t(position)]));
        // Skipped positions make the box index differ from the position: with position 2 empty,
        // position 3 lands at index 2, after ALL and position 1. Hence the index is taken from the
        // count.
        if (gTaikaiNoList[size_t(position)] == swgene::gTaikaiNo)
            current = Cmb_R->count() - 1;
    }
    Cmb_R->setCurrentIndex(-1);
    filling_ = false;
    // With filling_ off again, this selection fires the handler and fills the list through
    // SUB_HozonListSet. If the chosen meet is not among the entries, nothing is selected,
    // taikaiEntry_ stays empty and registerNew refuses.
    if (current >= 0) {
        taikaiEntry_ = Cmb_R->itemText(current);
        Cmb_R->setCurrentIndex(current);
    }
}

// Refills the list for the meet shown in the box, or for all meets under ALL. The default line
// comes first even when the read fails, so the stored layouts start at row 1.
void CRS210::SUB_HozonListSet()
{
    filling_ = true;
    List1->clear();
    std::vector<std::pair<short, QString>> layouts;
    const QString meet = Cmb_R->currentText();
    const bool read = screenStep([&] {
        const std::optional<short> meetNo =
            meet == QStringLiteral("ALL") ? std::nullopt : std::optional<short>(FNC_ListNo(meet));
        layouts = layoutsOf(layoutDb(), meetNo);
    });
    List1->addItem(defaultLayoutLine());
    for (const auto& [number, name] : layouts)
        List1->addItem(listLine(number, name));
    // No row stays selected after a refill, so callers that want their line back must select it
    // again.
    List1->setCurrentRow(-1);
    filling_ = false;
    // With no stored layout the default line is selected, and as filling_ is already off this runs
    // listClicked and shows its settings. After a failed read nothing is selected, because an
    // empty result then says nothing about the database.
    if (read && layouts.empty())
        List1->setCurrentRow(0);
}

// Runs for selections made by code as well as by the operator, so setCurrentRow outside a refill
// reloads the fields. With no current item the number stays 0, the layout buttons go off and the
// fields are left alone.
void CRS210::listClicked()
{
    setLayoutButtons(true);
    const QString line = selectedLine();
    short number = 0;
    if (!line.isEmpty() && !screenStep([&] { number = FNC_ListNo(line); }))
        return;
    gSaveNo = number;
    if (number == 0)
        setLayoutButtons(false);
    if (List1->currentItem() == nullptr) {
        tell(QStringLiteral("レイアウトを指定してください。"));
        return;
    }
    SUB_ListDataSet();
}

void CRS210::SUB_ListDataSet()
{
    gSaveNo = FNC_ListNo(selectedLine());
    SUB_KetteiDataSet();
}

// Shows the layout numbered gSaveNo, or the default settings if none is stored under it. After a
// failed read the fields keep what they had.
void CRS210::SUB_KetteiDataSet()
{
    std::optional<PrintSettings> stored;
    if (!screenStep([&] { stored = loadPrintSettings(layoutDb(), gSaveNo); }))
        return;
    showSettings(stored.value_or(defaultPrintSettings()));
}

// Looks at the boxes only once DataChg is set. The first empty one is named in the message and
// gets the keyboard, and msgAns_ = 1 keeps the caller from reporting success.
bool CRS210::ranksFilled()
{
    if (!DataChg)
        return true;
    const std::optional<int> empty = firstEmptyRankBox(shownSettings());
    if (!empty)
        return true;
    tell(emptyRankBoxMessage(*empty), ui::MsgIcon::Information, kCaption);
    msgAns_ = 1;
    ranks_[size_t(*empty)]->setFocus();
    return false;
}

std::optional<std::array<short, 4>> CRS210::checkedRanks()
{
    msgAns_ = kYes;
    if (!ranksFilled())
        return std::nullopt;
    // Converted before anything is written, so a refused value leaves no partial layout.
    const std::optional<std::array<short, 4>> ranks = rankLimits(shownSettings());
    if (!ranks) {
        tell(QStringLiteral("型が一致しません。"), ui::MsgIcon::Critical, kStoreTitle);
        saveErrFlg_ = 1;
    }
    return ranks;
}

// Checks the ranks, takes a number, asks for a name and only then writes. It returns nothing:
// registerNew reads the outcome from msgAns_ and saveErrFlg_.
void CRS210::SUB_PrtDataToroku()
{
    const std::optional<std::array<short, 4>> ranks = checkedRanks();
    if (!ranks)
        return;
    DbProcedure proc = storeProcedure();
    NewLayout layout;
    if (!proc.run([&] { layout.number = nextLayoutNumber(layoutDb()); })) {
        saveErrFlg_ = 1;
        return;
    }
    // A name that is too long is asked for again; only an accepted name or a cancel leaves the
    // loop.
    for (;;) {
        layout.name = askText(QStringLiteral("名前をつけてください。"), QStringLiteral("内容の保存"));
        const NameVerdict verdict = checkLayoutName(layout.name);
        if (verdict == NameVerdict::Accepted)
            break;
        if (verdict == NameVerdict::Cancelled) {
            tell(QStringLiteral("キャンセルされました。"));
            msgAns_ = 0;
            return;
        }
        tell(QStringLiteral("名前は50文字までです。"));
    }
    // The new number becomes current only once a name is accepted.
    gSaveNo = layout.number;
    layout.meetNo = swgene::gTaikaiNo;
    layout.ranks = *ranks;
    layout.settings = shownSettings();
    // A failed insert only sets the flag; the list is refilled all the same and shows what is
    // really stored.
    if (!proc.run([&] { insertLayout(layoutDb(), proc, layout); }))
        saveErrFlg_ = 1;
    SUB_HozonListSet();
}

void CRS210::SUB_PrtDataKoshin()
{
    const std::optional<std::array<short, 4>> ranks = checkedRanks();
    if (!ranks)
        return;
    DbProcedure proc = storeProcedure();
    // Separates two outcomes: run returns false when the step failed, while found is false when
    // the step ran but no layout had that number.
    bool found = true;
    const QString line = selectedLine();
    if (!proc.run([&] { found = storePrintSettings(layoutDb(), proc, FNC_ListNo(line), *ranks, shownSettings()); })) {
        saveErrFlg_ = 1;
        return;
    }
    if (!found) {
        tell(QStringLiteral("データが存在しません。誤って消去された可能性があります。"));
        msgAns_ = 1;
        return;
    }
    SUB_HozonListSet();
}

bool CRS210::hasSelection(const QString& refusal)
{
    if (List1->currentItem() != nullptr)
        return true;
    tell(refusal, ui::MsgIcon::Information);
    return false;
}

void CRS210::registerNew()
{
    // A new layout is stored under the current meet, so the box must show that meet. Under ALL or
    // another meet the refilled list would not match the row worked out below.
    if (Cmb_R->currentText() != taikaiEntry_ || taikaiEntry_.isEmpty()) {
        tell(QStringLiteral("保存されている表示内容を[") + FNC_ListName(taikaiEntry_) + QStringLiteral("]に選択して下さい。"));
        return;
    }
    // The count before the insert is the last row after it: the default line and three layouts
    // give 4, and the new list has rows 0 to 4.
    listPos_ = List1->count();
    saveErrFlg_ = 0;
    SUB_PrtDataToroku();
    if (msgAns_ == kYes && saveErrFlg_ != 1) {
        tell(QStringLiteral("登録されました。"), ui::MsgIcon::Information, kCaption);
        // Selecting the row reloads the fields and sets DataChg through showSettings, so the flags
        // must be cleared after it, not before.
        List1->setCurrentRow(listPos_);
        DataChg = false;
        DataMan = false;
    }
}

void CRS210::change()
{
    if (!hasSelection(QStringLiteral("リストを選択してください。")))
        return;
    if (!confirmed(FNC_ListName(selectedLine()) + QStringLiteral("の内容を変更します。") + kCr + QStringLiteral("よろしいですか？")))
        return;
    // Remembered now because the refill in SUB_PrtDataKoshin drops the selection.
    listPos_ = List1->currentRow();
    saveErrFlg_ = 0;
    SUB_PrtDataKoshin();
    if (msgAns_ == kYes && saveErrFlg_ != 1) {
        tell(QStringLiteral("完了しました。"));
        List1->setCurrentRow(listPos_);
    }
}

void CRS210::decide()
{
    if (!hasSelection(QStringLiteral("リストを選択してください。")))
        return;
    const QString line = selectedLine();
    if (!screenStep([&] {
            gSaveNo = FNC_ListNo(line);
            decideLayout(layoutDb(), gSaveNo);
        }))
        return;
    tell(FNC_ListName(line) + QStringLiteral("を使用します。"), ui::MsgIcon::Information);
    // Set only after the decision was stored, so a failed step leaves the old name in place.
    gSaveName = FNC_ListName(line);
}

void CRS210::rename()
{
    if (!hasSelection(QStringLiteral("リストを選択してください。")))
        return;
    listPos_ = List1->currentRow();
    const QString line = selectedLine();
    const QString name = askText(QStringLiteral("変更後の名前を入れてください。"), QStringLiteral("名前の変更"));
    // An empty answer is a cancel and ends quietly, unlike in the registration, which reports it.
    if (name.isEmpty())
        return;
    if (checkLayoutName(name) == NameVerdict::TooLong) {
        tell(QStringLiteral("名前は50文字までです。"));
        return;
    }
    short number = 0;
    QString stored;
    // The question below quotes the name from the database, not the one in the list line.
    if (!screenStep([&] {
            number = FNC_ListNo(line);
            stored = layoutName(layoutDb(), number);
        }))
        return;
    if (!confirmed(stored + QStringLiteral("を") + name + QStringLiteral("に変更します。") + kCr + QStringLiteral("よろしいですか？")))
        return;
    if (!screenStep([&] { renameLayout(layoutDb(), number, name); }))
        return;
    SUB_HozonListSet();
    // Brings the selection back after the refill and, through listClicked, reloads the fields.
    List1->setCurrentRow(listPos_);
}

void CRS210::remove()
{
    if (!hasSelection(QStringLiteral("リストを選択して下さい。")))
        return;
    const QString line = selectedLine();
    if (!confirmed(FNC_ListName(line) + QStringLiteral("を削除します。") + kCr + QStringLiteral("よろしいですか？")))
        return;
    short decided = 0;
    if (!screenStep([&] {
            gSaveNo = FNC_ListNo(line);
            decided = decidedLayout(layoutDb());
        }))
        return;
    // A layout that is not the decided one needs no second question, so go starts as true.
    bool go = true;
    if (decided == gSaveNo)
        go = confirmed(QStringLiteral("削除しようとしているレイアウトが、現在のレイアウトに設定されています。") + kCr
                           + QStringLiteral("削除を実行した後、レイアウトを決定しないと、デフォルト設定になります。") + kCr + kCr
                           + QString(24, u' ') + QStringLiteral("削除を実行しますか？"),
                       ui::MsgIcon::Information);
    if (go) {
        DbProcedure proc(kCaption);
        // The list line goes only once the database delete has succeeded. takeItem hands the item
        // over to the caller, who has to delete it; it can also move the selection and so change
        // gSaveNo through listClicked, which is harmless once deleteLayout has used the number.
        if (proc.run([&] { deleteLayout(layoutDb(), proc, gSaveNo); }))
            delete List1->takeItem(List1->currentRow());
    }
    // Reached after a refused second question or a failed delete as well, so the default line ends
    // up selected in those cases too.
    List1->setCurrentRow(0);
}

} // namespace crs
