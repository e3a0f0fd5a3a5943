#pragma once
// The start-list screen's list: one 66-byte line per event, its column heading, the typing
// filters of the event and heat boxes, and the message for the engine's result code.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace print {

// The fields of one programme row the line shows; className is ignored without classes.
struct StartListEvent {
    QVariant eventNo;  // 競技番号
    QVariant sex;      // 性別
    QVariant stroke;   // 種目
    QVariant distance; // 距離
    QVariant className;// クラス名称
    QVariant round;    // 予決
};

// Number (3, right), sex (4), stroke (14), distance (5, right), class (20), round (10),
// two blanks between fields: 66 bytes.
QString startListLine(const StartListEvent& event, bool classDivision);
QString startListHeading(bool classDivision);

// The round of a line (bytes 57-66, trimmed).
QString startListRound(const QString& line);
// Preliminaries, timed finals and swim-offs ask for a heat; finals have heat 1.
bool roundAsksHeat(const QString& round);

// A typed event number or heat that holds ".", "+" or "-" or is no number is erased.
bool typedNumberKept(const QString& text);

// The line carrying the event number (its first 3 bytes); nullopt when none does.
std::optional<int> lineOfEvent(const QStringList& lines, int eventNo);

// What the screen shows for the engine's result code; nothing for a print.
std::optional<QString> startListMessage(short code);

} // namespace print
