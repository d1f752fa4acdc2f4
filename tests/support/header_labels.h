#pragma once

#include <gtest/gtest.h>

#include <string>

#include "exchange/text_decoding.h"
#include "worksheet/worksheet.h"

namespace tabulo::testing {

// The header row and column as start-up and every size change label them:
// the number of every fifth line, nothing between.
inline void ExpectHeaderLabels(const Worksheet& ws, int rows, int columns)
{
    const auto label = [](int n) { return n % 5 == 0 ? FromUtf8(std::to_string(n)) : std::u32string(); };
    for (int c = 0; c < columns; ++c)
        EXPECT_EQ(ws.text(0, c), label(c)) << "column " << c;
    for (int r = 0; r < rows; ++r)
        EXPECT_EQ(ws.text(r, 0), label(r)) << "row " << r;
}

}  // namespace tabulo::testing
