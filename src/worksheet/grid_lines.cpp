/*
 * Flips the worksheet's grid-line flag and reads it back for the menu's check mark.
 */
#include "worksheet/grid_lines.h"

#include "worksheet/program_state.h"

namespace tabulo {

void ToggleGridLines(Worksheet& worksheet)
{
    worksheet.setGridLines(!worksheet.gridLines());
}

bool GridLinesChecked(const Worksheet& worksheet)
{
    return worksheet.gridLines();
}

}  // namespace tabulo
