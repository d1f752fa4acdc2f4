#pragma once

namespace tabulo {

struct ProgramState;

// Shows or hides the lines between the worksheet's cells. The menu's check
// mark follows the same flag, so the two never disagree.
void ToggleGridLines(ProgramState& state);
bool GridLinesChecked(const ProgramState& state);

}  // namespace tabulo
