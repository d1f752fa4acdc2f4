#include "worksheet/key_routing.h"

#include <cstdint>

#include "worksheet/key_codes.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

// Keys that never open the editor: Enter, the modifiers themselves, Esc,
// the page and arrow keys (the grid moves the current cell) and 英数. The
// lock keys count as modifiers too: Num Lock is pressed right before keypad
// drawing, and an editor opened by it would swallow the keypad digits.
bool isIgnoredPlainKey(int keyCode)
{
    switch (keyCode) {
        case vk::Return:
        case vk::Shift:
        case vk::Control:
        case vk::Menu:
        case vk::Escape:
        case vk::OemAttn:
        case vk::NumLock:
        case vk::Capital:
        case vk::ScrollLock:
            return true;
        default:
            return keyCode >= vk::Prior && keyCode <= vk::Down;
    }
}

}  // namespace

KeyRoute RouteWorksheetKey(int keyCode, int shift)
{
    switch (shift) {
        case 0:
            return isIgnoredPlainKey(keyCode) ? KeyRoute::None : KeyRoute::CellEditor;
        case kAltBit:
            return KeyRoute::KeyboardDrawing;
        case kCtrlBit | kAltBit:
            return KeyRoute::KeyboardErasing;
        default:
            return KeyRoute::None;
    }
}

KeyRoute TakeWorksheetKey(ProgramState& state, int keyCode, int shift)
{
    // Both are 16-bit in the program's state; key codes and modifier sets
    // stay far below that.
    state.LastKeyCode = static_cast<std::int16_t>(keyCode);
    state.LastShift = static_cast<std::int16_t>(shift);
    return RouteWorksheetKey(keyCode, shift);
}

}  // namespace tabulo
