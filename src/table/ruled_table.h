#pragma once

#include <optional>
#include <string>
#include <vector>

#include "worksheet/rect.h"

namespace tabulo {

class Worksheet;

// One cell of a ruled table: the bands of the table it covers (more than
// one where an inner rule is missing) and the worksheet cells inside its
// rules.
struct RuledTableCell {
    int firstRow = 0;  // table rows and columns, from 0
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;
    CellRect area;  // worksheet cells between its rules
    // Its worksheet cells' texts joined row by row, blanks at both ends of
    // each row left out, rows with text one line each.
    std::u32string text;
    bool operator==(const RuledTableCell&) const = default;
};

// A table of ruled lines as it stands in the worksheet.
struct RuledTable {
    CellRect frame;                     // the outer frame, its rules included
    std::vector<int> rowRules;          // worksheet rows of its rules, the frame's first and last
    std::vector<int> columnRules;       // worksheet columns of its rules, the frame's first and last
    std::vector<RuledTableCell> cells;  // by first row, then first column

    int rows() const { return static_cast<int>(rowRules.size()) - 1; }
    int columns() const { return static_cast<int>(columnRules.size()) - 1; }
    // The table cell whose area holds the worksheet cell, or none on a rule.
    const RuledTableCell* cellAt(int row, int column) const;
};

// The ruled table around the worksheet cell: a frame of connected pieces
// (thin, thick, mixed, the full-width "｜" and "－" tables are built with,
// or plus-minus) that holds the cell inside it and is parted by at least
// one inner rule. Lines are followed only where both cells have an arm
// towards each other, so a line through text, a lone frame or two frames
// side by side are no table. None when no table holds the cell. The cells'
// texts are left empty when the caller needs only the table's shape.
enum class CellTexts { Read, Skip };
std::optional<RuledTable> FindRuledTable(const Worksheet& ws, int row, int column, CellTexts texts = CellTexts::Read);

// One line of a table cell: the texts of its worksheet cells in the row,
// blanks (half- and full-width) at both ends left out.
std::u32string CellLineText(const Worksheet& ws, int row, int firstColumn, int lastColumn);

}  // namespace tabulo
