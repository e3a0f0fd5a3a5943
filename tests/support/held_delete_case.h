#pragma once
// A case of deleting a register's row that the heat sheets or a relay order may hold: what
// another terminal stores before the delete key and while the delete is asked, what the
// operator is shown, and whether the row is gone.

#include <QStringList>

struct HeldDeleteCase {
    const char* what;
    const char* seat;      // stored before the delete key
    const char* seatAsked; // stored while the delete is asked
    QStringList shown;
    bool deleted;
};
