#pragma once
// What an operator can paste, type or commit through the input method into a window's editable
// boxes: each free-text box must keep only what its field can hold (no control character, only
// characters code page 932 has, never past its limit nor half a character, a half-width kana
// with its sound mark), take a committed word as one edit and change nothing by an edit that
// changes nothing, and a number or time box must take no control character either.

#include <QStringList>

class QWidget;

namespace screentest {

// The faults of every editable box of the window, one line each, naming the box by its
// class and place. Each box gets its text back at the end.
QStringList textBoxFaults(QWidget& window);

} // namespace screentest
