// Form50: showing, saving, deleting and dropping a swimmer, and the copy memory.

#include "swimmers/form50.h"

#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/quiet_refresh.h"
#include "common/swgene.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "swimmers/swimmer_fields.h"
#include "swimmers/swimmer_store.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

namespace swimmers {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// What the change test compares: every field but the member body and the new code, each text
// without its padding, the school without surrounding blanks.
TSenshuRecord comparable(const TSenshuRecord& record)
{
    TSenshuRecord r = withoutPadding(record);
    r.選手番号 = 0;
    r.加盟団体番号 = 0;
    r.新日水連コード.clear();
    r.学校 = r.学校.trimmed();
    return r;
}

} // namespace

void Form50::showSwimmer(int number, Reading reading)
{
    std::optional<StoredSwimmer> stored;
    const auto read = [&] {
        DbProcedure proc(windowTitle());
        proc.setDataLine(dberr::dataLine(u8("選手データ")));
        proc.run([&] {
            stored = readStoredSwimmer(*swgene::gDB, number);
            if (stored) {
                SUB_SenshuDataSet(stored->swimmer);
                SUB_EntryLoad(stored->entries);
            }
        });
    };
    if (reading == Reading::Quiet) {
        if (!common::refreshQuietly(read))
            return; // the swimmer stays as shown
    } else {
        read();
    }
    asLoaded_ = stored;
    if (!stored) {
        showBlank(number);
        return;
    }
    SUB_EntryListShow();
    shown_ = screenRecord();
}

void Form50::showBlank(int number)
{
    Disp_Clear();
    putNumber(QString::number(number));
    currentNumber_ = number;
    asLoaded_.reset();
    SUB_EntryListShow();
    shown_ = screenRecord();
}

std::optional<bool> Form50::FNC_SenshuChangeCheck(int number)
{
    std::optional<TSenshuRecord> stored;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(u8("選手データ")));
    if (!proc.run([&] { stored = readSwimmer(*swgene::gDB, number); }))
        return std::nullopt;
    if (!stored)
        return newSwimmerTyped(); // a new swimmer typed is not left without the question
    return comparable(screenRecord()) != comparable(*stored) || entries_.changed();
}

bool Form50::typedSinceShown() const
{
    TSenshuRecord fields = screenRecord();
    fields.選手番号 = shown_.選手番号; // a number typed in the number box is a move, not the swimmer's data
    return fields != shown_ || entries_.changed() || editRowTyped();
}

bool Form50::newSwimmerTyped() const
{
    TSenshuRecord typed = screenRecord();
    typed.選手番号 = 0;
    typed.性別 = TSenshuRecord{}.性別;
    typed.主所属 = TSenshuRecord{}.主所属;
    typed.学校 = typed.学校.trimmed();
    return typed != TSenshuRecord{} || entries_.changed();
}

