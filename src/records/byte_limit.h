#pragma once
// Text boxes whose limit is a number of CP932 bytes rather than of characters.

class QLineEdit;

namespace records {

// What is typed past the limit is cut off at a whole character.
void limitBytes(QLineEdit* box, int bytes);

} // namespace records
