#pragma once

#include <optional>

#include "worksheet/rect.h"

namespace tabulo {

struct ProgramState;

// The two cells one keypad stroke touches: the one it wrote (or emptied)
// and the current cell after the step, which may be the same cell and which
// a joining stroke may have written too. Nothing else changes, so the
// window repaints just these.
struct KeypadStroke {
    int row = 0;
    int column = 0;
    int nextRow = 0;
    int nextColumn = 0;
    bool operator==(const KeypadStroke&) const = default;
};

// Drawing with the numeric keypad (Num Lock on, virtual-key codes 97-105
// without 101) or with the keys it sends with Num Lock off, which every
// keyboard has: the arrows for 2, 4, 6, 8 and Home, End, Page Up, Page Down
// for 7, 1, 9, 3. Takes the key from LastKeyCode and the modifier state from
// LastShift, which the worksheet's key-down handler sets before calling.
// With Alt (4) it writes the input box's text, or when that is empty the
// key's line in the current kind, into the current cell (joined with the
// piece there while Options.joinLines is on); with Ctrl+Alt (6)
// it empties the cell instead. Then the current cell steps in the key's
// direction, each step only while it stays on data cells, so a line stops
// at the edge of the sheet. Nothing is recorded for undo.
//
// While lines join, a straight line along the key's direction is drawn as
// a stroke (JoinedStrokePart) whose last cell is the current cell after the
// step: the cell left gets the arm towards it, and the cell arrived at, when
// it holds a line, the arm back at once. Alt+Right from a frame's left edge
// to its right edge thus gives "├" and "┤" there, with the current cell on
// the right edge; one more Alt+Right carries the stroke across it ("┼").
//
// Returns nothing when the key is not a drawing key (keypad 5 and 0
// included) or the modifier state is neither Alt nor Ctrl+Alt; the
// worksheet is then unchanged.
std::optional<KeypadStroke> DrawByKeyboard(ProgramState& state);

// The cells a keyboard-drawing key may have changed, for repainting: the two
// cells of a stroke, or none (an empty rectangle) for a key that drew
// nothing; Alt itself and every key pressed while it is held come here too.
CellRect TouchedCells(const std::optional<KeypadStroke>& stroke);

}  // namespace tabulo
