/*
 * Keeps the point systems read during a run in the live CalculationRun, which runPointTexts finds
 * through a file-wide pointer; runs must not overlap, as the pointer holds one.
 */
#include "points/calculation_run.h"

namespace points {

namespace {
CalculationRun* current = nullptr;
} // namespace

CalculationRun::CalculationRun() { current = this; }

CalculationRun::~CalculationRun() { current = nullptr; }

bool runPointTexts(short system, PointTexts& texts)
{
    if (current == nullptr)
        return FNC_PointGet(system, texts);
    auto known = current->systems_.find(system);
    // A failed read is stored as nullopt, so it is not repeated either.
    if (known == current->systems_.end()) {
        PointTexts read;
        known = current->systems_.emplace(system, FNC_PointGet(system, read) ? std::optional(read) : std::nullopt).first;
    }
    if (!known->second)
        return false;
    texts = *known->second;
    return true;
}

} // namespace points
