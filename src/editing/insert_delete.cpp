#include "editing/insert_delete.h"

#include "editing/whole_lines.h"
#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

// The sheet's own size bounds every walk, so nothing is read or written
// beyond it.
std::optional<WholeLines> selectedLines(const ProgramState& state, MessageBox& messages)
{
    const Worksheet& ws = state.worksheet;
    auto lines = AsWholeLines(ws.selection(), ws.rowCount(), ws.columnCount());
    if (!lines)
        // Insert shows the same text, although it speaks of deleting.
        messages.show(msg::kDeleteRangeWholeRowsOrColumns, msg::kTitleErrorFullWidth, Buttons::Ok);
    return lines;
}

void record(ProgramState& state, EditKind kind)
{
    state.editing.editRecord = {kind, state.worksheet.selection()};
    state.editing.shiftRowCount = state.worksheet.rowCount();
    state.editing.shiftColumnCount = state.worksheet.columnCount();
    OnDeleteOrInsertCommands(state.editing.commands);
}

}  // namespace

bool DeleteRowsOrColumns(ProgramState& state, MessageBox& messages)
{
    const auto lines = selectedLines(state, messages);
    if (!lines)
        return false;
    const WholeLines& l = *lines;
    Worksheet& ws = state.worksheet;
    const int sheetLines = l.linesOf(ws.rowCount(), ws.columnCount());
    const int n = l.count();

    for (int x = l.acrossFirst; x <= l.acrossLast; ++x)
        for (int line = l.first; line <= l.last; ++line)
            state.editing.undoBuffer.setText(l.row(line, x), l.column(line, x),
                                             ws.text(l.row(line, x), l.column(line, x)));

    // Upwards (leftwards) from the near end, so each cell is read before the
    // move overwrites it. The last n lines keep their text.
    for (int x = l.acrossFirst; x <= l.acrossLast; ++x)
        for (int line = l.last + 1; line <= sheetLines - 1; ++line)
            ws.setText(l.row(line - n, x), l.column(line - n, x), ws.text(l.row(line, x), l.column(line, x)));

    const bool moved = l.last < sheetLines - 1;
    const int currentLine = moved ? sheetLines - 1 - n : l.last;
    ws.setCurrent(l.row(currentLine, l.acrossLast), l.column(currentLine, l.acrossLast));
    record(state, EditKind::Delete);
    return true;
}

bool InsertRowsOrColumns(ProgramState& state, MessageBox& messages)
{
    const auto lines = selectedLines(state, messages);
    if (!lines)
        return false;
    const WholeLines& l = *lines;
    Worksheet& ws = state.worksheet;
    const int sheetLines = l.linesOf(ws.rowCount(), ws.columnCount());
    const int n = l.count();

    // The n lines the move pushes off the end and the one before them. With
    // the whole data area selected this reaches line 0, the header.
    for (int line = sheetLines - 1; line >= sheetLines - 1 - n; --line)
        for (int x = l.acrossFirst; x <= l.acrossLast; ++x)
            state.editing.undoBuffer.setText(l.row(line, x), l.column(line, x),
                                             ws.text(l.row(line, x), l.column(line, x)));

    // Downwards (rightwards) from the far end, so each cell is read before
    // the move overwrites it. The selected lines keep their text.
    for (int x = l.acrossFirst; x <= l.acrossLast; ++x)
        for (int line = sheetLines - 1 - n; line >= l.first; --line)
            ws.setText(l.row(line + n, x), l.column(line + n, x), ws.text(l.row(line, x), l.column(line, x)));

    const bool moved = l.last < sheetLines - 1;
    const int currentLine = moved ? l.first + n : sheetLines - 1 - n;
    ws.setCurrent(l.row(currentLine, l.acrossLast), l.column(currentLine, l.acrossLast));
    record(state, EditKind::Insert);
    return true;
}

}  // namespace tabulo
