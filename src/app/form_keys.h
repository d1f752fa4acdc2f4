#pragma once

class QApplication;

namespace tabulo {

// The keyboard of a Windows form for every window of the program: Enter
// presses the push button that has the focus (no button is a default
// button, so Enter in a text box stays the box's own key), and a menu's
// shortcut runs its command before the focused text box can take the key.
// Installed once on the application; later calls do nothing.
void InstallFormKeys();

}  // namespace tabulo
