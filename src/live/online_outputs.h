#pragma once
// Joins the live outputs to the online heat screen: its LED-board, display-terminal and
// timing-link calls then reach this library's operations.

namespace live {

// Called once at program start, before the online heat screen first opens.
void joinOnlineScreen();

} // namespace live
