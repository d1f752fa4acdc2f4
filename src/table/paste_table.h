#pragma once

#include <cstdint>
#include <string_view>

namespace tabulo {

class Clipboard;
class MessageBox;
struct ProgramState;

// What pasting a text as a table came to, and the room it needs.
struct PastedTable {
    enum class Outcome {
        Empty,   // no row: nothing was done
        TooBig,  // nothing was done
        Built,
    };
    Outcome outcome = Outcome::Empty;
    // Worksheet rows and columns the table takes, its lines included.
    std::int64_t rowsNeeded = 0;
    std::int64_t columnsNeeded = 0;
};

// Builds a ruled table from tab-separated text (ReadTabSeparated) with its
// top-left corner at the selection's first cell: one table row per line and
// one table column per field, rows one text line high. Line ends at the end
// of the text start no row, however many there are. Each column is as wide
// as its widest field needs when laid into cells as typed text is
// (LeftAlignedCells, RightAlignedCells), at least one cell; a field that is
// a number as a spreadsheet writes one (IsSpreadsheetNumber, zero included)
// stands right-aligned without its outer blanks, other text left-aligned
// without a leading apostrophe, and a row with fewer fields has empty cells
// at its end. Tabs and line ends inside a quoted field become one blank
// each (a CR LF pair one blank), NUL the stand-in for what cannot be read.
// The lines are those of the table builder in the current kind, drawn the
// same way; the table is one overwrite for undo and the current cell ends
// on its last cell, as after the builder. Changes nothing when the text has
// no row or the table would not fit below and right of that cell.
PastedTable BuildTableFromText(ProgramState& state, std::u32string_view text);

// Ctrl+Shift+V, mnPasteTable: the clipboard's text as a table. A clipboard
// without a row does nothing; a table that does not fit is refused with
// kTableDoesNotFit, which tells the rows and columns it needs.
void PasteAsTable(ProgramState& state, Clipboard& clipboard, MessageBox& messages);

}  // namespace tabulo
