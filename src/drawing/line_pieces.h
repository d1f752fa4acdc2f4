#pragma once

#include <array>
#include <string_view>

#include "worksheet/draw_modes.h"

namespace tabulo {

inline constexpr int kLinePieceCount = 13;

// One row of the piece table: the captions of its option button and menu
// item, and its text in each line kind. Thin and thick texts are one
// full-width character; plus-minus texts are two half-width characters so
// they take the same room in the exported text.
struct LinePieceRow {
    std::u32string_view optionCaption;  // Option1(n)
    std::u32string_view menuCaption;    // mnFrameSet(n)
    std::array<std::u32string_view, kLineKindCount> texts;
};

// Indexed by the piece number, n of Option1(n). Look-alike characters
// matter here, because the text goes out to files in code page 932 and must
// join with what other programs draw: the vertical piece is U+2502 "│" (the
// frame edge uses U+FF5C instead), the diagonals are the full-width U+FF0F
// "／" and U+FF3C "＼" and have no thick form, piece 0's captions are the
// ASCII "-" and U+FF0D "－". In plus-minus, pieces 1 and 4 are both "+ " and
// piece 12 is two blanks.
inline constexpr std::array<LinePieceRow, kLinePieceCount> kLinePieces{{
    {U"-", U"－", {U"─", U"━", U"--"}},
    {U"｜", U"｜", {U"│", U"┃", U"+ "}},
    {U"├", U"├", {U"├", U"┣", U"+-"}},
    {U"┤", U"┤", {U"┤", U"┫", U"-+"}},
    {U"┴", U"┴", {U"┴", U"┻", U"+ "}},
    {U"┬", U"┬", {U"┬", U"┳", U"+-"}},
    {U"┌", U"┌", {U"┌", U"┏", U"+-"}},
    {U"┐", U"┐", {U"┐", U"┓", U"-+"}},
    {U"└", U"└", {U"└", U"┗", U"+-"}},
    {U"┘", U"┘", {U"┘", U"┛", U"-+"}},
    {U"┼", U"┼", {U"┼", U"╋", U"+-"}},
    {U"／", U"／", {U"／", U"／", U"//"}},
    {U"＼", U"＼", {U"＼", U"＼", U"  "}},
}};

// The text of a piece in a line kind. Throws std::out_of_range for an index
// outside the table.
std::u32string_view LinePieceText(int piece, LineKind lineKind);

}  // namespace tabulo
