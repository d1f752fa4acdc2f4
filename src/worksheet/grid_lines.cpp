#include "worksheet/grid_lines.h"

#include "worksheet/program_state.h"

namespace tabulo {

void ToggleGridLines(ProgramState& state)
{
    state.worksheet.setGridLines(!state.worksheet.gridLines());
}

bool GridLinesChecked(const ProgramState& state)
{
    return state.worksheet.gridLines();
}

}  // namespace tabulo
