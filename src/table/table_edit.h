#pragma once

namespace tabulo {

class MessageBox;
struct ProgramState;

// The commands of 表編集 on the ruled table around the current cell
// (FindRuledTable), each one overwrite for undo over the cells it moved.
enum class TableEdit {
    // A table row as high as the current one, its rule drawn as the table's
    // other rules are, the rows below pushed down: whole worksheet rows, as
    // inserting worksheet rows moves them. Refused when text stands in the
    // sheet's last rows, which would be pushed out.
    RowAbove,
    RowBelow,
    // A table column as wide as the current one; only the table's rows move
    // right, with whatever stands right of the table on them. Refused when
    // text stands in the last columns of those rows.
    ColumnLeft,
    ColumnRight,
    // The current table row or column with one of its rules; the rest closes
    // up, the frame stays whole. The only row or column is not deleted.
    DeleteRow,
    DeleteColumn,
    // The current column one cell wider or narrower, its texts laid in again
    // as typed text is laid (numbers right, other text left). Narrowing is
    // refused while a text would not fit.
    Widen,
    Narrow,
};

// Returns whether the sheet changed. Outside a table it tells the user and
// changes nothing.
bool EditTable(ProgramState& state, MessageBox& messages, TableEdit edit);

}  // namespace tabulo
