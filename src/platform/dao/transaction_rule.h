#pragma once
// A database that other users write beside this process takes every write inside a
// transaction, so that no save can stop halfway with part of it stored (Database::
// requireTransactionsForWrites). A write to it while no transaction is open is a fault of
// the program: refused before anything is written, with err::WriteOutsideTransaction.
//
// A transaction the engine ended on its own (a full disk, an I/O error, an interrupt: the
// statement that failed says so) leaves the caller's level open with nothing under it: every
// write is then refused (3043, as its commit is), on any database, until the caller ends its
// level, so that the rest of the save is not stored outside any transaction.
//
// A workspace transaction writes one of its databases (workspace.h): a write to another once
// one has been written is refused before anything is written, with err::WriteBesideAnotherDatabase.

#include <QString>

#include <functional>

namespace dao {

namespace err {
// The layer's own: a write of a second database inside a workspace transaction that has
// written another.
constexpr int WriteBesideAnotherDatabase = 3998;
} // namespace err

// Called with every write refused so, before the refusal is thrown (tests fail on it); an
// empty function removes it.
void setRefusedWriteWatch(std::function<void(const QString& what)> watch);

} // namespace dao
