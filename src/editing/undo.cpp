#include "editing/undo.h"

#include <algorithm>

#include "editing/whole_lines.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

// Undo leaves the current cell on the last cell it wrote.
class Visits {
public:
    void at(int row, int column)
    {
        m_row = row;
        m_column = column;
    }
    void placeCurrent(Worksheet& ws) const
    {
        if (m_row >= 0)
            ws.setCurrent(m_row, m_column);
    }

private:
    int m_row = -1;
    int m_column = -1;
};

// The rectangle cut down to what both the sheet and the buffer still hold:
// a record may be older than a size change.
CellRect existingPart(const CellRect& rect, const Worksheet& ws, const CellGrid& buffer)
{
    return {std::max(rect.firstRow, 0), std::min({rect.lastRow, ws.rowCount() - 1, buffer.rowCount() - 1}),
            std::max(rect.firstColumn, 0), std::min({rect.lastColumn, ws.columnCount() - 1, buffer.columnCount() - 1})};
}

void restoreBlock(ProgramState& state, CellGrid& buffer, bool emptyTheBuffer)
{
    Worksheet& ws = state.worksheet;
    const CellRect rect = existingPart(state.editing.editRecord.rect, ws, buffer);
    Visits visits;
    for (int c = rect.firstColumn; c <= rect.lastColumn; ++c)
        for (int r = rect.firstRow; r <= rect.lastRow; ++r) {
            ws.setText(r, c, buffer.text(r, c));
            if (emptyTheBuffer)
                buffer.setText(r, c, U"");
            visits.at(r, c);
        }
    visits.placeCurrent(ws);
}

// Delete and insert remember the sheet size they worked on. Undo reads the
// record against that size, and shifts only within the part of it that the
// sheet still has; with no size change since, this is the sheet itself.
struct ShiftFrame {
    WholeLines lines;
    int recordedLines;  // lines of the sheet the operation worked on
    int existingLines;  // of those, how many the sheet still has
    int acrossEnd;      // last place across a line that still exists
};

std::optional<ShiftFrame> shiftFrame(const ProgramState& state)
{
    const Worksheet& ws = state.worksheet;
    const int rows = std::min(ws.rowCount(), state.editing.undoBuffer.rowCount());
    const int columns = std::min(ws.columnCount(), state.editing.undoBuffer.columnCount());
    const int recordedRows = state.editing.shiftRowCount > 0 ? state.editing.shiftRowCount : rows;
    const int recordedColumns = state.editing.shiftColumnCount > 0 ? state.editing.shiftColumnCount : columns;
    const auto lines = AsWholeLines(state.editing.editRecord.rect, recordedRows, recordedColumns);
    if (!lines)
        return std::nullopt;
    const int recordedLines = lines->linesOf(recordedRows, recordedColumns);
    return ShiftFrame{*lines, recordedLines, std::min(recordedLines, lines->linesOf(rows, columns)),
                      std::min(lines->acrossLast, lines->acrossOf(rows, columns) - 1)};
}

void copyCell(Worksheet& ws, const WholeLines& l, int toLine, int fromLine, int x)
{
    ws.setText(l.row(toLine, x), l.column(toLine, x), ws.text(l.row(fromLine, x), l.column(fromLine, x)));
}

void undoDelete(ProgramState& state)
{
    const auto frame = shiftFrame(state);
    if (!frame)
        return;
    const WholeLines& l = frame->lines;
    const int n = l.count();
    Worksheet& ws = state.worksheet;
    Visits visits;
    // Downwards (rightwards) from the far end, so each cell is moved before
    // it is overwritten.
    for (int x = l.acrossFirst; x <= frame->acrossEnd; ++x)
        for (int line = frame->existingLines - 1 - n; line >= l.first; --line) {
            copyCell(ws, l, line + n, line, x);
            visits.at(l.row(line + n, x), l.column(line + n, x));
        }
    const int lastSaved = std::min(l.last, frame->existingLines - 1);
    for (int x = l.acrossFirst; x <= frame->acrossEnd; ++x)
        for (int line = l.first; line <= lastSaved; ++line) {
            const int r = l.row(line, x);
            const int c = l.column(line, x);
            ws.setText(r, c, state.editing.undoBuffer.text(r, c));
            visits.at(r, c);
        }
    visits.placeCurrent(ws);
}

void undoInsert(ProgramState& state)
{
    const auto frame = shiftFrame(state);
    if (!frame)
        return;
    const WholeLines& l = frame->lines;
    const int n = l.count();
    Worksheet& ws = state.worksheet;
    Visits visits;
    // Upwards (leftwards) from the near end, so each cell is moved before it
    // is overwritten.
    for (int x = l.acrossFirst; x <= frame->acrossEnd; ++x)
        for (int line = l.last + 1; line <= frame->existingLines - 1; ++line) {
            copyCell(ws, l, line - n, line, x);
            visits.at(l.row(line - n, x), l.column(line - n, x));
        }
    // The lines the insert pushed off the end, and the one before them, as
    // the insert saved them at the end of the sheet it worked on. After the
    // sheet was made smaller, lines between the new end and those are lost.
    const int firstSaved = std::max(frame->recordedLines - 1 - n, 0);
    const int lastSaved = frame->existingLines - 1;
    for (int x = l.acrossFirst; x <= frame->acrossEnd; ++x)
        for (int line = firstSaved; line <= lastSaved; ++line) {
            const int r = l.row(line, x);
            const int c = l.column(line, x);
            ws.setText(r, c, state.editing.undoBuffer.text(r, c));
            visits.at(r, c);
        }
    visits.placeCurrent(ws);
}

}  // namespace

bool UndoLastEdit(ProgramState& state)
{
    if (!state.editing.commands.undo)
        return false;
    bool undidCut = false;
    switch (state.editing.editRecord.kind) {
        case EditKind::Cut:
            restoreBlock(state, state.editing.cutBuffer, true);
            state.editing.editRecord.rect = {0, 0, 0, 0};
            undidCut = true;
            break;
        case EditKind::Overwrite:
            restoreBlock(state, state.editing.undoBuffer, false);
            break;
        case EditKind::Delete:
            undoDelete(state);
            break;
        case EditKind::Insert:
            undoInsert(state);
            break;
        case EditKind::None:
        case EditKind::Copy:
            break;
    }
    OnUndoCommands(state.editing.commands, undidCut);
    return true;
}

}  // namespace tabulo
