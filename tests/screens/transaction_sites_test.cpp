// Every kind of save, with its first statement after the begin refused (another terminal
// holds the table it writes): the save reports the refusal, ends its transaction, keeps no
// lock and writes nothing. The shared listener fails any box shown inside a transaction.
#include "common/db_procedure.h"
#include "common/initial_rows_writer.h"
#include "common/swgene.h"
#include "meet_fixture.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "setup/class_store.h"
#include "setup/pool_store.h"
#include "setup/programme_store.h"
#include "swimmers/swimmer_store.h"
#include "teams/register_store.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Another terminal holding one table against every reader and writer until released.
class TableHeldElsewhere {
public:
    TableHeldElsewhere(const QString& path, const QString& table)
    {
        process_.start(QStringLiteral(ZU_LOCK_HOLDER), {path, QStringLiteral("shared"), table, QStringLiteral("denyboth")});
        process_.waitForReadyRead(10000);
        ready_ = process_.readLine().trimmed() == "ready";
    }
    ~TableHeldElsewhere()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }
    bool ready() const { return ready_; }

private:
    QProcess process_;
    bool ready_ = false;
};

struct Site {
    const char* name;
    const char* table; // the table its first statement reads or writes
    std::function<bool()> save; // false: refused and reported by its own procedure
};

swimmers::TSenshuRecord newSwimmer()
{
    swimmers::TSenshuRecord swimmer;
    swimmer.選手番号 = 901;
    swimmer.氏名 = QStringLiteral("山田花子");
    return swimmer;
}

const Site kSites[] = {
    {"swimmer register", "選手マスター",
     [] {
         swimmers::saveSwimmer(*swgene::gWs, *swgene::gDB, newSwimmer(), std::nullopt, {},
                               [](swimmers::Conflict) { return true; });
         return true;
     }},
    {"swimmer deletion", "記録マスター", [] {
         swimmers::deleteSwimmer(*swgene::gWs, *swgene::gDB, 1);
         return true;
     }},
    {"programme", "プログラム",
     [] {
         setup::ProgrammeRow row;
         row.number = 90;
         row.printedNumber = 90;
         row.stroke = QStringLiteral("自由形");
         row.distance = QStringLiteral("50m");
         setup::saveEvent(*swgene::gWs, *swgene::gDB, row);
         return true;
     }},
    {"classes", "クラス",
     [] {
         setup::ClassRow row;
         row.number = 90;
         row.name = QStringLiteral("一般");
         setup::saveClass(*swgene::gWs, *swgene::gDB, row);
         return true;
     }},
    {"pool conditions", "プールコンディション",
     [] {
         setup::PoolRow row{QStringLiteral("2026/12/15"), QStringLiteral("10:00"), QStringLiteral("晴"), 20, 27, 50};
         setup::saveReading(*swgene::gWs, *swgene::gDB, row);
         return true;
     }},
    {"affiliations", "所属",
     [] {
         teams::saveRegisterRow(*swgene::gWs, *swgene::gDB, teams::affiliationTable(),
                                teams::RegisterRow{90, QStringLiteral("東京SC"), QStringLiteral("ﾄｳｷｮｳ")});
         return true;
     }},
    {"initial rows", "大会設定", [] { return 大会設定初期値投入(false, QStringLiteral("春季大会")); }},
};

// Runs the save as the screens do, inside the database error convention; true when stored.
bool save(const Site& site)
{
    bool stored = false;
    DbProcedure proc(QStringLiteral("保存"), DbProcedure::Kind::Editor);
    return proc.run([&] { stored = site.save(); }) && stored;
}

} // namespace

TEST(TransactionSites, AFirstStatementRefusedAfterTheBeginEndsTheSaveWithNothingHeldOrWritten)
{
    for (const Site& site : kSites) {
        SCOPED_TRACE(site.name);
        testsupport::MeetDatabase meet;
        const QString before = meet.value(QStringLiteral("SELECT count(*) FROM ") + QString::fromUtf8(site.table)).toString();
        testsupport::OpenedMeet opened(meet.path());
        ui::ScriptedMessageBoxes boxes;
        {
            TableHeldElsewhere held(meet.path(), QString::fromUtf8(site.table));
            ASSERT_TRUE(held.ready());
            EXPECT_FALSE(save(site));
            EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
            EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
            EXPECT_EQ(dao::openTransactions(), 0);
        }
        ASSERT_FALSE(boxes.shown().empty()) << "the refusal is reported";
        // Another terminal writes at once: no lock is left behind.
        auto other = dao::Database::open(meet.path());
        EXPECT_NO_THROW({
            dao::Transaction write(*other);
            other->execute(QStringLiteral("UPDATE 大会設定 SET 大会名1 = 大会名1"));
            write.commit();
        });
        EXPECT_EQ(meet.value(QStringLiteral("SELECT count(*) FROM ") + QString::fromUtf8(site.table)).toString(), before);
        // The same save goes through once the table is free.
        EXPECT_TRUE(save(site));
        EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
    }
}
