// Form50: the swimmer fields, their checks as they are left, and the moves of a swimmer
// record between the screen and memory.

#include "swimmers/form50.h"

#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/sjis/text_input.h"
#include "platform/ui/focus_selection.h"
#include "platform/ui/message_box.h"
#include "swimmers/entry_rules.h"
#include "swimmers/swimmer_fields.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace swimmers {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Zero shows as an empty box. Other values are padded on the left to at least the given width, so
// 12 at four places becomes two blanks and 12; a longer number is not cut.
QString numberText(int value, int places) { return value == 0 ? QString() : QString::number(value).rightJustified(places); }

// Trims first, because numberText and the right alignment put blanks before the digits.
int boxNumber(const QLineEdit* box) { return FNC_StrToInt(box->text().trimmed()); }

// The keys that move the current line of a list; eventFilter treats a line reached with them like
// a click.
bool movesInList(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown
           || key == Qt::Key_Home || key == Qt::Key_End;
}

// The name of a registered affiliation or organisation; none when it is not registered.
std::optional<std::pair<QString, QString>> lookUp(const QString& sql, int number)
{
    // Takes the columns by position, so the query must select the name first and the kana second.
    // Both callers run it inside DbProcedure::run.
    auto rs = swgene::gDB->openRecordset(sql, dao::RecordsetType::Snapshot, dao::RecordsetOption::ReadOnly, {number});
    if (rs.eof())
        return std::nullopt;
    return std::make_pair(rs.field(0).toString(), rs.field(1).toString());
}

} // namespace

void Form50::putNumber(const QString& text)
{
    Text3->setText(text);
    // Reads the text back from the box instead of keeping the argument: a line edit may shorten
    // what it is given, and that difference must not count as typing.
    numberPut_ = Text3->text();
}

// Empties the fields and the entry table together, but leaves currentNumber_, shown_ and asLoaded_
// alone; a caller that changes swimmers has to see to those.
void Form50::Disp_Clear()
{
    putNumber(QString());
    Option1[static_cast<std::size_t>(defaultSex_ == 2 ? 1 : 0)]->setChecked(true);
    ImText1->clear();
    Text5->clear();
    // Option 4 is also what screenRecord falls back to when no option is set.
    Option3[4]->setChecked(true);
    for (std::size_t k = 0; k < 3; ++k) {
        affNumber[k]->clear();
        affName[k]->clear();
        affKana[k]->clear();
    }
    Text16->setText(QStringLiteral(" "));
    for (QLineEdit* box : {Text6, Text14, Text7, Text15, Text17, Text10})
        box->clear();
    List1->clear();
    // The table is emptied along with the list, so that no line of the previous swimmer remains
    // behind an empty list.
    entries_.load({});
    Combo2->setCurrentIndex(0);
    if (Combo4->count() > 0)
        Combo4->setCurrentIndex(0);
    clearEditRow();
}

// Shows the swimmer fields and makes this swimmer the current number. The entries are not part of
// it; they go through SUB_EntryLoad and SUB_EntryListShow.
void Form50::SUB_SenshuDataSet(const TSenshuRecord& stored)
{
    // The padding has to go before the school is compared below, since that comparison is exact.
    const TSenshuRecord r = withoutPadding(stored);
    putNumber(QString::number(r.選手番号));
    currentNumber_ = r.選手番号;
    // A value other than 1 selects the second button, and screenRecord will read it back as 2.
    Option1[r.性別 == 1 ? 0 : 1]->setChecked(true);
    ImText1->setText(r.氏名);
    Text5->setText(r.カナ);
    const std::array<std::int16_t, 3> numbers{r.所属1, r.所属2, r.所属3};
    const std::array<QString, 3> names{r.所属名称1, r.所属名称2, r.所属名称3};
    const std::array<QString, 3> kanas{r.所属名称1カナ, r.所属名称2カナ, r.所属名称3カナ};
    for (std::size_t k = 0; k < 3; ++k) {
        affNumber[k]->setText(numberText(numbers[k], 4));
        affName[k]->setText(names[k]);
        affKana[k]->setText(kanas[k]);
    }
    // Item 0 stands for no school. Only items 1 to 4 are compared, so a school that is not among
    // them stays at item 0 and is read back as empty.
    Combo2->setCurrentIndex(0);
    for (int k = 1; k <= 4; ++k)
        if (Combo2->itemText(k) == r.学校)
            Combo2->setCurrentIndex(k);
    Text16->setText(r.学年 == 0 ? QString() : QString::number(r.学年));
    Text6->setText(r.生年月日);
    Text14->setText(numberText(r.団体番号, 3));
    selectOrganisation(r.団体番号);
    Text7->setText(r.日水連コード);
    Text17->setText(r.検索コード);
    Text15->setText(r.加盟団体番号 == 0 ? QString() : QString::number(r.加盟団体番号));
    // A main affiliation outside 1-4 sets no option; collecting then gives 4.
    for (int k = 1; k <= 4; ++k) {
        // An auto-exclusive button that is checked cannot be unchecked from code while it is
        // exclusive, so exclusivity is lifted for the change. Otherwise the previous swimmer's
        // option could survive a record that sets none.
        Option3[static_cast<std::size_t>(k)]->setAutoExclusive(false);
        Option3[static_cast<std::size_t>(k)]->setChecked(k == r.主所属);
        Option3[static_cast<std::size_t>(k)]->setAutoExclusive(true);
    }
    Text10->setText(r.新日水連コード);
}

