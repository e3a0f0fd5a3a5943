#pragma once
// A database that other users write beside this process takes every write inside a
// transaction, so that no save can stop halfway with part of it stored (Database::
// requireTransactionsForWrites). A write to it while no transaction is open is a fault of
// the program: refused before anything is written, with err::WriteOutsideTransaction.

#include <QString>

#include <functional>

namespace dao {

// Called with every write refused so, before the refusal is thrown (tests fail on it); an
// empty function removes it.
void setRefusedWriteWatch(std::function<void(const QString& what)> watch);

} // namespace dao
