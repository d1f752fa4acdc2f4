#pragma once

#include <string>
#include <vector>

#include "support/differences.h"
#include "support/select.h"
#include "support/started_state.h"
#include "worksheet/program_state.h"

namespace tabulo::calc_testing {

// The program right after start-up with every data cell holding a mark that
// no calculator writes, so that a stray write or an incomplete undo shows.
inline ProgramState MarkedState()
{
    ProgramState state = testing::StartedState();
    testing::FillDataCells(state.worksheet.cells(), U"・");
    return state;
}

// Writes texts into consecutive cells of one row, from `firstColumn`.
inline void PutRow(ProgramState& state, int row, int firstColumn, const std::vector<std::u32string>& texts)
{
    int c = firstColumn;
    for (const auto& text : texts)
        state.worksheet.setText(row, c++, text);
}

}  // namespace tabulo::calc_testing
