// Compiled into every test binary that uses the shared fixtures: each test runs with a program
// folder of its own, so what one test writes there (SWIM.INI, TaikaiName.txt) no other test
// reads, whether the tests run one by one, shuffled or in parallel.
#include "common/profile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class OwnProgramFolder : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        folder_ = std::make_unique<QTemporaryDir>();
        setProgramFolder(folder_->path());
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        setProgramFolder({});
        folder_.reset();
    }
    std::unique_ptr<QTemporaryDir> folder_;
};

[[maybe_unused]] const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new OwnProgramFolder);
    return true;
}();

} // namespace
