#pragma once
// The enabled-white and disabled-grey looks the choice fillers give their boxes.

class QWidget;

// Enabled with a white background.
void setChoiceBoxAvailable(QWidget* box);
// Disabled with a grey (192, 192, 192) background.
void setChoiceBoxUnavailable(QWidget* box);
