#include "editing/history.h"

#include <utility>

#include "editing/undo.h"
#include "worksheet/document.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"
#include "worksheet/zoom.h"

namespace tabulo {

namespace {

// Replays write through the worksheet, so that they are journalled like
// any change; a size goes to the buffers too, which always have the
// worksheet's size, and the rows and columns take the size the zoom shows.
class WorksheetTarget : public CellJournal::Target {
public:
    explicit WorksheetTarget(ProgramState& state) : m_state(state) {}
    void setText(int row, int column, std::u32string text) override
    {
        m_state.worksheet.setText(row, column, std::move(text));
    }
    void resize(int rows, int columns) override
    {
        ResizeAllGrids(m_state, rows, columns);
        ApplyZoomSizes(m_state);
    }

private:
    ProgramState& m_state;
};

CursorPlace placeOf(const Worksheet& ws)
{
    return {ws.currentRow(),         ws.currentColumn(), ws.selection(), ws.selectionEndRow(),
            ws.selectionEndColumn(), ws.topRow(),        ws.leftColumn()};
}

void moveTo(Worksheet& ws, const CursorPlace& place)
{
    ws.setCurrent(place.row, place.column);
    ws.setSelection(place.selection);
    ws.setSelectionEnd(place.selectionEndRow, place.selectionEndColumn);
    ws.setTopRow(place.topRow);
    ws.setLeftColumn(place.leftColumn);
}

// The worksheet's cells write to the journal exactly while the option is
// on. Checked at every entry, so that a state whose option was set
// directly, or a copied state, keeps to that too.
void attachJournal(ProgramState& state)
{
    CellGrid& cells = state.worksheet.cells();
    if (state.Options.deepUndo) {
        cells.setJournal(&state.editing.history.journal());
        return;
    }
    cells.setJournal(nullptr);
    if (state.editing.history.canUndo() || state.editing.history.canRedo() || !state.editing.history.journal().empty())
        state.editing.history.clear();
}

// Replays one step and lands where the user stood at `place`; the replay's
// own journal becomes the step that turns it back again.
HistoryStep replay(ProgramState& state, const HistoryStep& step, const CursorPlace& place)
{
    EditHistory& history = state.editing.history;
    try {
        WorksheetTarget target(state);
        step.changes.replayBackwards(target);
        moveTo(state.worksheet, place);
    } catch (...) {
        // The sheet stands between two steps, which no step describes.
        history.clear();
        throw;
    }
    HistoryStep turned{history.journal().compact(), step.before, step.after, step.from, step.to};
    history.journal().clear();
    history.pendingBefore = place;
    // The edit record names the operation before the replay.
    state.editing.commands.undo = false;
    state.editing.commands.copy = true;
    return turned;
}

}  // namespace

void SetDeepUndo(ProgramState& state, bool on)
{
    state.Options.deepUndo = on;
    state.editing.history.clear();
    attachJournal(state);
    state.editing.history.pendingBefore = placeOf(state.worksheet);
    // The new history starts at a place of its own, which is the saved
    // sheet's if the sheet is unchanged since.
    state.file.document.savedPlace.reset();
    NoteSavedPlace(state);
}

void BeginOperation(ProgramState& state)
{
    attachJournal(state);
    // Events nest (a release that opens a dialog through its command):
    // the outermost one began the operation.
    if (state.Options.deepUndo && state.editing.history.journal().empty())
        state.editing.history.pendingBefore = placeOf(state.worksheet);
}

void EndOperation(ProgramState& state)
{
    attachJournal(state);
    if (!state.Options.deepUndo)
        return;
    EditHistory& history = state.editing.history;
    const CursorPlace now = placeOf(state.worksheet);
    if (!history.journal().empty()) {
        history.add({history.journal().compact(), history.pendingBefore, now});
        history.journal().clear();
    }
    history.pendingBefore = now;
    NoteSavedPlace(state);
}

bool UndoOperation(ProgramState& state)
{
    EndOperation(state);
    if (!state.Options.deepUndo || !state.editing.history.canUndo())
        return false;
    const HistoryStep step = state.editing.history.takeUndo();
    state.editing.history.pushRedo(replay(state, step, step.before));
    return true;
}

bool RedoOperation(ProgramState& state)
{
    EndOperation(state);
    if (!state.Options.deepUndo || !state.editing.history.canRedo())
        return false;
    const HistoryStep step = state.editing.history.takeRedo();
    state.editing.history.pushUndo(replay(state, step, step.after));
    return true;
}

bool UndoCommand(ProgramState& state)
{
    return state.Options.deepUndo ? UndoOperation(state) : UndoLastEdit(state);
}

bool RedoCommand(ProgramState& state)
{
    return state.Options.deepUndo && RedoOperation(state);
}

bool UndoEnabled(const ProgramState& state)
{
    return state.Options.deepUndo ? state.editing.history.canUndo() : state.editing.commands.undo;
}

bool RedoEnabled(const ProgramState& state)
{
    return state.Options.deepUndo && state.editing.history.canRedo();
}

bool RedoShown(const ProgramState& state)
{
    return state.Options.deepUndo;
}

}  // namespace tabulo
