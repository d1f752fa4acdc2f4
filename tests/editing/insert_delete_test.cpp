/*
 * Checks DeleteRowsOrColumns and InsertRowsOrColumns against a table of cases, then checks that
 * undo reverses them. Each ShiftCase gives, as Spans, where every data line comes from afterwards,
 * the rectangle the undo buffer must hold old text for, and where the current cell ends up.
 * ExpectShifted walks the spans and compares each cell with the sheet as it was before. The main
 * test first copies a block and soils the undo buffer, so it can check that the cut buffer stays
 * put and that the undo buffer was written only inside the saved rectangle. Other tests cover the
 * current cell after undo, a repeated insert and refused selections.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/cut_copy_paste.h"
#include "editing/insert_delete.h"
#include "editing/undo.h"
#include "editing_support.h"
#include "support/fakes.h"

namespace tabulo {
namespace {

using editing_testing::Copy;
using editing_testing::Cut;
using editing_testing::RunOn;
using editing_testing::Snapshot;
using editing_testing::Soil;
using testing::FakeMessageBox;
using testing::MarkedSheet;
using testing::Select;

using Command = bool (*)(ProgramState&, MessageBox&);

// Lines first..last of the sheet now hold the former lines from, from + 1, ...
struct Span {
    int first;
    int last;
    int from;
};

struct ShiftCase {
    const char* name;
    Command command;
    int rows;
    int columns;
    CellRect selection;
    bool byRows;              // the spans are rows (else columns)
    std::vector<Span> spans;  // every data line of the sheet afterwards
    CellRect saved;           // the undo buffer holds the old text here
    // Where the command leaves the current cell.
    int currentRow;
    int currentColumn;
};

void ExpectShifted(const ShiftCase& k, const ProgramState& state, const CellGrid& before)
{
    const CellGrid& after = state.worksheet.cells();
    // The header row and column never move.
    for (int c = 0; c < k.columns; ++c)
        ASSERT_EQ(after.text(0, c), before.text(0, c)) << k.name << " header column " << c;
    for (int r = 0; r < k.rows; ++r)
        ASSERT_EQ(after.text(r, 0), before.text(r, 0)) << k.name << " header row " << r;
    // Counts the data lines the spans describe, for the coverage check at the end.
    int covered = 0;
    for (const Span& s : k.spans)
        for (int line = s.first; line <= s.last; ++line, ++covered) {
            const int from = s.from + line - s.first;
            // A line's length is the column count when spans are rows and the row count when they
            // are columns. x starts at 1, skipping the header cell already checked.
            const int across = k.byRows ? k.columns : k.rows;
            for (int x = 1; x < across; ++x) {
                const int r = k.byRows ? line : x;
                const int c = k.byRows ? x : line;
                const int fr = k.byRows ? from : x;
                const int fc = k.byRows ? x : from;
                ASSERT_EQ(after.text(r, c), before.text(fr, fc)) << k.name << " at " << r << "," << c;
            }
        }
    // Data lines are 1 to count - 1, so an 80-line sheet has 79 of them.
    EXPECT_EQ(covered, (k.byRows ? k.rows : k.columns) - 1) << k.name << ": the spans must cover every data line";
}

const Command Delete = DeleteRowsOrColumns;
const Command Insert = InsertRowsOrColumns;

// In a delete, the lines after the selection move up by its height and the last lines keep their
// old text, as {78, 79, 78} shows for rows 10-11. In an insert, the selected lines stay and copies
// of them and the lines after push down by the selection's height: rows 10-11 give {12, 79, 10}.
const ShiftCase kShiftCases[] = {
    {"delete rows 10-11",
     Delete,
     80,
     80,
     {10, 11, 1, 79},
     true,
     {{1, 9, 1}, {10, 77, 12}, {78, 79, 78}},
     {10, 11, 1, 79},
     77,
     79},
    {"delete the bottom rows", Delete, 80, 80, {78, 79, 1, 79}, true, {{1, 79, 1}}, {78, 79, 1, 79}, 79, 79},
    {"delete the entire data area", Delete, 80, 80, {1, 79, 1, 79}, true, {{1, 79, 1}}, {1, 79, 1, 79}, 79, 79},
    {"delete columns 5-7",
     Delete,
     80,
     80,
     {1, 79, 5, 7},
     false,
     {{1, 4, 1}, {5, 76, 8}, {77, 79, 77}},
     {1, 79, 5, 7},
     79,
     76},
    {"delete the right columns", Delete, 80, 80, {1, 79, 77, 79}, false, {{1, 79, 1}}, {1, 79, 77, 79}, 79, 79},
    {"delete row 3 of a 40 x 60 sheet",
     Delete,
     40,
     60,
     {3, 3, 1, 59},
     true,
     {{1, 2, 1}, {3, 38, 4}, {39, 39, 39}},
     {3, 3, 1, 59},
     38,
     59},
    {"delete column 1 of a 40 x 60 sheet",
     Delete,
     40,
     60,
     {1, 39, 1, 1},
     false,
     {{1, 58, 2}, {59, 59, 59}},
     {1, 39, 1, 1},
     39,
     58},

    {"insert at rows 10-11",
     Insert,
     80,
     80,
     {10, 11, 1, 79},
     true,
     {{1, 11, 1}, {12, 79, 10}},
     {77, 79, 1, 79},
     12,
     79},
    {"insert at the bottom rows", Insert, 80, 80, {78, 79, 1, 79}, true, {{1, 79, 1}}, {77, 79, 1, 79}, 77, 79},
    {"insert the entire data area", Insert, 80, 80, {1, 79, 1, 79}, true, {{1, 79, 1}}, {0, 79, 1, 79}, 0, 79},
    {"insert at columns 5-7", Insert, 80, 80, {1, 79, 5, 7}, false, {{1, 7, 1}, {8, 79, 5}}, {1, 79, 76, 79}, 79, 8},
    {"insert at the right columns", Insert, 80, 80, {1, 79, 78, 79}, false, {{1, 79, 1}}, {1, 79, 77, 79}, 79, 77},
    {"insert at row 3 of a 40 x 60 sheet",
     Insert,
     40,
     60,
     {3, 3, 1, 59},
     true,
     {{1, 3, 1}, {4, 39, 3}},
     {38, 39, 1, 59},
     4,
     59},
    {"insert at column 1 of a 60 x 40 sheet",
     Insert,
     60,
     40,
     {1, 59, 1, 1},
     false,
     {{1, 1, 1}, {2, 39, 1}},
     {1, 59, 38, 39},
     59,
     2},
};

TEST(DeleteAndInsert, MoveWholeLinesSaveForUndoAndUndoPutsEveryCellBack)
{
    for (const ShiftCase& k : kShiftCases) {
        // Distinct marks per cell make any misplaced line visible.
        ProgramState state = MarkedSheet({.rows = k.rows, .columns = k.columns, .eachOwnMark = true});
        FakeMessageBox messages;
        // A block in the cut buffer, to see that it stays.
        Copy(state, messages, {2, 3, 2, 3});
        // After this, any undo-buffer cell outside the saved rectangle that no longer reads "~"
        // shows the command wrote there.
        Soil(state.editing.undoBuffer);
        const CellGrid before = state.worksheet.cells();
        const CellGrid cutBuffer = state.editing.cutBuffer;
        Select(state, k.selection);

        ASSERT_TRUE(k.command(state, messages)) << k.name;
        ExpectShifted(k, state, before);
        // Inside the saved rectangle the undo buffer holds the old sheet text at the same
        // position; everywhere else it must still read "~".
        for (int r = 0; r < k.rows; ++r)
            for (int c = 0; c < k.columns; ++c)
                ASSERT_EQ(state.editing.undoBuffer.text(r, c), k.saved.contains(r, c) ? before.text(r, c) : U"~")
                    << k.name << " undo buffer at " << r << "," << c;
        const EditKind kind = k.command == Delete ? EditKind::Delete : EditKind::Insert;
        // The edit record keeps the kind of edit and the selection exactly as given.
        EXPECT_EQ(state.editing.editRecord, (EditRecord{kind, k.selection})) << k.name;
        EXPECT_EQ(state.worksheet.currentRow(), k.currentRow) << k.name;
        EXPECT_EQ(state.worksheet.currentColumn(), k.currentColumn) << k.name;
        EXPECT_EQ(state.worksheet.selection(), k.selection) << k.name;
        // All three EditCommandStates flags end up set.
        EXPECT_EQ(state.editing.commands, (EditCommandStates{true, true, true})) << k.name;
        EXPECT_EQ(state.editing.cutBuffer, cutBuffer) << k.name;
        // The cut range still names the block copied at the start.
        EXPECT_EQ(state.editing.cutRange, (CellRect{2, 3, 2, 3})) << k.name;
        EXPECT_TRUE(messages.shown.empty()) << k.name;

        ASSERT_TRUE(UndoLastEdit(state)) << k.name;
        EXPECT_EQ(state.worksheet.cells(), before) << k.name << ": undo";
        // After the undo, Undo is disabled: the single level has been spent.
        EXPECT_FALSE(state.editing.commands.undo) << k.name;
    }
}

TEST(DeleteAndInsert, UndoLeavesTheCurrentCellOnTheLastCellItWrote)
{
    struct Case {
        Command command;
        CellRect selection;
        int row;
        int column;
    };
    const Case cases[] = {
        {Delete, {10, 11, 1, 79}, 11, 79},  // the deleted rows come back last
        {Delete, {1, 79, 5, 7}, 79, 7},
        {Insert, {10, 11, 1, 79}, 79, 79},  // the saved rows at the end come back last
        {Insert, {1, 79, 5, 7}, 79, 79},
    };
    for (const Case& k : cases) {
        ProgramState state = MarkedSheet({.eachOwnMark = true});
        FakeMessageBox messages;
        // Return values are ignored here; only the current cell after undo is checked.
        RunOn(state, messages, k.selection, k.command);
        UndoLastEdit(state);
        EXPECT_EQ(state.worksheet.currentRow(), k.row);
        EXPECT_EQ(state.worksheet.currentColumn(), k.column);
    }
}

TEST(DeleteAndInsert, TwoInsertsWithTheSameSelectionDuplicateTheRowsAgain)
{
    ProgramState state = MarkedSheet({.eachOwnMark = true});
    const CellGrid before = state.worksheet.cells();
    FakeMessageBox messages;
    RunOn(state, messages, {10, 11, 1, 79}, InsertRowsOrColumns);
    // The second insert reuses the selection left by the first, rows 10-11 again.
    InsertRowsOrColumns(state, messages);
    // The first insert copies rows 10-11 down to 12-13, and the second copies those down again. So
    // old row 10 shows at rows 10, 12 and 14, old row 12 lands at 16 and old row 75 at 79.
    for (int row : {10, 12, 14})
        EXPECT_EQ(state.worksheet.text(row, 7), before.text(10, 7)) << row;
    EXPECT_EQ(state.worksheet.text(16, 7), before.text(12, 7));
    EXPECT_EQ(state.worksheet.text(79, 7), before.text(75, 7));
}

TEST(DeleteAndInsert, ASelectionOfNeitherWholeRowsNorWholeColumnsIsRefusedAndChangesNothing)
{
    // Only whole rows (columns 1 to the last, no header) or whole columns (rows 1 to the last) are
    // accepted; each entry misses by one edge or one line.
    const CellRect refused[] = {
        {5, 5, 5, 5},   // a single cell
        {3, 9, 4, 8},   // a block inside the sheet
        {2, 79, 6, 7},  // columns, not from row 1
        {1, 78, 6, 7},  // columns, not down to the last row
        {4, 5, 1, 78},  // rows, not out to the last column
        {4, 5, 2, 79},  // rows, not from column 1
        {0, 5, 1, 79},  // whole rows, but the header row with them
        {1, 79, 0, 3},  // whole columns, but the header column with them
    };
    for (Command command : {Delete, Insert})
        for (const CellRect& selection : refused) {
            ProgramState state = MarkedSheet({.eachOwnMark = true});
            FakeMessageBox messages;
            // An operation to take back afterwards.
            Cut(state, messages, {30, 31, 30, 31});
            state.worksheet.setSelection(selection);
            // The snapshot covers the cells, both buffers, the cursor, the selection, the edit
            // record, the cut range and the command states.
            const Snapshot before(state);

            EXPECT_FALSE(command(state, messages));
            // Exactly one error box with an OK button, and the same text for insert as for delete.
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, U"削除範囲は行または列全体を\r選んで下さい");
            EXPECT_EQ(messages.shown[0].title, U"エラー");
            EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
            EXPECT_TRUE(Snapshot(state) == before) << selection.firstRow << "-" << selection.lastRow << " x "
                                                   << selection.firstColumn << "-" << selection.lastColumn;

            // The cut before can still be taken back.
            ASSERT_TRUE(UndoLastEdit(state));
            // Cell (31, 31) was inside the cut block, and undo brings back its own mark.
            EXPECT_EQ(state.worksheet.text(31, 31), testing::Mark(31, 31));
        }
}

}  // namespace
}  // namespace tabulo
