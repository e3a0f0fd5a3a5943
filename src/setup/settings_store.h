#pragma once
// The settings row of the meet-settings screen: held open from load to close, edited
// optimistically, so that a change another terminal stored meanwhile surfaces at the
// save as the overwrite question.

#include "setup/meet_settings.h"

#include "platform/dao/recordset.h"

#include <array>
#include <memory>

namespace dao {
class Database;
class Workspace;
} // namespace dao

namespace setup {

// What the close writes: each group's current value (in Group order), the two record-line
// codes and the two mark texts.
struct SettingsValues {
    std::array<int, kGroupCount> groups{};
    int upperCode = 0, lowerCode = 0;
    QString upperMark, lowerMark;
};

class SettingsRow {
public:
    explicit SettingsRow(std::shared_ptr<dao::Database> db); // throws dao::DaoError
    QVariant field(const QString& name) const;
    bool classesInUse() const;
    // The stored values as the groups show them.
    SettingsValues shown() const;

    void edit(const SettingsValues& values); // edit and assign; the update is separate
    void update();
    void cancel();
    void reread(); // the row as stored now
    dao::Recordset& recordset() { return rs_; }

private:
    std::shared_ptr<dao::Database> db_;
    dao::Recordset rs_;
};

enum class SaveOutcome { Saved, KeepOpen, CloseUnsaved };

// The close's save: one transaction on the program's workspace; database errors answered
// by the editors' convention (3167/3197: the overwrite question, Yes retries the failed
// step), and after a failure the row is read again and the operator asked whether to end
// without saving. `caption` titles the messages that carry the window caption.
SaveOutcome saveSettings(dao::Workspace& ws, SettingsRow& row, const SettingsValues& values, const QString& caption);

// The question after a save that did not happen: OK ends unsaved, Cancel keeps the window.
// A close whose settings row could never be read asks it too, storing nothing over the row.
SaveOutcome askEndUnsaved();

// [Paralympics] of SWIM.INI as the close writes it.
void writeParalympics(const QString& iniPath, const ParalympicsFlags& flags);

} // namespace setup
