#pragma once
// The lines the event board pages through: the result rows it shows, each as a page-buffer
// line with its status, goal, mark and the swimmer's or team's name text.
#include "board/ranking_lines.h"

#include <QHash>
#include <QString>

#include <vector>

namespace board {

struct PageLine {
    int statusCode = 0; // relays: 2-5 disqualified (leg + 1), 6 retired, 7 open swim
    QString goal;       // 9 characters, the mark in the eighth place made "0" or a blank
    QString mark;       // 2 characters: record mark, or the reason word
    QString nameText;   // swimmer text (170 bytes used) or team text; 255 blanks when unknown
    bool timed() const { return statusCode == 0; }
};

// How many rows the board takes: all (990) or, under places up to N, the lines the
// ranking list left within them, or the first N lines.
int boardRowLimit(int option, int placeLimitLines, const QString& firstLinesText);

// The swimmer texts of the rows' swimmers by number, as the live screens build them; a
// swimmer the register does not hold has none (throws dao::DaoError). The event board reads
// the swimmers under step 3 and the organisations under steps 5 and 6.
QHash<int, QString> boardSwimmerTexts(dao::Database& db, const std::vector<EventResultRow>& rows);

// The page lines of the rows the board shows: a number of 1 or more, and a goal time or a
// status other than 0; at most rowLimit of them. Individual events name their swimmers by
// swimmerTexts, relays their teams by the rows' names.
std::vector<PageLine> boardPageLines(const std::vector<EventResultRow>& rows, bool relay,
                                     const QHash<int, QString>& swimmerTexts, int rowLimit);

// The board's status code of a row: relays rewrite disqualified, retired and open swim.
int boardStatusCode(const EventResultRow& row, bool relay);

// Pages of linesPerPage lines (the last one shorter).
std::vector<std::vector<PageLine>> splitPages(const std::vector<PageLine>& lines, int linesPerPage);

} // namespace board
