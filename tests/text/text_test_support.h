#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "support/differences.h"
#include "support/fakes.h"
#include "support/marked_sheet.h"
#include "support/select.h"
#include "support/started_state.h"
#include "worksheet/program_state.h"

namespace tabulo {

// Rectangles print as their four numbers rather than as bytes.
static void PrintTo(const CellRect& rect, std::ostream* os)
{
    *os << "rows " << rect.firstRow << ".." << rect.lastRow << ", columns " << rect.firstColumn << ".."
        << rect.lastColumn;
}

}  // namespace tabulo

namespace tabulo::testing {

struct CellText {
    int row;
    int column;
    std::u32string text;
};

inline CellGrid withChanges(CellGrid grid, const std::vector<CellText>& changes)
{
    for (const auto& change : changes)
        grid.setText(change.row, change.column, change.text);
    return grid;
}

// What undo of an overwrite puts back: the recorded rectangle, from the
// undo buffer, cell for cell.
inline void restoreRecordedCells(ProgramState& state)
{
    const CellRect& rect = state.editing.editRecord.rect;
    for (int c = rect.firstColumn; c <= rect.lastColumn; ++c)
        for (int r = rect.firstRow; r <= rect.lastRow; ++r)
            state.worksheet.setText(r, c, state.editing.undoBuffer.text(r, c));
}

}  // namespace tabulo::testing