// Reads the fields as they stand, without checks, messages or changes to the screen. The numbers
// are cut to 16 bits; FNC_SenshuDataGet is the way in that checks the swimmer number first.
TSenshuRecord Form50::screenRecord() const
{
    TSenshuRecord r;
    r.選手番号 = static_cast<std::int16_t>(boxNumber(Text3));
    r.性別 = Option1[0]->isChecked() ? 1 : 2;
    r.氏名 = ImText1->text();
    r.カナ = Text5->text();
    r.所属1 = static_cast<std::int16_t>(boxNumber(affNumber[0]));
    r.所属2 = static_cast<std::int16_t>(boxNumber(affNumber[1]));
    r.所属3 = static_cast<std::int16_t>(boxNumber(affNumber[2]));
    r.所属名称1 = affName[0]->text();
    r.所属名称2 = affName[1]->text();
    r.所属名称3 = affName[2]->text();
    r.所属名称1カナ = affKana[0]->text();
    r.所属名称2カナ = affKana[1]->text();
    r.所属名称3カナ = affKana[2]->text();
    // Starts from 4 and lets options 3 to 1 override it, so 4 results both when option 4 is set
    // and when none is.
    r.主所属 = 4;
    for (int k = 3; k >= 1; --k)
        if (Option3[static_cast<std::size_t>(k)]->isChecked())
            r.主所属 = static_cast<std::int16_t>(k);
    r.学校 = Combo2->currentIndex() > 0 ? Combo2->currentText() : QString();
    r.学年 = static_cast<std::int16_t>(boxNumber(Text16));
    r.生年月日 = Text6->text();
    r.団体番号 = static_cast<std::int16_t>(boxNumber(Text14));
    r.日水連コード = Text7->text();
    r.加盟団体番号 = static_cast<std::int16_t>(boxNumber(Text15));
    r.検索コード = Text17->text();
    r.新日水連コード = Text10->text();
    return r;
}

