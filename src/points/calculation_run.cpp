#include "points/calculation_run.h"

#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/workspace.h"
#include "points/target_code.h"

#include <utility>

namespace points {

namespace {
CalculationRun* current = nullptr;
} // namespace

CalculationRun::CalculationRun() { current = this; }

CalculationRun::~CalculationRun() { current = nullptr; }

void CalculationRun::commit()
{
    if (!transaction_ || swgene::gWs->transactionLevel() != level_)
        return;
    std::optional<dao::Transaction> ending = std::exchange(transaction_, std::nullopt);
    try {
        ending->commit();
    } catch (const std::exception&) {
        failed_ = std::current_exception(); // the commit has rolled the level back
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
    if (current == nullptr || current->transaction_)
        return;
    current->transaction_.emplace(*swgene::gWs);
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
