#pragma once

class QApplication;

namespace tabulo {

// The keyboard of a Windows form for every window of the program: Enter
// presses the push button that has the focus, whichever button is the
// default (in a text box Enter stays the box's own key, or presses the
// dialog's default button where it has one, see DesignDialog), and a
// menu's shortcut runs its command before the focused text box can take
// the key.
// Installed once on the application; later calls do nothing.
void InstallFormKeys();

}  // namespace tabulo
