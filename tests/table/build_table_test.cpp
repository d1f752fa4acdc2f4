/*
 * Checks the table builder, reached through the dialog's TableOk with four count texts or directly
 * through BuildTable with rows, lines per row, columns and cells per column. A table of r rows of
 * h lines and c columns of w cells takes r*(h+1)+1 worksheet rows and c*(w+1)+1 columns from (1,
 * 1), so {2, 1, 2, 2} covers rows 1 to 5 and columns 1 to 7. Each test starts from StartedState's
 * 80 x 80 sheet and checks the cells, the edit record, the cursor and the edit command flags
 * afterwards.
 */
#include <gtest/gtest.h>

#include <climits>

#include "editing/undo.h"
#include "table/build_table.h"
#include "table/table_dialog.h"
#include "table_test_support.h"
#include "worksheet/messages.h"

namespace tabulo {
namespace {

using testing::FakeMessageBox;
using testing::rowTexts;
using testing::StartedState;

using Row = std::vector<std::u32string>;

// Rows 1 to 5 of the 2 x 1, 2 x 2 table: corners, a tee where each inner rule meets the frame, a
// cross where the two inner rules meet, and each inner cell two blanks.
const std::vector<Row> kThinExample = {
    {U"┌", U"－", U"－", U"┬", U"－", U"－", U"┐"}, {U"｜", U"  ", U"  ", U"｜", U"  ", U"  ", U"｜"},
    {U"├", U"－", U"－", U"┼", U"－", U"－", U"┤"}, {U"｜", U"  ", U"  ", U"｜", U"  ", U"  ", U"｜"},
    {U"└", U"－", U"－", U"┴", U"－", U"－", U"┘"},
};
const std::vector<Row> kThickExample = {
    {U"┏", U"━", U"━", U"┳", U"━", U"━", U"┓"}, {U"┃", U"  ", U"  ", U"┃", U"  ", U"  ", U"┃"},
    {U"┣", U"━", U"━", U"╋", U"━", U"━", U"┫"}, {U"┃", U"  ", U"  ", U"┃", U"  ", U"  ", U"┃"},
    {U"┗", U"━", U"━", U"┻", U"━", U"━", U"┛"},
};

TEST(BuildTable, TheExampleTableInEachLineKind)
{
    struct Case {
        const char* kind;
        LineKind lineKind;
        const std::vector<Row>& rows;
    };
    const Case cases[] = {
        {"thin", LineKind::Thin, kThinExample},
        {"thick", LineKind::Thick, kThickExample},
        {"plus-minus draws thin", LineKind::PlusMinus, kThinExample},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ProgramState state = StartedState();
        state.drawing.LineKind = c.lineKind;
        // The table starts at (1, 1) wherever the user is.
        state.worksheet.setCurrent(30, 40);
        state.worksheet.setSelection({20, 25, 30, 35});
        // A cut buffer and cut range are set so the test can see that building a table leaves them
        // untouched.
        state.editing.cutBuffer.setText(2, 2, U"切");
        state.editing.cutRange = {2, 2, 2, 2};
        state.editing.commands = {false, true, false};
        FakeMessageBox messages;

        ASSERT_TRUE(TableOk(state, {U"2", U"1", U"2", U"2"}, messages));

        EXPECT_TRUE(messages.shown.empty());
        for (int r = 1; r <= 5; ++r)
            EXPECT_EQ(rowTexts(state.worksheet, r, 1, 7), c.rows[r - 1]) << "row " << r;
        // The started sheet is blank here, so anything in row 6 or column 8 means the table grew
        // one line too far.
        EXPECT_EQ(rowTexts(state.worksheet, 6, 1, 8), Row(8, U"")) << "row below the table";
        for (int r = 1; r <= 5; ++r)
            EXPECT_EQ(state.worksheet.text(r, 8), U"") << "right of the table, row " << r;
        // The cursor ends on the table's bottom-right corner, (5, 7), while the selection keeps
        // its old cells.
        EXPECT_EQ(state.worksheet.currentRow(), 5);
        EXPECT_EQ(state.worksheet.currentColumn(), 7);
        EXPECT_EQ(state.worksheet.selection(), (CellRect{20, 25, 30, 35}));
        EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Overwrite, {1, 5, 1, 7}}));
        // Only the first command flag changes, from false to true; the other two keep the values
        // they had before the build.
        EXPECT_EQ(state.editing.commands, (EditCommandStates{true, true, false}));
        EXPECT_EQ(state.editing.cutBuffer.text(2, 2), U"切");
        EXPECT_EQ(state.editing.cutRange, (CellRect{2, 2, 2, 2}));
    }
}

