// A swimmer's save waits in the wait box for another terminal's reader to let its commit go;
// meanwhile the affiliation register's save runs, as a click in its window would start it (a
// timer stands for the click). That save is refused on its own and returns, nested in nothing
// and thrown through nothing, also when a third terminal holds its table; its refusal is shown
// once the waiting save has ended its transaction (no box holds that lock), and the waiting
// save goes on and is stored once the reader lets go.
#include "common/abort_box.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/lock_wait_box.h"
#include "common/rows_read.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "holder_process.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "swimmers/swimmer_store.h"
#include "teams/editor_procedure.h"
#include "teams/register_store.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString kAffiliationTitle = QStringLiteral("所属名登録");

// What else holds the meet besides the reader that holds the swimmer's commit off.
struct Beside {
    const char* name;
    QStringList thirdTerminal; // the lock holder's arguments after the path; none: no third terminal
};
const Beside kBesides[] = {
    {"nothing else", {}},
    {"a third terminal holding the affiliation table", {QStringLiteral("shared"), QStringLiteral("所属"), QStringLiteral("denyboth")}},
};

} // namespace

TEST(ProcedureBesideAWait, ASaveStartedWhileAnotherSaveWaitsIsRefusedOnItsOwnAndTheWaitingSaveIsStored)
{
    guiApp();
    for (const Beside& b : kBesides) {
        SCOPED_TRACE(b.name);
        testsupport::MeetDatabase meet;
        testsupport::OpenedMeet opened(meet.path());
        const common::LockWaitBoxInstalled waitBox;
        ui::ScriptedMessageBoxes boxes;
        std::optional<Holder> third;
        if (!b.thirdTerminal.isEmpty()) {
            third.emplace(QStringList{meet.path()} + b.thirdTerminal);
            ASSERT_EQ(third->line(), QStringLiteral("ready"));
        }
        std::optional<Holder> reader(std::in_place, QStringList{meet.path(), QStringLiteral("reading")});
        ASSERT_EQ(reader->line(), QStringLiteral("ready"));

        bool insideTheWait = false;
        std::optional<bool> affiliationSaved;
        int levelMeanwhile = -1;
        size_t boxesMeanwhile = 0;
        QObject timers;
        QTimer::singleShot(0, &timers, [&] {
            insideTheWait = dao::lockWaitUp() && loadedAbortBox() != nullptr;
            DbProcedure proc = teams::editorProcedure(kAffiliationTitle);
            common::UnreadOverwrite shown(true);
            affiliationSaved = proc.run([&] {
                teams::saveRegisterRow(*swgene::gWs, *swgene::gDB, teams::affiliationTable(),
                                       {77, QStringLiteral("ＫＯＢＥ"), QStringLiteral("ｺｳﾍﾞ")}, shown);
            });
            levelMeanwhile = swgene::gDB->transactionLevel();
            boxesMeanwhile = boxes.shown().size();
            reader.reset();
        });
        swimmers::TSenshuRecord swimmer;
        swimmer.選手番号 = 901;
        swimmer.氏名 = QStringLiteral("山田花子");
        DbProcedure swimmerSave(QStringLiteral("選手データ登録"), DbProcedure::Kind::Editor);
        const bool swimmerSaved = swimmerSave.run([&] {
            swimmers::saveSwimmer(*swgene::gWs, *swgene::gDB, swimmer, std::nullopt, {},
                                  [](swimmers::Conflict) { return true; });
        });

        EXPECT_TRUE(insideTheWait) << "the other window's save ran while the wait box was up";
        EXPECT_EQ(affiliationSaved, std::optional<bool>(false)) << "refused, and returned";
        EXPECT_EQ(levelMeanwhile, 1) << "the waiting save's own level alone: nothing nested in it";
        EXPECT_EQ(boxesMeanwhile, 0u) << "no box while the waiting save holds its transaction";
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown().front().text, dberr::refusalText());
        EXPECT_EQ(boxes.shown().front().title, dberr::appTitle());
        EXPECT_TRUE(swimmerSaved) << "the waiting save goes on";
        EXPECT_EQ(loadedAbortBox(), nullptr);
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
        third.reset();
        EXPECT_EQ(meet.value(QStringLiteral("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 901")).toString(),
                  QStringLiteral("山田花子"));
        EXPECT_EQ(meet.value(QStringLiteral("SELECT count(*) FROM 所属 WHERE 所属番号 = 77")).toInt(), 0);
    }
}
