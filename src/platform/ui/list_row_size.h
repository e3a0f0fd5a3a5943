#pragma once
// Long lists of one-line text rows laid out without shaping every row's text. A list lays
// out each row at the size its text measures, and measuring costs most of the time it takes
// to show ten thousand rows. When every character of every row is drawn from the list's own
// font (no fallback font, whose line height may differ, takes part), all rows are equally
// high and the list's width is that of its widest row, so one measured size serves them all.

class QListView;

namespace ui {

// Measures the list's rows after a fill: one size for every row when the rows allow it (the
// widest row is found by adding up character advances, then measured as the list measures
// it), otherwise each row at its own size as before. Call it again after each fill.
void sizeRowsAlike(QListView& list);

} // namespace ui
