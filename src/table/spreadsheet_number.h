#pragma once

#include <string_view>

namespace tabulo {

// Whether a pasted cell's text is a number as a spreadsheet writes one, so
// that it stands right-aligned in the table: digits with or without
// thousands separators ("1234", "1,234"), a fraction ("0.5", ".5"), an
// exponent ("1.5E+10"), a sign in front ("-7", "+0"), a currency sign
// before the digits ("¥1,000", "\1,000", "￥1,000", the sign before or
// after it: "-¥5", "¥-5"), a percent sign after them ("12.5%"), and an
// accounting negative in parentheses ("(1,000)", "(¥1,000)"). Zero is a
// number like any other ("0", "0.0", "-0"); blanks around are allowed.
//
// Everything else is text, also where typed text would read a number: a
// spreadsheet writes no number with leading zeros ("007" is a code), none
// with a unit after it ("12個") and none with misplaced separators
// ("1,23", "1,2345").
bool IsSpreadsheetNumber(std::u32string_view text);

}  // namespace tabulo
