#pragma once

#include <string>

#include "exchange/text_decoding.h"
#include "worksheet/cell_grid.h"

namespace tabulo::testing {

// Every cell where the two grids differ, one "(r,c) 'was' -> 'now'" line
// each; empty when they hold the same texts. A failure then names the cells
// that changed instead of printing two whole grids.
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

}  // namespace tabulo::testing
