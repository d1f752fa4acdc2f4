#include <gtest/gtest.h>

#include "exchange/sheet_output.h"
#include "support/started_state.h"

namespace tabulo {
namespace {

using testing::StartedState;

struct AreaCase {
    const char* name;
    std::vector<std::pair<int, int>> filled;  // cells holding text
    CellRect selection;
    std::optional<CellRect> area;
};

void PrintTo(const AreaCase& c, std::ostream* os)
{
    *os << c.name;
}

class OutputAreaCases : public ::testing::TestWithParam<AreaCase> {};

// The header labels in row 0 and column 0 hold text on every started sheet:
// they never count as used.
TEST_P(OutputAreaCases, IsTheSelectionOrElseTheUsedCells)
{
    const AreaCase& c = GetParam();
    ProgramState state = StartedState(20, 20);
    for (const auto& [row, column] : c.filled)
        state.worksheet.setText(row, column, std::u32string(U"┼"));
    state.worksheet.setSelection(c.selection);
    EXPECT_EQ(OutputArea(state.worksheet), c.area);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, OutputAreaCases,
    ::testing::Values(AreaCase{"EmptySheetOneCellSelected", {}, {1, 1, 1, 1}, std::nullopt},
                      AreaCase{"OneUsedCellAwayFromTheSelection", {{5, 7}}, {1, 1, 1, 1}, CellRect{5, 5, 7, 7}},
                      AreaCase{
                          "UsedCellsSpanTheirCorners", {{3, 9}, {12, 2}, {6, 4}}, {2, 2, 2, 2}, CellRect{3, 12, 2, 9}},
                      AreaCase{"LastRowAndColumn", {{19, 19}, {1, 1}}, {1, 1, 1, 1}, CellRect{1, 19, 1, 19}},
                      AreaCase{"SelectionOfTwoCellsWins", {{3, 9}, {12, 2}}, {4, 4, 5, 6}, CellRect{4, 4, 5, 6}},
                      AreaCase{"SelectedEmptyCellsStillPrint", {}, {2, 3, 2, 2}, CellRect{2, 3, 2, 2}}));

TEST(OutputAreaTest, TextInTheHeadersIsNotUsedArea)
{
    ProgramState state = StartedState(10, 10);
    state.worksheet.setText(0, 4, std::u32string(U"見出し"));
    state.worksheet.setText(6, 0, std::u32string(U"6"));
    EXPECT_EQ(OutputArea(state.worksheet), std::nullopt);
}

struct RunCase {
    const char* name;
    std::vector<double> sizes;
    double room;
    std::vector<OutputRun> runs;
};

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.name;
}

class BreakIntoRunsCases : public ::testing::TestWithParam<RunCase> {};

TEST_P(BreakIntoRunsCases, BreaksOnlyBetweenSizes)
{
    const RunCase& c = GetParam();
    EXPECT_EQ(BreakIntoRuns(c.sizes, c.room), c.runs);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BreakIntoRunsCases,
    ::testing::Values(RunCase{"Nothing", {}, 100, {}}, RunCase{"AllFit", {10, 10, 10}, 100, {{0, 3}}},
                      RunCase{"ExactlyFullPage", {25, 25, 25, 25, 25}, 50, {{0, 2}, {2, 2}, {4, 1}}},
                      // A row that would stand out past the page's end
                      // starts the next page whole.
                      RunCase{"RowStartsTheNextPage", {30, 30, 30}, 50, {{0, 1}, {1, 1}, {2, 1}}},
                      RunCase{"MixedHeights", {14, 14, 40, 14, 14, 14}, 60, {{0, 2}, {2, 2}, {4, 2}}},
                      RunCase{"TallerThanThePageAlone", {10, 80, 10}, 50, {{0, 1}, {1, 1}, {2, 1}}}));

TEST(PageScaleTest, FitWidthShrinksAWideAreaOnlyAndActualNever)
{
    EXPECT_DOUBLE_EQ(PageScale(PageFit::FitWidth, 1000, 500), 0.5);
    EXPECT_DOUBLE_EQ(PageScale(PageFit::FitWidth, 200, 500), 1);
    EXPECT_DOUBLE_EQ(PageScale(PageFit::Actual, 1000, 500), 1);
}

// The long sheet of a ledger: 100 rows of 15 on a page of 200 take 14 rows
// a page; fitting its width halves the sizes, so twice the rows go on one
// page and every column on one band.
TEST(LayOutPagesTest, PagesGoDownTheRowsThenAcrossTheBands)
{
    const std::vector<double> columns(40, 25);  // 1000 wide
    const std::vector<double> rows(100, 15);

    const PageLayout actual = LayOutPages(columns, rows, 500, 200, PageFit::Actual);
    EXPECT_DOUBLE_EQ(actual.scale, 1);
    ASSERT_EQ(actual.pages.size(), 2U * 8U);
    EXPECT_EQ(actual.pages[0], (OutputPage{{0, 20}, {0, 13}}));
    EXPECT_EQ(actual.pages[7], (OutputPage{{0, 20}, {91, 9}}));
    EXPECT_EQ(actual.pages[8], (OutputPage{{20, 20}, {0, 13}}));

    const PageLayout fit = LayOutPages(columns, rows, 500, 200, PageFit::FitWidth);
    EXPECT_DOUBLE_EQ(fit.scale, 0.5);
    ASSERT_EQ(fit.pages.size(), 4U);
    for (const OutputPage& page : fit.pages)
        EXPECT_EQ(page.columns, (OutputRun{0, 40}));
    EXPECT_EQ(fit.pages[0].rows, (OutputRun{0, 26}));
    EXPECT_EQ(fit.pages[3].rows, (OutputRun{78, 22}));
}

// Widths that are no round fraction of the page still fit in one band.
TEST(LayOutPagesTest, FittedWidthStaysOneBand)
{
    const std::vector<double> columns{17, 17, 17, 17, 17, 17, 17};
    const PageLayout fit = LayOutPages(columns, {15}, 37.3, 100, PageFit::FitWidth);
    ASSERT_EQ(fit.pages.size(), 1U);
    EXPECT_EQ(fit.pages[0].columns, (OutputRun{0, 7}));
}

TEST(PageTextsTest, HeaderNamesTheFileAndFooterThePage)
{
    EXPECT_EQ(PageHeaderText(U"/home/hanako/見積書.txt"), U"見積書.txt");
    EXPECT_EQ(PageHeaderText(U""), U"無題");
    EXPECT_EQ(PageFooterText(2, 11), U"2 / 11");
}

}  // namespace
}  // namespace tabulo
