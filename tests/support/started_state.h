#pragma once

#include <string>

#include "support/fakes.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"

namespace tabulo::testing {

// The program as it stands right after start-up: an 80 x 80 worksheet with
// its header labels, line mode, thin lines, MouseMode on. Another size is
// given to the sheet afterwards, as the size dialog does it.
inline ProgramState StartedState(int rows = 80, int columns = 80)
{
    ProgramState state;
    FakeDirectory directory("/");
    FakeMessageBox messages;
    StartUp(state, "", directory, messages);
    if (rows != 80 || columns != 80)
        SetWorksheetSize(state, rows, columns);
    return state;
}

// Writes `text` into every data cell, so that a stray write or an incomplete
// restore shows as a changed cell.
inline void FillDataCells(CellGrid& grid, const std::u32string& text)
{
    for (int r = 1; r < grid.rowCount(); ++r)
        for (int c = 1; c < grid.columnCount(); ++c)
            grid.setText(r, c, text);
}

}  // namespace tabulo::testing
