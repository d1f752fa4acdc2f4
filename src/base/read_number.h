#pragma once

#include <string_view>

namespace tabulo {

// The number a text begins with: blanks, tabs and line feeds are skipped
// wherever they stand; an optional sign, digits with at most one point and
// an optional exponent (E or D, optional sign, digits); or "&H" / "&O" and a
// hexadecimal or octal integer. Reading stops at the first character that
// cannot continue the number; a text that does not begin with one gives 0.
// Never throws; an exponent beyond a double's range gives an infinity.
double ReadLeadingNumber(std::u32string_view text);

}  // namespace tabulo
