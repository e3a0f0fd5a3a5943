// The rule that results follow their entrant, over a table of stored rows and new seats.
#include "heats/results_follow.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace heats;

namespace {

// "event/heat/lane:entrant", with "*" after a row that holds a result.
StoredSeat row(const QString& text)
{
    // "2/1/4:9*" becomes event 2, heat 1, lane 4, entrant 9 with a result. The star must be cut
    // off before toInt, which would otherwise give 0, the entrant of an empty lane.
    const QStringList parts = text.split(QLatin1Char(':'));
    const QStringList key = parts[0].split(QLatin1Char('/'));
    QString entrant = parts[1];
    const bool result = entrant.endsWith(QLatin1Char('*'));
    if (result)
        entrant.chop(1);
    return {{key[0].toInt(), key[1].toInt(), key[2].toInt()}, entrant.toInt(), result};
}

std::vector<StoredSeat> stored(const char* rows)
{
    std::vector<StoredSeat> out;
    // Skipping empty parts makes "" an empty list, which the case without seats needs. Order is
    // kept, so an index counts the rows as written in the string.
    for (const QString& r : QString::fromLatin1(rows).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.push_back(row(r));
    return out;
}

// Uses the notation of stored rows; a seat carries no result flag, so a star would be ignored.
std::vector<NewSeat> seats(const char* rows)
{
    std::vector<NewSeat> out;
    for (const StoredSeat& s : stored(rows))
        out.push_back({s.key, s.entrant});
    return out;
}

QString keyText(const SeatKey& k) { return QStringLiteral("%1/%2/%3").arg(k.eventNo).arg(k.heat).arg(k.lane); }

// "<source of each seat, - for none> | <cleared rows as key:entrant>".
std::string render(const std::vector<StoredSeat>& before, const ResultFollowing& f)
{
    QStringList sources, cleared;
    // Both lists of the outcome hold indexes into before, and a negative source means the seat
    // gets no result.
    for (int s : f.source)
        sources << (s < 0 ? QStringLiteral("-") : keyText(before[static_cast<size_t>(s)].key));
    for (int c : f.cleared)
        cleared << keyText(before[static_cast<size_t>(c)].key) + QLatin1Char(':')
                       + QString::number(before[static_cast<size_t>(c)].entrant);
    return (sources.join(QLatin1Char(' ')) + QStringLiteral(" | ") + cleared.join(QLatin1Char(' '))).toStdString();
}

} // namespace

TEST(ResultsFollow, AResultGoesWithItsEntrantAndIsNeverLeftUnderAnother)
{
    struct Case {
        const char* name;
        const char* before; // stored rows
        const char* after;  // seats written
        const char* expected;
    };
    // From the B final into the A final: 9 takes his result from 2/1/4 along to 3/1/4, 10 has no
    // earlier row and gets "-", and the result of 1 is cleared because no new seat holds him.
    // Entrant 0 is an empty lane; its result stays in that very lane or is cleared, and does not
    // move to another empty one. When 7 is given two seats, his single result goes to one of them,
    // here his old lane.
    const std::vector<Case> cases = {
        {"an entrant who stays in his lane", "1/1/4:9*", "1/1/4:9", "1/1/4 | "},
        {"two swimmers who swap lanes", "1/1/4:1* 1/1/5:2*", "1/1/4:2 1/1/5:1", "1/1/5 1/1/4 | "},
        {"from the B final into the A final", "2/1/4:9* 3/1/4:1*", "3/1/4:9 2/1/4:10", "2/1/4 - | 3/1/4:1"},
        {"into another heat", "1/3/4:1* 1/1/1:5", "1/2/5:1 1/3/4:6", "1/3/4 - | "},
        {"an entrant who leaves", "1/1/4:1*", "1/1/4:2", "- | 1/1/4:1"},
        {"an entrant without a result leaves nothing to clear", "1/1/4:1", "1/1/4:2", "- | "},
        {"a result of an empty lane that stays empty", "1/1/3:0*", "1/1/3:0", "1/1/3 | "},
        {"a result of an empty lane given a swimmer", "1/1/3:0*", "1/1/3:5", "- | 1/1/3:0"},
        {"an empty lane takes no other empty lane's result", "1/1/3:0*", "1/1/4:0 1/1/3:5", "- - | 1/1/3:0"},
        {"of two rows the one with a result", "1/1/2:7 1/2/6:7*", "1/1/2:7", "1/2/6 | "},
        {"of two results the one in his own seat", "1/1/4:7* 1/1/5:7*", "1/1/5:7", "1/1/5 | 1/1/4:7"},
        {"one row for one seat", "1/1/4:7*", "1/1/4:7 1/1/5:7", "1/1/4 - | "},
        {"a seat that takes no result", "1/1/4:7*", "", " | 1/1/4:7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<StoredSeat> before = stored(c.before);
        // The same before must go to both calls, because the indexes returned refer to its order.
        EXPECT_EQ(render(before, followEntrants(before, seats(c.after))), c.expected);
    }
}
