#pragma once

namespace tabulo {

class Worksheet;

// Shows or hides the lines between the worksheet's cells. The menu's check
// mark follows the same flag, so the two never disagree.
void ToggleGridLines(Worksheet& worksheet);
bool GridLinesChecked(const Worksheet& worksheet);

}  // namespace tabulo
