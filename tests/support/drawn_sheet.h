#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/import_text.h"
#include "support/started_state.h"
#include "support/worksheet_picture.h"
#include "worksheet/program_state.h"

namespace tabulo::testing {

// A started sheet holding a drawing from cell (1, 1), laid in as an import
// lays it: a full-width character or two half-width ones to a cell, two
// blanks for an empty cell.
inline ProgramState DrawnSheet(std::u32string_view drawing, int rows = 80, int columns = 80)
{
    ProgramState state = StartedState(rows, columns);
    state.worksheet.setSelection({1, 1, 1, 1});
    state.worksheet.setCurrent(1, 1);
    ImportText(state, drawing);
    return state;
}

inline ProgramState DrawnSheet(const std::vector<std::u32string>& lines, int rows = 80, int columns = 80)
{
    std::u32string drawing;
    for (const std::u32string& line : lines)
        drawing += line + U"\n";
    return DrawnSheet(drawing, rows, columns);
}

// Rows of a drawing as the user reads it: blanks at the ends of rows and
// empty rows at the end do not count.
inline std::vector<std::string> TrimmedRows(std::vector<std::string> rows)
{
    for (std::string& row : rows)
        row.erase(row.find_last_not_of(' ') + 1);
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    return rows;
}

// The sheet from row 1 and column 1, trimmed so.
inline std::vector<std::string> TrimmedPicture(const Worksheet& ws)
{
    return TrimmedRows(WorksheetPicture(ws, {1, ws.rowCount() - 1, 1, ws.columnCount() - 1}));
}

}  // namespace tabulo::testing
