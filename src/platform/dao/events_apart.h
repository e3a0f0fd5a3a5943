#pragma once
// What another window starts while a routine lets events run inside its transaction.
//
// The programs have one thread. A routine that holds a transaction and lets the program's
// events run (a long loop showing its progress, a message box, the wait box) would otherwise
// take whatever those events start (a save in another window, a screen's re-read when it comes
// to the front, a timer) into its own transaction: a save reported done and then rolled back
// with the routine, a question asked about the routine's own uncommitted rows.
//
// The rule, held here for every such routine: for as long as the events run, every connection
// inside a transaction of this process refuses what they start on it (a begin, a commit, a
// close, a statement, a recordset; 3260 for a write, 3187 for a read), before anything is read
// or stored. The window that started it reports the refusal as any other and keeps what was
// typed; the routine and its transaction go on untouched, and its own window (its cancel
// button) keeps working. Databases outside every transaction stay free.
//
// The user-interface layer takes this hold wherever it lets events run (processPendingEvents,
// the message box, a modal screen), together with its own hold on the operator's input to the
// other windows (platform/ui/events_let_run.h), and the lock waiter's asks take the same hold
// (lock_wait.h), so no routine has to remember it.
//
// For as long as the events run, the procedure beneath is set aside (database.h,
// FirstRowsReadLate), in a transaction or not: a table those events open is read at its
// open or listed as their own procedure's, never as the procedure's beneath.

namespace dao {

class FirstRowsReadLate;

class EventsApart {
public:
    // Holds every connection inside a transaction of this process; nothing when none is open.
    EventsApart();
    ~EventsApart();
    EventsApart(const EventsApart&) = delete;
    EventsApart& operator=(const EventsApart&) = delete;

private:
    bool holding_;
    FirstRowsReadLate* setAside_;
};

// True while the events that run are no part of the work beneath them: the lock waiter is
// asked, or an EventsApart holds an open transaction. Work they start ends on its own.
bool eventsApart();

} // namespace dao
