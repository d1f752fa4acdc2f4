#pragma once

#include <string>
#include <string_view>

namespace tabulo {

// Terminals and most editors outside Japan draw a box-drawing character one
// column wide, so a table they made lines up only where each "─" and "│"
// takes one column. Here the same characters are full-width and take a
// whole cell, and such a table falls apart when it is laid into cells:
//
//     ┌─────┬────┐          ┌───┬──┐
//     │ abc │ de │   -->    │ abc  │ de │   (read as it stands)
//
// Each table of that kind in `text` (lines each ended by a carriage return,
// as a file is read) is laid out again for the cells: every column as many
// cells wide as its widest text needs, its lines drawn with the pieces the
// table has, its texts as they stand. A table is taken only where every one
// of its lines starts and ends with a box-drawing piece at the same place
// when the pieces take one column each, its vertical rules stand in every
// line, and it does not line up in cells already: tables made here or by
// Japanese editors, and every other line, are left exactly as they are.
std::u32string LayOutNarrowTables(std::u32string_view text);

}  // namespace tabulo
