#pragma once

#include <string>
#include <vector>

#include "exchange/text_decoding.h"
#include "support/select.h"
#include "support/started_state.h"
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

// Every cell where the two grids differ, one "(r,c) 'was' -> 'now'" line
// each; empty when they hold the same texts.
inline std::string Differences(const CellGrid& was, const CellGrid& now)
{
    std::string out;
    for (int r = 0; r < was.rowCount(); ++r)
        for (int c = 0; c < was.columnCount(); ++c)
            if (was.text(r, c) != now.text(r, c))
                out += "(" + std::to_string(r) + "," + std::to_string(c) + ") '" + ToUtf8(was.text(r, c)) + "' -> '" +
                       ToUtf8(now.text(r, c)) + "'\n";
    return out;
}

}  // namespace tabulo::calc_testing
