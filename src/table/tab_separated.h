#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tabulo {

// The rows of a text as a spreadsheet puts copied cells on the clipboard:
// one row a line, the line ended by CR LF, LF or CR, its fields separated
// by tabs. A field that starts with a double quote runs to the closing
// quote; "" inside it stands for one quote, and tabs and line ends inside it
// belong to the field. What follows the closing quote up to the next tab or
// line end is added to the field as it stands. A quote that no quote closes
// is an ordinary character, and so is a quote anywhere else in a field.
// The line end after the last row starts no row: an empty text has none,
// an empty line before other lines is a row of one empty field.
// Reads no more than `maxRows` rows, so that a caller that can use only a
// few does not hold a huge text twice.
using TextRows = std::vector<std::vector<std::u32string>>;
TextRows ReadTabSeparated(std::u32string_view text, std::size_t maxRows = std::numeric_limits<std::size_t>::max());

// The same rows one at a time, for a caller that only measures them and
// would not hold a huge text twice; reading stops when `take` returns
// false.
void ForEachTabSeparatedRow(std::u32string_view text, const std::function<bool(std::vector<std::u32string>&&)>& take);

}  // namespace tabulo
