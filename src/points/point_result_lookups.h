#pragma once
// Lookups shared by the two point result screens: places with ties, the event kind of an
// event, its vertical column heading, the captions of the target columns and the names of
// the scoring targets.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace dao {
class Database;
}

namespace points {

// Standard competition ranking over totals in ranking order (1, 2, 2, 4): a text equal to
// the one before shares its place, any other takes its own position. Numbering stops at the
// first empty text: it and every later item get place 0.
std::vector<int> competitionPlaces(const QStringList& totals);

// The two-digit event kind (stroke digit times 10 plus distance digit) of an event's 種目
// and 距離 texts, blanks trimmed; nothing when either is not recognised.
std::optional<int> eventKind(const QString& stroke, const QString& distance);

// The vertical heading of an event kind: the stroke's characters one per line (the long
// vowel mark as "|"), a blank line, the distance digits and "m", joined by CR LF; nothing
// for a kind outside 11-18 ... 71-78.
std::optional<QString> verticalHeading(int kind);

// Captions of the target-code and target-name columns by calculation unit "1".."4".
struct TargetCaptions {
    QString code;
    QString name;
};
std::optional<TargetCaptions> targetCaptions(const QString& unit);

// The names of the scoring targets of one settings code, read once with one query: member
// bodies, affiliations or organisations by number, or the search code itself when the
// swimmer register holds it.
class TargetNames {
public:
    TargetNames() = default;
    TargetNames(dao::Database& db, const QString& settingsCode);

    // The name of a stored target code (blank or unknown: empty).
    QString nameOf(const QString& targetCode) const;

private:
    bool bySearchCode_ = false;
    QHash<QString, QString> names_; // by number text, or by search code
};

} // namespace points
