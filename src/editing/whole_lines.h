#pragma once

#include <optional>

#include "worksheet/rect.h"

namespace tabulo {

// Insert, delete and their undo move whole rows or whole columns. Both ways
// are the same walk with rows and columns swapped, so the walk is written
// once over "lines": the rows (or columns) that move, each reaching across
// the same span of columns (or rows).
struct WholeLines {
    bool rows = true;
    int first = 0;  // the selected lines
    int last = 0;
    int acrossFirst = 0;  // the span every line reaches across
    int acrossLast = 0;

    int count() const { return last - first + 1; }
    int row(int line, int across) const { return rows ? line : across; }
    int column(int line, int across) const { return rows ? across : line; }
    // Of a sheet of `sheetRows` x `sheetColumns` cells: how many lines of
    // this kind it has, and how far across them it reaches.
    int linesOf(int sheetRows, int sheetColumns) const { return rows ? sheetRows : sheetColumns; }
    int acrossOf(int sheetRows, int sheetColumns) const { return rows ? sheetColumns : sheetRows; }
};

// Reads a rectangle of a sheet of `rows` x `columns` cells (header row and
// column included) as whole rows (columns 1 to columns - 1), else as whole
// columns (rows 1 to rows - 1). Rows are tested first, so the entire data
// area counts as whole rows. Anything else, a rectangle reaching into the
// header row or column included, is no whole lines.
std::optional<WholeLines> AsWholeLines(const CellRect& rect, int rows, int columns);

}  // namespace tabulo
