#pragma once

#include <string_view>

#include "worksheet/draw_modes.h"
#include "worksheet/rect.h"

namespace tabulo {

struct DrawingState;
struct ProgramState;

// Where a cell lies in a frame. The first row wins over the last and the
// first column over the last, so a frame one row or one column thin still
// gets its corners.
enum class FramePosition { TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight, Inside };

FramePosition FramePositionOf(const CellRect& rect, int row, int column);

// The frame text of a position in a line kind; "" for the inside, which a
// frame leaves alone. Throws std::out_of_range for a line kind outside 0..2.
std::u32string_view FrameText(FramePosition position, LineKind lineKind);

// "罫線確定": draws over the selection by DrawMode and LineKind from the
// input box. Line mode fills every cell with the first character of the
// input box (the first two in plus-minus); frame mode draws the frame of the
// line kind; special frame draws the same frame with the input box's whole
// text. Every cell of the selection, the inside of a frame included, is
// saved for undo first, so undo brings the whole selection back; the current
// cell ends on the selection's bottom-right cell. With Options.joinLines on,
// each drawn piece joins with the piece already in its cell (LineWriter),
// and a straight line in line mode is a stroke along each row (horizontal)
// or each column (vertical) whose first and last cells are the selection's
// (JoinedStrokePart): a line selected from a frame's left edge to its right
// edge gives "├" and "┤" there, one selected across the frame "┼" twice.
//
// "無し" draws nothing and leaves the edit record, the undo buffer, the
// current cell and the undo command as they were: selecting in that mode
// must not cost the user the undo of the drawing before.
void Confirm(ProgramState& state);

// mnMouse: while MouseMode is on, every mouse release over the worksheet
// confirms, and the "罫線確定" button is disabled.
void ToggleMouseMode(DrawingState& drawing);

// What a mouse release over the worksheet led to.
enum class MouseReleaseResult {
    Nothing,
    Confirmed,
    // The window opens the character-input dialog; nothing was drawn.
    OpenCharacterInput,
};

// Any mouse button. `modifiers` is the bit set 1 Shift, 2 Ctrl, 4 Alt of the
// release: Shift alone asks for the character-input dialog, anything else
// confirms while MouseMode is on.
MouseReleaseResult OnWorksheetMouseRelease(ProgramState& state, int modifiers);

}  // namespace tabulo
