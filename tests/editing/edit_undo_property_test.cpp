/*
 * Runs edit commands on random sheets and checks that the single-level undo gives back the
 * worksheet cell for cell. Each of sixty seeds builds a sheet between 11 and 80 lines on a side
 * and fills the data cells, but not row 0 or column 0. It also fills both editing buffers with
 * tilde-prefixed texts, so leftovers from earlier use cannot pass for sheet text. Each test
 * repeats the same loop: choose a selection, snapshot the cells, run the command, then call
 * expectUndoGivesBack to undo and compare. Selections lean toward the last lines and the
 * bottom-right corner, where shifting and clipping meet the sheet's edge.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "editing/cut_copy_paste.h"
#include "editing/insert_delete.h"
#include "editing/undo.h"
#include "editing_support.h"
#include "support/fakes.h"
#include "support/started_state.h"

namespace tabulo {
namespace {

using testing::FakeMessageBox;
using testing::Select;

// Whatever the sheet, the buffers' leftovers and the selection, an edit
// followed by undo gives back the sheet it started from, cell for cell.
class EditThenUndo : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override
    {
        // Seeding from the parameter makes each seed's sheet and selections repeatable, so a
        // failure can be rerun from its seed alone.
        m_random.seed(GetParam());
        // The lower bound of 11 keeps ranges such as pick(rows() - 3, rows() - 1) inside the data
        // lines: with 11 rows that range is 8 to 10.
        const int height = pick(11, 80);
        const int width = pick(11, 80);
        m_state = testing::StartedState(height, width);
        // Two empty entries out of ten leave about one cell in five empty; the rest mix narrow,
        // wide and two-character texts.
        static const std::u32string texts[] = {U"", U"", U"┌", U"─", U"┃", U"表", U"ab", U"1", U"ｱ", U"+-"};
        // Every buffer cell gets a "~" prefix. The sheet is never filled with such a text, so an
        // undo that copied stale buffer text into the sheet shows up as a difference.
        for (CellGrid* grid : {&m_state.editing.cutBuffer, &m_state.editing.undoBuffer})
            for (int r = 0; r < rows(); ++r)
                for (int c = 0; c < columns(); ++c)
                    grid->setText(r, c, U"~" + texts[pick(0, 9)]);
        // Starting at 1 leaves the header row and column as StartedState made them.
        for (int r = 1; r < rows(); ++r)
            for (int c = 1; c < columns(); ++c)
                m_state.worksheet.setText(r, c, texts[pick(0, 9)]);
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    int rows() const { return m_state.worksheet.rowCount(); }
    int columns() const { return m_state.worksheet.columnCount(); }

    // A run of lines from first to last: often one that ends at the last
    // line or spans them all, since that is where the ends of the walks meet.
    std::pair<int, int> lineRun(int lines)
    {
        // Cases 2 and 3 both fall to default. Half the runs are an arbitrary pair, a quarter span
        // every data line, and a quarter end at the last line.
        switch (pick(0, 3)) {
            case 0:
                return {1, lines - 1};
            case 1:
                return {pick(1, lines - 1), lines - 1};
            default: {
                // Two independent picks, sorted, so first may equal last and give a single line.
                const int a = pick(1, lines - 1);
                const int b = pick(1, lines - 1);
                return {std::min(a, b), std::max(a, b)};
            }
        }
    }
    void selectWholeRows()
    {
        const auto [first, last] = lineRun(rows());
        // Rows first..last across every data column 1..columns() - 1, the shape delete and insert
        // accept as whole rows.
        Select(m_state, {first, last, 1, columns() - 1});
    }
    void selectWholeColumns()
    {
        const auto [first, last] = lineRun(columns());
        Select(m_state, {1, rows() - 1, first, last});
    }
    void selectBlock()
    {
        // The row pair and the column pair are picked independently and not sorted here, so a
        // first may exceed its last.
        Select(m_state, {pick(1, rows() - 1), pick(1, rows() - 1), pick(1, columns() - 1), pick(1, columns() - 1)});
    }

    // Asserts that undo succeeds, that the cells equal the snapshot and that no message box was
    // shown. The failure text names the sheet size and the selection so the case can be
    // reproduced.
    void expectUndoGivesBack(const CellGrid& before, const char* what)
    {
        ASSERT_TRUE(UndoLastEdit(m_state)) << what;
        EXPECT_EQ(m_state.worksheet.cells(), before)
            << what << " on " << rows() << " x " << columns() << ", selection "
            << m_state.worksheet.selection().firstRow << "-" << m_state.worksheet.selection().lastRow << " x "
            << m_state.worksheet.selection().firstColumn << "-" << m_state.worksheet.selection().lastColumn;
        EXPECT_TRUE(m_messages.shown.empty()) << what;
    }

    std::mt19937 m_random;
    ProgramState m_state;
    FakeMessageBox m_messages;
};

TEST_P(EditThenUndo, DeleteAndInsertOfWholeRowsAndColumns)
{
    // Rounds 0 to 5 give delete rows, delete columns, insert rows, insert columns, delete rows,
    // delete columns. State carries over between rounds, so each edit starts from the sheet the
    // previous undo restored.
    for (int round = 0; round < 6; ++round) {
        const bool byRows = round % 2 == 0;
        const bool insert = round % 4 >= 2;
        if (byRows)
            selectWholeRows();
        else
            selectWholeColumns();
        const CellGrid before = m_state.worksheet.cells();
        ASSERT_TRUE(insert ? InsertRowsOrColumns(m_state, m_messages) : DeleteRowsOrColumns(m_state, m_messages));
        expectUndoGivesBack(
            before, insert ? (byRows ? "insert rows" : "insert columns") : (byRows ? "delete rows" : "delete columns"));
    }
}

TEST_P(EditThenUndo, Paste)
{
    for (int round = 0; round < 4; ++round) {
        selectBlock();
        // The copy fills the cut buffer from the first block; the paste then targets a second
        // selection.
        ASSERT_TRUE(CopyCells(m_state, m_messages));
        if (pick(0, 1) == 0)
            selectBlock();
        else  // near the last row and column, where the block is cut off
            Select(m_state,
                   {pick(rows() - 3, rows() - 1), rows() - 1, pick(columns() - 3, columns() - 1), columns() - 1});
        const CellGrid before = m_state.worksheet.cells();
        ASSERT_TRUE(PasteCells(m_state, m_messages));
        expectUndoGivesBack(before, "paste");
    }
}

TEST_P(EditThenUndo, Cut)
{
    for (int round = 0; round < 4; ++round) {
        selectBlock();
        const CellGrid before = m_state.worksheet.cells();
        ASSERT_TRUE(CutCells(m_state, m_messages));
        expectUndoGivesBack(before, "cut");
    }
}

// Seeds 1 through 60, since Range excludes its upper bound.
INSTANTIATE_TEST_SUITE_P(FixedSeeds, EditThenUndo, ::testing::Range(1u, 61u));

}  // namespace
}  // namespace tabulo
