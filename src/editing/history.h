#pragma once

namespace tabulo {

struct ProgramState;

// Deep undo, the option "やり直しを複数回": while it is on, every change of
// the worksheet's cells and size is journalled, and each operation (one
// event of the window: a keypad stroke, a confirm, a paste, a table, a
// typed cell, a clear, a size change) becomes one step of the run's history
// (see EditHistory). Undo takes steps back one by one, redo does them
// again, and a new operation after an undo drops what could be redone.
//
// The one-level edit record, both buffers and the paste command go on as
// they always do, so the cut buffer behaves like a clipboard: undoing a cut
// brings its cells back and leaves the block ready to paste. Once deep undo
// or redo has changed the sheet the record no longer describes it, so the
// one-level undo is disabled until the next operation writes a new record;
// turning the option off then never applies a stale buffer.

// Turns the option on or off. Either way the history starts empty.
void SetDeepUndo(ProgramState& state, bool on);

// The window calls these around every event: Begin before its operation
// runs, End after it (and after any event, whether it ran one or not).
// End makes the journalled changes one step; nothing changed, no step.
void BeginOperation(ProgramState& state);
void EndOperation(ProgramState& state);

// One step back or forward: the cells and the size as they were, and the
// current cell, selection and view as they were then. Enables copy, as the
// one-level undo does. False when there is no step.
bool UndoOperation(ProgramState& state);
bool RedoOperation(ProgramState& state);

// mnUndo (Ctrl+Z): a step back with the option on, the one-level undo
// without it.
bool UndoCommand(ProgramState& state);
// mnRedo (Ctrl+Y): a step forward; nothing without the option.
bool RedoCommand(ProgramState& state);

// Enabled states of mnUndo and mnRedo; mnRedo is shown only with the option.
bool UndoEnabled(const ProgramState& state);
bool RedoEnabled(const ProgramState& state);
bool RedoShown(const ProgramState& state);

}  // namespace tabulo
