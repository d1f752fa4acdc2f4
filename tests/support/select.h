#pragma once

#include "worksheet/program_state.h"
#include "worksheet/rect.h"

namespace tabulo::testing {

// Takes the rectangle whole, so that a test cannot mix up the order of four
// loose numbers and silently select other cells.
inline void Select(ProgramState& state, const CellRect& cells)
{
    state.worksheet.setSelection(cells);
}

}  // namespace tabulo::testing
