/*
 * Ties the hold on open transactions and the setting aside of unread tables to one object's
 * lifetime; the destructor undoes both.
 */
#include "platform/dao/events_apart.h"

#include "platform/dao/connection.h"
#include "platform/dao/lock_wait.h"

namespace dao {

namespace {

int holdingNow = 0;

} // namespace

EventsApart::EventsApart()
    : holding_(detail::Connection::openTransactions() > 0), setAside_(detail::setFirstRowsAside())
{
    if (!holding_)
        return;
    detail::Connection::hold({}, QStringLiteral("他の処理がデータベースを更新中です"));
    ++holdingNow;
}

EventsApart::~EventsApart()
{
    detail::takeFirstRowsBack(setAside_);
    // Settled at construction, so a release answers a hold even if transactions ended meanwhile.
    if (!holding_)
        return;
    --holdingNow;
    detail::Connection::release();
}

bool eventsApart() { return holdingNow > 0 || lockWaitUp(); }

} // namespace dao
