#pragma once
// A box whose text is selected whole as it gets the focus, so that what is typed replaces the
// text, keeps that selection however the focus arrives: by Tab or Enter, by the program's own
// setFocus, or by a mouse press. The press that gives the focus would put the caret where the
// mouse is and so clear the selection; a press that finds the box's text selected on the way
// in is held back from the box (with the release that belongs to it), so the caret stays
// where the selection put it. A drag that starts with that press selects what it covers: once
// the mouse moves farther than a click's tremble the box gets the press after all, and then its
// moves. A later click in the box, which already has the focus, places the caret as usual.
//
// The watch is installed on every application as it starts; the selection counts only when it
// is made through the functions below while the box gets the focus (by the box's focus
// handler or anything that handler calls).

class QLineEdit;
class QPlainTextEdit;

namespace ui {

// Selects the whole of the box's text (the caret at its end).
void selectWholeText(QLineEdit& box);
void selectWholeText(QPlainTextEdit& box);

} // namespace ui
