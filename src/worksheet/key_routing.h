#pragma once

#include <functional>

namespace tabulo {

class MessageBox;
struct ProgramState;

// What the program adds to the worksheet's own handling of a key.
enum class KeyRoute {
    None,             // the grid's own handling only
    KeyboardDrawing,  // Alt: draw with the keypad
    KeyboardErasing,  // Ctrl+Alt: the same keys erase
    CellEditor,       // no modifier, a key that types: open the in-cell editor
};

KeyRoute RouteWorksheetKey(int keyCode, int shift);

// The operations a key can reach. Keyboard drawing serves both drawing and
// erasing: it tells them apart by LastShift.
struct WorksheetKeyHandlers {
    std::function<void()> keyboardDrawing;
    std::function<void()> openCellEditor;
};

// The worksheet's key down: remembers the key in LastKeyCode and LastShift,
// then runs the operation the key is routed to. When that operation fails the
// user is told, and the result is false: the key's handling ends there, the
// grid's own handling included.
bool WorksheetKeyDown(ProgramState& state, int keyCode, int shift, const WorksheetKeyHandlers& handlers,
                      MessageBox& messages);

}  // namespace tabulo
