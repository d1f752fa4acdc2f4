#pragma once

#include <string>
#include <vector>

#include "support/started_state.h"
#include "worksheet/program_state.h"

namespace tabulo::testing {

// Texts of one worksheet row from column `first` to column `last`.
inline std::vector<std::u32string> rowTexts(const Worksheet& ws, int row, int first, int last)
{
    std::vector<std::u32string> texts;
    for (int c = first; c <= last; ++c)
        texts.push_back(ws.text(row, c));
    return texts;
}

// A drawing over the whole data area, so that every cell a table covers has
// something to lose.
inline void drawEverywhere(ProgramState& state)
{
    static const std::u32string texts[] = {U"┌", U"─", U"表", U"12", U"", U"ab"};
    for (int r = 1; r < state.worksheet.rowCount(); ++r)
        for (int c = 1; c < state.worksheet.columnCount(); ++c)
            state.worksheet.setText(r, c, texts[(r * 5 + c) % 6]);
}

}  // namespace tabulo::testing
