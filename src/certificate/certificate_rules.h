#pragma once
// The rules that turn an event's results into certificates: ranking by time with shared
// ranks, the rank limit of each round, the screen's rank filters, and the texts of one
// certificate (rank, event, relay legs, time with record mark, affiliation column).

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace crs {

// Ranks the rows of one event in time order: equal time texts share a rank and the next
// different time takes its place number (1, 2, 2, 4). Position 0 starts a new event.
class RankDecider {
public:
    short FNC_JuniKettei(int position, const QString& goal);

private:
    QString OldGoal;
    short OldJuni = 0;
};

// Result status of an open swim: outside the official ranking.
inline constexpr int kOpenSwim = 4;

// One result row as the event's statement delivers it, in time order.
struct ResultRow {
    int status = 0;
    QString goal;
};

// The filters of a run: the round's rank limit, the exact rank (順位指定, 0 = any) and the
// exclusion bound (除外順位, 0 = none).
struct RankFilter {
    int limit = 0;
    int exact = 0;
    int excludeUpTo = 0;
};

struct KeptRow {
    int row;    // index into the rows given
    short rank;
};

// The rows that get a certificate, in the order given. Open swims take no rank and push
// nobody's; a limit below 1 keeps none; ranking stops at the first rank above the limit.
std::vector<KeptRow> keptRows(const std::vector<ResultRow>& rows, const RankFilter& filter);

// The settings column (FLDB..FLDE) holding the rank limit of a round; nullopt for any
// other round (a swim-off), which gets no certificates. Compared exactly.
std::optional<QString> rankLimitColumn(const QString& round);

// A stroke text ending in "リレー" is a relay event.
bool isRelay(const QString& stroke);

// The rank in full-width digits ("１２").
QString rankText(int rank);

// Sex, distance and stroke, each trimmed, joined ("男子100m自由形").
QString eventText(const QString& sex, const QString& distance, const QString& stroke);

// The four legs' names, each trimmed, joined by "・" (a missing leg leaves an empty name).
QString relayLegsText(const QStringList& legs);

// The certificate time text of a stored time ("##:##.##"): mode 1 only; a "#" standing for
// the last digit is written as 0; under a minute only seconds and hundredths.
QString FNC_FunByoText(const QString& time, short mode);

// The record line: the time text, and when a record mark is set three blanks and the mark
// cut or padded to 6 bytes.
QString recordText(const QString& goal, const QString& mark);

// The affiliation printed for a swimmer out of the three names (所属名称1..3): 主所属 1..3
// chooses, 4 takes the meet's setting (選手使用所属, 1..3); empty when neither chooses one.
QString FNC_ShozokumeiKettei(int mainAffiliation, int meetSetting, const std::array<QString, 3>& names);

} // namespace crs
