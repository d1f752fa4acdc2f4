/*
 * Checks IsSpreadsheetNumber against a table of texts, each paired with whether it should count as
 * a number in the forms a spreadsheet writes. Those forms are an optional sign, comma groups of
 * three, decimals, exponents, a leading currency sign, a trailing percent and parentheses for
 * negatives, with blanks around ignored. The false cases pin the edges: leading zeros, misplaced
 * commas, doubled signs, text after the digits, full-width digits and dates.
 */
#include "table/spreadsheet_number.h"

#include <gtest/gtest.h>

#include <string>

#include "exchange/text_decoding.h"

namespace tabulo {
namespace {

TEST(IsSpreadsheetNumber, NumbersAsSpreadsheetsWriteThemAndTextThatOnlyLooksLikeOne)
{
    // Each case pairs a text with the expected answer, and the loop below names any failing text
    // in UTF-8.
    struct Case {
        std::u32string text;
        bool number;
    };
    // A zero may stand alone or before a point or percent, as in "0.0" and "0%", while "007",
    // "00.5" and "0,123" are all expected to be refused.
    const Case cases[] = {
        // Zero in every form a spreadsheet writes it.
        {U"0", true},
        {U"0.0", true},
        {U"-0", true},
        {U"0%", true},
        // Signs, separators, decimals, exponents.
        {U"1200", true},
        {U"-7", true},
        {U"+3", true},
        {U"1,234", true},
        {U"-1,234,567.25", true},
        {U"3.5", true},
        {U".5", true},
        {U"1.5E+10", true},
        {U"2e-3", true},
        // Currency in front, with the sign before or after it.
        {U"¥1,000", true},
        {U"￥1,000", true},
        {U"\\1,000", true},
        {U"-¥1,000", true},
        {U"¥-1,000", true},
        // Percent after, negatives in parentheses.
        {U"12.5%", true},
        {U"-3%", true},
        {U"(1,000)", true},
        {U"(¥1,000)", true},
        {U"(5%)", true},
        // Blanks around do not count.
        {U"  42  ", true},
        // Not numbers.
        {U"", false},
        {U"   ", false},
        {U"-", false},
        {U"¥", false},
        {U"%", false},
        {U"()", false},
        {U"abc", false},
        {U"12個", false},
        {U"1,000円", false},
        {U"007", false},
        {U"00.5", false},
        {U"0,123", false},
        {U"1,23", false},
        {U"1,2345", false},
        {U"1234,567", false},
        {U"1.", false},
        {U"1.2.3", false},
        {U"1E", false},
        {U"--5", false},
        {U"-¥-5", false},
        {U"(-5)", false},
        {U"(5", false},
        {U"5)", false},
        {U"5%%", false},
        {U"%5", false},
        {U"1 000", false},
        {U"'123", false},
        {U"１２３", false},
        {U"2024/1/5", false},
        {U"&H10", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSpreadsheetNumber(c.text), c.number) << "'" << ToUtf8(c.text) << "'";
}

}  // namespace
}  // namespace tabulo
