/*
 * Checks how a worksheet block becomes plain text and how that text comes back. AppendCellPiece
 * writes one cell, ExportBlock chooses the rows and columns, and ExportToClipboard joins the
 * pieces into lines that each end in a line feed. ImportFromClipboard then lays such text back in,
 * cell by cell. Each case builds a started state through the test support helpers, so a sheet has
 * 80 rows and 80 columns, header included, unless a size is given.
 */
#include <gtest/gtest.h>

#include "exchange/import_text.h"
#include "exchange/worksheet_text.h"
#include "exchange_support.h"

namespace tabulo {
namespace {

using testing::Cells;
using testing::FakeClipboard;
using testing::PutCells;
using testing::Select;
using testing::StartedState;

// A cell fills two half-width columns. A text that measures one column, like "a" or "ｱ", gets a
// trailing blank, and an empty cell gets two blanks. A text that already measures two columns or
// more, such as "─", "表" or "ab", is appended unchanged.
TEST(WorksheetText, EachCellGivesTwoHalfWidthColumns)
{
    struct Case {
        std::u32string cell;
        std::u32string piece;
    };
    const Case cases[] = {
        {U"", U"  "},
        {U"a", U"a "},
        {U"ｱ", U"ｱ "},
        {U" ", U"  "},
        {U"ab", U"ab"},
        {U"a ", U"a "},
        {U"─", U"─"},
        {U"表", U"表"},
        {U"\uFF0D", U"\uFF0D"} /* － */,
        {U"abc", U"abc"} /* longer texts stand as they are */,
        {U"表a", U"表a"},
        {U"〜", U"〜"} /* the JIS form measures full-width */,
    };
    for (const Case& c : cases) {
        std::u32string row;
        AppendCellPiece(row, c.cell);
        EXPECT_EQ(row, c.piece) << "cell of " << c.cell.size() << " characters";
    }
}

// CellRect fields run first row, last row, first column, last column. A single selected cell,
// wherever it is, exports the whole data area, so an 11 by 15 sheet gives rows 1 to 10 and columns
// 1 to 14. A larger selection is kept with only row 0 and column 0 cut away, so {0,3,0,2} becomes
// {1,3,1,2}.
TEST(WorksheetText, BlockIsTheSelectionOrTheWholeDataArea)
{
    struct Case {
        int rows, columns;  // sheet size, header included
        CellRect selection;
        CellRect block;
    };
    const Case cases[] = {
        {80, 80, {1, 1, 1, 1}, {1, 79, 1, 79}}, {80, 80, {40, 40, 7, 7}, {1, 79, 1, 79}},
        {11, 15, {3, 3, 3, 3}, {1, 10, 1, 14}}, {80, 80, {2, 4, 3, 3}, {2, 4, 3, 3}},
        {80, 80, {5, 5, 2, 4}, {5, 5, 2, 4}},   {80, 80, {0, 3, 0, 2}, {1, 3, 1, 2}},
    };
    for (const Case& c : cases) {
        ProgramState state = StartedState(c.rows, c.columns);
        state.worksheet.setSelection(c.selection);
        EXPECT_EQ(ExportBlock(state.worksheet), c.block)
            << c.rows << "x" << c.columns << " selection " << c.selection.firstRow << "," << c.selection.firstColumn;
    }
}

// The started sheet's data area is 79 by 79 cells, and 79 empty cells at two blanks each make 158
// blanks per line. The old clipboard text is replaced, not added to.
TEST(ExportToClipboard, EmptySheetGives79LinesOf158Blanks)
{
    ProgramState state = StartedState();
    FakeClipboard clipboard;
    clipboard.content = U"old";
    ExportToClipboard(state.worksheet, clipboard);

    std::u32string line(158, U' ');
    line.push_back(U'\n');
    std::u32string expected;
    for (int i = 0; i < 79; ++i)
        expected += line;
    EXPECT_EQ(clipboard.content, expected);
}

// The edit record is set beforehand so the checks below can show that export leaves it unchanged,
// along with the undo buffer, the commands and the cells. They also show that the current cell
// stays at the selection's bottom-right corner.
TEST(ExportToClipboard, WritesTheSelectedBlockAndChangesNothing)
{
    struct Case {
        CellRect selection;
        std::u32string text;
    };
    // Row 2: ┌ ─ a ab 表 ""; row 3: │ "" ｱ ""  1 │
    const Case cases[] = {
        {{2, 2, 1, 3}, U"┌─a \n"},
        {{2, 3, 4, 4}, U"ab\n  \n"},
        {{2, 3, 1, 6}, U"┌─a ab表  \n│  ｱ   1 │\n"},
        {{3, 3, 3, 6}, U"ｱ   1 │\n"},
    };
    for (const Case& c : cases) {
        ProgramState state = StartedState();
        PutCells(state, 2, 1, {{U"┌", U"─", U"a", U"ab", U"表", U""}, {U"│", U"", U"ｱ", U"", U"1", U"│"}});
        state.editing.editRecord = EditRecord{EditKind::Copy, {1, 1, 1, 1}};
        state.worksheet.setSelection(c.selection);
        const ProgramState before = state;
        FakeClipboard clipboard;

        ExportToClipboard(state.worksheet, clipboard);
        EXPECT_EQ(clipboard.content, c.text);
        ExportToClipboard(state.worksheet, clipboard);
        EXPECT_EQ(clipboard.content, c.text) << "a second export gives the same text";

        EXPECT_EQ(state.worksheet.cells(), before.worksheet.cells());
        EXPECT_EQ(state.editing.undoBuffer, before.editing.undoBuffer);
        EXPECT_EQ(state.editing.editRecord, before.editing.editRecord);
        EXPECT_EQ(state.editing.commands, before.editing.commands);
        EXPECT_EQ(state.worksheet.selection(), c.selection);
        EXPECT_EQ(state.worksheet.currentRow(), c.selection.lastRow);
        EXPECT_EQ(state.worksheet.currentColumn(), c.selection.lastColumn);
    }
}

// With 11 rows and 13 columns the data area is 10 rows of 12 cells, so each line holds 24
// half-width columns. The "┘" in the bottom-right cell follows 11 empty cells, which is 22 blanks.
TEST(ExportToClipboard, AfterASizeChangeCoversTheNewDataArea)
{
    ProgramState state = StartedState(11, 13);
    PutCells(state, 10, 12, {{U"┘"}});
    FakeClipboard clipboard;
    ExportToClipboard(state.worksheet, clipboard);

    const std::u32string blankLine = std::u32string(24, U' ') + U"\n";
    std::u32string expected;
    for (int i = 0; i < 9; ++i)
        expected += blankLine;
    expected += std::u32string(22, U' ') + U"┘\n";
    EXPECT_EQ(clipboard.content, expected);
}

// Export a block, select its top-left cell elsewhere and import the text:
// every cell comes back, a lone half-width character with its blank.
TEST(ExportThenImport, MixedBlockLandsCellForCell)
{
    ProgramState state = StartedState();
    const Cells block = {
        {U"┌", U"─", U"─", U"┐", U""},
        {U"│", U"ab", U"ｱ", U"│", U" "},
        {U"│", U"", U"表", U"a", U"1"},
        {U"└", U"─", U"━", U"┘", U"xy"},
    };
    PutCells(state, 3, 2, block);
    Select(state, {3, 6, 2, 6});
    FakeClipboard clipboard;
    ExportToClipboard(state.worksheet, clipboard);

    // The z's fill columns 9 to 14 of row 20. The imported block spans columns 4 to 8, so column 9
    // shows whether the import spilled past its width.
    PutCells(state, 20, 9, {{U"z", U"z", U"z", U"z", U"z", U"z"}});  // row 20, to the right of the block
    Select(state, {20, 20, 4, 4});
    testing::FakeMessageBox messages;
    ImportFromClipboard(state, clipboard, messages);

    // Cells that measure one column or less come back padded to two, as "ｱ" becomes "ｱ " and " "
    // becomes "  ", because the exported blank becomes part of the cell. The import is recorded as
    // one overwrite of rows 20 to 23 and columns 4 to 8, and it can be undone.
    const Cells expected = {
        {U"┌", U"─", U"─", U"┐", U"  "},
        {U"│", U"ab", U"ｱ ", U"│", U"  "},
        {U"│", U"  ", U"表", U"a ", U"1 "},
        {U"└", U"─", U"━", U"┘", U"xy"},
    };
    EXPECT_EQ(testing::CellsOf(state, 20, 4, 4, 5), expected);
    EXPECT_EQ(state.worksheet.text(20, 9), U"z") << "right of the block";
    EXPECT_EQ(state.worksheet.text(24, 4), U"") << "below the block";
    EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Overwrite, {20, 23, 4, 8}}));
    EXPECT_TRUE(state.editing.commands.undo);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace tabulo