Form50::Written Form50::writeSwimmer(const TSenshuRecord& record)
{
    const std::optional<StoredSwimmer> loaded =
        asLoaded_ && asLoaded_->swimmer.選手番号 == record.選手番号 ? asLoaded_ : std::nullopt;
    SaveResult result = SaveResult::Declined;
    DbProcedure proc(windowTitle(), DbProcedure::Kind::Editor);
    proc.setOnError([] { ui::setHourglass(false); });
    const bool ran = proc.run([&] {
        result = saveSwimmer(*swgene::gWs, *swgene::gDB, record, loaded, entryRecords(record.選手番号, record.性別),
                             [this](Conflict conflict) {
                                 const QString text = conflict == Conflict::Deleted
                                                          ? u8("この選手データは他の端末で削除されました。\r\nこのデータを新規登録しますか？")
                                                          : u8("他の端末がデータを変更しました。\rこのデータを上書き保存しますか？");
                                 return ui::msgBox(text, ui::MsgButtons::YesNo, ui::MsgIcon::Question,
                                                   dberr::appTitle(), 2) == ui::MsgAnswer::Yes;
                             });
    });
    if (!ran)
        return Written::Refused;
    switch (result) {
    case SaveResult::TooManyEntries:
        ui::msgBox(u8("エントリーが１０件を超えているため登録できません。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, windowTitle());
        return Written::Refused;
    case SaveResult::NumberTaken:
        // The operator has to choose another number: another save of this one meets the same swimmer.
        ui::msgBox(u8("この登録Ｎｏ．は既に使用されています。\r\n登録Ｎｏ．を変更してください。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, windowTitle());
        return Written::Refused;
    case SaveResult::Declined:
        return Written::Declined;
    case SaveResult::Saved:
        break;
    }
    defaultSex_ = record.性別;
    return Written::Saved;
}

int Form50::FNC_SenshuSaveBeforeLeave(int number)
{
    // Lines as they were stored are never a reason to stay: the swimmer can always be left.
    if (entries_.changed() && entries_.hasDuplicates()) {
        ui::msgBox(u8("エントリーが重複しています、確認して下さい。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                   windowTitle());
        return 1;
    }
    // Nothing typed: the swimmer is left as another terminal may have stored or deleted him.
    if (!typedSinceShown())
        return 0;
    // A stored swimmer that could not be read (the refusal has been shown) cannot tell that
    // nothing was changed: the operator is asked rather than the typing dropped unasked.
    if (FNC_SenshuChangeCheck(number) == false)
        return 0;
    const auto answer = ui::msgBox(u8("登録されていません、登録しますか？"), ui::MsgButtons::YesNoCancel,
                                   ui::MsgIcon::Question, windowTitle());
    if (answer == ui::MsgAnswer::Cancel)
        return 1;
    if (answer == ui::MsgAnswer::No)
        return 0;
    TSenshuRecord record;
    if (!FNC_SenshuDataGet(record)) {
        ui::msgBox(u8("登録できませんでした、各項目を確認して下さい。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                   windowTitle());
        return 1;
    }
    record.選手番号 = static_cast<std::int16_t>(number);
    // A refused save keeps the screen, typed data and all; after No to the other
    // terminal's change the move goes on.
    return writeSwimmer(record) == Written::Refused ? 1 : 0;
}

void Form50::Command5_Click()
{
    if (!entryTimeChecked())
        return;
    const int number = FNC_StrToInt(Text3->text().trimmed());
    if (number < 0)
        return;
    if (entries_.hasDuplicates()) {
        ui::msgBox(u8("エントリーが重複しています、確認して下さい。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                   windowTitle());
        return;
    }
    Command1_Click();
    TSenshuRecord record;
    if (!FNC_SenshuDataGet(record)) {
        ui::msgBox(u8("登録できませんでした、各項目を確認して下さい。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                   windowTitle());
        return;
    }
    Command[5]->setEnabled(false);
    const Written written = writeSwimmer(record);
    Command[5]->setEnabled(true);
    if (written == Written::Saved)
        afterSave(record.選手番号);
    else if (written == Written::Declined)
        previous(false); // the operator kept the other terminal's row: this screen's changes go
}

void Form50::afterSave(int saved)
{
    currentNumber_ = saved;
    if (saved >= kLastSwimmerNumber) {
        showSwimmer(saved);
        ui::msgBox(u8("これより大きい登録Ｎｏ．使用できません 。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                   windowTitle());
        return;
    }
    showSwimmer(saved + 1);
    if (Option1[0]->isChecked())
        Option1[0]->setFocus();
    else if (Option1[1]->isChecked())
        Option1[1]->setFocus();
    else
        ImText1->setFocus();
}

void Form50::Command8_Click()
{
    const int number = FNC_StrToInt(Text3->text().trimmed());
    std::optional<TSenshuRecord> stored;
    std::vector<SwimmerSeat> seats;
    std::vector<TeamLeg> legs;
    const auto readWhatKeepsHim = [&] {
        seats = swimmerSeats(*swgene::gDB, number);
        legs = teamLegs(*swgene::gDB, number);
    };
    DbProcedure proc(windowTitle(), DbProcedure::Kind::Editor);
    if (!proc.run([&] {
            stored = readSwimmer(*swgene::gDB, number);
            readWhatKeepsHim();
        }))
        return;
    if (!stored) {
        ui::msgBox(u8("データは登録されていません。"), ui::MsgButtons::Ok, ui::MsgIcon::Information, windowTitle());
        ImText1->setFocus();
        return;
    }
    if (!seats.empty() || !legs.empty()) {
        refuseDeleteOfKept(seats, legs);
        return;
    }
    const QString question = u8("登録Ｎｏ．") + Text3->text() + u8(" の選手のデータを削除します、よろしいですか？");
    if (ui::msgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question, windowTitle()) != ui::MsgAnswer::Yes) {
        ImText1->setFocus();
        return;
    }
    DeleteResult deleted = DeleteResult::NotRegistered;
    if (!proc.run([&] {
            deleted = deleteSwimmer(*swgene::gWs, *swgene::gDB, number);
            if (deleted == DeleteResult::HoldsSeats || deleted == DeleteResult::SwimsALeg)
                readWhatKeepsHim();
        }))
        return;
    if (deleted == DeleteResult::HoldsSeats || deleted == DeleteResult::SwimsALeg) {
        refuseDeleteOfKept(seats, legs); // seated or put in an order by another terminal while asked
        return;
    }
    if (deleted == DeleteResult::NotRegistered) {
        ui::msgBox(u8("データは登録されていません。"), ui::MsgButtons::Ok, ui::MsgIcon::Information, windowTitle());
        return;
    }
    showBlank(number);
    ui::msgBox(u8("データは削除されました。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, windowTitle());
    ImText1->setFocus();
}

// A swimmer seated in the heat sheets, or swimming a leg of a relay team's order, stays
// registered: the message says where he is seated, else for which teams he swims.
void Form50::refuseDeleteOfKept(const std::vector<SwimmerSeat>& seats, const std::vector<TeamLeg>& legs)
{
    QString text;
    if (!seats.empty()) {
        text = u8("記録データのある登録Ｎｏ．のため削除できません。（") + seatsNamed(seats) + u8("）");
    } else {
        QStringList teams;
        for (const TeamLeg& leg : legs) {
            QString team = u8("チームNo.%1").arg(leg.team);
            if (!leg.name.isEmpty())
                team += QLatin1Char(' ') + leg.name;
            teams << team + u8(" 第%1泳者").arg(leg.leg);
        }
        text = u8("リレーオーダーのある登録Ｎｏ．のため削除できません。（") + teams.join(u8("、")) + u8("）");
    }
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, windowTitle());
    ImText1->setFocus();
}

void Form50::Command9_Click()
{
    if (FNC_SenshuChangeCheck(currentNumber_) != true)
        return;
    if (ui::msgBox(u8("変更が加えられています、元に戻しますか？"), ui::MsgButtons::YesNo, ui::MsgIcon::Question,
                   windowTitle())
        == ui::MsgAnswer::Yes)
        showSwimmer(currentNumber_);
}

void Form50::Command7_Click()
{
    if (!ImText1->text().isEmpty() || !Text5->text().isEmpty()) {
        copyMemory_ = screenRecord();
        ui::msgBox(u8("複写用メモリに記憶されました"), ui::MsgButtons::Ok, ui::MsgIcon::Information, windowTitle());
        return;
    }
    if (ui::msgBox(u8("複写用メモリから複写しますか？"), ui::MsgButtons::YesNo, ui::MsgIcon::Question, windowTitle())
        != ui::MsgAnswer::Yes)
        return;
    const TSenshuRecord memory = copyMemory_.value_or(TSenshuRecord{});
    const std::array<std::int16_t, 3> numbers{memory.所属1, memory.所属2, memory.所属3};
    const std::array<QString, 3> names{memory.所属名称1, memory.所属名称2, memory.所属名称3};
    const std::array<QString, 3> kanas{memory.所属名称1カナ, memory.所属名称2カナ, memory.所属名称3カナ};
    for (std::size_t k = 0; k < 3; ++k) {
        if (numbers[k] > 0)
            affNumber[k]->setText(QString::number(numbers[k]).rightJustified(4));
        affName[k]->setText(names[k]);
        affKana[k]->setText(kanas[k]);
    }
    Option3[static_cast<std::size_t>(std::clamp<int>(memory.主所属, 1, 4))]->setChecked(true);
    Combo2->setCurrentIndex(std::max(0, Combo2->findText(memory.学校)));
    if (memory.学年 > 0)
        Text16->setText(QString::number(memory.学年));
    if (memory.団体番号 > 0)
        Text14->setText(QString::number(memory.団体番号).rightJustified(3));
    selectOrganisation(memory.団体番号);
    Text17->setText(memory.検索コード);
}

} // namespace swimmers
