#pragma once

namespace tabulo {

struct ProgramState;

// What the program adds to the worksheet's own handling of a key.
enum class KeyRoute {
    None,             // the grid's own handling only
    KeyboardDrawing,  // Alt: draw with the keypad (or the arrow and page keys)
    KeyboardErasing,  // Ctrl+Alt: the same keys erase
    CellEditor,       // no modifier, a key that types: open the in-cell editor
};

KeyRoute RouteWorksheetKey(int keyCode, int shift);

// The worksheet's key down: remembers the key in LastKeyCode and LastShift,
// where keyboard drawing reads it (and tells drawing from erasing), and says
// which route it takes. The window runs the route's operation.
KeyRoute TakeWorksheetKey(ProgramState& state, int keyCode, int shift);

}  // namespace tabulo
