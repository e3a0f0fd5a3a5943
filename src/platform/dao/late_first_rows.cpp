#include "platform/dao/database.h"
#include "platform/dao/recordset_state.h"

#include <algorithm>
#include <vector>

namespace dao {
namespace detail {
namespace {

struct LateReads {
    int scopes = 0;
    std::vector<RecordsetState*> unread; // in the order opened
};

LateReads& lateReads()
{
    static LateReads reads;
    return reads;
}

} // namespace

bool firstRowsReadLate() { return lateReads().scopes > 0; }

void leaveFirstRowForLater(RecordsetState& state) { lateReads().unread.push_back(&state); }

void forgetFirstRowLeft(const RecordsetState& state) { std::erase(lateReads().unread, &state); }

void readFirstRowsLeft(const Connection* only)
{
    std::vector<RecordsetState*>& unread = lateReads().unread;
    // One at a time, each taken off before it is read: after a refusal the others are still
    // read at the next occasion, and the refused one when its caller first needs it.
    for (;;) {
        const auto next = std::find_if(unread.begin(), unread.end(),
                                       [only](const RecordsetState* s) { return only == nullptr || s->conn.get() == only; });
        if (next == unread.end())
            return;
        RecordsetState* state = *next;
        unread.erase(next);
        if (state->firstRowPending)
            state->readFirstRow();
    }
}

} // namespace detail

FirstRowsReadLate::FirstRowsReadLate() { ++detail::lateReads().scopes; }

FirstRowsReadLate::~FirstRowsReadLate()
{
    detail::LateReads& reads = detail::lateReads();
    // Left unread by a body that failed: each is read when its caller first needs it.
    if (--reads.scopes == 0)
        reads.unread.clear();
}

void FirstRowsReadLate::readNow() { detail::readFirstRowsLeft(nullptr); }

} // namespace dao
