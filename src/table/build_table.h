#pragma once

#include <string_view>

#include "worksheet/draw_modes.h"

namespace tabulo {

struct ProgramState;

// The texts a table is drawn with, one form per line kind.
struct TableLineTexts {
    std::u32string_view topLeft;
    std::u32string_view topJunction;
    std::u32string_view topRight;
    std::u32string_view borderLeft;
    std::u32string_view borderJunction;
    std::u32string_view borderRight;
    std::u32string_view bottomLeft;
    std::u32string_view bottomJunction;
    std::u32string_view bottomRight;
    std::u32string_view horizontal;  // between column lines of the top, border and bottom lines
    std::u32string_view vertical;    // at every column line of a content line
    std::u32string_view content;     // between column lines of a content line
};

// Thick lines for LineKind::Thick; the thin form for thin and for plus-minus,
// which has no table form of its own.
const TableLineTexts& TableTextsFor(LineKind lineKind);

// Draws a table of `rows` rows of `height` text lines and `columns` columns of
// `width` cells with its top-left corner at row 1, column 1, in the form of
// the current LineKind, its lines joined with those already there while
// Options.joinLines is on. Every covered cell is saved for undo first; the
// record becomes EditKind::Overwrite over the table and undo is enabled. The current cell
// ends on the table's last cell; the selection, the cut buffer and the
// paste and copy commands stay as they are.
// Returns false and touches nothing when a count is not positive or the
// table would reach beyond the worksheet's last data row or column.
bool BuildTable(ProgramState& state, int rows, int height, int columns, int width);

}  // namespace tabulo
