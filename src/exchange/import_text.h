#pragma once

#include <cstddef>
#include <string_view>

namespace tabulo {

class Clipboard;
struct ProgramState;

// Lays a text into cells from the selection's top-left cell: one line per
// row, a full-width character or a pair of half-width characters per cell,
// so that an exported worksheet text lands cell for cell where it came
// from. A carriage return, a line feed, or the pair of both ends a line; an
// empty line leaves its row as it is. A line longer than the room to the
// last column goes on in the next row; what does not fit above the last row
// is dropped. Every cell of the recorded rectangle is saved for undo, also
// those the text did not reach. A text that writes no cell leaves the edit
// record and the undo command as they were.
// Returns how many characters of the text were used.
std::size_t ImportText(ProgramState& state, std::u32string_view text);

// Ctrl+R, mnGet and Command4: imports the clipboard's plain text.
void ImportFromClipboard(ProgramState& state, Clipboard& clipboard);

}  // namespace tabulo
