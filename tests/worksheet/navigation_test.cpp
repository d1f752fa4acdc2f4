/*
 * Checks keyboard and mouse navigation on a 20 x 20 worksheet whose row 0 and column 0 are
 * headers, so data runs from 1 to 19. Navigate moves the current cell, or with Shift the
 * selection's far corner while the current cell stays as anchor, and scrolls the view so the
 * target shows within kPage. PressAt decides what a press selects and returns a drag kind, which
 * DragOver then uses. The far corner is remembered between calls: setting the selection directly
 * drops it, and deep undo restores it.
 */
#include "worksheet/navigation.h"

#include <gtest/gtest.h>

#include <vector>

#include "editing/history.h"
#include "support/started_state.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"

namespace tabulo {
namespace {

// A sheet of 19 x 19 data cells, current and selected at (10, 10), seen
// from (5, 5) through a view of 8 whole rows and 6 whole columns.
ProgramState Sheet()
{
    ProgramState state = testing::StartedState();
    SetWorksheetSize(state, 20, 20);
    Worksheet& ws = state.worksheet;
    // Moving with extension off makes (10, 10) both the current cell and the single selected cell.
    MoveCurrent(ws, 10, 10, false);
    ws.setTopRow(5);
    ws.setLeftColumn(5);
    return state;
}

// Eight whole rows and six whole columns: a view at (5, 5) shows rows 5 to 12 and columns 5 to 10.
constexpr ViewPage kPage{8, 6, 12};

struct Key {
    NavigationKey key;
    bool shift = false;
    bool ctrl = false;
};

// Everything a navigation step can change. CellRect reads as first row, last row, first column,
// last column, the order PrintTo prints.
struct Where {
    int row;
    int column;
    CellRect selection;
    int topRow;
    int leftColumn;
    bool operator==(const Where&) const = default;
};

Where WhereOf(const Worksheet& ws)
{
    return {ws.currentRow(), ws.currentColumn(), ws.selection(), ws.topRow(), ws.leftColumn()};
}

// Lets gtest print a Where in failure messages instead of raw bytes.
void PrintTo(const Where& w, std::ostream* os)
{
    *os << "current (" << w.row << ", " << w.column << ") selection rows " << w.selection.firstRow << ".."
        << w.selection.lastRow << " columns " << w.selection.firstColumn << ".." << w.selection.lastColumn << " view ("
        << w.topRow << ", " << w.leftColumn << ")";
}

TEST(Navigation, KeysMoveTheCurrentCellOrTheSelectionsFarCorner)
{
    using K = NavigationKey;
    struct Case {
        const char* what;
        std::vector<Key> keys;
        Where expected;
    };
    // End puts the column at 19 and scrolls left to 19 - 6 + 1 = 14. Page Down goes to 10 + 8 = 18
    // and moves the top to 12, the highest top whose eight rows end at 19; a second Page Down
    // leaves it there. Page Up goes to 10 - 8 = 2 and stops the top at 1.
    const Case cases[] = {
        // Column 11 is past the six the view shows whole: it scrolls by one.
        {"a step each way", {{K::Right}, {K::Down}, {K::Left}, {K::Up}, {K::Up}}, {9, 10, {9, 9, 10, 10}, 5, 6}},
        {"a step out of view scrolls it in", {{K::Right}, {K::Right}}, {10, 12, {10, 10, 12, 12}, 5, 7}},
        {"Shift extends from the far corner, the current cell stays",
         {{K::Right, true}, {K::Right, true}, {K::Down, true}},
         {10, 10, {10, 11, 10, 12}, 5, 7}},
        {"Shift back past the current cell turns the rectangle",
         {{K::Left, true}, {K::Left, true}, {K::Up, true}},
         {10, 10, {9, 10, 8, 10}, 5, 5}},
        {"a plain step after Shift starts a new single selection",
         {{K::Right, true}, {K::Down}},
         {11, 10, {11, 11, 10, 10}, 5, 6}},
        {"Home and End go along the row", {{K::End}}, {10, 19, {10, 10, 19, 19}, 5, 14}},
        {"Ctrl+Home goes to the first cell", {{K::Home, false, true}}, {1, 1, {1, 1, 1, 1}, 1, 1}},
        {"Ctrl+End to the last", {{K::End, false, true}}, {19, 19, {19, 19, 19, 19}, 12, 14}},
        {"Shift+End selects to the row's end", {{K::End, true}}, {10, 10, {10, 10, 10, 19}, 5, 14}},
        {"Page Down moves a page and the view with it", {{K::PageDown}}, {18, 10, {18, 18, 10, 10}, 12, 5}},
        {"Page Down stops at the last row, the view where it fills",
         {{K::PageDown}, {K::PageDown}},
         {19, 10, {19, 19, 10, 10}, 12, 5}},
        {"Page Up", {{K::PageUp}}, {2, 10, {2, 2, 10, 10}, 1, 5}},
        {"the edges hold", {{K::Home, false, true}, {K::Up}, {K::Left}}, {1, 1, {1, 1, 1, 1}, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramState state = Sheet();
        for (const Key& k : c.keys)
            EXPECT_TRUE(Navigate(state.worksheet, k.key, k.shift, k.ctrl, kPage));
        EXPECT_EQ(WhereOf(state.worksheet), c.expected);
    }
}

// An operation that set the selection itself (a paste, the table builder)
// leaves the far corner behind: the next Shift step starts from the
// current cell.
TEST(Navigation, ShiftAfterAnOperationsSelectionStartsFromTheCurrentCell)
{
    ProgramState state = Sheet();
    Worksheet& ws = state.worksheet;
    Navigate(ws, NavigationKey::Right, true, false, kPage);
    // Setting selection and current cell directly, as an operation does, drops the far corner left
    // by Shift+Right, so Shift+Down grows from (3, 3) to (4, 3).
    ws.setSelection({3, 6, 3, 6});
    ws.setCurrent(3, 3);
    Navigate(ws, NavigationKey::Down, true, false, kPage);
    EXPECT_EQ(ws.selection(), (CellRect{3, 4, 3, 3}));
}

TEST(Navigation, PressesOnHeadersCellsAndTheCorner)
{
    struct Case {
        const char* what;
        int row;
        int column;
        bool shift;
        DragKind drag;
        int currentRow;
        int currentColumn;
        CellRect selection;
    };
    // With Shift on a column header the current row goes to 1 but the column stays at 10, and
    // columns 4 to 10 are selected. Shift on a cell leaves the current cell at (10, 10).
    const Case cases[] = {
        {"the corner selects everything", 0, 0, false, DragKind::None, 1, 1, {1, 19, 1, 19}},
        {"a column header its column", 0, 4, false, DragKind::Columns, 1, 4, {1, 19, 4, 4}},
        {"Shift on a column header from the current column", 0, 4, true, DragKind::Columns, 1, 10, {1, 19, 4, 10}},
        {"a row header its row", 7, 0, false, DragKind::Rows, 7, 1, {7, 7, 1, 19}},
        {"Shift on a row header from the current row", 12, 0, true, DragKind::Rows, 10, 1, {10, 12, 1, 19}},
        {"a cell", 6, 7, false, DragKind::Cells, 6, 7, {6, 6, 7, 7}},
        {"Shift on a cell", 6, 7, true, DragKind::Cells, 10, 10, {6, 10, 7, 10}},
        {"outside the sheet nothing", -1, 5, false, DragKind::None, 10, 10, {10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramState state = Sheet();
        Worksheet& ws = state.worksheet;
        EXPECT_EQ(PressAt(ws, c.row, c.column, c.shift), c.drag);
        EXPECT_EQ(ws.currentRow(), c.currentRow);
        EXPECT_EQ(ws.currentColumn(), c.currentColumn);
        EXPECT_EQ(ws.selection(), c.selection);
    }
}

TEST(Navigation, ADragSelectsAsItsPressDid)
{
    struct Case {
        DragKind drag;
        CellRect selection;
    };
    // Dragging to (13, 8) from (10, 10): Cells gives rows 10 to 13 and columns 8 to 10. Columns
    // keeps rows 10 to 19, Rows keeps columns 10 to 19, and None leaves the selection alone.
    const Case cases[] = {
        {DragKind::Cells, {10, 13, 8, 10}},
        {DragKind::Columns, {10, 19, 8, 10}},
        {DragKind::Rows, {10, 13, 10, 19}},
        {DragKind::None, {10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        ProgramState state = Sheet();
        DragOver(state.worksheet, c.drag, 13, 8);
        EXPECT_EQ(state.worksheet.selection(), c.selection) << int(c.drag);
    }
}

// Deep undo puts the far corner back too: Shift goes on from where the
// user had taken the selection, not from a guess.
TEST(Navigation, UndoPutsTheFarCornerBack)
{
    ProgramState state = Sheet();
    SetDeepUndo(state, true);
    Worksheet& ws = state.worksheet;
    Navigate(ws, NavigationKey::Up, true, false, kPage);
    Navigate(ws, NavigationKey::Left, true, false, kPage);  // far corner (9, 9)
    BeginOperation(state);
    ws.setText(10, 10, U"表");
    MoveCurrent(ws, 15, 15, false);
    EndOperation(state);
    // Undo brings back the selection and its far corner as they were before BeginOperation, so the
    // next Shift+Left moves the corner from (9, 9) to (9, 8).
    ASSERT_TRUE(UndoOperation(state));
    EXPECT_EQ(ws.selection(), (CellRect{9, 10, 9, 10}));
    Navigate(ws, NavigationKey::Left, true, false, kPage);
    EXPECT_EQ(ws.selection(), (CellRect{9, 10, 8, 10}));
}

}  // namespace
}  // namespace tabulo
