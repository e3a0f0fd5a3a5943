// Compiled into every test binary that uses the shared fixtures: each test runs with a program
// folder of its own, so what one test writes there (SWIM.INI, TaikaiName.txt) no other test
// reads, whether the tests run one by one, shuffled or in parallel. And no test may see the
// program show a message box while it holds a transaction open: the box would hold the write
// lock, and every other terminal with it, for as long as the operator reads it.
#include "common/profile.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/transaction_rule.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class OwnProgramFolder : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        folder_ = std::make_unique<QTemporaryDir>();
        setProgramFolder(folder_->path());
        ui::setMessageBoxWatch([](const ui::MsgRequest& box) {
            if (programTransactionOpen())
                ADD_FAILURE() << "message box shown inside a transaction: " << box.text.toStdString();
        });
        dao::setRefusedWriteWatch([](const QString& write) {
            ADD_FAILURE() << "write outside a transaction: " << write.toStdString();
        });
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        ui::setMessageBoxWatch({});
        dao::setRefusedWriteWatch({});
        setProgramFolder({});
        folder_.reset();
    }
    // The program's own databases; another terminal a test plays in this process is not counted.
    static bool programTransactionOpen()
    {
        const auto open = [](const std::shared_ptr<dao::Database>& db) {
            return db && db->isOpen() && db->transactionLevel() > 0;
        };
        return (swgene::gWs && swgene::gWs->transactionLevel() > 0) || open(swgene::gDB) || open(swgene::gPrintDB);
    }
    std::unique_ptr<QTemporaryDir> folder_;
};

[[maybe_unused]] const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new OwnProgramFolder);
    return true;
}();

} // namespace