// Fills the record only when it returns true; on a refused number the caller's record is untouched
// and the focus is back in the number box.
bool Form50::FNC_SenshuDataGet(TSenshuRecord& record)
{
    if (!swimmerNumberInRange(boxNumber(Text3))) {
        ui::msgBox(u8("登録Ｎｏ．を正しく入力してください。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, windowTitle());
        Text3->setFocus();
        return false;
    }
    // A grade without a school does not stop the caller. With grade 3 and no school the message
    // appears, the box is set to 0, and screenRecord below then reads the corrected value, so this
    // has to come before it.
    if (Combo2->currentIndex() == 0 && boxNumber(Text16) != 0) {
        ui::msgBox(u8("学校が選択されていません。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, windowTitle());
        Text16->setText(QStringLiteral("0"));
    }
    record = screenRecord();
    return true;
}

// Runs on Enter and again whenever the box loses the focus. The steps depend on their order: range
// check, then the swimmer on screen is settled, and only then is the new one shown.
bool Form50::numberBoxConfirmed(bool byEnter)
{
    SUB_TextRightAlign(Text3);
    const int n = boxNumber(Text3);
    if (!swimmerNumberInRange(n)) {
        ui::msgBox(u8("登録Ｎｏ．が入力範囲外です。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, windowTitle());
        putNumber(QString());
        Text3->setFocus();
        return false;
    }
    // The number already on screen is not read again, so fields typed since then are kept when the
    // operator merely passes through the box.
    if (n != currentNumber_) {
        // Any result but 0 means the swimmer on screen is not to be left: the new number is
        // dropped and the current swimmer stays.
        if (FNC_SenshuSaveBeforeLeave(currentNumber_) != 0) {
            putNumber(QString());
            Text3->setFocus();
            return false;
        }
        showSwimmer(n);
    }
    // Enter goes to whichever sex button is checked, so arriving there does not suggest a
    // different choice.
    if (byEnter)
        Option1[Option1[0]->isChecked() ? 0 : 1]->setFocus();
    // Goes through putNumber so that the padded form, such as three blanks and 42, does not count
    // as typed by the operator.
    putNumber(QString::number(n).rightJustified(5));
    return true;
}

// Looks the number up and copies name and kana into the same row. Both are overwritten only when
// the number is registered; an empty or unknown number leaves them as they are, so typed names
// survive.
void Form50::affiliationLeft(int row)
{
    QLineEdit* box = affNumber[static_cast<std::size_t>(row)];
    const int n = boxNumber(box);
    if (n <= 0) {
        box->clear();
        return;
    }
    std::optional<std::pair<QString, QString>> found;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(u8("所属データ")));
    // When the read fails, the box keeps the typed number, since nothing is known about whether it
    // is registered.
    if (!proc.run([&] { found = lookUp(QStringLiteral("SELECT 所属名, ヨミガナ FROM 所属 WHERE 所属番号 = ?"), n); }))
        return;
    if (found) {
        affName[static_cast<std::size_t>(row)]->setText(sjis::withoutPadding(found->first));
        affKana[static_cast<std::size_t>(row)]->setText(sjis::withoutPadding(found->second));
        box->setText(QString::number(n).rightJustified(4));
        return;
    }
    ui::msgBox(u8("入力された所属番号は未登録です。"), ui::MsgButtons::Ok, ui::MsgIcon::Information, windowTitle());
    box->clear();
    if (row == 2)
        box->setFocus();
}

void Form50::organisationLeft()
{
    SUB_TextRightAlign(Text14);
    const int n = boxNumber(Text14);
    if (n <= 0)
        return;
    std::optional<std::pair<QString, QString>> found;
    bool anyRow = false;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(u8("団体データ")));
    if (!proc.run([&] {
            // First finds out whether there are any organisations at all. With an empty table
            // every number would be unknown, so the typed one is kept without a message.
            anyRow = !swgene::gDB->openRecordset(QStringLiteral("SELECT 1 FROM 団体 LIMIT 1"), dao::RecordsetType::Snapshot).eof();
            if (anyRow)
                found = lookUp(QStringLiteral("SELECT 団体名, カナ FROM 団体 WHERE 団体番号 = ?"), n);
        })
        || !anyRow)
        return;
    if (found) {
        // Brings the organisation list into line with the typed number; organisationPicked does
        // the reverse.
        selectOrganisation(n);
        return;
    }
    ui::msgBox(u8("入力された団体番号は未登録です。"), ui::MsgButtons::Ok, ui::MsgIcon::Information, windowTitle());
    Text14->clear();
}

void Form50::organisationPicked()
{
    organisationDropped_ = false;
    // Item data 7 becomes two blanks and 7, the same form SUB_SenshuDataSet gives the box.
    if (FNC_ListItemData(Combo4) > 0) // the empty item leaves the box as it is
        Text14->setText(QString::number(FNC_ListItemData(Combo4)).rightJustified(3));
}

// A number without an item leaves the list where it is; only 0 falls back to the first item.
void Form50::selectOrganisation(int number)
{
    const int index = FNC_ListDataIndex(Combo4, number);
    if (index >= 0)
        Combo4->setCurrentIndex(index);
    else if (Combo4->count() > 0 && number == 0)
        Combo4->setCurrentIndex(0);
}

void Form50::gradeFocused()
{
    SUB_TextSelectAll(Text16);
    const int school = Combo2->currentIndex();
    // A grade needs a school: without one the box is blanked and the focus passes on to the birth
    // date, so nothing can be typed here.
    if (school == 0) {
        Text16->setText(QStringLiteral(" "));
        Text6->setFocus();
        return;
    }
    // A bound of 0 leaves the hint line unchanged.
    if (const int upper = gradeUpperBound(school))
        Label2->setText(QStringLiteral("1～%1を入力してください").arg(upper));
}

void Form50::gradeLeft()
{
    const GradeVerdict verdict = gradeOnLeave(Combo2->currentIndex(), Text16->text());
    if (!verdict.message.isEmpty())
        ui::msgBox(verdict.message, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, windowTitle());
    // The verdict's text replaces the box's content whether or not there was a message.
    Text16->setText(verdict.text);
}

void Form50::birthDateLeft()
{
    if (birthDateAccepted(Text6->text()))
        return;
    ui::msgBox(u8("生年月日を正しく入力してください。"), ui::MsgButtons::Ok, ui::MsgIcon::Information, windowTitle());
    // The refused text stays in the box so that it can be corrected; only the focus is brought
    // back.
    Text6->setFocus();
}

// Sets the hint and prepares the text for typing. A widget that is in neither the table nor the
// branches below leaves the previous hint standing.
void Form50::fieldFocused(QWidget* w)
{
    const std::pair<QWidget*, const char*> hints[] = {
        {ImText1, "全角１５文字までです"}, {Text5, "半角３０文字までです"},
        {affNumber[0], "所属No.(1～9999)を入力してください"}, {affNumber[1], "所属No.(1～9999)を入力してください"},
        {affNumber[2], "所属No.(1～9999)を入力してください"}, {affName[0], "全角８文字までです"},
        {affName[1], "全角８文字までです"}, {affName[2], "全角８文字までです"}, {affKana[0], "半角１６文字までです"},
        {affKana[1], "半角１６文字までです"}, {affKana[2], "半角１６文字までです"}, {Text6, "####/##/##の形式です"},
        {Text14, "登録団体No.(1～999)を入力してください"}, {Text10, "半角７文字までです"},
        {Text17, "半角２０文字までです"}, {Text7, "日水連ｺｰﾄﾞ(半角12文字)を入力してください"},
        {Option1[0], "性別を選択して下さい。"}, {Option1[1], "性別を選択して下さい。"},
        {Option3[1], "通常の出力所属を選択してください。"}, {Option3[2], "通常の出力所属を選択してください。"},
        {Option3[3], "通常の出力所属を選択してください。"}, {Option3[4], "通常の出力所属を選択してください。"},
        {Combo2, "学校を選択してください"}, {Combo4, "団体名称を選択してください。"}, {Combo6, "種目を選択してください"},
        {Combo7, "距離を選択してください"}, {Combo8, "クラスを選択してください"},
        {Check1, "不参加の場合はチェックしてください"}, {Text8, "##:##.## の形式です"},
    };
    for (const auto& [field, hint] : hints)
        if (field == w)
            Label2->setText(u8(hint));
    if (w == Text3) {
        Label2->setText(u8("1～29999の数値を入力してください"));
        // Entering the box puts the current swimmer's number back, replacing whatever was left
        // there. The selection has to follow, because setting the text removes it.
        putNumber(QString::number(currentNumber_));
        ui::selectWholeText(*Text3);
    } else if (w == Text16) {
        gradeFocused();
    } else if (w == Text5 || w == Text6 || w == Text7 || w == Text8 || w == affKana[0] || w == affKana[1]
               || w == affKana[2]) {
        SUB_TextRTrimSelect(w);
    } else if (w == affNumber[0] || w == affNumber[1] || w == affNumber[2] || w == Text14) {
        SUB_TextSelectAll(w);
    }
}

bool Form50::eventFilter(QObject* watched, QEvent* event)
{
    // The filter may be installed on widgets only, as the cast is not checked.
    auto* w = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn) {
        // Leaving a field is checked only while the window is visible, so the focus lost when it
        // is hidden starts no message and no lookup.
        fieldFocused(w);
    } else if (event->type() == QEvent::FocusOut && isVisible()) {
        // In edit mode the number box is disabled, and disabling a focused box also takes its
        // focus away; that must not count as confirming a number.
        if (w == Text3 && Text3->isEnabled())
            numberBoxConfirmed(false);
        for (int k = 0; k < 3; ++k)
            if (w == affNumber[static_cast<std::size_t>(k)])
                affiliationLeft(k);
        if (w == Text14)
            organisationLeft();
        else if (w == Text16)
            gradeLeft();
        else if (w == Text6)
            birthDateLeft();
        else if (w == Text8)
            entryTimeLeft();
        else if (w == Combo4 && !Combo4->view()->isVisible()) // its own drop-down opening is no leaving
            organisationPicked();
        else if (w == Combo1 && !Combo1->view()->isVisible())
            lineNumberLeft();
    } else if (watched == Combo4->view() && event->type() == QEvent::Show) {
        organisationDropped_ = true;
    } else if (watched == List1 && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
               && movesInList(static_cast<QKeyEvent*>(event)->key())) {
        // A line reached by the arrow keys is chosen as by a click, once the list has moved.
        if (event->type() == QEvent::KeyPress)
            listRowAtKey_ = List1->currentRow();
        else if (List1->currentRow() != listRowAtKey_ && List1->currentRow() >= 0)
            List1_Click(List1->currentRow());
    }
    // The filter swallows nothing itself: after its own work each event goes on to the base class,
    // whose answer is returned.
    return ui::Screen::eventFilter(watched, event);
}

bool Form50::fieldEntered(QWidget* field)
{
    if (field == Text3)
        return numberBoxConfirmed(true);
    if (field == Text7) {
        // Enter in the old federation code fills in the birth date when one can be derived from
        // it; an empty result leaves the date as it was.
        const QString derived = birthDateFromFederationCode(Text7->text());
        if (!derived.isEmpty())
            Text6->setText(derived);
        // The focus is placed on the entry list here, and the result is false because the move is
        // already done.
        List1->setFocus();
        return false;
    }
    return true;
}

} // namespace swimmers
