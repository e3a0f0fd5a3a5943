#pragma once
// Time texts: the 8-character "##:##.##" form in which every swim time is stored and
// passed, its marked forms (stored "#"/"&", exchange "+"/"-", printed "･"), the
// normalisation of typed times, and the conversion of lap blocks.

#include <QString>

class QWidget;

// Normalises a typed time (digits, ":", "." and blanks) into the 8-character time text.
// True when the text was understood; it is then replaced, otherwise left unchanged.
// A text whose normalisation would drop a significant digit (a digit left of two minute
// digits, a third decimal digit other than 0) is refused.
bool FNC_TimeTextFormat(QString& text);

// Outcome of checking the text of a time box.
struct TimeInputResult {
    bool ok = false;
    QString time;    // the normalised time (8 blanks for a zero time) when ok
    QString message; // the operator's message when not ok
};

// The check of a time box's text, without the box: half-width conversion, character
// checks, normalisation, and a zero time made 8 blanks.
TimeInputResult checkTimeInput(const QString& boxText);

// Checks a time entry box: false at once for a control that is not a line edit; otherwise
// a refused text shows its message (title "入力エラー"), trims the box on the right,
// selects it and gives it the focus; an accepted one replaces the box text.
bool FNC_TimeInputCheck(QWidget* control);

// Converts between the forms of a time text by `mode` (1 to 8, 10, 11; see time_text.cpp).
QString FNC_TimeTextConv(short mode, const QString& text);

// Converts a lap block: direction 0 database (60 cells of 9) to exchange (30 cells of 8),
// 1 back. everyOther -1 takes the even database cells (2, 4, ...) and fills them; otherwise the
// leading cells. An unusable block or direction gives the empty text.
QString FNC_LapBlockConv(short direction, const QString& block, short everyOther);
