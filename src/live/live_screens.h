#pragma once
// The live screens' openers.

namespace live {

void registerScreens();

} // namespace live
