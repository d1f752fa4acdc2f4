/*
 * Tests CellGrid, the row-and-column store of cell texts, and how Worksheet keeps its current
 * cell, selection and view inside its size. The CellGrid tests cover resizing and bounds checks
 * that throw std::out_of_range without changing anything. They also cover a revision counter that
 * rises only on real changes, while equality compares cells alone. copyBlock must make the same
 * writes as setText would, recorded in an attached CellJournal that can replay them backwards.
 * NumberedGrid gives each cell its row's capital letter and its column's small letter, so any
 * moved or lost cell shows.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "support/grids.h"
#include "worksheet/cell_grid.h"
#include "worksheet/cell_journal.h"
#include "worksheet/worksheet.h"

namespace tabulo {
namespace {

using testing::GridTarget;
using testing::NumberedGrid;

// The size to resize to, starting from a 5 by 4 grid.
struct ResizeCase {
    int rows, columns;
    friend void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.rows << "x" << c.columns; }
};

class CellGridResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(CellGridResize, KeepsCellsInsideBothSizesAndAddsEmptyOnes)
{
    const auto [rows, columns] = GetParam();
    CellGrid grid = NumberedGrid(5, 4);
    grid.resize(rows, columns);
    ASSERT_EQ(grid.rowCount(), rows);
    ASSERT_EQ(grid.columnCount(), columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Cell (r, c) of NumberedGrid holds 'A'+r then 'a'+c, e.g. (1, 1) is "Bb"; cells
            // outside the first 5 by 4 must be empty.
            const std::u32string expected =
                (r < 5 && c < 4) ? std::u32string{char32_t(U'A' + r), char32_t(U'a' + c)} : U"";
            EXPECT_EQ(grid.text(r, c), expected) << r << "," << c;
        }
}

// The sizes shrink, grow, do both at once, and go down to 0 by 0.
INSTANTIATE_TEST_SUITE_P(Sizes, CellGridResize,
                         ::testing::Values(ResizeCase{5, 4}, ResizeCase{3, 2}, ResizeCase{7, 6}, ResizeCase{2, 6},
                                           ResizeCase{8, 1}, ResizeCase{0, 0}));

TEST(CellGrid, ShrinkThenGrowBringsBackEmptyCells)
{
    CellGrid grid = NumberedGrid(5, 4);
    // Shrinking drops cells, so growing back gives empty ones rather than the old texts, e.g. (4,
    // 3), which held "Ed".
    grid.resize(2, 2);
    grid.resize(5, 4);
    EXPECT_EQ(grid.text(1, 1), U"Bb");
    EXPECT_EQ(grid.text(4, 3), U"");
    EXPECT_EQ(grid.text(1, 3), U"");
}

TEST(CellGrid, AccessOutsideTheGridThrowsAndChangesNothing)
{
    CellGrid grid = NumberedGrid(3, 3);
    const CellGrid before = grid;
    EXPECT_THROW(grid.text(3, 0), std::out_of_range);
    EXPECT_THROW(grid.text(0, -1), std::out_of_range);
    EXPECT_THROW(grid.setText(0, 3, U"x"), std::out_of_range);
    EXPECT_EQ(grid, before);
}

TEST(CellGrid, RevisionRisesWithEveryChangeOfACellOrOfTheSize)
{
    CellGrid grid = NumberedGrid(3, 3);
    std::uint64_t seen = grid.revision();
    // Reports whether the revision rose since the last call, and takes the new value as seen.
    const auto changed = [&] {
        const bool rose = grid.revision() > seen;
        seen = grid.revision();
        return rose;
    };
    grid.setText(1, 1, U"─");
    EXPECT_TRUE(changed()) << "a new text";
    grid.setText(1, 1, U"─");
    EXPECT_FALSE(changed()) << "the same text again";
    (void)grid.text(2, 2);
    EXPECT_FALSE(changed()) << "a read";
    grid.setText(1, 1, U"");
    EXPECT_TRUE(changed()) << "emptied";
    grid.resize(3, 3);
    EXPECT_FALSE(changed()) << "resized to its own size";
    grid.resize(3, 4);
    EXPECT_TRUE(changed()) << "a column more";
    // A write outside the grid throws before the revision moves.
    EXPECT_THROW(grid.setText(3, 0, U"x"), std::out_of_range);
    EXPECT_FALSE(changed()) << "a refused write";

    // Grids with the same cells are equal whatever their histories.
    CellGrid other = NumberedGrid(3, 3);
    other.setText(0, 0, U"x");
    other.setText(0, 0, U"Aa");
    other.setText(1, 1, U"");
    other.resize(3, 4);
    // other reaches the same cells as grid through more changes, so the revisions differ while the
    // grids are equal.
    EXPECT_NE(other.revision(), grid.revision());
    EXPECT_EQ(other, grid);
}

TEST(CellGrid, CopyBlockWritesAsSetTextDoesCellByCell)
{
    CellGrid from = NumberedGrid(6, 6);
    from.setText(2, 3, U"longer than a cell");
    from.setText(3, 2, U"");
    const CellRect block{1, 4, 2, 5};
    CellGrid original = NumberedGrid(7, 8);
    // This is where block cell (2, 3) lands, so the copy's write here changes nothing. The equal
    // revisions at the end show that copyBlock, like setText, doesn't count such a write.
    original.setText(3, 2, from.text(2, 3));  // a write of the cell's own text
    original.setText(2, 1, U"was longer than a cell");

    CellGrid byBlock = original;
    CellGrid byCells = original;
    CellJournal blockJournal;
    CellJournal cellJournal;
    byBlock.setJournal(&blockJournal);
    byCells.setJournal(&cellJournal);
    // The block, rows 1 to 4 and columns 2 to 5, goes to rows 2 to 5 and columns 1 to 4: one row
    // down, one column left.
    byBlock.copyBlock(from, block, 2, 1);
    for (int r = block.firstRow; r <= block.lastRow; ++r)
        for (int c = block.firstColumn; c <= block.lastColumn; ++c)
            byCells.setText(r + 1, c - 1, from.text(r, c));

    EXPECT_EQ(byBlock, byCells);
    EXPECT_EQ(byBlock.revision(), byCells.revision());
    EXPECT_EQ(byBlock.text(3, 2), U"longer than a cell");
    EXPECT_EQ(byBlock.text(4, 1), U"");
    EXPECT_EQ(byBlock.text(2, 0), original.text(2, 0));  // beside the block
    // Detached first so that the replay's own writes are not recorded into the journal.
    byBlock.setJournal(nullptr);
    GridTarget target(byBlock);
    // Replaying backwards undoes every recorded write and gives back the original grid.
    blockJournal.replayBackwards(target);
    EXPECT_EQ(byBlock, original);
}

TEST(CellGrid, CopyBlockFromItselfGoesRowByRowLeftToRight)
{
    CellGrid byBlock = NumberedGrid(4, 4);
    CellGrid byCells = byBlock;
    // Source and target are the same grid, shifted one row down and one column right.
    byBlock.copyBlock(byBlock, {0, 2, 0, 2}, 1, 1);
    for (int r = 0; r <= 2; ++r)
        for (int c = 0; c <= 2; ++c)
            byCells.setText(r + 1, c + 1, std::u32string(byCells.text(r, c)));
    EXPECT_EQ(byBlock, byCells);
    // "Aa" from (0, 0) is written to (1, 1), which is then read for (2, 2), and that for (3, 3),
    // because cells go row by row from the left.
    EXPECT_EQ(byBlock.text(3, 3), U"Aa");  // carried down the diagonal
}

TEST(CellGrid, CopyBlockReachingOutsideEitherGridThrowsBeforeWriting)
{
    const CellGrid from = NumberedGrid(4, 4);
    struct Case {
        const char* name;
        CellRect block;
        int row, column;
    };
    const Case cases[] = {
        {"below the source", {2, 4, 0, 1}, 0, 0},
        {"right of the source", {0, 1, 3, 4}, 0, 0},
        {"above the source", {-1, 1, 0, 1}, 0, 0},
        {"past the target's last row", {0, 2, 0, 1}, 3, 0},
        {"past the target's last column", {0, 1, 0, 2}, 0, 4},
        {"a negative place", {0, 1, 0, 1}, 0, -1},
    };
    for (const Case& c : cases) {
        // Each case reaches outside a grid, e.g. rows 0 to 2 placed at row 3 would need rows 3 to
        // 5 of the five-row target.
        CellGrid target = NumberedGrid(5, 5);
        target.setText(0, 0, U"x");  // so that a partial copy would show
        const CellGrid before = target;
        const std::uint64_t revision = target.revision();
        EXPECT_THROW(target.copyBlock(from, c.block, c.row, c.column), std::out_of_range) << c.name;
        EXPECT_EQ(target, before) << c.name;
        // No cell and no revision changed, so the range is checked before any write.
        EXPECT_EQ(target.revision(), revision) << c.name;
    }
}

TEST(CellGrid, SetTextFromAPieceOfTheCellItself)
{
    struct Case {
        std::u32string text;
        std::size_t from, length;
        std::u32string expected;
    };
    const Case cases[] = {
        {U"ab", 1, 1, U"b"},
        {U"ab", 0, 1, U"a"},
        {U"abc", 1, 2, U"bc"},
        {U"a longer text", 2, 6, U"longer"},
        {U"a longer text", 2, 11, U"longer text"},
    };
    for (const Case& c : cases) {
        CellGrid grid(2, 2);
        grid.setText(1, 1, c.text);
        // The new text is a view into the cell's own text.
        grid.setText(1, 1, std::u32string_view(grid.text(1, 1)).substr(c.from, c.length));
        EXPECT_EQ(grid.text(1, 1), c.expected) << c.from << "+" << c.length;
    }
}

TEST(Worksheet, ResizingPullsCurrentCellSelectionAndViewInside)
{
    Worksheet ws;
    ws.setColumnCount(80);
    ws.setRowCount(80);
    ws.setCurrent(70, 60);
    ws.setSelection({50, 75, 40, 79});
    ws.setTopRow(60);
    ws.setLeftColumn(45);
    // Shrinking to 11 rows and 20 columns pulls every position to row 10 and column 19. The
    // selection, rows 50 to 75 and columns 40 to 79, collapses to that one cell.
    ws.setRowCount(11);
    ws.setColumnCount(20);
    EXPECT_EQ(ws.currentRow(), 10);
    EXPECT_EQ(ws.currentColumn(), 19);
    EXPECT_EQ(ws.selection(), (CellRect{10, 10, 19, 19}));
    EXPECT_EQ(ws.topRow(), 10);
    EXPECT_EQ(ws.leftColumn(), 19);
    // Column widths follow the column count: column 19 keeps the normal width and column 20 no
    // longer exists.
    EXPECT_EQ(ws.columnWidth(19), Worksheet::kNormalColumnWidth);
    EXPECT_THROW(ws.columnWidth(20), std::out_of_range);
}

TEST(Worksheet, SelectedTextSetsExactlyTheSelection)
{
    Worksheet ws;
    ws.setColumnCount(6);
    ws.setRowCount(6);
    ws.setSelection({4, 2, 3, 1});  // given backwards: normalised
    // Every cell in rows 2 to 4, columns 1 to 3 gets the text, and no other.
    ws.setSelectedText(U"■");
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(ws.text(r, c), (r >= 2 && r <= 4 && c >= 1 && c <= 3) ? U"■" : U"") << r << "," << c;
}

TEST(Worksheet, MovingTheCurrentCellLeavesSelectionAndView)
{
    Worksheet ws;
    ws.setColumnCount(10);
    ws.setRowCount(10);
    ws.setSelection({2, 3, 4, 5});
    ws.setTopRow(2);
    ws.setCurrent(7, 8);
    // setCellText writes at the current cell only.
    ws.setCellText(U"ab");
    EXPECT_EQ(ws.text(7, 8), U"ab");
    EXPECT_EQ(ws.selection(), (CellRect{2, 3, 4, 5}));
    EXPECT_EQ(ws.topRow(), 2);
    // A current cell outside the grid throws, and the current cell stays at row 7.
    EXPECT_THROW(ws.setCurrent(10, 0), std::out_of_range);
    EXPECT_EQ(ws.currentRow(), 7);
}

}  // namespace
}  // namespace tabulo
