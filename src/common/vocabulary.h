#pragma once
// The value vocabulary: codes of round, stroke, sex, distance, school level, weather and
// result reason, and their display texts in fixed byte widths (code page 932).

#include <QString>
#include <QVariant>

// Japanese display text of a code: kind 1 round (10 bytes), 2 stroke (14), 3 sex (4),
// 4 distance (5 characters ending in "m"), 5 school level 学童..., 6 school level 小学...
// (4 bytes). A code outside the kind's range gives blanks of the width; another kind "".
QString FNC_CodeText(short kind, short code);

// English scoreboard word: kind 1 reason (2 characters; relay table when the current
// event's stroke code, swgene::gKyogiInfo[4], is 6 or above), 2 sex (5), 3 stroke (5),
// 4 round (6).
QString FNC_CodeTextEng(short kind, short code);

// Reason text of 8 bytes (棄権, 失格, 途中棄権), individual or relay by the current event.
QString FNC_JiyuText(short code);

// The code read from a text by its key characters: kind 1 round, 2 stroke, 3 sex,
// 4 distance, 5 school level, 6 weather. 0 when nothing fits.
short FNC_TextCode(short kind, const QString& text);

// Sex text of 4 bytes: 男子, 女子, 混合, otherwise 4 blanks.
QString FNC_SeibetsuText(short code);

// School-year text of a swimmer from its `学校` and `学年` field values. Mode 1 school and
// year, 2 year only; style 1 full form (中学２年, ２年), 2 short form (中2, 2年).
QString FNC_GakunenText(const QVariant& school, const QVariant& year, short style, short mode);
