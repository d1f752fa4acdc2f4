/*
 * Checks FormatNumber, which shows a double through one of three pictures: Operator with up to
 * seven decimals, RowSum with four and ColumnSum with six. Every picture groups thousands with
 * commas, drops the leading zero of a fraction and ends a whole number with a point. It rounds
 * away the decimals beyond its limit, carrying through digits where needed.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>

#include "calc/number_picture.h"
#include "exchange/text_decoding.h"

namespace tabulo {
namespace {

struct PictureCase {
    double value;
    NumberPicture picture;
    std::u32string shown;
    friend void PrintTo(const PictureCase& c, std::ostream* os)
    {
        *os << std::setprecision(17) << c.value << " -> " << ToUtf8(c.shown);
    }
};

class NumberPictureCases : public ::testing::TestWithParam<PictureCase> {};

TEST_P(NumberPictureCases, ShowsTheValueThroughThePicture)
{
    const auto& c = GetParam();
    // Both sides go through ToUtf8, so a mismatch prints as readable text.
    EXPECT_EQ(ToUtf8(FormatNumber(c.value, c.picture)), ToUtf8(c.shown));
}

// Short names for the three pictures keep each table row on one line.
constexpr auto kOp = NumberPicture::Operator;
constexpr auto kRow = NumberPicture::RowSum;
constexpr auto kRows = NumberPicture::ColumnSum;

INSTANTIATE_TEST_SUITE_P(Figures, NumberPictureCases,
                         ::testing::Values(PictureCase{1234.5, kOp, U"1,234.5"}, PictureCase{15, kOp, U"15."},
                                           PictureCase{0.25, kOp, U".25"}, PictureCase{0, kOp, U"."},
                                           PictureCase{-0.0, kOp, U"."}, PictureCase{-0.5, kOp, U"-.5"},
                                           PictureCase{-1234.5, kOp, U"-1,234.5"}, PictureCase{999, kOp, U"999."},
                                           PictureCase{1000, kOp, U"1,000."}, PictureCase{123456, kOp, U"123,456."},
                                           PictureCase{1234567.891, kRow, U"1,234,567.891"},
                                           PictureCase{1e20, kOp, U"100,000,000,000,000,000,000."},
                                           PictureCase{-1e15, kRows, U"-1,000,000,000,000,000."},
                                           PictureCase{0.1 + 0.2, kOp, U".3"}, PictureCase{1.0 / 3, kOp, U".3333333"},
                                           PictureCase{2.0 / 3, kOp, U".6666667"}, PictureCase{2.0 / 3, kRow, U".6667"},
                                           PictureCase{2.0 / 3, kRows, U".666667"}, PictureCase{1e-300, kOp, U"."},
                                           PictureCase{5e-324, kRows, U"."}));

// Exact binary halves (1/256, 1/32, 1/128 end in 5 just past the last
// decimal), halves typed as decimals, carries through every digit, and
// values that round to nothing, which lose their sign.
INSTANTIATE_TEST_SUITE_P(
    Rounding, NumberPictureCases,
    ::testing::Values(PictureCase{1.0 / 256, kOp, U".0039063"}, PictureCase{-1.0 / 256, kOp, U"-.0039063"},
                      PictureCase{1.0 / 32, kRow, U".0313"}, PictureCase{1.0 / 128, kRows, U".007813"},
                      PictureCase{0.00000005, kOp, U".0000001"}, PictureCase{0.00000004999, kOp, U"."},
                      PictureCase{1.00005, kRow, U"1.0001"}, PictureCase{1.00004999, kRow, U"1."},
                      PictureCase{2.5, kOp, U"2.5"}, PictureCase{9.99999995, kOp, U"10."},
                      PictureCase{999999.99995, kRow, U"1,000,000."}, PictureCase{-999.9999995, kRows, U"-1,000."},
                      PictureCase{-0.00000001, kOp, U"."}, PictureCase{-0.00004, kRow, U"."},
                      PictureCase{12.3456785, kOp, U"12.3456785"}, PictureCase{12.34567851, kOp, U"12.3456785"}));

TEST(NumberPicture, ValuesThatAreNoFigureShowWhatTheyAre)
{
    // Infinities and NaN bypass the picture and show as these words.
    EXPECT_EQ(FormatNumber(HUGE_VAL, NumberPicture::Operator), U"∞");
    EXPECT_EQ(FormatNumber(-HUGE_VAL, NumberPicture::RowSum), U"-∞");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), NumberPicture::ColumnSum), U"NaN");
}

TEST(NumberPicture, TheLargestDoubleGetsEveryDigitGrouped)
{
    const std::u32string shown = FormatNumber(-DBL_MAX, NumberPicture::Operator);
    // 309 digits in 103 groups, the first of them full.
    EXPECT_EQ(shown.size(), 1 + 309 + 102 + 1);
    // The first group is a full three digits, so no comma follows the sign.
    EXPECT_EQ(ToUtf8(shown.substr(0, 24)), "-179,769,313,486,231,570");
    EXPECT_EQ(ToUtf8(shown.substr(shown.size() - 5)), ",000.");
}

}  // namespace
}  // namespace tabulo
