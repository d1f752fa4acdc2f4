#pragma once

#include <string>
#include <vector>

#include "support/started_state.h"
#include "worksheet/cell_grid.h"
#include "worksheet/program_state.h"

namespace tabulo::testing {

// A text of its own for every cell, one full-width character, so that a
// test can tell where each cell has gone.
inline std::u32string Mark(int row, int column)
{
    return std::u32string(1, static_cast<char32_t>(0x4E00 + row * 80 + column));
}

inline void MarkEachCell(CellGrid& grid)
{
    for (int r = 1; r < grid.rowCount(); ++r)
        for (int c = 1; c < grid.columnCount(); ++c)
            grid.setText(r, c, Mark(r, c));
}

// How a test's sheet starts out. Every data cell holds `mark`, so that a
// stray write or an incomplete restore shows as a changed cell, or, with
// `eachOwnMark`, its own Mark, so that a test sees where each cell went.
struct Marking {
    int rows = 80;  // header included
    int columns = 80;
    std::u32string mark = U"・";
    bool eachOwnMark = false;
    int visibleColumns = 0;  // the window's width in columns; 0 keeps start-up's
};

// The program right after start-up, sized as the size dialog does it, its
// data cells marked.
inline ProgramState MarkedSheet(const Marking& marking = {})
{
    ProgramState state = StartedState(marking.rows, marking.columns);
    if (marking.eachOwnMark)
        MarkEachCell(state.worksheet.cells());
    else
        FillDataCells(state.worksheet.cells(), marking.mark);
    if (marking.visibleColumns > 0)
        state.view.VisibleColumns = marking.visibleColumns;
    return state;
}

// Rows of cell texts, top to bottom, each left to right.
using Cells = std::vector<std::vector<std::u32string>>;

// Writes the rows into the sheet with their first cell at (row, column).
inline void PutCells(ProgramState& state, int row, int column, const Cells& cells)
{
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (std::size_t c = 0; c < cells[r].size(); ++c)
            state.worksheet.setText(row + static_cast<int>(r), column + static_cast<int>(c), cells[r][c]);
}

inline Cells CellsOf(const ProgramState& state, int firstRow, int firstColumn, int rows, int columns)
{
    Cells cells(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cells[static_cast<std::size_t>(r)].push_back(state.worksheet.text(firstRow + r, firstColumn + c));
    return cells;
}

}  // namespace tabulo::testing
