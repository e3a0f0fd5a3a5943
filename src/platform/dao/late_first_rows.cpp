#include "platform/dao/connection.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset_state.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace dao {
namespace detail {

struct LateReads {
    // The procedure running; none while the events another window starts run inside it.
    static inline FirstRowsReadLate* running = nullptr;

    // What a procedure leaves for later: a list of it, and where a recordset on the list
    // keeps the procedure.
    struct Left {
        FirstRowsReadLate::Tables FirstRowsReadLate::*list;
        FirstRowsReadLate* RecordsetState::*scopeOf;
    };
    static constexpr Left kUnread{&FirstRowsReadLate::unread_, &RecordsetState::lateScope};
    static constexpr Left kUnmarked{&FirstRowsReadLate::unmarked_, &RecordsetState::markScope};

    // Lists the recordset as the running procedure's where one runs and no transaction is
    // open: inside one, the open does it all where it stands (the level's reads see it at
    // that moment, and nothing is left for after a rollback or a commit).
    template <const Left& left>
    static bool leave(RecordsetState& state)
    {
        FirstRowsReadLate* const scope = running;
        if (scope == nullptr || sqlite3_get_autocommit(state.conn->db()) == 0)
            return false;
        (scope->*left.list).push_back(&state);
        state.*left.scopeOf = scope;
        return true;
    }

    template <const Left& left>
    static void forget(RecordsetState& state)
    {
        if (state.*left.scopeOf == nullptr)
            return;
        ((state.*left.scopeOf)->*left.list).removeAll(&state);
        state.*left.scopeOf = nullptr;
    }

    // Marks open what the procedure and those it runs inside still hold unmarked: they are
    // about to let other work run, or this one ends.
    static void markLeft(FirstRowsReadLate* scope, bool enclosingToo)
    {
        for (; scope != nullptr; scope = enclosingToo ? scope->enclosing_ : nullptr)
            while (!scope->unmarked_.empty())
                scope->unmarked_.back()->markOpenNow(); // takes it off the list
    }

    // One at a time, each left listed until it is read: a refusal leaves it to its
    // procedure's next write or level, or to its caller's first need.
    static void readLeft(FirstRowsReadLate& scope, const Connection* only)
    {
        FirstRowsReadLate::Tables& unread = scope.unread_;
        for (;;) {
            const auto next = std::find_if(unread.begin(), unread.end(), [only](const RecordsetState* s) {
                return only == nullptr || s->conn.get() == only;
            });
            if (next == unread.end())
                return;
            RecordsetState* state = *next;
            // A table of a database closed since is read no more: its recordset is gone with it.
            if (state->firstRowPending && state->conn->isOpen())
                state->readFirstRow(); // takes it off the list
            else
                forgetFirstRowLeft(*state);
        }
    }
};

bool leaveFirstRowForLater(RecordsetState& state) { return LateReads::leave<LateReads::kUnread>(state); }
void forgetFirstRowLeft(RecordsetState& state) { LateReads::forget<LateReads::kUnread>(state); }
bool leaveMarkForLater(RecordsetState& state) { return LateReads::leave<LateReads::kUnmarked>(state); }
void forgetMarkLeft(RecordsetState& state) { LateReads::forget<LateReads::kUnmarked>(state); }

void readFirstRowsLeft(const Connection* only)
{
    if (LateReads::running != nullptr)
        LateReads::readLeft(*LateReads::running, only);
}

void readFirstRowsBeforeWrite(const Connection* only)
{
    // Read at their opens, the rows would have left the write itself to meet another's lock:
    // a read refused so is refused as the write would be.
    try {
        readFirstRowsLeft(only);
    } catch (const DaoError& refused) {
        if (refused.number() != err::ReadLocked)
            throw;
        throw DaoError(err::LockedByOther, {}, refused.sqliteCode());
    }
}

FirstRowsReadLate* setFirstRowsAside()
{
    // Held open while other work runs, the tables are marked so for other terminals.
    LateReads::markLeft(LateReads::running, true);
    return std::exchange(LateReads::running, nullptr);
}

void takeFirstRowsBack(FirstRowsReadLate* setAside) { LateReads::running = setAside; }

} // namespace detail

FirstRowsReadLate::FirstRowsReadLate() : enclosing_(detail::LateReads::running)
{
    // What the enclosing procedure will see, read before this one runs: its refusal is the
    // enclosing procedure's, and nothing this one writes comes between its open and its read.
    if (enclosing_ != nullptr)
        detail::LateReads::readLeft(*enclosing_, nullptr);
    detail::LateReads::running = this;
}

FirstRowsReadLate::~FirstRowsReadLate()
{
    // Left unread by a body that failed: each is read when its caller first needs it.
    for (detail::RecordsetState* state : unread_)
        state->lateScope = nullptr;
    // Kept open past the procedure: marked open for as long as it stays so.
    detail::LateReads::markLeft(this, false);
    if (detail::LateReads::running == this)
        detail::LateReads::running = enclosing_;
}

void FirstRowsReadLate::readNow() { detail::LateReads::readLeft(*this, nullptr); }

} // namespace dao
