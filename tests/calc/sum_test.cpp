/*
 * Checks SumSelection, which reads the figures written in the selected cells, puts their total
 * into the calculator's running value and result box, and moves the current cell to the
 * selection's bottom-right corner. A table of one-row and several-row blocks pins down how cells
 * join into figures, how signs and separators act, and how many decimals show. Two more tests
 * enter a sum with the calculator and sum the written cells back.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "calc/calculator.h"
#include "calc/sum.h"
#include "exchange/text_decoding.h"
#include "support/differences.h"
#include "support/marked_sheet.h"
#include "support/select.h"

namespace tabulo {
namespace {

using testing::Differences;
using testing::MarkedSheet;
using testing::PutCells;
using testing::Select;

using Rows = std::vector<std::vector<std::u32string>>;

struct SumCase {
    const char* name;
    Rows rows;  // from cell (3, 4); every row as wide as the first
    double sum;
    std::u32string shown;
    friend void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }
};

class SumCases : public ::testing::TestWithParam<SumCase> {};

// Each case fills a block of cells, selects exactly it and sums twice: the
// running value and the result box hold the sum both times, no cell
// changes, nothing is recorded for undo, the operand box is left alone and
// the current cell ends on the bottom-right selected cell.
TEST_P(SumCases, LoadsTheSumIntoTheCalculator)
{
    const SumCase& c = GetParam();
    ProgramState state = MarkedSheet();
    const int width = static_cast<int>(c.rows.front().size());
    PutCells(state, 3, 4, c.rows);
    Select(state, {3, 3 + static_cast<int>(c.rows.size()) - 1, 4, 4 + width - 1});
    // These start values would show if the sum were added to the running value instead of
    // replacing it, or if the sum touched the operand box or list.
    state.calc.CalcTotal = 77;
    state.calc.OperandText = U"9";
    state.calc.OperandList = {U"1"};
    const CellGrid before = state.worksheet.cells();
    const EditRecord record = state.editing.editRecord;
    const EditCommandStates commands = state.editing.commands;

    // A second sum must give the same figure, so the result does not depend on the previous total.
    for (int time = 1; time <= 2; ++time) {
        SumSelection(state.worksheet, state.calc);
        EXPECT_DOUBLE_EQ(state.calc.CalcTotal, c.sum) << "sum " << time;
        EXPECT_EQ(ToUtf8(state.calc.ResultText), ToUtf8(c.shown)) << "sum " << time;
    }
    EXPECT_EQ(Differences(before, state.worksheet.cells()), "");
    EXPECT_EQ(state.editing.editRecord, record);
    EXPECT_EQ(state.editing.commands, commands);
    EXPECT_EQ(state.calc.OperandText, U"9");
    EXPECT_EQ(state.calc.OperandList, (std::vector<std::u32string>{U"1"}));
    EXPECT_EQ(state.worksheet.currentRow(), 3 + static_cast<int>(c.rows.size()) - 1);
    EXPECT_EQ(state.worksheet.currentColumn(), 4 + width - 1);
}

// In one row, cells join into a figure until an empty, label or rule cell ends it, and the figures
// are added: "12", " 3" and "4.","5" give 19.5. A lone point or comma cell is skipped without
// ending the figure. A lone sign cell signs the next figure only if that figure follows at once
// and has no sign of its own. A one-row sum shows four decimals.
INSTANTIATE_TEST_SUITE_P(
    OneRow, SumCases,
    ::testing::Values(
        SumCase{"EnteredFiguresBesideARule", {{U"1,", U"23", U"4.", U"│", U"5."}}, 1239, U"1,239."},
        SumCase{"FigureWithACellStartingWithZero", {{U"10", U"0."}}, 100, U"100."},
        SumCase{"CommaAtTheStartOfACell", {{U" 1", U",0", U"34", U".5"}}, 1034.5, U"1,034.5"},
        SumCase{"FiguresSeparatedByEmptyAndLabelCells", {{U"12", U"", U" 3", U"計", U"4.", U"5"}}, 19.5, U"19.5"},
        SumCase{"LonePointAndCommaCellsGoOn", {{U"12", U".", U"34", U", ", U"5"}}, 12345, U"12,345."},
        SumCase{"FourDecimalsAtMost", {{U".1", U"23", U"45", U"67"}}, 0.1234567, U".1235"},
        SumCase{"EmptyArea", {{U"", U"", U""}}, 0, U"."}, SumCase{"TextOnly", {{U"合", U"計", U"ab", U"-"}}, 0, U"."},
        SumCase{"SignedFigureCell", {{U"-5", U"0."}}, -50, U"-50."},
        SumCase{"LoneSignBeforeAnEnteredFigure", {{U" -", U"12", U"3.", U"│", U"10", U"0."}}, -23, U"-23."},
        SumCase{"LoneSignBeforeAPointFigure", {{U" -", U".5"}}, -0.5, U"-.5"},
        SumCase{"LoneSignBeforeASignedFigureAddsNothing", {{U" -", U"-5"}}, -5, U"-5."},
        SumCase{"SignSeparatedFromTheFigureByALabel", {{U" -", U"Ｘ", U"5."}}, 5, U"5."},
        SumCase{"PlusSign", {{U" +", U"7."}}, 7, U"7."}));

INSTANTIATE_TEST_SUITE_P(
    SeveralRows, SumCases,
    ::testing::Values(
        SumCase{"LabelledFigures",
                {{U"売", U"上", U" 1", U"2."}, {U"経", U"費", U"", U"5."}, {U"", U"", U"10", U"0."}},
                117,
                U"117."},
        SumCase{"RowWithTwoFiguresJoinsThem", {{U" 1", U"Ｘ", U"23"}, {U"", U"5.", U""}}, 128, U"128."},
        SumCase{"SixDecimalsAtMost", {{U".1", U"23", U"45", U"67"}, {U"", U"", U"", U""}}, 0.1234567, U".123457"},
        SumCase{"NegativeRow", {{U"差", U" -", U"5."}, {U"計", U"10", U"0."}}, 95, U"95."},
        SumCase{"LargeColumn", {{U"99", U"9,", U"99", U"9."}, {U" 1", U",0", U"00", U".5"}}, 1000999.5, U"1,000,999.5"},
        SumCase{"EmptyRows", {{U""}, {U""}}, 0, U"."}));

TEST(SumSelection, TheSumCanBeEnteredOrCalculatedOn)
{
    ProgramState state = MarkedSheet();
    PutCells(state, 2, 2, {{U"1,", U"23", U"4.", U"│", U"5."}});
    Select(state, {2, 2, 2, 6});
    SumSelection(state.worksheet, state.calc);

    state.calc.OperandText = U"1";
    // Button 0 is plus: 1239 + 1 = 1240, shown with a comma and a trailing point.
    RunCalcButton(state, 0);
    EXPECT_EQ(ToUtf8(state.calc.ResultText), "1,240.");

    Select(state, {4, 4, 10, 10});
    // Button 4 is equals: "1,240." has six characters, so it fills columns 8 to 10 and ends at the
    // selected column.
    RunCalcButton(state, 4);
    EXPECT_EQ(state.worksheet.text(4, 8), U"1,");
    EXPECT_EQ(state.worksheet.text(4, 9), U"24");
    EXPECT_EQ(state.worksheet.text(4, 10), U"0.");

    // What the entry wrote sums back to the same figure.
    Select(state, {4, 4, 8, 10});
    SumSelection(state.worksheet, state.calc);
    EXPECT_EQ(state.calc.CalcTotal, 1240);
}

TEST(SumSelection, NegativeEntrySumsBackAsNegative)
{
    ProgramState state = MarkedSheet();
    state.calc.OperandText = U"-1234.56";
    RunCalcButton(state, 0);
    Select(state, {6, 6, 20, 20});
    RunCalcButton(state, 4);
    // "-1,234.56" has nine characters, so a blank pads the sign into column 16 and the five cells
    // end at column 20.
    EXPECT_EQ(state.worksheet.text(6, 16), U" -");
    // Column 15 still holds the mark and is read as a label before the sign; a one-row sum shows
    // four decimals, enough for .56.
    Select(state, {6, 6, 15, 20});
    SumSelection(state.worksheet, state.calc);
    EXPECT_EQ(ToUtf8(state.calc.ResultText), "-1,234.56");
}

}  // namespace
}  // namespace tabulo
