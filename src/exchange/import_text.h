#pragma once

#include <cstddef>
#include <string_view>

namespace tabulo {

class Clipboard;
struct FileState;
class MessageBox;
struct ProgramState;
class Worksheet;

// Lays a text into cells from the selection's top-left cell: one line per
// row, a full-width character or a pair of half-width characters per cell,
// so that an exported worksheet text lands cell for cell where it came
// from. A carriage return, a line feed, or the pair of both ends a line; an
// empty line leaves its row as it is. A line longer than the room to the
// last column goes on in the next row; what does not fit above the last row
// is dropped. Every cell of the recorded rectangle is saved for undo, also
// those the text did not reach. A text that writes no cell leaves the edit
// record and the undo command as they were. NUL is no text: it lands as
// "〓" (kUnreadableSubstitute), never in a cell and never in a saved file.
// Returns how many characters of the text were used.
std::size_t ImportText(ProgramState& state, std::u32string_view text);

// Whether every data cell that holds text is one the last import wrote: an
// opened file then makes up the whole sheet, and nothing of the sheet before
// it is left among its cells.
bool SheetHoldsOnlyLastImport(const Worksheet& worksheet, const FileState& file);

// Ctrl+R, mnGet and Command4: imports the clipboard's plain text. NUL
// characters that land in cells are reported the way unreadable bytes of a
// file are.
void ImportFromClipboard(ProgramState& state, Clipboard& clipboard, MessageBox& messages);

// Tells the user how many characters of an import could not be read and
// stand as "〓" in the cells; nothing when there were none.
void ReportUnreadable(MessageBox& messages, std::size_t count);

}  // namespace tabulo
