#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabulo {

// The text that drawing `drawn` into a cell holding `present` leaves there
// when lines join: a vertical line drawn through a horizontal one leaves a
// cross, not the vertical line.
//
// Box pieces are the 32 that code page 932 holds: the thin set, the thick
// set and the ten mixed pieces ┠ ┯ ┨ ┷ ┿ ┝ ┰ ┥ ┸ ╂. Each has arms up, down,
// left and right, none, thin or thick. The full-width "｜" and "－" that
// frames and tables draw as their thin lines count as thin lines too, so a
// line drawn across a frame or a table joins with it. The result has the
// arms of both pieces; where both have the same arm, the drawn piece's
// weight wins, so joining only ever adds arms and never changes the stroke
// the user just drew.
//
// Plus-minus pieces are the five the program draws: "--", "+ ", "+-", "-+"
// and " +". Their two half-width columns join one by one, a plus taking in
// a minus ("-" and "+ " make "+-").
//
// When either text is no such piece (ordinary text, a blank cell, a
// diagonal, an erasure), or when the union is no piece of its set, or the
// two belong to different sets, the result is `drawn` unchanged, which is
// what drawing without joining writes.
std::u32string JoinedPiece(std::u32string_view present, std::u32string_view drawn);

// Which way the lines of a piece go, for whoever follows lines from cell to
// cell, whatever their weight. A plus-minus piece's plus is a junction: it
// may go every way, and its half-width column is where a vertical line
// through it runs, so that a plus only meets a plus above or below it in the
// same column. Ordinary text, blanks and diagonals have no arms.
struct PieceArms {
    enum class Column { Whole, Left, Right };
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    Column vertical = Column::Whole;
};
std::optional<PieceArms> ArmsOfPiece(std::u32string_view text);

}  // namespace tabulo
