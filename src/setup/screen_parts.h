#pragma once
// Controls the set-up screens build alike, placed in twips.

#include "platform/sjis/text_input.h"

#include <QString>

#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace setup::parts {

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width = 900);
// A free-text box (ui::TextBox) limited to maxLength characters, or to the limit given (a byte
// field's CP932 bytes).
QLineEdit* textBox(QWidget* parent, int maxLength, int left, int top, int width, bool inputMethod = false);
QLineEdit* textBox(QWidget* parent, sjis::TextLimit limit, int left, int top, int width, bool inputMethod = false);
QPushButton* button(QWidget* parent, const QString& text, int left, int top, int width = 1300);
// The blue hint line in a bordered box.
QLabel* hintLine(QWidget* parent, int left, int top, int width);
// The white bordered label with meet name 1.
QLabel* meetNameLabel(QWidget* parent, int left, int top, int width);
// A drop-down box, 330 twips high unless told.
QComboBox* dropDown(QWidget* parent, int left, int top, int width, int height = 330);
// A single-selection list in the fixed-pitch face.
QListWidget* fixedList(QWidget* parent, int left, int top, int width, int lines);

// Places each heading over its column of a list of fixed-pitch lines: the column's start in
// bytes (half-width characters) times the width of a half-width character of the list's font.
void placeHeadings(const QListWidget* list, const std::vector<std::pair<QLabel*, int>>& columns);

// Widens the row of boxes so that each drop-down holds its longest item in the font it shows;
// the boxes after a widened one move right by as much, each with its caption above it.
void fitRowToContents(const std::vector<std::pair<QWidget*, QLabel*>>& row);

// Moves the list's top line a page up or down (F1/F2, Page Up/Page Down).
void pageList(QListWidget* list, int page, bool down);

} // namespace setup::parts
