#pragma once

#include <string>

#include "editing/cut_copy_paste.h"
#include "support/marked_sheet.h"
#include "support/select.h"
#include "support/started_state.h"
#include "worksheet/messages.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"

namespace tabulo::editing_testing {

// Makes the sheet smaller or larger as the size dialog does.
inline void Resize(ProgramState& state, int rows, int columns)
{
    SetWorksheetSize(state, rows, columns);
}

// Selects the cells and runs one Edit command on them, as a user who drags
// over the cells and then picks the menu item; returns what the command did.
inline bool RunOn(ProgramState& state, MessageBox& messages, CellRect cells,
                  bool (*command)(ProgramState&, MessageBox&))
{
    testing::Select(state, cells);
    return command(state, messages);
}

inline bool Cut(ProgramState& state, MessageBox& messages, CellRect cells)
{
    return RunOn(state, messages, cells, CutCells);
}

inline bool Copy(ProgramState& state, MessageBox& messages, CellRect cells)
{
    return RunOn(state, messages, cells, CopyCells);
}

// Pastes with the selection at `cells`; the block lands at its top left cell.
inline bool Paste(ProgramState& state, MessageBox& messages, CellRect cells)
{
    return RunOn(state, messages, cells, PasteCells);
}

// Fills every buffer cell with a text no operation writes, so that a test
// sees which positions an operation set.
inline void Soil(CellGrid& buffer)
{
    for (int r = 0; r < buffer.rowCount(); ++r)
        for (int c = 0; c < buffer.columnCount(); ++c)
            buffer.setText(r, c, U"~");
}

// Everything an Edit command may change, for "nothing changed" checks.
struct Snapshot {
    CellGrid sheet;
    CellGrid cutBuffer;
    CellGrid undoBuffer;
    int currentRow;
    int currentColumn;
    CellRect selection;
    EditRecord record;
    CellRect cutRange;
    EditCommandStates commands;

    explicit Snapshot(const ProgramState& s)
        : sheet(s.worksheet.cells()),
          cutBuffer(s.editing.cutBuffer),
          undoBuffer(s.editing.undoBuffer),
          currentRow(s.worksheet.currentRow()),
          currentColumn(s.worksheet.currentColumn()),
          selection(s.worksheet.selection()),
          record(s.editing.editRecord),
          cutRange(s.editing.cutRange),
          commands(s.editing.commands)
    {
    }
    bool operator==(const Snapshot&) const = default;
};

}  // namespace tabulo::editing_testing
