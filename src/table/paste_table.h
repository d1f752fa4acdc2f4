#pragma once

#include <string_view>

namespace tabulo {

class Clipboard;
class MessageBox;
struct ProgramState;

// Builds a ruled table from tab-separated text (ReadTabSeparated) with its
// top-left corner at the selection's first cell: one table row per line and
// one table column per field, rows one text line high. Each column is as
// wide as its widest field needs when laid into cells as typed text is
// (LayOutTypedText), at least one cell; numbers stand right-aligned, other
// text left-aligned, and a row with fewer fields has empty cells at its end.
// Tabs and line ends inside a quoted field become one blank each (a CR LF
// pair one blank), NUL the stand-in for what cannot be read. The lines are
// those of the table builder in the current kind, drawn the same way; the
// table is one overwrite for undo and the current cell ends on its last
// cell, as after the builder. Returns false, changing nothing, when the text
// has no row or the table would not fit below and right of that cell.
bool BuildTableFromText(ProgramState& state, std::u32string_view text);

// Ctrl+Shift+V, mnPasteTable: the clipboard's text as a table. An empty
// clipboard does nothing; a table that does not fit is refused with
// "設定が間違っています", as the table dialog refuses one.
void PasteAsTable(ProgramState& state, Clipboard& clipboard, MessageBox& messages);

}  // namespace tabulo
