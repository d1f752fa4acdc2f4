#pragma once

namespace tabulo {

class Worksheet;

// Moving about the worksheet as the grid's keys and clicks ask: the
// current cell, the selection and the corner it extends from, and the view
// where a move leaves it. The grid widget turns events into these calls
// and repaints what they changed.

enum class NavigationKey { Up, Down, Left, Right, PageUp, PageDown, Home, End };

// What a page is in the view that shows the sheet.
struct ViewPage {
    int fullRows = 1;     // rows the view shows whole
    int fullColumns = 1;  // columns likewise
    int lastTopRow = 1;   // the lowest top row that still fills the view (Page Down's)
};

// The key's step: from the current cell, or with `extend` (Shift) from
// the selection's far corner, which then moves while the current cell
// stays. Home goes to the first column (with Ctrl the first row too), End
// to the last; Page Up and Page Down move by a page and scroll the view
// with it. The view then scrolls the cell reached into sight. False when
// the sheet has no data cell to move to.
bool Navigate(Worksheet& ws, NavigationKey key, bool extend, bool ctrl, const ViewPage& page);

// The current cell and the single selected cell go to (row, column); with
// `extend` the selection spans from the current cell to there instead.
void MoveCurrent(Worksheet& ws, int row, int column, bool extend);
// The selection spans from the current cell to (row, column), which
// becomes its far corner.
void SelectTo(Worksheet& ws, int row, int column);
// After an operation moved the current cell or set the selection itself,
// the next extension starts from the current cell.
void AdoptSelection(Worksheet& ws);

// A press of the left button: on the corner every cell is selected from
// (1, 1); on a column's (row's) header its whole column (row), or with
// `extend` every column (row) from the current cell's to it; on a cell
// that cell, or with `extend` the rectangle from the current cell to it.
// What a drag that follows selects.
enum class DragKind { None, Cells, Columns, Rows };
DragKind PressAt(Worksheet& ws, int row, int column, bool extend);
// A drag over (row, column), a data cell: the selection spans to it as the
// press that began the drag selects.
void DragOver(Worksheet& ws, DragKind drag, int row, int column);

// Scrolls the view so that the cell is inside it; true when it scrolled.
bool ScrollIntoView(Worksheet& ws, int row, int column, const ViewPage& page);

}  // namespace tabulo
