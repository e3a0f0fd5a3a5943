/*
 * Carries the meet settings between the stored row and SettingsValues, through a recordset that
 * stays open from reading to saving. saveSettings runs edit and update as steps of one
 * transaction; if that fails, it drops the pending edit, reads the row again and leaves the
 * operator to choose between ending and staying. The Paralympics flags go to an ini file instead,
 * outside that transaction.
 */
#include "setup/settings_store.h"

#include "common/db_procedure.h"
#include "common/profile.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "setup/shared_text.h"


namespace setup {


SettingsRow::SettingsRow(std::shared_ptr<dao::Database> db) : db_(std::move(db)) { reread(); }

void SettingsRow::reread()
{
    // No move follows, so the row used is the one the recordset opens on.
    rs_ = db_->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Table);
}

// An empty table yields a null QVariant rather than an error, which classesInUse() turns into
// false.
QVariant SettingsRow::field(const QString& name) const { return rs_.eof() ? QVariant() : rs_.field(name); }

bool SettingsRow::classesInUse() const { return field(QStringLiteral("クラス分け")).toBool(); }

SettingsValues SettingsRow::shown() const
{
    SettingsValues values;
    // A group's enum value is its index in the array, here and in edit(), so the enum and the
    // array size must change together.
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
    // A failed save may stop before the edit began or after it, so only a pending edit on an open
    // recordset is cancelled.
    if (rs_.isOpen() && rs_.editMode() != dao::EditMode::None)
        rs_.cancelUpdate();
}

SaveOutcome saveSettings(dao::Workspace& ws, SettingsRow& row, const SettingsValues& values, const QString& caption)
{
    DbProcedure proc(ws, caption, DbProcedure::Kind::Editor);
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会設定データ")));
    proc.setWording(dberr::Wording::B);
    const bool saved = proc.run([&] {
        proc.beginTrans();
        // Assignment and update are separate steps, so a retried update does not assign the fields
        // again.
        proc.step([&] { row.edit(values); }, &row.recordset());
        proc.step([&] { row.update(); }, &row.recordset());
        proc.commitTrans();
    });
    if (saved)
        return SaveOutcome::Saved;
    try {
        // The cancel comes first because the pending edit belongs to the recordset that reread()
        // replaces.
        row.cancel();
        row.reread(); // the row as the other terminal left it
    } catch (const dao::DaoError&) {
        // the question below still comes; a row that cannot be read again fails the next save with its message
    }
    return askEndUnsaved();
}

SaveOutcome askEndUnsaved()
{
    const auto answer = ui::msgBox(QStringLiteral("設定を登録できませんでした。このまま大会設定を終わりますか？"),
                                   ui::MsgButtons::OkCancel, ui::MsgIcon::Exclamation, dberr::appTitle(), 2);
    // Any answer other than Ok counts as staying in the window.
    return answer == ui::MsgAnswer::Ok ? SaveOutcome::CloseUnsaved : SaveOutcome::KeepOpen;
}

void writeParalympics(const QString& iniPath, const ParalympicsFlags& flags)
{
    const QString section = QStringLiteral("Paralympics");
    SetProfileEx(iniPath, section, QStringLiteral("Mode_Flg"), iniFlagText(flags.frameShown));
    // Use_Flg depends on the frame as well: with frameShown false and use true, both entries are
    // written as false.
    SetProfileEx(iniPath, section, QStringLiteral("Use_Flg"), iniFlagText(flags.frameShown && flags.use));
}

} // namespace setup
