/*
 * Checks ChangeWorksheetSize, which reads a row count and a column count from two text fields. It
 * resizes the worksheet, the cut buffer and the undo buffer to match. expectSize checks all three
 * grids against the program's own counts. The cases cover how a field is parsed and clamped, which
 * cells survive, which view and editing state is kept, and how the current cell and selection are
 * pulled inside a smaller sheet.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/header_labels.h"
#include "support/started_state.h"
#include "worksheet/program_state.h"
#include "worksheet/size_change.h"

namespace tabulo {
namespace {

using testing::ExpectHeaderLabels;
using testing::FillDataCells;
using testing::StartedState;

void expectSize(const ProgramState& state, int rows, int columns)
{
    EXPECT_EQ(state.RowCount(), rows);
    EXPECT_EQ(state.ColumnCount(), columns);
    // All three grids are held to the same size as the program's counts.
    for (const CellGrid* grid : {&state.worksheet.cells(), &state.editing.cutBuffer, &state.editing.undoBuffer}) {
        EXPECT_EQ(grid->rowCount(), rows);
        EXPECT_EQ(grid->columnCount(), columns);
    }
}

TEST(WorksheetSize, EachFieldTextGivesACountFrom11To80)
{
    struct Case {
        std::u32string field;
        int count;
    };
    // A field is rounded, then clamped to 11..80. Halves go to the even neighbour, so 12.5 gives
    // 12, 13.5 gives 14, and 10.5 gives 10 and then 11. Text that is no number, abc or empty, ends
    // at 11; &H30 reads as hex 48, and the space in 4 0 is skipped.
    const Case cases[] = {
        {U"10", 11},   {U"11", 11},    {U"79", 79},     {U"80", 80},    {U"81", 80},   {U"500", 80},   {U"abc", 11},
        {U"12.5", 12}, {U"13.5", 14},  {U"", 11},       {U"12.51", 13}, {U"10.5", 11}, {U"79.5", 80},  {U"80.5", 80},
        {U"-5", 11},   {U"1E999", 80}, {U"-1E999", 11}, {U"&H30", 48},  {U"4 0", 40},  {U"1E300", 80},
    };
    for (const Case& c : cases) {
        ProgramState state = StartedState();
        ChangeWorksheetSize(state, c.field, c.field);
        SCOPED_TRACE(::testing::Message() << "field reads as " << c.count);
        expectSize(state, c.count, c.count);
    }
}

TEST(WorksheetSize, RowsAndColumnsAreSetApart)
{
    ProgramState state = StartedState();
    // The first field sets rows and the second columns: with 80 columns row 0 still labels column
    // 75, and with 40 rows column 0 labels row 35.
    ChangeWorksheetSize(state, U"40", U"80");
    expectSize(state, 40, 80);
    EXPECT_EQ(state.worksheet.text(0, 75), U"75");
    EXPECT_EQ(state.worksheet.text(35, 0), U"35");
}

TEST(WorksheetSize, EmptyFieldsGiveTenByTenDataCellsAndDropTheRest)
{
    ProgramState state = StartedState();
    FillDataCells(state.worksheet.cells(), U"x");
    // 11 x 11 keeps rows and columns 0 to 10. The labels are rewritten, and data cell (10, 10)
    // keeps its text.
    ChangeWorksheetSize(state, U"", U"");
    expectSize(state, 11, 11);
    EXPECT_EQ(state.worksheet.text(0, 0), U"0");
    EXPECT_EQ(state.worksheet.text(5, 0), U"5");
    EXPECT_EQ(state.worksheet.text(10, 0), U"10");
    EXPECT_EQ(state.worksheet.text(0, 10), U"10");
    EXPECT_EQ(state.worksheet.text(10, 10), U"x");
}

TEST(WorksheetSize, ShrinkingThenGrowingBringsBackEmptyCellsAndTheLabels)
{
    ProgramState state = StartedState();
    FillDataCells(state.worksheet.cells(), U"x");
    FillDataCells(state.editing.cutBuffer, U"k");
    FillDataCells(state.editing.undoBuffer, U"u");

    ChangeWorksheetSize(state, U"20", U"30");
    expectSize(state, 20, 30);
    ChangeWorksheetSize(state, U"80", U"80");
    expectSize(state, 80, 80);

    ExpectHeaderLabels(state.worksheet, 80, 80);
    for (int r = 1; r < 80; ++r)
        for (int c = 1; c < 80; ++c) {
            // Only cells inside the intermediate 20 x 30 size survive the round trip; the rest
            // come back empty in all three grids.
            const bool kept = r < 20 && c < 30;
            EXPECT_EQ(state.worksheet.text(r, c), kept ? U"x" : U"") << r << "," << c;
            EXPECT_EQ(state.editing.cutBuffer.text(r, c), kept ? U"k" : U"") << r << "," << c;
            EXPECT_EQ(state.editing.undoBuffer.text(r, c), kept ? U"u" : U"") << r << "," << c;
        }
}

TEST(WorksheetSize, TheZoomStateStaysWhileTheCellsReturnToNormalSize)
{
    ProgramState state = StartedState();
    state.view.ZoomCaption = U"拡大";  // cells shown reduced
    for (int c = 0; c < 80; ++c)
        state.worksheet.setColumnWidth(c, 175);
    for (int r = 0; r < 80; ++r)
        state.worksheet.setRowHeight(r, 140);
    state.worksheet.setGridLines(true);

    ChangeWorksheetSize(state, U"50", U"60");

    // The size change resets widths to 250 and heights to 210 but keeps the zoom caption and grid
    // lines, so caption and sizes no longer agree.
    EXPECT_EQ(state.view.ZoomCaption, U"拡大");
    EXPECT_TRUE(state.worksheet.gridLines());
    for (int c = 0; c < 60; ++c)
        EXPECT_EQ(state.worksheet.columnWidth(c), 250) << "column " << c;
    for (int r = 0; r < 50; ++r)
        EXPECT_EQ(state.worksheet.rowHeight(r), 210) << "row " << r;
}

TEST(WorksheetSize, TheBooksAndTheCommandsAreLeftAsTheyAre)
{
    ProgramState state = StartedState();
    state.editing.editRecord = {EditKind::Overwrite, {60, 70, 60, 70}};
    state.editing.cutRange = {50, 55, 50, 55};
    state.editing.commands = {true, true, false};
    // The edit record and cut range stay as they were, even though they lie beyond the new 20 x 20
    // size.
    ChangeWorksheetSize(state, U"20", U"20");
    EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Overwrite, {60, 70, 60, 70}}));
    EXPECT_EQ(state.editing.cutRange, (CellRect{50, 55, 50, 55}));
    EXPECT_EQ(state.editing.commands, (EditCommandStates{true, true, false}));
}

TEST(WorksheetSize, CurrentCellSelectionAndViewStayInsideASmallerWorksheet)
{
    struct Case {
        CellRect selection;
        int topRow, leftColumn;
        CellRect selectionAfter;
        int topRowAfter, leftColumnAfter;
    };
    // With 20 rows and 30 columns the last data cell is (19, 29). A selection wholly beyond
    // collapses onto it, and the view's top and left go there too; one partly beyond is clipped at
    // it.
    const Case cases[] = {
        // Wholly beyond: pulled onto the last data row and column.
        {{50, 60, 40, 70}, 60, 65, {19, 19, 29, 29}, 19, 29},
        // Partly beyond: cut back at the new edge.
        {{5, 60, 3, 70}, 10, 2, {5, 19, 3, 29}, 10, 2},
        // Inside: untouched.
        {{2, 4, 6, 8}, 1, 1, {2, 4, 6, 8}, 1, 1},
    };
    for (const Case& c : cases) {
        ProgramState state = StartedState();
        // The current cell starts outside the new size in every case; after the change it sits at
        // the selection's first corner.
        state.worksheet.setCurrent(70, 70);
        state.worksheet.setSelection(c.selection);
        state.worksheet.setTopRow(c.topRow);
        state.worksheet.setLeftColumn(c.leftColumn);

        ChangeWorksheetSize(state, U"20", U"30");

        const Worksheet& ws = state.worksheet;
        EXPECT_EQ(ws.selection(), c.selectionAfter);
        EXPECT_EQ(ws.topRow(), c.topRowAfter);
        EXPECT_EQ(ws.leftColumn(), c.leftColumnAfter);
        // Typing right after the change goes where the selection begins.
        EXPECT_EQ(ws.currentRow(), c.selectionAfter.firstRow);
        EXPECT_EQ(ws.currentColumn(), c.selectionAfter.firstColumn);
    }
}

}  // namespace
}  // namespace tabulo
