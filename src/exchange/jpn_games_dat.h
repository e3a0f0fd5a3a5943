#pragma once
// Games.Dat, the federation meet information: one line of 190 comma-terminated items
// (11 meet items, 99 class names, 20 pool-condition rows of 4 items) in CP932 with CR LF.

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace exchange {

struct GamesPoolRow {
    short day = 0;                // meet day 1 to 10; 0 when none is chosen
    QString time;                 // "hh:nn" as the grid shows it, or empty
    std::optional<double> water;  // written "#0.0"; empty when none
    std::optional<double> air;
    bool operator==(const GamesPoolRow&) const = default;
};

struct TGamesRecord {
    QString code;
    QString name1;
    QString name2;
    QString venue;
    QString year;
    QString firstDay;
    QString days;
    short course = 0;
    short facility = 0;
    short timingSide = 0;
    short timingSystem = 0;
    std::array<QString, 99> classNames;
    std::array<GamesPoolRow, 20> pool;
    bool operator==(const TGamesRecord&) const = default;
};

// The file's bytes: the line and its CR LF.
QByteArray gamesDatBytes(const TGamesRecord& record);

// The warning for the first text item (meet items, class names, pool-condition times) holding
// a comma, which would shift every item after it, a control character, which would split the
// line or an item, or a character CP932 cannot hold; empty when there is none.
QString gamesDatItemRefusal(const TGamesRecord& record);

// The record read back from the file's bytes; nullopt with the error text and number in
// error when there are fewer than 190 items or a number too large for its item.
std::optional<TGamesRecord> readGamesDat(const QByteArray& bytes, QString& error);

// Writes the file under a temporary name and puts it in place when complete; false with
// the error text and number in error.
bool writeGamesDat(const QString& path, const TGamesRecord& record, QString& error);

} // namespace exchange
