#pragma once

#include <string>
#include <vector>

#include "support/select.h"
#include "support/started_state.h"
#include "support/utf8.h"
#include "worksheet/program_state.h"

namespace tabulo::calc_testing {

// The program right after start-up with every data cell holding a mark that
// no calculator writes, so that a stray write or an incomplete undo shows.
inline ProgramState MarkedState()
{
    ProgramState state = testing::StartedState();
    testing::FillDataCells(state.worksheet.cells(), U"・");
    return state;
}

// Writes texts into consecutive cells of one row, from `firstColumn`.
inline void PutRow(ProgramState& state, int row, int firstColumn, const std::vector<std::u32string>& texts)
{
    int c = firstColumn;
    for (const auto& text : texts)
        state.worksheet.setText(row, c++, text);
}

inline std::string Utf8(const std::u32string& text)
{
    return ::tabulo::testing::Utf8(text);
}

// Every cell where the two grids differ, one "(r,c) 'was' -> 'now'" line
// each; empty when they hold the same texts.
inline std::string Differences(const CellGrid& was, const CellGrid& now)
{
    std::string out;
    for (int r = 0; r < was.rowCount(); ++r)
        for (int c = 0; c < was.columnCount(); ++c)
            if (was.text(r, c) != now.text(r, c))
                out += "(" + std::to_string(r) + "," + std::to_string(c) + ") '" + Utf8(was.text(r, c)) + "' -> '" +
                       Utf8(now.text(r, c)) + "'\n";
    return out;
}

}  // namespace tabulo::calc_testing
