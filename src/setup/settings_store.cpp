#include "setup/settings_store.h"

#include "common/profile.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "setup/shared_text.h"

#include <functional>
#include <optional>

namespace setup {

namespace {

const QString kProgramTitle = QStringLiteral("zu");

// The editors' convention; true when the operator asked to retry the failed step.
bool answerEditorError(const dao::DaoError& e, SettingsRow& row, const QString& caption)
{
    using namespace ui;
    switch (e.number()) {
    case dao::err::Duplicate:
    case dao::err::LockedByOther:
        msgBox(QStringLiteral("他の端末がデータを扱っているため処理しませんでした。"), MsgButtons::Ok,
               MsgIcon::Exclamation, kProgramTitle);
        return false;
    case dao::err::RecordDeleted:
    case dao::err::WriteConflict:
        if (msgBox(QStringLiteral("他の端末がデータを変更しました。\rこのデータを上書き保存しますか？"),
                   MsgButtons::YesNo, MsgIcon::Question, kProgramTitle, 2) == MsgAnswer::Yes)
            return true;
        row.reread();
        return false;
    default:
        msgBox(e.text(), MsgButtons::Ok, e.number() ? MsgIcon::Exclamation : MsgIcon::Critical, caption);
        return false;
    }
}

} // namespace

SettingsRow::SettingsRow(std::shared_ptr<dao::Database> db) : db_(std::move(db)) { reread(); }

void SettingsRow::reread()
{
    rs_ = db_->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Table);
}

QVariant SettingsRow::field(const QString& name) const { return rs_.eof() ? QVariant() : rs_.field(name); }

bool SettingsRow::classesInUse() const { return field(QStringLiteral("クラス分け")).toBool(); }

SettingsValues SettingsRow::shown() const
{
    SettingsValues values;
    for (const GroupSpec& spec : groupSpecs())
        values.groups[static_cast<size_t>(spec.group)] = shownValue(spec.group, field(QString::fromUtf8(spec.field)));
    values.upperCode = FNC_FieldConv(field(QStringLiteral("新記録上段")), 1, 0).toInt();
    values.lowerCode = FNC_FieldConv(field(QStringLiteral("新記録下段")), 1, 0).toInt();
    values.upperMark = FNC_FieldConv(field(QStringLiteral("新記録上段カナ")), 6, 0).toString();
    values.lowerMark = FNC_FieldConv(field(QStringLiteral("新記録下段カナ")), 6, 0).toString();
    return values;
}

void SettingsRow::edit(const SettingsValues& values)
{
    rs_.edit();
    for (const GroupSpec& spec : groupSpecs())
        rs_.setField(QString::fromUtf8(spec.field), values.groups[static_cast<size_t>(spec.group)]);
    rs_.setField(QStringLiteral("新記録上段"), values.upperCode);
    rs_.setField(QStringLiteral("新記録下段"), values.lowerCode);
    rs_.setField(QStringLiteral("新記録上段カナ"), values.upperMark);
    rs_.setField(QStringLiteral("新記録下段カナ"), values.lowerMark);
}

void SettingsRow::update() { rs_.update(); }

void SettingsRow::cancel()
{
    if (rs_.isOpen() && rs_.editMode() != dao::EditMode::None)
        rs_.cancelUpdate();
}

SaveOutcome saveSettings(dao::Workspace& ws, SettingsRow& row, const SettingsValues& values, const QString& caption)
{
    // Each step runs again while the operator answers Yes to the overwrite question.
    const auto guarded = [&](const std::function<void()>& step) {
        for (;;) {
            try {
                step();
                return true;
            } catch (const dao::DaoError& e) {
                if (!answerEditorError(e, row, caption))
                    return false;
            }
        }
    };
    std::optional<dao::Transaction> transaction;
    const bool saved = guarded([&] { transaction.emplace(ws); }) && guarded([&] { row.edit(values); })
        && guarded([&] { row.update(); }) && guarded([&] { transaction->commit(); });
    if (saved)
        return SaveOutcome::Saved;
    row.cancel();
    transaction.reset(); // rolls back what is still open
    const auto answer = ui::msgBox(QStringLiteral("設定を登録できませんでした。このまま大会設定を終わりますか？"),
                                   ui::MsgButtons::OkCancel, ui::MsgIcon::Exclamation, kProgramTitle, 2);
    return answer == ui::MsgAnswer::Ok ? SaveOutcome::CloseUnsaved : SaveOutcome::KeepOpen;
}

void writeParalympics(const QString& iniPath, const ParalympicsFlags& flags)
{
    const QString section = QStringLiteral("Paralympics");
    SetProfileEx(iniPath, section, QStringLiteral("Mode_Flg"), iniFlagText(flags.frameShown));
    SetProfileEx(iniPath, section, QStringLiteral("Use_Flg"), iniFlagText(flags.frameShown && flags.use));
}

} // namespace setup
