#pragma once

namespace tabulo {

class MessageBox;
struct ProgramState;

// Blocks of cells move through the cut buffer, which keeps a block at the
// rows and columns it was taken from; the cut range says where.

// mnCut (Ctrl+X): the selection goes into the cut buffer and its cells are
// emptied. Enables undo and paste, disables copy. Never disabled itself.
bool CutCells(ProgramState& state, MessageBox& messages);

// mnCopy (Ctrl+C): the selection goes into the cut buffer; the sheet stays
// as it is. Enables paste. Does nothing and returns false while copy is
// disabled (after a cut, until a paste or an undo).
bool CopyCells(ProgramState& state, MessageBox& messages);

// mnPaste (Ctrl+V): writes the block at the selection's top-left cell in
// its own shape, cut off at the last data row and column, saving every
// target cell for undo first. Enables undo and copy. Does nothing and
// returns false while paste is disabled. When the block no longer lies
// inside the cut buffer (the sheet was made smaller since) it says so and
// stops; what it pasted so far stays, and undo takes exactly that back.
bool PasteCells(ProgramState& state, MessageBox& messages);

}  // namespace tabulo
