#pragma once
// Writes the federation result file RESULTS.DAT for the chosen events onto as many
// diskettes (volumes) as needed, each with its own copy of the meet information Games.Dat.
// A diskette is a folder; the checks and the screen's lines are given by the caller.

#include "exchange/jpn_results_line.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace dao {
class Database;
}

namespace exchange {

struct ResultsOutput {
    QString folder;       // the folder standing for the diskette in the drive
    QString gamesDatPath; // Games.Dat in the meet folder
    // The diskette check before volume v; -1 when nothing may be written to it.
    std::function<short(const QString& label, int volume)> diskCheck;
    std::function<std::int64_t()> freeBytes;       // free bytes of the diskette
    std::function<bool()> onProgramVolume;          // the folder lies on the program's own volume
    std::function<void(const QString&)> statusLine; // status line 1
    std::function<void(const QString&)> eventLine;  // status line 2
    std::function<void(int maximum, int value)> progress;
};

// The meet settings the lines take, from the one settings row.
ResultsMeetSettings readResultsMeetSettings(dao::Database& db, int& touchPad);

// Why the chosen events cannot be written (a touch-pad setting without lap length, an
// event without a date); empty when they can.
QString resultsRefusal(dao::Database& db, int touchPad, const QList<int>& eventNos);

// The event numbers of the chosen list's entries (their first 3 characters).
QList<int> chosenEventNumbers(const QStringList& entries);

// The export; true when it ended before every chosen event was written. Messages of its
// own failures are shown here.
bool SUB_ResultsDatWrite(dao::Database& db, const QStringList& chosenEntries, ResultsOutput& out);

} // namespace exchange
