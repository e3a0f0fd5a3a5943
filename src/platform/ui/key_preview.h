#pragma once
// The screens' key preview: every key pressed in a screen reaches the screen before the
// control. Text committed by the input method goes the same way, a character at a time as
// if typed, so that a screen's rule for typed characters holds whatever way they came in; a
// free-text box then takes the characters that passed as one edit (see EditKeeper). Alt with a
// letter that no control carries as its mnemonic types nothing in any window.

namespace ui {

// Installs the application-wide preview once.
void installKeyPreview();

} // namespace ui
