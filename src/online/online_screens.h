#pragma once
// The online screens' openers.

namespace online {

void registerScreens();

} // namespace online
