#pragma once

#include <string>

namespace tabulo {

struct DrawingState;
class MessageBox;
struct ProgramState;
class Worksheet;

// What the character-input dialog formInput ("文字入力") shows when it is
// loaded: Text1's text and whether Check1 "縦書き" is ticked.
struct InputDialogContent {
    std::u32string text;
    bool verticalWriting = false;
    bool operator==(const InputDialogContent&) const = default;
};

// Loading the dialog: the texts of the selected cells joined row by row,
// left to right, with nothing between them and every blank kept, so that a
// block can be edited as one line and placed back. Walking the cells leaves
// the current cell on the selection's bottom-right corner; the selection
// stays. A dialog already open is brought forward without loading again.
InputDialogContent LoadInputDialog(Worksheet& worksheet, const DrawingState& drawing);

// Check1 was clicked: vertical writing follows it at once, and Cancel
// afterwards does not take it back.
void OnVerticalWritingClicked(DrawingState& drawing, bool ticked);

// OK (Command1(0)): places the text at the selection of this moment. The
// window closes the dialog afterwards. A failure is shown as a message; what
// was placed before it stays. Cancel and the title bar's close only close.
void OnInputDialogOk(ProgramState& state, const std::u32string& text, MessageBox& messages);

}  // namespace tabulo
