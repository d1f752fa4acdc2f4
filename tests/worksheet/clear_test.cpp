/*
 * Tests ClearWorksheet on a worksheet that busyState makes busy: text in every data cell, an
 * overwrite recorded for undo, a filled cut buffer, a selection, a current cell and a scroll
 * position. A fake message box answers the warning that ClearWorksheet shows first. Cancel must
 * leave everything as it was. OK must empty only the data cells and reset scroll and selection. It
 * must also leave the editing books alone, so that undo afterwards still takes back the operation
 * before the clear.
 */
#include <gtest/gtest.h>

#include "editing/cut_copy_paste.h"
#include "editing/undo.h"
#include "support/fakes.h"
#include "support/started_state.h"
#include "worksheet/clear.h"
#include "worksheet/edit_record.h"
#include "worksheet/program_state.h"
#include "worksheet/size_change.h"

namespace tabulo {
namespace {

using testing::FakeMessageBox;

// A started worksheet with text in every data cell, scrolled away from the
// top-left, a selection and a current cell elsewhere, and a last operation
// whose books undo would read.
ProgramState busyState(const std::u32string& rowsField = U"80", const std::u32string& columnsField = U"80")
{
    ProgramState state = testing::StartedState();
    // The size comes from the two text fields; row 0 and column 0 hold header labels, so the fill
    // below starts at 1.
    ChangeWorksheetSize(state, rowsField, columnsField);
    Worksheet& ws = state.worksheet;
    for (int r = 1; r < ws.rowCount(); ++r)
        for (int c = 1; c < ws.columnCount(); ++c)
            ws.setText(r, c, U"字");
    OverwriteSaver saver(state);
    saver.write(3, 4, U"新");
    // Records an overwrite of the one-cell rectangle row 3, column 4, whose undo would bring 字
    // back there.
    saver.finish({3, 3, 4, 4});
    state.editing.cutBuffer.setText(6, 6, U"切");
    state.editing.cutRange = {6, 6, 6, 6};
    ws.setCurrent(7, 8);
    // Rows 4 to 9, columns 2 to 6: the fields run first row, last row, first column, last column.
    ws.setSelection({4, 9, 2, 6});
    ws.setTopRow(5);
    ws.setLeftColumn(6);
    return state;
}

TEST(ClearWorksheet, WarnsFirstAndCancelChangesNothing)
{
    ProgramState state = busyState();
    const ProgramState before = state;
    FakeMessageBox messages;
    messages.answers = {Answer::Cancel};

    EXPECT_FALSE(ClearWorksheet(state.worksheet, state.Options, messages));

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, U"この操作を行うと\rやり直しはできません");
    EXPECT_EQ(messages.shown[0].title, U"警告!");
    EXPECT_EQ(messages.shown[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(state.worksheet.cells(), before.worksheet.cells());
    EXPECT_EQ(state.worksheet.selection(), before.worksheet.selection());
    EXPECT_EQ(state.worksheet.topRow(), 5);
    EXPECT_EQ(state.worksheet.leftColumn(), 6);
}

TEST(ClearWorksheet, OkEmptiesEveryDataCellAndGoesBackToTheTopLeft)
{
    // The full worksheet and a smaller one, where the loops must stop at the
    // worksheet's own edge.
    const std::pair<std::u32string, std::u32string> sizes[] = {{U"80", U"80"}, {U"20", U"35"}};
    for (const auto& [rowsField, columnsField] : sizes) {
        ProgramState state = busyState(rowsField, columnsField);
        const ProgramState before = state;
        FakeMessageBox messages;

        // No answers are queued, so the fake answers OK to the warning.
        EXPECT_TRUE(ClearWorksheet(state.worksheet, state.Options, messages));

        const Worksheet& ws = state.worksheet;
        EXPECT_EQ(messages.shown.size(), 1u);
        for (int r = 0; r < ws.rowCount(); ++r)
            for (int c = 0; c < ws.columnCount(); ++c) {
                // Row 0 and column 0 carry header labels and must keep their text.
                const bool header = r == 0 || c == 0;
                EXPECT_EQ(ws.text(r, c), header ? before.worksheet.text(r, c) : U"") << r << "," << c;
            }
        EXPECT_EQ(ws.text(0, 5), U"5");
        EXPECT_EQ(ws.text(15, 0), U"15");
        EXPECT_EQ(ws.topRow(), 1);
        EXPECT_EQ(ws.leftColumn(), 1);
        // The selection goes back to the top-left data cell, but the current cell stays at (7, 8).
        EXPECT_EQ(ws.selection(), (CellRect{1, 1, 1, 1}));
        EXPECT_EQ(ws.currentRow(), 7);
        EXPECT_EQ(ws.currentColumn(), 8);
        // Nothing saved or recorded.
        EXPECT_EQ(state.editing.editRecord, before.editing.editRecord);
        EXPECT_EQ(state.editing.undoBuffer, before.editing.undoBuffer);
        EXPECT_EQ(state.editing.cutBuffer, before.editing.cutBuffer);
        EXPECT_EQ(state.editing.cutRange, before.editing.cutRange);
        EXPECT_EQ(state.editing.commands, before.editing.commands);
    }
}

TEST(ClearWorksheet, UndoAfterwardsStillTakesBackTheOperationBeforeIt)
{
    struct Case {
        const char* operation;
        // Null when the overwrite made by busyState is the last operation and nothing more runs.
        bool (*run)(ProgramState&, MessageBox&);
    };
    const Case cases[] = {
        {"the overwrite", nullptr},
        {"a cut", CutCells},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        ProgramState state = busyState();  // its last operation overwrote (3, 4) with 新
        FakeMessageBox messages;
        if (c.run) {
            ASSERT_TRUE(c.run(state, messages));  // cuts the selection, rows 4-9 x columns 2-6
        }
        // The clear empties every data cell but, as the test above shows, records nothing, so undo
        // finds the books of the operation before it.
        ASSERT_TRUE(ClearWorksheet(state.worksheet, state.Options, messages));
        ASSERT_TRUE(UndoLastEdit(state));

        const Worksheet& ws = state.worksheet;
        // After the cut, undo writes back the 字 saved from the cut rectangle. After the overwrite,
        // undo writes back only (3, 4), where 新 had replaced 字. Every other data cell stays empty
        // from the clear.
        const CellRect back = c.run ? CellRect{4, 9, 2, 6} : CellRect{3, 3, 4, 4};
        for (int r = 1; r < ws.rowCount(); ++r)
            for (int col = 1; col < ws.columnCount(); ++col)
                EXPECT_EQ(ws.text(r, col), back.contains(r, col) ? U"字" : U"") << r << "," << col;
    }
}

}  // namespace
}  // namespace tabulo
