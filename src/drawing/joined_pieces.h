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

// The directions a piece's arms point in, as bits of a set.
using ArmSet = unsigned;
inline constexpr ArmSet kArmUp = 1;
inline constexpr ArmSet kArmDown = 2;
inline constexpr ArmSet kArmLeft = 4;
inline constexpr ArmSet kArmRight = 8;

// The arms of a straight line of either set: kArmLeft | kArmRight for "─",
// "━", "－" and "--", kArmUp | kArmDown for "│", "┃", "｜" and "+ ", none
// for anything else.
ArmSet StraightLineArms(std::u32string_view text);

// A stroke is a straight line drawn cell by cell, and it has in each cell
// only the arms that really reach there: its first cell has the arm towards
// the next cell, a cell it passes through both, its last cell the arm
// towards the one before. So a stroke that starts or stops on a line meets
// it as a T ("├", "┴") instead of crossing it with a stub, and a stroke
// that goes on across the line still crosses it ("┼").
//
// The text that the arms `arms` of the straight line `drawn` leave in a
// cell holding `present`: its own arms and these, joined as JoinedPiece
// joins (the stand-in included), or `present` itself when they bring
// nothing new. In plus-minus a horizontal line's left arm is the minus in
// the cell's left column and its right arm the one in its right column
// ("--" starting on "+ " makes "+-", ending on " +" makes "-+"); a plus
// is the vertical line's arm up and down alike. When `drawn` is no
// straight line, or `arms` holds both of its arms, this is JoinedPiece.
//
// Nothing when `present` is no piece `drawn` joins with (a blank, text, a
// piece of the other set): there is no piece for half a line, so a stroke
// writes its whole line where it starts or passes, and stops short of a
// last cell that holds no line, as drawing without joining does.
std::optional<std::u32string> JoinedStrokePart(std::u32string_view present, std::u32string_view drawn, ArmSet arms);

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
