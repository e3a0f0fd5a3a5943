#pragma once
// What the calculation and assignment screens share: the point-system choices with the
// "left out" item first, and the event grid with its headers and listed rows.

#include "points/calculation_events.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;

namespace ui {
class SpreadGrid;
}

namespace points {

// "ポイント体系コンボ作成" and then "00  計算対象からはずす  " at index 0, selected: item N is system N.
void fillPointSystemChoices(QComboBox* box);

// The first 12 bytes of the choice of system `number`: number, two blanks, 8 bytes of name.
QString pointSystemLabel(const QComboBox* box, int number);

// Headers of the 8 columns; the class column's is 10 blanks without class division.
void setEventGridHeaders(ui::SpreadGrid& grid, bool classDivision);

// Lists the eligible events into the grid, one row each, column 8 from `classCell`. A
// database error is reported under `title` with the listing's data line; an empty list
// shows the message to register the programme.
std::vector<EventRow> listEventsIntoGrid(ui::SpreadGrid& grid, const QComboBox* systems, const QString& title,
                                         const std::function<QString(const EventRow&)>& classCell);
// The same, read again as the screen comes back to the front: quietly, so that a read that
// fails (the meet held by another terminal) leaves the grid as it was and says nothing
// (nullopt).
std::optional<std::vector<EventRow>> relistEventsIntoGrid(ui::SpreadGrid& grid, const QComboBox* systems,
                                                          const QString& title,
                                                          const std::function<QString(const EventRow&)>& classCell);

} // namespace points
