/*
 * Checks how a worksheet key is routed from its key code and modifier bits, first through the pure
 * RouteWorksheetKey table and then through TakeWorksheetKey, which also records the key in
 * ProgramState. Each table row pairs a code and a modifier mask with the expected route, and a
 * failing row is reported by its code and mask.
 */
#include <gtest/gtest.h>

#include <string>

#include "worksheet/key_codes.h"
#include "worksheet/key_routing.h"
#include "worksheet/program_state.h"

namespace tabulo {
namespace {

// One row of the routing table: a key code, a modifier mask built from kShiftBit, kCtrlBit and
// kAltBit, and the route expected for that pair.
struct RouteCase {
    int keyCode;
    int shift;
    KeyRoute route;
};

TEST(KeyRouting, ModifierAndKeyTables)
{
    // The None keys are a closed list, not a range: code 0 and the codes one below and one above
    // them still reach the editor.
    const RouteCase cases[] = {
        // No modifier: a typing key opens the editor, the keys the grid or
        // nobody handles do not.
        {vk::KeyA, 0, KeyRoute::CellEditor},
        {vk::KeyA + 25, 0, KeyRoute::CellEditor},
        {vk::Key0 + 5, 0, KeyRoute::CellEditor},
        {vk::Numpad0 + 6, 0, KeyRoute::CellEditor},
        {vk::Space, 0, KeyRoute::CellEditor},
        {vk::F1 + 1, 0, KeyRoute::CellEditor},
        {vk::Delete, 0, KeyRoute::CellEditor},
        {vk::ProcessKey, 0, KeyRoute::CellEditor},
        {0, 0, KeyRoute::CellEditor},
        {vk::Return, 0, KeyRoute::None},
        {vk::Shift, 0, KeyRoute::None},
        {vk::Control, 0, KeyRoute::None},
        {vk::Menu, 0, KeyRoute::None},
        {vk::Escape, 0, KeyRoute::None},
        {vk::Prior, 0, KeyRoute::None},
        {vk::Next, 0, KeyRoute::None},
        {vk::End, 0, KeyRoute::None},
        {vk::Home, 0, KeyRoute::None},
        {vk::Left, 0, KeyRoute::None},
        {vk::Up, 0, KeyRoute::None},
        {vk::Right, 0, KeyRoute::None},
        {vk::Down, 0, KeyRoute::None},
        {vk::OemAttn, 0, KeyRoute::None},
        {vk::NumLock, 0, KeyRoute::None},
        {vk::Capital, 0, KeyRoute::None},
        {32 - 1, 0, KeyRoute::CellEditor},  // just below the page keys
        {vk::Down + 1, 0, KeyRoute::CellEditor},
        // Shift, Ctrl and both: nothing of the program's own.
        {vk::KeyA, kShiftBit, KeyRoute::None},
        {vk::KeyA, kCtrlBit, KeyRoute::None},
        {vk::KeyA, kShiftBit | kCtrlBit, KeyRoute::None},
        // Alt draws, Ctrl+Alt erases, whatever the key; with Shift nothing.
        {vk::Numpad0 + 6, kAltBit, KeyRoute::KeyboardDrawing},
        {vk::Menu, kAltBit, KeyRoute::KeyboardDrawing},
        {vk::Numpad0 + 2, kCtrlBit | kAltBit, KeyRoute::KeyboardErasing},
        {vk::Numpad0 + 6, kShiftBit | kAltBit, KeyRoute::None},
        {vk::Numpad0 + 6, kShiftBit | kCtrlBit | kAltBit, KeyRoute::None},
    };
    // Each row is checked on its own, so one wrong route does not hide the rows after it.
    for (const RouteCase& c : cases)
        EXPECT_EQ(RouteWorksheetKey(c.keyCode, c.shift), c.route) << "key " << c.keyCode << " shift " << c.shift;
}

TEST(TakeWorksheetKey, RemembersEveryKeyAndSaysItsRoute)
{
    struct Case {
        int keyCode;
        int shift;
        KeyRoute route;
    };
    // A fresh ProgramState per case shows that the last key code and shift mask are stored for
    // every route, None included, not only for keys that are handled.
    for (const Case& c : {Case{102, 4, KeyRoute::KeyboardDrawing}, Case{98, 6, KeyRoute::KeyboardErasing},
                          Case{102, 5, KeyRoute::None}, Case{65, 0, KeyRoute::CellEditor}, Case{65, 1, KeyRoute::None},
                          Case{37, 0, KeyRoute::None}, Case{67, 2, KeyRoute::None}}) {
        ProgramState state;
        EXPECT_EQ(TakeWorksheetKey(state, c.keyCode, c.shift), c.route) << c.keyCode << "/" << c.shift;
        EXPECT_EQ(state.LastKeyCode, c.keyCode);
        EXPECT_EQ(state.LastShift, c.shift);
    }
}

}  // namespace
}  // namespace tabulo
