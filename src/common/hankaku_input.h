#pragma once
// Check of a half-width-only text box.

class QWidget;

// True when the control is not a plain text box or its text is all single-byte; otherwise
// tells the operator, puts the focus back on the box and answers false.
bool FNC_HankakuInputCheck(QWidget* control);
