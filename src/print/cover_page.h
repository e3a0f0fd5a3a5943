#pragma once
// Cover pages: one cover per meet day, drawn in millimetres. Each page carries the meet's
// names and venue, the title, the day with its date, up to 40 of the day's events and the
// day's three newest pool readings; a day of more events runs on to further pages.

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace printer {
class Printer;
}

namespace print {

struct CoverMeet {
    QString name1, name2, venue; // 大会名1, 大会名2, 開催地
};

struct CoverEvent {
    QVariant eventNo, sex, className, distance, stroke, round, heats;
};

struct PoolReading {
    QVariant time, weather, air, water, humidity; // 時刻, 天気, 室温, 水温, 湿度
};

// The day's events in number order (with classes only those whose class exists) and its
// pool readings, newest first. Database errors reach the caller.
std::vector<CoverEvent> readCoverEvents(const QDate& day, bool classUse);
std::vector<PoolReading> readPoolReadings(const QDate& day);

// The texts of an event row and a pool row, at their x positions in millimetres.
struct PlacedText {
    int x;
    QString text;
};
std::vector<PlacedText> coverEventCells(const CoverEvent& event, bool classUse);
std::vector<PlacedText> poolCells(const PoolReading& reading);

// Draws the pages of one day; readings nullopt when they could not be read (the pool rows
// are left out).
void drawCoverDay(printer::Printer& prt, const CoverMeet& meet, int dayNo, const QDate& date,
                  const std::vector<CoverEvent>& events, const std::optional<std::vector<PoolReading>>& readings,
                  bool classUse);

} // namespace print
