/*
 * Asks the user first, then empties every cell from row 1 and column 1 on, leaving row 0 and
 * column 0 untouched.
 */
#include "worksheet/clear.h"

#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"

namespace tabulo {

bool ClearWorksheet(Worksheet& worksheet, const Options& options, MessageBox& messages)
{
    const std::u32string_view warning = options.deepUndo ? msg::kClearWarningUndoable : msg::kClearWarning;
    if (messages.show(warning, msg::kTitleWarning, Buttons::OkCancel) != Answer::Ok)
        return false;
    EmptyDataCells(worksheet);
    return true;
}

void EmptyDataCells(Worksheet& worksheet)
{
    Worksheet& ws = worksheet;
    for (int r = 1; r < ws.rowCount(); ++r)
        for (int c = 1; c < ws.columnCount(); ++c)
            ws.setText(r, c, std::u32string());
    // Without a data row and a data column, cell (1, 1) does not exist, so the view and the
    // selection stay where they are.
    if (ws.rowCount() > 1 && ws.columnCount() > 1) {
        ws.setTopRow(1);
        ws.setLeftColumn(1);
        ws.setSelection(CellRect{1, 1, 1, 1});
    }
}

}  // namespace tabulo
