/*
 * Checks that undoing the last recorded edit puts the sheet back after a cut, a copy, an
 * overwrite, and row or column inserts and deletes, including when the sheet was resized between
 * the edit and the undo. Each test starts from MarkedSheet with eachOwnMark set, so a cell
 * restored to the wrong place no longer matches. Each test runs an edit through the
 * editing_testing helpers and then UndoLastEdit. It then compares the cells with a copy taken
 * before the edit and checks the cut buffer, the edit record, the command states and the
 * selection.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editing/cut_copy_paste.h"
#include "editing/insert_delete.h"
#include "editing/undo.h"
#include "editing_support.h"
#include "support/fakes.h"

namespace tabulo {
namespace {

using editing_testing::Copy;
using editing_testing::Cut;
using editing_testing::Paste;
using editing_testing::Resize;
using editing_testing::RunOn;
using testing::FakeMessageBox;
using testing::MarkedSheet;
using testing::Select;

TEST(Undo, OfACutPutsTheCellsBackEmptiesTheBufferThereAndDisablesPaste)
{
    ProgramState state = MarkedSheet({.eachOwnMark = true});
    const CellGrid before = state.worksheet.cells();
    FakeMessageBox messages;
    Cut(state, messages, {4, 6, 8, 9});
    // Moving the selection away before undo shows that undo leaves the selection alone. The
    // current cell goes to 6,9, the last row and column of the cut rectangle {4, 6, 8, 9}, which
    // covers rows 4 to 6 and columns 8 to 9.
    Select(state, {50, 50, 50, 50});
    ASSERT_TRUE(UndoLastEdit(state));

    EXPECT_EQ(state.worksheet.cells(), before);
    for (int r = 4; r <= 6; ++r)
        for (int c = 8; c <= 9; ++c)
            EXPECT_EQ(state.editing.cutBuffer.text(r, c), U"");
    // The record of the last edit keeps its kind, but its rectangle goes back to all zeros.
    EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Cut, {0, 0, 0, 0}}));
    EXPECT_EQ(state.editing.commands, (EditCommandStates{false, false, true}));
    EXPECT_EQ(state.worksheet.currentRow(), 6);
    EXPECT_EQ(state.worksheet.currentColumn(), 9);
    EXPECT_EQ(state.worksheet.selection(), (CellRect{50, 50, 50, 50}));
}

TEST(Undo, OfACopyChangesNoCellEvenWhenAnEarlierOperationCouldHaveBeenUndone)
{
    ProgramState state = MarkedSheet({.eachOwnMark = true});
    FakeMessageBox messages;
    RunOn(state, messages, {10, 11, 1, 79}, InsertRowsOrColumns);
    const CellGrid inserted = state.worksheet.cells();
    // The copy becomes the last edit in place of the insert, so the undo below brings back nothing
    // of the insert, and a second undo returns false.
    Copy(state, messages, {2, 2, 2, 2});
    ASSERT_TRUE(state.editing.commands.undo);
    ASSERT_TRUE(UndoLastEdit(state));

    EXPECT_EQ(state.worksheet.cells(), inserted);
    EXPECT_EQ(state.editing.commands, (EditCommandStates{false, true, true}));
    EXPECT_FALSE(UndoLastEdit(state));
}

TEST(Undo, OfAnOverwriteReturnsTheSavedCells)
{
    ProgramState state = MarkedSheet({.eachOwnMark = true});
    const CellGrid before = state.worksheet.cells();
    // The two writes and the rectangle passed to finish (row 3, columns 3 to 4) make one edit that
    // a single undo takes back.
    OverwriteSaver saver(state);
    saver.write(3, 3, U"┌");
    saver.write(3, 4, U"─");
    saver.finish({3, 3, 3, 4});
    ASSERT_TRUE(UndoLastEdit(state));
    EXPECT_EQ(state.worksheet.cells(), before);
    EXPECT_EQ(state.editing.commands, (EditCommandStates{false, false, true}));
}

// An operation on the full 80 x 80 sheet, then a smaller sheet, then undo.
// Undo writes only cells that exist and brings back what the sheet still
// holds of the operation; `restorable` is what must equal the sheet before
// the operation.
TEST(Undo, AfterTheSheetWasResizedWritesOnlyExistingCellsAndRestoresWhatItCan)
{
    struct Case {
        const char* name;
        std::function<void(ProgramState&, FakeMessageBox&)> operation;
        int rows;
        int columns;
        CellRect restorable;
    };
    // Turns a command that takes ProgramState and MessageBox into a case operation that runs the
    // command on the selection s through RunOn.
    auto selectAnd = [](CellRect s, bool (*command)(ProgramState&, MessageBox&)) {
        return [s, command](ProgramState& state, FakeMessageBox& messages) { RunOn(state, messages, s, command); };
    };
    auto copyThenPaste = [](CellRect from, int row, int column) {
        return [from, row, column](ProgramState& state, FakeMessageBox& messages) {
            Copy(state, messages, from);
            Paste(state, messages, {row, row, column, column});
        };
    };
    // Worked for the insert columns case: three columns are inserted and the sheet shrinks to 30
    // columns, so 30 - 1 - 3 = 26 is the last column that comes back.
    const Case cases[] = {
        {"delete rows", selectAnd({10, 11, 1, 79}, DeleteRowsOrColumns), 30, 50, {0, 29, 0, 49}},
        {"delete rows reaching past the new end",
         selectAnd({25, 35, 1, 79}, DeleteRowsOrColumns),
         30,
         50,
         {0, 29, 0, 49}},
        {"delete rows past the new end", selectAnd({50, 60, 1, 79}, DeleteRowsOrColumns), 30, 50, {0, 29, 0, 49}},
        {"delete columns", selectAnd({1, 79, 40, 45}, DeleteRowsOrColumns), 50, 30, {0, 49, 0, 29}},
        {"delete the entire data area", selectAnd({1, 79, 1, 79}, DeleteRowsOrColumns), 20, 20, {0, 19, 0, 19}},
        // Rows that the insert moved beyond the new end are gone: only the
        // rows above R - 1 - n come back.
        {"insert rows", selectAnd({10, 11, 1, 79}, InsertRowsOrColumns), 30, 50, {0, 27, 0, 49}},
        {"insert columns", selectAnd({1, 79, 10, 12}, InsertRowsOrColumns), 50, 30, {0, 49, 0, 26}},
        {"insert the entire data area", selectAnd({1, 79, 1, 79}, InsertRowsOrColumns), 30, 30, {0, 29, 0, 29}},
        {"insert near the end", selectAnd({70, 75, 1, 79}, InsertRowsOrColumns), 30, 30, {0, 29, 0, 29}},
        {"cut", selectAnd({20, 45, 3, 60}, CutCells), 30, 50, {0, 29, 0, 49}},
        {"paste", copyThenPaste({2, 30, 2, 40}, 20, 20), 30, 50, {0, 29, 0, 49}},
    };
    // Each case starts from a fresh marked 80 x 80 sheet, so no case's undo can affect the next.
    for (const Case& k : cases) {
        ProgramState state = MarkedSheet({.eachOwnMark = true});
        FakeMessageBox messages;
        const CellGrid before = state.worksheet.cells();
        k.operation(state, messages);
        Resize(state, k.rows, k.columns);

        // Undo must not throw even though its saved cells come from a larger sheet. Afterwards the
        // sheet keeps its resized size and undo is off.
        ASSERT_NO_THROW(UndoLastEdit(state)) << k.name;
        EXPECT_EQ(state.worksheet.rowCount(), k.rows);
        EXPECT_EQ(state.worksheet.columnCount(), k.columns);
        EXPECT_FALSE(state.editing.commands.undo);
        for (int r = k.restorable.firstRow; r <= k.restorable.lastRow; ++r)
            for (int c = k.restorable.firstColumn; c <= k.restorable.lastColumn; ++c) {
                ASSERT_EQ(state.worksheet.text(r, c), before.text(r, c)) << k.name << " at " << r << "," << c;
            }
        // Undo after a resize shows no message box in any case.
        EXPECT_TRUE(messages.shown.empty()) << k.name;
    }
}

TEST(Undo, AfterTheSheetGrewShiftsOnlyWithinTheOldSizeAndLeavesTheNewCellsEmpty)
{
    for (auto command : {DeleteRowsOrColumns, InsertRowsOrColumns}) {
        ProgramState state = MarkedSheet({.rows = 40, .columns = 40, .eachOwnMark = true});
        FakeMessageBox messages;
        const CellGrid before = state.worksheet.cells();
        // Rows 5 and 6 across every data column of the 40 x 40 sheet, inserted or deleted by each
        // command in turn.
        RunOn(state, messages, {5, 6, 1, 39}, command);
        Resize(state, 80, 80);
        // Positions the operation cannot have saved: reading them would show.
        for (int r = 0; r < 80; ++r)
            for (int c = 0; c < 80; ++c)
                if (r >= 40 || c >= 40)
                    state.editing.undoBuffer.setText(r, c, U"~");

        ASSERT_TRUE(UndoLastEdit(state));
        // Inside the old 40 x 40 area every cell must match the sheet before the edit, and every
        // added cell must stay empty rather than show the "~".
        for (int r = 1; r < 80; ++r)
            for (int c = 1; c < 80; ++c)
                ASSERT_EQ(state.worksheet.text(r, c), r < 40 && c < 40 ? before.text(r, c) : U"") << r << "," << c;
    }
}

}  // namespace
}  // namespace tabulo
