#include "points/calculation_run.h"

#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/workspace.h"
#include "points/target_code.h"

namespace points {

namespace {
CalculationRun* current = nullptr;
} // namespace

CalculationRun::CalculationRun() { current = this; }

CalculationRun::~CalculationRun()
{
    current = nullptr;
    if (open_ && swgene::gWs && swgene::gWs->transactionLevel() == level_) {
        try {
            swgene::gWs->rollback();
        } catch (const std::exception&) {
            // The connection is gone: the engine has dropped the transaction itself.
        }
    }
}

void CalculationRun::commit()
{
    if (!open_ || swgene::gWs->transactionLevel() != level_)
        return;
    open_ = false;
    try {
        swgene::gWs->commitTrans();
    } catch (const std::exception&) {
        failed_ = std::current_exception();
        try {
            swgene::gWs->rollback();
        } catch (const std::exception&) {
        }
    }
}

bool CalculationRun::finish()
{
    commit();
    current = nullptr;
    if (!failed_)
        return true;
    DbProcedure proc(calculationTitle());
    return proc.run([this] { std::rethrow_exception(failed_); });
}

void joinCalculationRun()
{
    if (current == nullptr || current->open_)
        return;
    swgene::gWs->beginTrans();
    current->open_ = true;
    current->level_ = swgene::gWs->transactionLevel();
}

void settleCalculationRun()
{
    if (current != nullptr)
        current->commit();
}

bool runPointTexts(short system, PointTexts& texts)
{
    if (current == nullptr)
        return FNC_PointGet(system, texts);
    auto known = current->systems_.find(system);
    if (known == current->systems_.end()) {
        current->commit();
        PointTexts read;
        known = current->systems_.emplace(system, FNC_PointGet(system, read) ? std::optional(read) : std::nullopt).first;
    }
    if (!known->second)
        return false;
    texts = *known->second;
    return true;
}

} // namespace points
