/*
 * Turns the grid's keys, clicks and drags into changes of the worksheet's current cell, its
 * selection rectangle, the selection's far corner and its top row and left column. Row and column
 * 0 are the headers, and the data cells run from 1 to count - 1. Navigate steps from the current
 * cell, or with Shift from the far corner, then clamps, moves and scrolls. PressAt classifies a
 * press, and DragOver then repeats that kind of selection for each later position, so a drag needs
 * its press first.
 */
#include "worksheet/navigation.h"

#include <algorithm>

#include "worksheet/worksheet.h"

namespace tabulo {

namespace {

CellRect spanning(int rowA, int columnA, int rowB, int columnB)
{
    return {std::min(rowA, rowB), std::max(rowA, rowB), std::min(columnA, columnB), std::max(columnA, columnB)};
}

}  // namespace

void AdoptSelection(Worksheet& ws)
{
    // The max(1, …) keeps std::clamp's bounds valid on a sheet that has only its headers.
    const int row = std::clamp(ws.currentRow(), 1, std::max(1, ws.rowCount() - 1));
    const int column = std::clamp(ws.currentColumn(), 1, std::max(1, ws.columnCount() - 1));
    // A selection set by another operation no longer runs from here to the stored corner, so that
    // corner is reset and the next extension starts at the current cell.
    if (ws.selection() != spanning(row, column, ws.selectionEndRow(), ws.selectionEndColumn()))
        ws.setSelectionEnd(row, column);
}

void SelectTo(Worksheet& ws, int row, int column)
{
    ws.setSelectionEnd(row, column);
    // A current cell on a header (0) is raised to 1 so the span covers only data cells.
    ws.setSelection(spanning(std::max(1, ws.currentRow()), std::max(1, ws.currentColumn()), row, column));
}

void MoveCurrent(Worksheet& ws, int row, int column, bool extend)
{
    if (extend) {
        SelectTo(ws, row, column);
        return;
    }
    ws.setCurrent(row, column);
    ws.setSelectionEnd(row, column);
    ws.setSelection({row, row, column, column});
}

bool ScrollIntoView(Worksheet& ws, int row, int column, const ViewPage& page)
{
    const int top = ws.topRow();
    const int left = ws.leftColumn();
    if (row >= 1) {
        // Row 0 leaves the view alone. A row below the page becomes its last full row. For
        // example, with 20 full rows, top 1 and row 25, the top row becomes 6.
        if (row < ws.topRow())
            ws.setTopRow(row);
        else if (row >= ws.topRow() + page.fullRows)
            ws.setTopRow(std::max(1, row - page.fullRows + 1));
    }
    if (column >= 1) {
        if (column < ws.leftColumn())
            ws.setLeftColumn(column);
        else if (column >= ws.leftColumn() + page.fullColumns)
            ws.setLeftColumn(std::max(1, column - page.fullColumns + 1));
    }
    return ws.topRow() != top || ws.leftColumn() != left;
}

bool Navigate(Worksheet& ws, NavigationKey key, bool extend, bool ctrl, const ViewPage& page)
{
    // Row and column 0 are headers, so a sheet whose counts are under 2 has no data cell.
    const int lastRow = ws.rowCount() - 1;
    const int lastColumn = ws.columnCount() - 1;
    if (lastRow < 1 || lastColumn < 1)
        return false;
    if (extend)
        AdoptSelection(ws);
    int row = extend ? ws.selectionEndRow() : ws.currentRow();
    int column = extend ? ws.selectionEndColumn() : ws.currentColumn();
    switch (key) {
        case NavigationKey::Up:
            --row;
            break;
        case NavigationKey::Down:
            ++row;
            break;
        case NavigationKey::Left:
            --column;
            break;
        case NavigationKey::Right:
            ++column;
            break;
        case NavigationKey::PageUp:
            row -= page.fullRows;
            // The view scrolls by the same page. Page Down's scroll stops at lastTopRow, so the
            // view stays filled.
            ws.setTopRow(std::max(1, ws.topRow() - page.fullRows));
            break;
        case NavigationKey::PageDown:
            row += page.fullRows;
            ws.setTopRow(std::clamp(ws.topRow() + page.fullRows, 1, std::max(1, page.lastTopRow)));
            break;
        case NavigationKey::Home:
            column = 1;
            if (ctrl)
                row = 1;
            break;
        case NavigationKey::End:
            column = lastColumn;
            if (ctrl)
                row = lastRow;
            break;
    }
    // Steps past an edge stop there. For example, Up from row 1 gives 0, which clamps back to 1.
    row = std::clamp(row, 1, lastRow);
    column = std::clamp(column, 1, lastColumn);
    MoveCurrent(ws, row, column, extend);
    // Runs after the move, so the cell reached is in sight even when Page Up or Page Down has
    // already scrolled.
    ScrollIntoView(ws, row, column, page);
    return true;
}

DragKind PressAt(Worksheet& ws, int row, int column, bool extend)
{
    const int lastRow = ws.rowCount() - 1;
    const int lastColumn = ws.columnCount() - 1;
    // Outside the sheet (the ground beyond its last row or column).
    if (lastRow < 1 || lastColumn < 1 || row < 0 || column < 0)
        return DragKind::None;
    // The corner header sets the current cell to (1, 1) and selects every data cell.
    if (row == 0 && column == 0) {
        ws.setCurrent(1, 1);
        SelectTo(ws, lastRow, lastColumn);
        return DragKind::None;
    }
    if (row == 0) {
        // With extend, the current column stays, so the columns from it to the clicked one are
        // selected in full.
        ws.setCurrent(1, extend ? std::max(1, ws.currentColumn()) : column);
        SelectTo(ws, lastRow, column);
        return DragKind::Columns;
    }
    if (column == 0) {
        ws.setCurrent(extend ? std::max(1, ws.currentRow()) : row, 1);
        SelectTo(ws, row, lastColumn);
        return DragKind::Rows;
    }
    if (extend)
        AdoptSelection(ws);
    MoveCurrent(ws, row, column, extend);
    return DragKind::Cells;
}

void DragOver(Worksheet& ws, DragKind drag, int row, int column)
{
    switch (drag) {
        case DragKind::Cells:
            SelectTo(ws, row, column);
            break;
        case DragKind::Columns:
            // A column drag keeps the selection at full height by holding the far row at the last
            // row.
            SelectTo(ws, ws.rowCount() - 1, column);
            break;
        case DragKind::Rows:
            SelectTo(ws, row, ws.columnCount() - 1);
            break;
        case DragKind::None:
            break;
    }
}

}  // namespace tabulo
