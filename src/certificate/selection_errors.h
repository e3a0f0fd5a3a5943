#pragma once
// How the meet-selection window reports an error of its load, listing or choice: a known
// database condition with its text, a missing file with the given text, anything else with
// its description and its number in full-width digits, all under "大会選択".

#include <QString>

#include <initializer_list>

namespace platform {
class Error;
} // namespace platform

namespace crs {

void reportSelectionError(const platform::Error& error, std::initializer_list<int> missingFile,
                          const QString& missingFileText);

} // namespace crs
