#pragma once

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
// Code page 932 lacks a third of the box unions (the thin and thick mixes
// such as ┡ or ┲). Writing the drawn piece instead would cut the line
// already there, so the box piece that has exactly the union's arms stands
// in, the one that keeps the most arms of the drawn piece at its weight and
// then the most arms at a weight either piece has there: "┏" drawn on "─"
// gives "┳", "┌" drawn on "━" gives "┬".
//
// When either text is no such piece (ordinary text, a blank cell, a
// diagonal, an erasure), or when a plus-minus union is no plus-minus piece,
// or the two belong to different sets, the result is `drawn` unchanged,
// which is what drawing without joining writes.
std::u32string JoinedPiece(std::u32string_view present, std::u32string_view drawn);

}  // namespace tabulo
