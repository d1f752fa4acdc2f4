/*
 * Classifies a selection rectangle as whole rows or whole columns for the line walks, or as
 * neither.
 */
#include "editing/whole_lines.h"

namespace tabulo {

std::optional<WholeLines> AsWholeLines(const CellRect& rect, int rows, int columns)
{
    // Row 0 and column 0 are headers, so data spans 1 to count - 1: with rows = 5, only rows 1..4
    // qualify.
    const bool insideData = !rect.isEmpty() && rect.firstRow >= 1 && rect.lastRow <= rows - 1 &&
                            rect.firstColumn >= 1 && rect.lastColumn <= columns - 1;
    if (!insideData)
        return std::nullopt;
    if (rect.firstColumn == 1 && rect.lastColumn == columns - 1)
        return WholeLines{true, rect.firstRow, rect.lastRow, rect.firstColumn, rect.lastColumn};
    if (rect.firstRow == 1 && rect.lastRow == rows - 1)
        return WholeLines{false, rect.firstColumn, rect.lastColumn, rect.firstRow, rect.lastRow};
    return std::nullopt;
}

}  // namespace tabulo
