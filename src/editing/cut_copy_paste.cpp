#include "editing/cut_copy_paste.h"

#include <algorithm>

#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

// The common tail of cut and copy, after the kind is set and the previous
// block cleared: the selection becomes the record's rectangle and the cut
// range, and the cells go into the cut buffer at their own places.
void takeSelection(ProgramState& state, bool emptyTheSheet)
{
    Worksheet& ws = state.worksheet;
    const CellRect selection = ws.selection();
    state.editing.editRecord.rect = selection;
    state.editing.cutRange = selection;
    for (int c = selection.firstColumn; c <= selection.lastColumn; ++c)
        for (int r = selection.firstRow; r <= selection.lastRow; ++r) {
            state.editing.cutBuffer.setText(r, c, ws.text(r, c));
            if (emptyTheSheet)
                ws.setText(r, c, U"");
        }
    ws.setCurrent(selection.lastRow, selection.lastColumn);
}

// Of `wanted` lines of a block that start at line `from` of the cut buffer
// and go to line `to` of the sheet, how many both the cut buffer and the
// undo buffer have.
int linesThatFit(int wanted, int from, int cutLines, int to, int undoLines)
{
    if (from < 0 || to < 0)
        return 0;
    return std::max(0, std::min({wanted, cutLines - from, undoLines - to}));
}

}  // namespace

bool CutCells(ProgramState& state, MessageBox& messages)
{
    OnCutCommands(state.editing.commands);
    state.editing.editRecord.kind = EditKind::Cut;
    ClearCutBuffer(state.editing, messages);
    takeSelection(state, true);
    return true;
}

bool CopyCells(ProgramState& state, MessageBox& messages)
{
    if (!state.editing.commands.copy)
        return false;
    state.editing.editRecord.kind = EditKind::Copy;
    ClearCutBuffer(state.editing, messages);
    OnCopyCommands(state.editing.commands);
    takeSelection(state, false);
    return true;
}

bool PasteCells(ProgramState& state, MessageBox& messages)
{
    if (!state.editing.commands.paste)
        return false;
    OnPasteCommands(state.editing.commands);
    state.editing.editRecord.kind = EditKind::Overwrite;

    Worksheet& ws = state.worksheet;
    const CellRect block = state.editing.cutRange;
    const int r0 = ws.selection().firstRow;
    const int c0 = ws.selection().firstColumn;
    const int lastRow = std::min(r0 + (block.lastRow - block.firstRow), ws.rowCount() - 1);
    const int lastColumn = std::min(c0 + (block.lastColumn - block.firstColumn), ws.columnCount() - 1);
    const int height = std::max(0, lastRow - r0 + 1);
    const int width = std::max(0, lastColumn - c0 + 1);

    // The paste walks column by column and stops at the first cell whose
    // block cell lies beyond the cut buffer (the sheet was made smaller
    // since the block was taken). Both buffers are rectangles, so where it
    // stops is known before it starts: inside the first column when rows
    // are missing, else at the top of the first column that is missing.
    // Knowing it lets the cells be written in the order the grids keep them.
    const int rowsThatFit = linesThatFit(height, block.firstRow, state.editing.cutBuffer.rowCount(), r0,
                                         state.editing.undoBuffer.rowCount());
    const int columnsThatFit = linesThatFit(width, block.firstColumn, state.editing.cutBuffer.columnCount(), c0,
                                            state.editing.undoBuffer.columnCount());
    const bool stops = height > 0 && width > 0 && (rowsThatFit < height || columnsThatFit < width);
    CellRect pasted{r0, lastRow, c0, lastColumn};
    int stopRow = r0;
    int stopColumn = c0;
    if (stops) {
        if (rowsThatFit == 0 || columnsThatFit == 0) {
            pasted = {r0, r0 - 1, c0, c0 - 1};
        } else if (rowsThatFit < height) {
            pasted = {r0, r0 + rowsThatFit - 1, c0, c0};
            stopRow = r0 + rowsThatFit;
        } else {
            pasted = {r0, lastRow, c0, c0 + columnsThatFit - 1};
            stopColumn = c0 + columnsThatFit;
        }
    }

    // Every cell of the record is saved before it is written.
    OverwriteSaver saver(state);
    saver.saveBlock(pasted);
    ws.cells().copyBlock(state.editing.cutBuffer,
                         {block.firstRow, block.firstRow + (pasted.lastRow - r0), block.firstColumn,
                          block.firstColumn + (pasted.lastColumn - c0)},
                         r0, c0);
    saver.finish(pasted);

    if (stops) {
        ws.setCurrent(stopRow, stopColumn);
        messages.show(msg::kSourceDataMayBeLost, msg::kTitleError, Buttons::Ok);
    } else if (height > 0 && width > 0) {
        ws.setCurrent(lastRow, lastColumn);
    }
    return true;
}

}  // namespace tabulo
