#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/fakes.h"
#include "worksheet/key_codes.h"
#include "worksheet/key_routing.h"
#include "worksheet/messages.h"
#include "worksheet/program_state.h"

namespace tabulo {
namespace {

struct RouteCase {
    int keyCode;
    int shift;
    KeyRoute route;
};

TEST(KeyRouting, ModifierAndKeyTables)
{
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
    for (const RouteCase& c : cases)
        EXPECT_EQ(RouteWorksheetKey(c.keyCode, c.shift), c.route) << "key " << c.keyCode << " shift " << c.shift;
}

struct Calls {
    int drawing = 0;
    int editor = 0;
    std::int16_t keyAtDrawing = 0;
    std::int16_t shiftAtDrawing = 0;
};

WorksheetKeyHandlers countingHandlers(ProgramState& state, Calls& calls)
{
    return {[&] {
                ++calls.drawing;
                calls.keyAtDrawing = state.LastKeyCode;
                calls.shiftAtDrawing = state.LastShift;
            },
            [&] { ++calls.editor; }};
}

TEST(WorksheetKeyDown, RemembersEveryKeyAndRunsItsRoute)
{
    struct Case {
        int keyCode;
        int shift;
        int drawing;
        int editor;
    };
    for (const Case& c : {Case{102, 4, 1, 0}, Case{98, 6, 1, 0}, Case{102, 5, 0, 0}, Case{65, 0, 0, 1},
                          Case{65, 1, 0, 0}, Case{37, 0, 0, 0}, Case{67, 2, 0, 0}}) {
        ProgramState state;
        Calls calls;
        testing::FakeMessageBox messages;
        EXPECT_TRUE(WorksheetKeyDown(state, c.keyCode, c.shift, countingHandlers(state, calls), messages));
        EXPECT_EQ(state.LastKeyCode, c.keyCode);
        EXPECT_EQ(state.LastShift, c.shift);
        EXPECT_EQ(calls.drawing, c.drawing) << c.keyCode << "/" << c.shift;
        EXPECT_EQ(calls.editor, c.editor) << c.keyCode << "/" << c.shift;
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST(WorksheetKeyDown, KeyboardDrawingSeesTheKeyAlreadyRecorded)
{
    ProgramState state;
    Calls calls;
    testing::FakeMessageBox messages;
    WorksheetKeyDown(state, 104, 6, countingHandlers(state, calls), messages);
    EXPECT_EQ(calls.keyAtDrawing, 104);
    EXPECT_EQ(calls.shiftAtDrawing, 6);
}

TEST(WorksheetKeyDown, AFailingOperationIsReportedAndEndsTheKey)
{
    for (const int shift : {0, 4, 6}) {
        ProgramState state;
        testing::FakeMessageBox messages;
        const WorksheetKeyHandlers failing{[] { throw std::out_of_range("outside"); },
                                           [] { throw std::runtime_error("no editor"); }};
        EXPECT_FALSE(WorksheetKeyDown(state, 102, shift, failing, messages)) << shift;
        ASSERT_EQ(messages.shown.size(), 1u) << shift;
        EXPECT_EQ(messages.shown[0].text, U"不正な操作がありました");
        EXPECT_EQ(messages.shown[0].title, U"ｴﾗｰ");
        EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
        EXPECT_EQ(state.LastKeyCode, 102);
    }
}

TEST(WorksheetKeyDown, RoutesWithoutAnOperationDoNothing)
{
    ProgramState state;
    testing::FakeMessageBox messages;
    EXPECT_TRUE(WorksheetKeyDown(state, 65, 0, {}, messages));
    EXPECT_TRUE(WorksheetKeyDown(state, 102, 4, {}, messages));
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace tabulo
