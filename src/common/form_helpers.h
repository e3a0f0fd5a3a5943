#pragma once
// Behaviour every screen shares: centred windows, modeless opening with the hourglass, and
// the plain text box's select-all, right-align and digit filter. The text helpers act only
// on plain text boxes (QLineEdit itself) and leave every other control untouched.

#include <QString>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The control as a plain text box (QLineEdit itself, not a specialised box built on it);
// nullptr for any other control.
QLineEdit* plainTextBox(QWidget* control);

// Centres the window on the screen unless it is minimised or maximised.
void SUB_FormCenter(QWidget* window);

// Shows the window without blocking and without an owner, with the hourglass meanwhile.
void SUB_FormShow(QWidget* window);

// Lets a typed character through or swallows it (keyAscii set to 0). Digits pass only when
// the value the box would then hold lies within lower..upper; otherwise the range message
// is shown and the box's text selected. Backspace passes; any other character is swallowed.
void SUB_NumKeyCheck(QWidget* box, int& keyAscii, int lower, int upper);

// The same for a key press seen by a screen's key preview: true when the key is swallowed.
// Keys that type nothing into the box (arrows, function keys, Tab, Enter, Escape) pass
// untouched.
bool numKeySwallowed(QWidget* box, const QKeyEvent& event, int lower, int upper);

// Right-aligns the trimmed text in the box's maximum length (in bytes).
void SUB_TextRightAlign(QWidget* control);

// Trims the text and selects all of it. Done as the box gets the focus, the selection holds
// through the mouse press that gave it (ui::selectWholeText), so what is typed replaces it.
void SUB_TextSelectAll(QWidget* control);

// Removes trailing blanks only and selects all of it (keeps a right-aligned value aligned).
void SUB_TextRTrimSelect(QWidget* control);

// The left button let go over a box that has the focus: the box's click, which some boxes answer
// as they answer getting the focus, selecting their whole text again.
bool isClick(const QEvent* event);

// What SUB_TextSelectAll does, for any line edit (a number box of the program's own kind too).
void selectTrimmedText(QLineEdit& box);

// The rule behind SUB_NumKeyCheck: true when the digit typed over the selection makes a
// 32-bit number within lower..upper (blanks around the selection are dropped).
struct NumKeyInput {
    QString text;
    int selectionStart; // caret position when nothing is selected
    int selectionLength;
};
bool numKeyValueInRange(const NumKeyInput& box, QChar digit, int lower, int upper);
