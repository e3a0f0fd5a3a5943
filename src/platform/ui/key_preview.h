#pragma once
// The screens' key preview: every key pressed in a screen reaches the screen before the
// control. Text committed by the input method goes the same way, a character at a time as
// if typed, so that a screen's rule for typed characters holds whatever way they came in; a
// free-text box then takes the characters that passed as one edit (see EditKeeper). Alt with a
// letter that neither a control's mnemonic, an open menu nor the window's own keys take types
// nothing in any window. Enter on a button presses it, in every window.

class QKeyEvent;

namespace ui {

// Enter or the keypad's Enter with no Shift, Ctrl or Alt.
bool isEnterAlone(const QKeyEvent& key);

// Installs the application-wide preview once.
void installKeyPreview();

} // namespace ui
