#pragma once

namespace tabulo {

class MessageBox;
struct ProgramState;

// mnDelete (Ctrl+D): takes the selected whole rows (or whole columns) out and
// closes the gap from below (from the right). The rows freed at the bottom
// (columns at the right) keep their text. The deleted cells go into the undo
// buffer at their own places.
//
// mnInsert (Ctrl+I): moves the selected whole rows (or columns) and all
// after them down (right) by their number, so they stand twice; what passes
// the last row (column) leaves the sheet. The undo buffer keeps the last
// n + 1 rows (columns) as they were.
//
// Both need whole rows or whole columns (whole rows when both fit). Any other
// selection is refused with a message and nothing changes. They return
// whether they were carried out. Neither is ever disabled.
bool DeleteRowsOrColumns(ProgramState& state, MessageBox& messages);
bool InsertRowsOrColumns(ProgramState& state, MessageBox& messages);

}  // namespace tabulo
