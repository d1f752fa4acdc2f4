#pragma once

#include <string_view>
#include <vector>

#include "worksheet/draw_modes.h"
#include "worksheet/rect.h"

namespace tabulo {

class LineWriter;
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

// The sizes of a table's parts: the text lines inside each table row and
// the cells inside each table column, top to bottom and left to right.
// Every size is at least 1, and there is at least one of each.
struct TableShape {
    std::vector<int> rowHeights;
    std::vector<int> columnWidths;
};

// Writes a table's frame and rules in the given line texts, with its top-left
// corner at (top, left), and sets its content cells to the content text;
// every cell goes through the writer, so it is saved before it is written
// and its lines join the ones already there while the user has them join.
// The caller has made sure the table fits the worksheet. Returns the table's
// rectangle. Both table commands draw through here.
CellRect DrawTable(LineWriter& writer, const TableLineTexts& texts, int top, int left, const TableShape& shape);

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
