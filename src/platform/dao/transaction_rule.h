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
// A script run inside a transaction (Database::executeScript) is a write like any other: refused
// where another write would be, before any of it runs, and counted once run.
//
// A database written inside a transaction is not closed until the caller has ended its level:
// closing it would roll its writes back under the caller, whose commit would then report them
// stored. The close is refused with err::CloseInsideTransaction and the database stays open, its
// level as it was. A database its open transaction has not written (or whose writes a rolled-back
// level took back) closes, its level ended.

#include <QString>

#include <functional>

namespace dao {

namespace err {
// The layer's own: a database opened into a workspace while its transaction is open
// (workspace.h).
constexpr int OpenInsideTransaction = 3996;
// The layer's own: the closing of a database its open transaction has written.
constexpr int CloseInsideTransaction = 3997;
// The layer's own: a write of a second database inside a workspace transaction that has
// written another.
constexpr int WriteBesideAnotherDatabase = 3998;
} // namespace err

// Called with every write refused so, before the refusal is thrown (tests fail on it); an
// empty function removes it.
void setRefusedWriteWatch(std::function<void(const QString& what)> watch);

} // namespace dao
