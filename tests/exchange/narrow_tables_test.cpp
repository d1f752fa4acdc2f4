#include "exchange/narrow_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8.h"

namespace tabulo {
namespace {

struct NarrowCase {
    const char* name;
    std::vector<std::u32string> lines;
    std::vector<std::u32string> expected;  // empty: left as it is
};

void PrintTo(const NarrowCase& c, std::ostream* os)
{
    *os << c.name;
}

std::u32string joined(const std::vector<std::u32string>& lines)
{
    std::u32string text;
    for (const std::u32string& line : lines)
        text += line + U'\r';
    return text;
}

class NarrowTableCases : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(NarrowTableCases, LaidOutForCells)
{
    const NarrowCase& c = GetParam();
    const std::u32string expected = joined(c.expected.empty() ? c.lines : c.expected);
    EXPECT_EQ(ToUtf8(LayOutNarrowTables(joined(c.lines))), ToUtf8(expected));
}

INSTANTIATE_TEST_SUITE_P(
    NarrowTables, NarrowTableCases,
    ::testing::Values(
        NarrowCase{"RulesShortenedToTheTexts",
                   {U"┌─────┬────┐", U"│ abc │ de │", U"└─────┴────┘"},
                   {U"┌───┬──┐", U"│ abc │ de │", U"└───┴──┘"}},
        // A blank beside a full-width character fills a cell alone, so the
        // row with kanji needs a cell more; the text on the left is filled
        // on its right, the number on the right on its left.
        NarrowCase{"ColumnsAsWideAsTheirWidestText",
                   {U"┌──────┬──────┐", U"│ 漢字 │ 漢字 │", U"├──────┼──────┤", U"│ a    │    12│", U"└──────┴──────┘"},
                   {U"┌────┬────┐", U"│ 漢字 │ 漢字 │", U"├────┼────┤", U"│ a     │     12│", U"└────┴────┘"}},
        // Seven half-width characters fill four cells, the last one half:
        // the first blank added fills it, the second opens the fifth.
        NarrowCase{"OddRunOfHalfWidthTextFilled",
                   {U"┌───────┬─┐", U"│ 漢 漢 │a│", U"│abcde  │b│", U"└───────┴─┘"},
                   {U"┌─────┬─┐", U"│ 漢 漢 │a│", U"│abcde    │b│", U"└─────┴─┘"}},
        NarrowCase{"IndentAndLinesAroundKept",
                   {U"title", U"  ┌───┬──┐", U"  │ a │ b│", U"  └───┴──┘", U"end"},
                   {U"title", U"  ┌──┬─┐", U"  │ a │ b│", U"  └──┴─┘", U"end"}},
        NarrowCase{"ThickRulesKeepTheirPieces",
                   {U"┏━━━┳━━━┓", U"┃ a ┃ b ┃", U"┣━━━╋━━━┫", U"┃ c ┃ d ┃", U"┗━━━┻━━━┛"},
                   {U"┏━━┳━━┓", U"┃ a ┃ b ┃", U"┣━━╋━━┫", U"┃ c ┃ d ┃", U"┗━━┻━━┛"}},
        // Made here or by a Japanese editor: every row the same cells.
        NarrowCase{"AlignedInCellsAlready", {U"┌─┬─┐", U"│ab│漢│", U"└─┴─┘"}, {}},
        NarrowCase{"LinesOfDifferentLengths", {U"┌──┐", U"│abc│", U"└──┘"}, {}},
        NarrowCase{"TwoLinesAreNoTable", {U"┌─────┐", U"│ abc │"}, {}},
        // The header spans both columns: no rule below its text stands
        // where the junction of the line above does.
        NarrowCase{"SpanningCellLeftAsItIs",
                   {U"┌─────────┐", U"│ heading │", U"├────┬────┤", U"│ ab │ cd │", U"└────┴────┘"},
                   {}},
        NarrowCase{"JunctionOverText", {U"┌───┬───┐", U"│ abcdef│", U"└───────┘"}, {}},
        NarrowCase{"RuleMissingInOneLine", {U"┌───┬───┐", U"│ a   b │", U"│ c │ d │", U"└───┴───┘"}, {}},
        NarrowCase{"HalfWidthPlusMinusTable", {U"+---+---+", U"| a | b |", U"+---+---+"}, {}}));

}  // namespace
}  // namespace tabulo
