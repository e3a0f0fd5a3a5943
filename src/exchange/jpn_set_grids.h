#pragma once
// The two grids of the meet-information screen: pool conditions (20 rows of day, time,
// water and air) and class names.

#include "exchange/jpn_games_dat.h"

class QTableWidget;
class QWidget;

namespace exchange {

QTableWidget* makePoolGrid(QWidget* parent);
QTableWidget* makeClassGrid(QWidget* parent);

GamesPoolRow poolRowOf(const QTableWidget* grid, int row);
void setPoolRow(QTableWidget* grid, int row, const GamesPoolRow& values, bool timeRightAligned);
void clearPoolGrid(QTableWidget* grid);

} // namespace exchange
