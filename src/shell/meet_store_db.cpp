// The database side of the shell's meet handling. The database layer is not in the program
// yet: every operation reports that the meet database cannot be used.
#include "shell/initial_data_run.h"
#include "shell/lane_box_store.h"
#include "shell/meet_session.h"
#include "shell/meet_store.h"

#include "common/swgene.h"

#include "platform/ui/message_box.h"

namespace shell {
namespace {

const QString kUnavailable = QStringLiteral("データベースを使用できません。");

} // namespace

MeetRecord readMeetName(const QString&)
{
    return {QString(), MeetStatus::Damaged, QString()};
}

MeetOpenResult openMeetShared(const QString&, bool, const QString&)
{
    return {MeetOpenOutcome::Failed, 0, kUnavailable, false};
}

DeleteResult deleteMeetDatabase(const QString&)
{
    return {DeleteOutcome::Failed, 0, kUnavailable};
}

bool openWorkspaceAndPrintDatabase(const QString&)
{
    return true;
}

void closeWorkspace()
{
    swgene::gDB.reset();
    swgene::gPrintDB.reset();
}

bool runInitialData(const InitialDataChoice&, const QString&, const QString& title)
{
    ui::msgBox(kUnavailable, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
    return false;
}

LaneBoxRead readLaneBoxes()
{
    return {{}, 0, QString()};
}

LaneBoxSave saveLaneBoxes(const LaneBoxAssignment&)
{
    return {0, QString()};
}

} // namespace shell
