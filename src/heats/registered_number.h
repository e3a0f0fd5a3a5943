#pragma once
// Whether a number a seat is given is registered, read as it stands now: every save that
// seats a number asks inside its transaction, so that a number deleted elsewhere meanwhile
// is never seated (whoever is registered under it next would take over the seat).

namespace dao {
class Database;
}

namespace heats {

// A relay team's number in チームマスター, else a swimmer's in 選手マスター.
bool isRegistered(dao::Database& db, int number, bool team);

} // namespace heats
