/*
 * Checks ReadLeadingNumber, which turns the start of a UTF-32 text into a double and gives 0 when
 * no number begins it. A parameterised table covers signs, blanks, hex and octal prefixes,
 * exponents and stray characters. Two plain tests cover results beyond a double's range and very
 * long inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "base/read_number.h"

namespace tabulo {
namespace {

struct NumberCase {
    std::u32string text;
    double expected;
    // Prints only the expected value, so a failing case is named by the number it should give.
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.expected; }
};

class ReadLeadingNumberCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadLeadingNumberCases, ReadsTheLeadingNumber)
{
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(c.text), c.expected);
}

// Blanks, tabs and newlines are skipped even inside the number ("1 2 3" gives 123), but a carriage
// return, a comma or a second point ends it. D works like E, an exponent with no digits is dropped
// so "3E+" gives 3, and an octal number stops at its first invalid digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadLeadingNumberCases,
    ::testing::Values(NumberCase{U"  -1.5e3xyz", -1500}, NumberCase{U"1 2 3", 123}, NumberCase{U"&H1F", 31},
                      NumberCase{U"&hff", 255}, NumberCase{U"&O17", 15}, NumberCase{U"&O19", 1}, NumberCase{U"&X1", 0},
                      NumberCase{U"1,234", 1}, NumberCase{U"1.2.3", 1.2}, NumberCase{U"D5", 0}, NumberCase{U"", 0},
                      NumberCase{U".5", 0.5}, NumberCase{U"-", 0}, NumberCase{U"-.", 0}, NumberCase{U"+7", 7},
                      NumberCase{U"\t4\n2 ", 42}, NumberCase{U" - 5", -5}, NumberCase{U"2D3", 2000},
                      NumberCase{U"2d-1", 0.2}, NumberCase{U"3E", 3}, NumberCase{U"3E+", 3}, NumberCase{U"1e 2", 100},
                      NumberCase{U"12abc", 12}, NumberCase{U"abc12", 0}, NumberCase{U"5.", 5}, NumberCase{U"１２", 0},
                      NumberCase{U"1e0000000000000002", 100}, NumberCase{U"1e-400", 0}, NumberCase{U"1\r2", 1}));

TEST(ReadLeadingNumber, ExponentBeyondADoubleGivesInfinity)
{
    EXPECT_EQ(ReadLeadingNumber(U"1e400"), HUGE_VAL);
    EXPECT_EQ(ReadLeadingNumber(U"-1E400"), -HUGE_VAL);
    EXPECT_EQ(ReadLeadingNumber(U"1e99999999999999999999"), HUGE_VAL);
}

TEST(ReadLeadingNumber, EnormousTextsAreReadWithoutTrouble)
{
    // A hundred thousand nines overflow to infinity rather than failing, and the long run of
    // leading blanks must not lose the digit after it.
    const std::u32string digits(100000, U'9');
    EXPECT_TRUE(std::isinf(ReadLeadingNumber(digits)));
    const std::u32string hex = U"&H" + std::u32string(1000, U'F');
    EXPECT_TRUE(std::isinf(ReadLeadingNumber(hex)));
    const std::u32string blanks = std::u32string(100000, U' ') + U"8";
    EXPECT_EQ(ReadLeadingNumber(blanks), 8);
}

}  // namespace
}  // namespace tabulo
