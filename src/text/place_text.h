#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tabulo {

struct ProgramState;

// Lays the text into cells from the selection, saving every cell before its
// first write so that the placement undoes as one overwrite. Which way
// depends on the state and the value:
//   VerticalWriting            one character a cell, downwards in the first
//                              selected column;
//   value != 0                 right-aligned in the last selected row, ending
//                              at the last selected column, half-width
//                              characters paired from the right;
//   otherwise                  left-aligned from the first selected cell,
//                              flowing from row to row over the selection,
//                              a leading apostrophe dropped.
// The value is ReadLeadingNumber of the text, which the caller has read.
// Leaves the current cell on the last cell written and may scroll the view
// so that the end of a left-aligned text stays in sight. Shows no message:
// an exception (std::out_of_range, std::bad_alloc) goes to the caller, and
// what was written before it stays.
void PlaceTypedText(ProgramState& state, std::u32string_view text, double value);

// The right-aligned way on its own, whatever the text holds: for callers
// that write a figure that need not read as a number (a lone "."). The
// text is trimmed of blanks at both ends; when nothing is left, no
// cell is written and the edit record and the undo command stay as they
// were. Returns whether anything was placed.
bool PlaceRightAligned(ProgramState& state, std::u32string_view text);

// How placement lays one line of text into cells, for callers that put the
// cells elsewhere than at the selection: a full-width character to a cell,
// half-width characters in pairs.
//   LeftAlignedCells   from the left, the last character alone when it is
//                      left over;
//   RightAlignedCells  from the right, as a number is placed: at most `room`
//                      cells (the leftmost characters are dropped), and a
//                      lone half-width character in the leftmost cell gets
//                      a blank in front of it.
std::vector<std::u32string> LeftAlignedCells(std::u32string_view text);
std::vector<std::u32string> RightAlignedCells(std::u32string_view text,
                                              std::size_t room = std::numeric_limits<std::size_t>::max());

// The cells typed text takes as PlaceTypedText lays it across: a number
// (value != 0) trimmed of blanks and right-aligned, other text left-aligned
// without a leading apostrophe.
struct TypedTextCells {
    std::vector<std::u32string> cells;  // left to right
    bool rightAligned = false;
};
TypedTextCells LayOutTypedText(std::u32string_view text, double value);

}  // namespace tabulo