TEST(BuildTable, OneRowOf77LinesFillsRows1To79)
{
    ProgramState state = StartedState();
    FakeMessageBox messages;
    // 1 x 77 both ways gives 1*(77+1)+1 = 79 rows and columns, the largest table that fits a sheet
    // of 80 whose row and column 0 are the header.
    ASSERT_TRUE(TableOk(state, {U"1", U"77", U"1", U"77"}, messages));
    const Worksheet& ws = state.worksheet;
    EXPECT_EQ(rowTexts(ws, 1, 1, 79).front(), U"┌");
    EXPECT_EQ(rowTexts(ws, 1, 1, 79).back(), U"┐");
    EXPECT_EQ(rowTexts(ws, 79, 1, 79).front(), U"└");
    EXPECT_EQ(rowTexts(ws, 79, 1, 79).back(), U"┘");
    for (int r = 2; r <= 78; ++r) {
        const Row row = rowTexts(ws, r, 1, 79);
        EXPECT_EQ(row.front(), U"｜") << "row " << r;
        // Index 40 is column 41, inside the single table cell, so it holds two blanks.
        EXPECT_EQ(row[40], U"  ") << "row " << r;
        EXPECT_EQ(row.back(), U"｜") << "row " << r;
    }
    EXPECT_EQ(state.editing.editRecord.rect, (CellRect{1, 79, 1, 79}));
    EXPECT_EQ(ws.currentRow(), 79);
    EXPECT_EQ(ws.currentColumn(), 79);
    // The header labels are outside the table.
    EXPECT_EQ(ws.text(0, 75), U"75");
    EXPECT_EQ(ws.text(75, 0), U"75");
}

TEST(BuildTable, OverADrawingSavesEveryCoveredCellAndNothingElse)
{
    ProgramState state = StartedState();
    testing::drawEverywhere(state);
    // A stale entry outside the table shows that the undo buffer is written only where the table
    // lands, not cleared first.
    state.editing.undoBuffer.setText(40, 40, U"earlier");
    const CellGrid drawing = state.worksheet.cells();
    FakeMessageBox messages;

    ASSERT_TRUE(TableOk(state, {U"3", U"2", U"4", U"3"}, messages));  // rows 1..10, columns 1..17

    const CellRect table{1, 10, 1, 17};
    EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Overwrite, table}));
    for (int r = 0; r < 80; ++r)
        for (int c = 0; c < 80; ++c) {
            if (table.contains(r, c))
                EXPECT_EQ(state.editing.undoBuffer.text(r, c), drawing.text(r, c)) << r << "," << c;
            else
                EXPECT_EQ(state.worksheet.text(r, c), drawing.text(r, c)) << r << "," << c;
        }
    EXPECT_EQ(state.worksheet.text(2, 2), U"  ");  // a content cell of the drawing became two blanks
    EXPECT_EQ(state.editing.undoBuffer.text(40, 40), U"earlier");

    // One undo takes the whole table back off the drawing.
    ASSERT_TRUE(UndoLastEdit(state));
    EXPECT_EQ(state.worksheet.cells(), drawing);
}

TEST(BuildTable, RefusesCountsThatAreNotPositiveOrDoNotFit)
{
    struct Case {
        int rows, height, columns, width;
    };
    // Zero and negative counts, a table one line too tall (1*79+1 = 80 rows from row 1) or too
    // wide (40*2+1 = 81 columns), and counts whose products would overflow int must all be
    // refused.
    const Case cases[] = {
        {0, 5, 2, 2},
        {2, 0, 2, 2},
        {2, 2, -1, 3},
        {2, 2, 3, -1},
        {1, 78, 1, 1},
        {1, 1, 40, 1},
        {INT_MAX, INT_MAX, 1, 1},
        {1, 1, INT_MAX, 2},
    };
    for (const Case& c : cases) {
        ProgramState state = StartedState();
        testing::drawEverywhere(state);
        // The whole state is copied so that every part a refused build could touch is compared
        // with it.
        const ProgramState before = state;
        EXPECT_FALSE(BuildTable(state, c.rows, c.height, c.columns, c.width))
            << c.rows << " x " << c.height << ", " << c.columns << " x " << c.width;
        EXPECT_EQ(state.worksheet.cells(), before.worksheet.cells());
        EXPECT_EQ(state.editing.undoBuffer, before.editing.undoBuffer);
        EXPECT_EQ(state.editing.editRecord, before.editing.editRecord);
        EXPECT_EQ(state.editing.commands, before.editing.commands);
    }
}

}  // namespace
}  // namespace tabulo
