/*
 * Checks DrawByKeyboard, which turns an Alt or Ctrl+Alt keypad digit, or the arrow or page key on
 * the same key, into one written cell and one step of the current cell. Each test starts from
 * StartedState and sets the line kind, input text and current cell. It then calls press, which
 * stores the key code and modifier value where DrawByKeyboard reads them. The returned
 * KeypadStroke names the start and end cells, and TouchedCells turns it into the rectangle to
 * repaint. An empty optional means the key is not a drawing key and nothing may change.
 */
#include "drawing/keypad_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "drawing/line_pieces.h"
#include "support/started_state.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"

namespace tabulo {
namespace {

using testing::StartedState;

constexpr int kAlt = 4;
constexpr int kCtrlAlt = 6;
constexpr int kKeypad0 = 96;

// Maps a keypad digit to its key code by its offset from kKeypad0, so keypad(6) is 96 + 6 = 102.
int keypad(int digit)
{
    return kKeypad0 + digit;
}

// Both fields are 16-bit, so callers pass values that fit; the result is whatever DrawByKeyboard
// reports for this single key.
std::optional<KeypadStroke> press(ProgramState& state, int keyCode, int modifiers)
{
    state.LastKeyCode = static_cast<std::int16_t>(keyCode);
    state.LastShift = static_cast<std::int16_t>(modifiers);
    return DrawByKeyboard(state);
}

TEST(KeypadDrawing, ThreeTimesAltSixDrawsAHorizontalLineInTheKindsLine)
{
    struct Case {
        LineKind kind;
        std::u32string line;
    };
    // The plus-minus kind draws with the thin line.
    const Case cases[] = {{LineKind::Thin, U"─"}, {LineKind::Thick, U"━"}, {LineKind::PlusMinus, U"─"}};
    // Each kind starts from a fresh state, so the kinds never see each other's lines.
    for (const Case& c : cases) {
        ProgramState state = StartedState();
        state.drawing.LineKind = c.kind;
        state.worksheet.setCurrent(5, 5);
        // Each press writes at the current cell and then steps right. Three presses from column 5
        // fill columns 5, 6 and 7 and leave the cursor on column 8, which stays empty.
        for (int i = 0; i < 3; ++i)
            press(state, keypad(6), kAlt);
        EXPECT_EQ(state.worksheet.text(5, 5), c.line) << IndexOf(c.kind);
        EXPECT_EQ(state.worksheet.text(5, 6), c.line) << IndexOf(c.kind);
        EXPECT_EQ(state.worksheet.text(5, 7), c.line) << IndexOf(c.kind);
        EXPECT_EQ(state.worksheet.text(5, 8), U"") << IndexOf(c.kind);
        EXPECT_EQ(state.worksheet.currentRow(), 5);
        EXPECT_EQ(state.worksheet.currentColumn(), 8);
    }
}

TEST(KeypadDrawing, EachKeyWritesItsTextAndStepsWhileOnDataCells)
{
    struct Case {
        const char* name;
        int row;
        int column;
        int digit;
        int modifiers;
        LineKind kind;
        std::u32string input;
        std::u32string written;
        int nextRow;
        int nextColumn;
    };
    // Data cells run from 1 to 79, with row and column 0 holding headers. A step that would leave
    // that range is dropped for that axis only, so from row 1 key 9 keeps its rightward part and
    // ends at (1, 6). Input text, when set, is written instead of the kind's line, and Ctrl+Alt
    // writes empty text.
    const Case cases[] = {
        {"1 down-left", 5, 5, 1, kAlt, LineKind::Thin, U"", U"\uFF0F", 6, 4},
        {"2 down", 5, 5, 2, kAlt, LineKind::Thin, U"", U"\u2502", 6, 5},
        {"2 down thick", 5, 5, 2, kAlt, LineKind::Thick, U"", U"┃", 6, 5},
        {"3 down-right", 5, 5, 3, kAlt, LineKind::Thick, U"", U"\uFF3C", 6, 6},
        {"4 left", 5, 5, 4, kAlt, LineKind::Thin, U"", U"─", 5, 4},
        {"7 up-left", 5, 5, 7, kAlt, LineKind::Thin, U"", U"\uFF3C", 4, 4},
        {"8 up", 5, 5, 8, kAlt, LineKind::PlusMinus, U"", U"\u2502", 4, 5},
        {"9 up-right", 5, 5, 9, kAlt, LineKind::Thick, U"", U"\uFF0F", 4, 6},
        {"input box first, whatever the direction", 5, 5, 8, kAlt, LineKind::Thin, U"┼", U"┼", 4, 5},
        {"input box text goes in whole", 5, 5, 6, kAlt, LineKind::Thin, U"ab", U"ab", 5, 6},
        {"Ctrl+Alt empties and moves", 5, 5, 2, kCtrlAlt, LineKind::Thin, U"", U"", 6, 5},
        {"Ctrl+Alt empties despite the input box", 5, 5, 6, kCtrlAlt, LineKind::Thin, U"┼", U"", 5, 6},
        {"last data column stays", 5, 79, 6, kAlt, LineKind::Thin, U"", U"─", 5, 79},
        {"first data column stays", 5, 1, 4, kAlt, LineKind::Thin, U"", U"─", 5, 1},
        {"row 1 diagonal moves right only", 1, 5, 9, kAlt, LineKind::Thin, U"", U"\uFF0F", 1, 6},
        {"corner with 7 stays", 1, 1, 7, kAlt, LineKind::Thin, U"", U"\uFF3C", 1, 1},
        {"last row, first column with 1 stays", 79, 1, 1, kAlt, LineKind::Thin, U"", U"\uFF0F", 79, 1},
        {"last row with 3 moves right only", 79, 5, 3, kAlt, LineKind::Thin, U"", U"\uFF3C", 79, 6},
        {"header column: writes there, steps onto data", 75, 0, 6, kAlt, LineKind::Thin, U"", U"─", 75, 1},
        {"header row: writes there, steps onto data", 0, 5, 2, kAlt, LineKind::Thin, U"", U"\u2502", 1, 5},
        {"header column: no step further out", 5, 0, 4, kAlt, LineKind::Thin, U"", U"─", 5, 0},
        {"header row: no step further out", 0, 5, 8, kAlt, LineKind::Thin, U"", U"\u2502", 0, 5},
    };
    for (const Case& c : cases) {
        ProgramState state = StartedState();
        state.drawing.LineKind = c.kind;
        state.drawing.InputText = c.input;
        // The marker makes an emptying stroke visible; without it, Ctrl+Alt writing empty text
        // over an empty cell would pass unnoticed.
        state.worksheet.setText(c.row, c.column, U"旧");
        state.worksheet.setCurrent(c.row, c.column);
        // The snapshot is taken after the marker is written, so the comparison below sees only the
        // key's own change.
        const CellGrid before = state.worksheet.cells();

        const std::optional<KeypadStroke> stroke = press(state, keypad(c.digit), c.modifiers);

        ASSERT_TRUE(stroke.has_value()) << c.name;
        // The stroke's start is always the cell it began on, even when every step is dropped and
        // the end equals the start.
        EXPECT_EQ(*stroke, (KeypadStroke{c.row, c.column, c.nextRow, c.nextColumn})) << c.name;
        EXPECT_EQ(state.worksheet.text(c.row, c.column), c.written) << c.name;
        EXPECT_EQ(state.worksheet.currentRow(), c.nextRow) << c.name;
        EXPECT_EQ(state.worksheet.currentColumn(), c.nextColumn) << c.name;
        // Only the one cell changed: the stroke's cells are all the window repaints.
        CellGrid expected = before;
        expected.setText(c.row, c.column, c.written);
        EXPECT_EQ(state.worksheet.cells(), expected) << c.name;
    }
}

TEST(KeypadDrawing, TheTouchedCellsSpanTheStrokeInAnyDirection)
{
    // CellRect reads first row, last row, first column, last column. The stroke from (5, 5) to (6,
    // 4) therefore spans rows 5 to 6 and columns 4 to 5, whichever way it went.
    EXPECT_EQ(TouchedCells(KeypadStroke{5, 5, 6, 4}), (CellRect{5, 6, 4, 5}));
    EXPECT_EQ(TouchedCells(KeypadStroke{5, 5, 4, 6}), (CellRect{4, 5, 5, 6}));
    // A stroke that did not move still covers its one cell.
    EXPECT_EQ(TouchedCells(KeypadStroke{5, 79, 5, 79}), (CellRect{5, 5, 79, 79}));
    EXPECT_TRUE(TouchedCells(std::nullopt).isEmpty());
}

TEST(KeypadDrawing, StopsAtTheEdgeOfASmallerWorksheet)
{
    ProgramState state = StartedState();
    // Resizing to 11 x 11 leaves data cells 1 to 10, so the edge checks below happen at 10 instead
    // of 79.
    ResizeAllGrids(state, 11, 11);
    state.worksheet.setCurrent(10, 9);
    // From (10, 9) key 3 aims at (11, 10); row 11 is outside the sheet, so only the column step is
    // kept.
    press(state, keypad(3), kAlt);
    EXPECT_EQ(state.worksheet.text(10, 9), U"＼");
    EXPECT_EQ(state.worksheet.currentRow(), 10);
    EXPECT_EQ(state.worksheet.currentColumn(), 10);
    // At (10, 10) the rightward step has no room, so the line is written and the cursor stays.
    press(state, keypad(6), kAlt);
    EXPECT_EQ(state.worksheet.text(10, 10), U"─");
    EXPECT_EQ(state.worksheet.currentColumn(), 10);
}

TEST(KeypadDrawing, OtherKeysAndModifierStatesChangeNothing)
{
    struct Case {
        int keyCode;
        int modifiers;
    };
    // Keypad 5 and 0 have no direction. The other cases pair a drawing key with a modifier value
    // other than kAlt or kCtrlAlt, or give a key code that is not a keypad code with Alt.
    const Case cases[] = {
        {keypad(5), kAlt}, {keypad(0), kAlt}, {keypad(5), kCtrlAlt}, {keypad(0), kCtrlAlt},
        {'6', kAlt},       {65, kAlt},        {keypad(6), 5},        {keypad(6), 0},
    };
    const std::u32string input = U"┼";  // a key that drew would write it
    for (const Case& c : cases) {
        ProgramState state = StartedState();
        state.drawing.InputText = input;
        state.worksheet.setCurrent(5, 5);
        const CellGrid before = state.worksheet.cells();
        // With nothing returned, neither the cells nor the cursor may change.
        EXPECT_FALSE(press(state, c.keyCode, c.modifiers).has_value()) << c.keyCode << " " << c.modifiers;
        EXPECT_EQ(state.worksheet.cells(), before) << c.keyCode;
        EXPECT_EQ(state.worksheet.currentRow(), 5);
        EXPECT_EQ(state.worksheet.currentColumn(), 5);
    }
}

TEST(KeypadDrawing, RecordsNothingForUndo)
{
    // Running with the undo command both off and on shows the stroke leaves that flag as it found
    // it either way.
    for (bool undoEnabled : {false, true}) {
        ProgramState state = StartedState();
        // A non-default edit record and a filled undo buffer give the comparison something a
        // stroke would visibly overwrite.
        state.editing.editRecord = {EditKind::Overwrite, {2, 3, 2, 3}};
        state.editing.commands.undo = undoEnabled;
        state.editing.undoBuffer.setText(5, 5, U"saved");
        state.worksheet.setText(5, 5, U"旧");
        state.worksheet.setCurrent(5, 5);
        const ProgramState before = state;

        // Ctrl+Alt+6 empties (5, 5) and moves to (5, 6), where Alt+6 then writes the thin line.
        press(state, keypad(6), kCtrlAlt);
        press(state, keypad(6), kAlt);

        EXPECT_EQ(state.worksheet.text(5, 5), U"");
        EXPECT_EQ(state.worksheet.text(5, 6), U"─");
        EXPECT_EQ(state.editing.editRecord, before.editing.editRecord);
        EXPECT_EQ(state.editing.undoBuffer, before.editing.undoBuffer);
        EXPECT_EQ(state.editing.commands, before.editing.commands);
    }
}

// A keyboard without a keypad: the arrows and Home, End, Page Up, Page Down
// (also what the keypad sends with Num Lock off) draw as the keypad digits
// on the same keys.
struct KeyWithoutKeypad {
    const char* name;
    int keyCode;
    int digit;  // the keypad key it stands for
    std::u32string thin;
    int nextRow;  // from (5, 5)
    int nextColumn;
};
// Each entry's text and step are the ones its keypad digit gives from (5, 5) in the per-key test
// above, with the thin kind and no input text.
const KeyWithoutKeypad kKeysWithoutKeypad[] = {
    {"End", 35, 1, U"\uFF0F", 6, 4}, {"Down", 40, 2, U"\u2502", 6, 5},    {"Page Down", 34, 3, U"\uFF3C", 6, 6},
    {"Left", 37, 4, U"─", 5, 4},     {"Right", 39, 6, U"─", 5, 6},        {"Home", 36, 7, U"\uFF3C", 4, 4},
    {"Up", 38, 8, U"\u2502", 4, 5},  {"Page Up", 33, 9, U"\uFF0F", 4, 6},
};

TEST(KeypadDrawing, ArrowAndPageKeysDrawWhereTheyStand)
{
    for (const KeyWithoutKeypad& k : kKeysWithoutKeypad) {
        ProgramState state = StartedState();
        state.worksheet.setCurrent(5, 5);
        // Only Alt is tried here; other kinds, modifiers and starting cells are compared in the
        // next test.
        const std::optional<KeypadStroke> stroke = press(state, k.keyCode, kAlt);
        ASSERT_TRUE(stroke.has_value()) << k.name;
        EXPECT_EQ(*stroke, (KeypadStroke{5, 5, k.nextRow, k.nextColumn})) << k.name;
        EXPECT_EQ(state.worksheet.text(5, 5), k.thin) << k.name;
        EXPECT_EQ(state.worksheet.currentRow(), k.nextRow) << k.name;
        EXPECT_EQ(state.worksheet.currentColumn(), k.nextColumn) << k.name;
    }
}

TEST(KeypadDrawing, ArrowAndPageKeysDoWhatTheirKeypadKeyDoesInEveryKindAndMode)
{
    struct Setting {
        LineKind kind;
        std::u32string input;
        int modifiers;
    };
    // The settings cover every line kind, single- and multi-character input text and both modifier
    // values, so the keys are compared in each way a stroke can write.
    const Setting settings[] = {
        {LineKind::Thin, U"", kAlt},       {LineKind::Thick, U"", kAlt},   {LineKind::PlusMinus, U"", kAlt},
        {LineKind::Thin, U"┼", kAlt},      {LineKind::Thick, U"ab", kAlt}, {LineKind::Thin, U"", kCtrlAlt},
        {LineKind::Thick, U"┼", kCtrlAlt},
    };
    // The middle, the four edges and a header cell: the steps stop alike.
    const std::pair<int, int> starts[] = {{5, 5}, {1, 1}, {79, 79}, {1, 79}, {79, 1}, {0, 5}, {5, 0}};
    for (const KeyWithoutKeypad& k : kKeysWithoutKeypad) {
        for (const Setting& s : settings) {
            for (const auto& start : starts) {
                const int row = start.first;
                const int column = start.second;
                SCOPED_TRACE(::testing::Message() << k.name << " kind " << IndexOf(s.kind) << " modifiers "
                                                  << s.modifiers << " from " << row << "," << column);
                // Runs one key from a fresh state with this setting and start, returning the
                // stroke, the whole grid and the cursor, so the two keys are compared in full.
                const auto run = [&](int keyCode) {
                    ProgramState state = StartedState();
                    state.drawing.LineKind = s.kind;
                    state.drawing.InputText = s.input;
                    state.worksheet.setText(row, column, U"旧");
                    state.worksheet.setCurrent(row, column);
                    const std::optional<KeypadStroke> stroke = press(state, keyCode, s.modifiers);
                    return std::make_tuple(stroke, state.worksheet.cells(), state.worksheet.currentRow(),
                                           state.worksheet.currentColumn());
                };
                const auto byKeypad = run(keypad(k.digit));
                // The keypad key must draw in every setting; otherwise the equality below could
                // hold with both keys doing nothing.
                ASSERT_TRUE(std::get<0>(byKeypad).has_value());
                // Eight keys, seven settings and seven starts give 392 comparisons.
                EXPECT_EQ(run(k.keyCode), byKeypad);
            }
        }
    }
}

TEST(KeypadDrawing, TheOtherKeysOfAKeypadWithoutNumLockDrawNothing)
{
    struct Case {
        const char* name;
        int keyCode;
        int modifiers;
    };
    // The first three are what the keypad's non-direction keys send with Num Lock off. The rest
    // give Right or Home with a modifier value other than kAlt or kCtrlAlt.
    const Case cases[] = {
        {"Insert (keypad 0)", 45, kAlt}, {"Clear (keypad 5)", 12, kAlt}, {"Delete (keypad .)", 46, kAlt},
        {"Shift+Alt+Right", 39, 5},      {"Ctrl+Right", 39, 2},          {"Right alone", 39, 0},
        {"Ctrl+Shift+Alt+Home", 36, 7},
    };
    for (const Case& c : cases) {
        ProgramState state = StartedState();
        // With input text set, any stroke would write it and so show up in the cell comparison.
        state.drawing.InputText = U"┼";
        state.worksheet.setCurrent(5, 5);
        const CellGrid before = state.worksheet.cells();
        EXPECT_FALSE(press(state, c.keyCode, c.modifiers).has_value()) << c.name;
        EXPECT_EQ(state.worksheet.cells(), before) << c.name;
        EXPECT_EQ(state.worksheet.currentRow(), 5) << c.name;
        EXPECT_EQ(state.worksheet.currentColumn(), 5) << c.name;
    }
}

}  // namespace
}  // namespace tabulo
