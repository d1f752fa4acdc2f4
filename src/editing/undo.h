#pragma once

namespace tabulo {

struct ProgramState;

// mnUndo (Ctrl+Z): takes back the last editing operation, once, from the
// edit record: a cut returns its cells from the cut buffer (and disables
// paste), an overwrite returns its cells from the undo buffer, a delete or
// insert shifts its rows or columns back and returns the saved ones; a copy
// changes nothing. Afterwards undo is disabled and copy enabled.
//
// Does nothing and returns false while undo is disabled. Shows no message.
//
// After the sheet was made smaller, only cells that still exist are
// written: what the operation left inside the new size comes back, what lay
// beyond is gone.
bool UndoLastEdit(ProgramState& state);

}  // namespace tabulo
