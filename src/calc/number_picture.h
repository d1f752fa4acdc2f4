#pragma once

#include <string>
#include <string_view>

namespace tabulo {

// The three ways the running value is shown in the result box. Each keeps
// at most a fixed number of decimals; the digits before the point are never
// limited, larger values simply get more groups.
enum class NumberPicture {
    Operator,   // "###,###,###,###.#######", after every operator
    RowSum,     // "###,###.####", after a sum over one row
    ColumnSum,  // "###,###.######", after a sum over several rows
};

int DecimalsOf(NumberPicture picture);

// What the result box shows for values that are no figure: a figure would
// be a lie, and EnterResult writes whatever the box shows.
inline constexpr std::u32string_view kInfinityText = U"∞";
inline constexpr std::u32string_view kNegativeInfinityText = U"-∞";
inline constexpr std::u32string_view kNotANumberText = U"NaN";

// The value through the picture: rounded to the picture's decimals with
// halves away from zero, a minus sign when the rounded value is below zero,
// the whole part grouped by three with "," (no digit when it is 0), always
// the point, and the decimals without trailing zeros. So 1234.5 gives
// "1,234.5", 15 gives "15.", 0.25 gives ".25" and 0 gives ".".
std::u32string FormatNumber(double value, NumberPicture picture);

// What one cell gives to a figure read back from the worksheet. A figure
// placed over cells two characters a cell may carry a thousands separator
// first or second in a cell; the separator would stop the reading, so such
// a cell gives only its other character (and an empty text when it has
// none).
std::u32string FigurePiece(const std::u32string& cell);

}  // namespace tabulo
