/*
 * Drives the calculator through RunCalcButton, RunCalcMenu, OperandKeyDown and ClearTotal on a
 * sheet whose every data cell holds a mark. It checks the running value, the result and operand
 * boxes, the remembered operands and what an entry writes. Buttons take the typed box, or the last
 * selected row's cells when the box is empty, and clear the box; the menu operators always read
 * the cells and leave the box alone. Equals writes the result box into the selection's last row
 * two characters per cell, records an overwrite and makes it undoable through UndoLastEdit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "calc/calculator.h"
#include "editing/undo.h"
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

// Button indices shared by RunCalcButton and RunCalcMenu; the sum tests pass the same 0 and 4 as
// plain numbers.
constexpr int kPlus = 0, kMinus = 1, kTimes = 2, kDivide = 3, kEquals = 4;

// Types an operand into the box and presses a button, as the user does.
void Press(ProgramState& state, const std::u32string& operand, int button)
{
    // The button reads OperandText when it runs, so the text is set first; the tests below show
    // the box is empty afterwards.
    state.calc.OperandText = operand;
    RunCalcButton(state, button);
}

TEST(Calculator, TapeOfTwoOperatorsIsEnteredAsAFigureAndUndoneExactly)
{
    ProgramState state = MarkedSheet();
    Press(state, U"5", kPlus);
    EXPECT_EQ(ToUtf8(state.calc.ResultText), "5.");
    // Each press applies its own operator to the running value at once, with no pending operator:
    // 0 + 5 is 5, then 5 × 3 is 15.
    Press(state, U"3", kTimes);
    EXPECT_EQ(ToUtf8(state.calc.ResultText), "15.");
    EXPECT_EQ(state.calc.CalcTotal, 15);
    EXPECT_EQ(state.calc.OperandText, U"");

    Select(state, {4, 4, 10, 10});
    const CellGrid before = state.worksheet.cells();
    RunCalcButton(state, kEquals);

    // "15." has four characters, so it fills two cells that end at the selected column 10: " 1" in
    // column 9 and "5." in column 10, with a blank padding the odd length.
    EXPECT_EQ(Differences(before, state.worksheet.cells()), "(4,9) '・' -> ' 1'\n(4,10) '・' -> '5.'\n");
    EXPECT_EQ(state.calc.ResultText, U"");
    EXPECT_EQ(state.calc.CalcTotal, 0);
    // The recorded rectangle widens left to column 9 to cover the cell the entry spilled into, so
    // undo restores that cell too.
    EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Overwrite, CellRect{4, 4, 9, 10}}));
    EXPECT_TRUE(state.editing.commands.undo);

    ASSERT_TRUE(UndoLastEdit(state));
    EXPECT_EQ(Differences(before, state.worksheet.cells()), "");
}

struct FirstOperatorCase {
    int button;
    std::u32string operand;
    friend void PrintTo(const FirstOperatorCase& c, std::ostream* os) { *os << c.button << " " << ToUtf8(c.operand); }
};

class FirstOperator : public ::testing::TestWithParam<FirstOperatorCase> {};

// The running value starts at 0, so multiplying or dividing first keeps it.
TEST_P(FirstOperator, MultiplyOrDivideRightAfterStartKeepsZero)
{
    ProgramState state = MarkedSheet();
    Press(state, GetParam().operand, GetParam().button);
    // 0 × 7, 0 ÷ 7 and 0 × -2.5 are all 0, and 0 ÷ 0 is skipped, so every case ends at 0.
    EXPECT_EQ(state.calc.CalcTotal, 0);
    // The Operator picture shows zero as a lone point.
    EXPECT_EQ(ToUtf8(state.calc.ResultText), ".");
}

INSTANTIATE_TEST_SUITE_P(Operands, FirstOperator,
                         ::testing::Values(FirstOperatorCase{kTimes, U"7"}, FirstOperatorCase{kDivide, U"7"},
                                           FirstOperatorCase{kTimes, U"-2.5"}, FirstOperatorCase{kDivide, U"0"}));

TEST(Calculator, DividingByZeroOrByNoNumberIsSkipped)
{
    // Each of these operands reads as zero, so the division is skipped and 12 stays, instead of
    // turning into infinity or NaN.
    for (const std::u32string operand : {U"0", U"abc", U"-0", U" "}) {
        ProgramState state = MarkedSheet();
        Press(state, U"12", kPlus);
        Press(state, operand, kDivide);
        EXPECT_EQ(state.calc.CalcTotal, 12) << ToUtf8(operand);
        EXPECT_EQ(ToUtf8(state.calc.ResultText), "12.") << ToUtf8(operand);
    }
    ProgramState state = MarkedSheet();
    Press(state, U"1", kPlus);
    Press(state, U"8", kDivide);
    // 1 ÷ 8 is 0.125, shown without a leading zero; subtracting 2 then gives -1.875.
    EXPECT_EQ(ToUtf8(state.calc.ResultText), ".125");
    Press(state, U"2", kMinus);
    EXPECT_EQ(ToUtf8(state.calc.ResultText), "-1.875");
}

TEST(Calculator, MenuOperatorsReadTheCellsAndLeaveTheBoxAlone)
{
    ProgramState state = MarkedSheet();
    PutCells(state, 3, 2, {{U" 1", U"23"}});
    Select(state, {3, 3, 2, 3});
    state.calc.OperandText = U"100";
    // Shift state 2 would make a button remember the box's text; the menu must not take it.
    state.calc.OperandShift = 2;

    // Reads " 1" and "23" from the selected row as 123 and adds it to 0.
    RunCalcMenu(state, kPlus);  // F5
    EXPECT_EQ(state.calc.CalcTotal, 123);
    EXPECT_EQ(state.calc.OperandText, U"100");
    EXPECT_TRUE(state.calc.OperandList.empty());

    // The button then takes the untouched "100" from the box: 123 + 100 = 223.
    RunCalcButton(state, kPlus);
    EXPECT_EQ(state.calc.CalcTotal, 223);
    EXPECT_EQ(state.calc.OperandText, U"");
}

struct CellsCase {
    std::vector<std::u32string> cells;
    double value;
    friend void PrintTo(const CellsCase& c, std::ostream* os)
    {
        for (const auto& cell : c.cells)
            *os << "'" << ToUtf8(cell) << "' ";
    }
};

class OperandCells : public ::testing::TestWithParam<CellsCase> {};

// The operand is the last selected row's cells joined, each cell's
// thousands separator dropped; the rows above are not read. Both the menu
// and a button with an empty box read it, and the current cell ends on the
// last cell read.
TEST_P(OperandCells, JoinTheLastSelectedRow)
{
    // Both paths must read the operand the same way, so each case runs once through the menu and
    // once through a button with an empty box.
    for (const bool menu : {true, false}) {
        ProgramState state = MarkedSheet();
        const auto& cells = GetParam().cells;
        // Row 6 is selected too but holds 99s; if it were read, the total would not match.
        PutCells(state, 6, 5, {{U"99", U"99", U"99", U"99", U"99"}});
        PutCells(state, 7, 5, {cells});
        Select(state, {6, 7, 5, 5 + static_cast<int>(cells.size()) - 1});
        const CellGrid before = state.worksheet.cells();
        if (menu)
            RunCalcMenu(state, kPlus);
        else
            RunCalcButton(state, kPlus);
        EXPECT_EQ(state.calc.CalcTotal, GetParam().value) << (menu ? "menu" : "button");
        EXPECT_EQ(state.worksheet.currentRow(), 7);
        EXPECT_EQ(state.worksheet.currentColumn(), 5 + static_cast<int>(cells.size()) - 1);
        // Reading the operand writes nothing to the sheet.
        EXPECT_EQ(Differences(before, state.worksheet.cells()), "");
    }
}

// Commas inside cells are dropped ("1,", "23", "4." give 1234). A leading full-width letter gives
// 0, empty cells add nothing, and a rule character ends the number, so "12", "│", "34" gives 12.
INSTANTIATE_TEST_SUITE_P(Rows, OperandCells,
                         ::testing::Values(CellsCase{{U" 1", U"23"}, 123}, CellsCase{{U"1,", U"23", U"4."}, 1234},
                                           CellsCase{{U" 1", U",0", U"34", U".5"}, 1034.5},
                                           CellsCase{{U"1,", U"23", U"4,", U"56", U"7."}, 1234567},
                                           CellsCase{{U" -", U"12", U"3."}, -123}, CellsCase{{U",", U"5"}, 5},
                                           CellsCase{{U"Ａ", U"12"}, 0}, CellsCase{{U"", U"", U" 7"}, 7},
                                           CellsCase{{U"12", U"│", U"34"}, 12}));

TEST(Calculator, TypedOperandStopsAtTheComma)
{
    ProgramState state = MarkedSheet();
    // Unlike cells, a typed comma is not dropped: reading stops there, so "1,234" adds 1. Blanks
    // between digits are skipped, so " 2 5 " adds 25 and the total is 26.
    Press(state, U"1,234", kPlus);
    EXPECT_EQ(state.calc.CalcTotal, 1);
    Press(state, U" 2 5 ", kPlus);
    EXPECT_EQ(state.calc.CalcTotal, 26);
}

TEST(Calculator, CtrlInTheOperandBoxRemembersTheOperand)
{
    ProgramState state = MarkedSheet();
    state.calc.OperandText = U"42";
    // Only the value 2 makes the next button remember the operand; 0, 1, 3 and 6 below do not.
    OperandKeyDown(state.calc, 2);
    RunCalcButton(state, kPlus);
    EXPECT_EQ(state.calc.CalcTotal, 42);
    EXPECT_EQ(state.calc.OperandList, (std::vector<std::u32string>{U"42"}));
    EXPECT_EQ(state.calc.OperandText, U"");
    // Taking the operand resets the shift state, so the next button remembers nothing unless the
    // key is pressed again.
    EXPECT_EQ(state.calc.OperandShift, 0);

    // Without Ctrl, or with another key held too, nothing is remembered.
    for (const std::int16_t shift : {std::int16_t{0}, std::int16_t{1}, std::int16_t{3}, std::int16_t{6}}) {
        state.calc.OperandText = U"7";
        OperandKeyDown(state.calc, shift);
        RunCalcButton(state, kPlus);
        // The list stays at the single "42" remembered before.
        EXPECT_EQ(state.calc.OperandList.size(), 1u) << shift;
        EXPECT_EQ(state.calc.OperandText, U"");
    }

    // Duplicates are kept, at the end; "=" settles the box as the operators do.
    state.calc.OperandText = U"42";
    OperandKeyDown(state.calc, 2);
    RunCalcButton(state, kMinus);
    state.calc.OperandText = U"5";
    OperandKeyDown(state.calc, 2);
    RunCalcButton(state, kEquals);
    EXPECT_EQ(state.calc.OperandList, (std::vector<std::u32string>{U"42", U"42", U"5"}));
    EXPECT_EQ(state.calc.OperandText, U"");

    // The menu never takes the box's text, so it remembers nothing.
    state.calc.OperandText = U"9";
    OperandKeyDown(state.calc, 2);
    // Neither menu action reads the box, so the text "9" and the shift state both survive and the
    // list stays at three.
    RunCalcMenu(state, kPlus);
    RunCalcMenu(state, kEquals);
    EXPECT_EQ(state.calc.OperandList.size(), 3u);
    EXPECT_EQ(state.calc.OperandText, U"9");
    EXPECT_EQ(state.calc.OperandShift, 2);
}

TEST(Calculator, SecondEntryWritesNothingAndKeepsTheFirstUndoable)
{
    ProgramState state = MarkedSheet();
    // 250 shows as "250.", four characters, which the entry at columns 7 and 8 of row 2 splits
    // into "25" and "0.".
    Press(state, U"250", kPlus);
    Select(state, {2, 2, 7, 8});
    RunCalcMenu(state, kEquals);  // F9
    const CellGrid afterFirst = state.worksheet.cells();
    const EditRecord record = state.editing.editRecord;
    EXPECT_EQ(record, (EditRecord{EditKind::Overwrite, CellRect{2, 2, 7, 8}}));
    EXPECT_EQ(afterFirst.text(2, 7), U"25");
    EXPECT_EQ(afterFirst.text(2, 8), U"0.");

    Select(state, {9, 9, 3, 3});
    // The first entry cleared the result box, so this entry has nothing to write. It must also
    // keep the earlier edit record, so undo still reverses the first entry.
    RunCalcButton(state, kEquals);
    EXPECT_EQ(Differences(afterFirst, state.worksheet.cells()), "");
    EXPECT_EQ(state.editing.editRecord, record);
    EXPECT_TRUE(state.editing.commands.undo);

    ASSERT_TRUE(UndoLastEdit(state));
    EXPECT_EQ(state.worksheet.text(2, 7), U"・");
    EXPECT_EQ(state.worksheet.text(2, 8), U"・");
}

TEST(Calculator, EntryWithAnEmptyResultBoxAtStartRecordsNothing)
{
    ProgramState state = MarkedSheet();
    const CellGrid before = state.worksheet.cells();
    // A result of blanks only counts as empty: nothing is written or recorded, undo stays off, and
    // the box is cleared.
    state.calc.ResultText = U"   ";
    RunCalcButton(state, kEquals);
    EXPECT_EQ(Differences(before, state.worksheet.cells()), "");
    EXPECT_EQ(state.editing.editRecord.kind, EditKind::None);
    EXPECT_FALSE(state.editing.commands.undo);
    EXPECT_EQ(state.calc.ResultText, U"");
}

struct LongCase {
    CellRect selection;
    std::u32string result;
    std::vector<std::pair<int, std::u32string>> written;  // column, text in the selection's last row
    // First column written; the edit record and the current column start there.
    int leftmost;
};

class LongResult : public ::testing::TestWithParam<LongCase> {};

// A result with at least as many characters as the last selected column's
// number keeps to the selected columns and loses its leftmost characters;
// a shorter one may reach left of the selection.
TEST_P(LongResult, IsConfinedToTheSelectedColumns)
{
    const auto& c = GetParam();
    ProgramState state = MarkedSheet();
    state.worksheet.setSelection(c.selection);
    CellGrid expected = state.worksheet.cells();
    for (const auto& [column, text] : c.written)
        expected.setText(c.selection.lastRow, column, text);
    state.calc.ResultText = c.result;
    RunCalcMenu(state, kEquals);
    EXPECT_EQ(Differences(expected, state.worksheet.cells()), "");
    EXPECT_EQ(state.editing.editRecord.rect,
              (CellRect{c.selection.lastRow, c.selection.lastRow, c.leftmost, c.selection.lastColumn}));
    EXPECT_EQ(state.worksheet.currentColumn(), c.leftmost);
}

// "1,234,567." has 10 characters, or five cells. With last column 4, 10 ≥ 4, so only columns 2 to
// 4 are written and "1,23" is lost. At column 10 the result is also confined, to that one column.
// At column 11, 10 < 11, so all five cells fit in columns 7 to 11, left of the one-column
// selection.
INSTANTIATE_TEST_SUITE_P(
    Widths, LongResult,
    ::testing::Values(
        LongCase{{2, 2, 2, 4}, U"1,234,567.", {{2, U"4,"}, {3, U"56"}, {4, U"7."}}, 2},
        LongCase{{2, 2, 3, 3}, U"1,234,567.", {{3, U"7."}}, 3},
        LongCase{{5, 5, 10, 10}, U"1,234,567.", {{10, U"7."}}, 10},
        LongCase{{5, 5, 11, 11}, U"1,234,567.", {{7, U"1,"}, {8, U"23"}, {9, U"4,"}, {10, U"56"}, {11, U"7."}}, 7},
        LongCase{{5, 5, 79, 79}, U"-12.5", {{77, U" -"}, {78, U"12"}, {79, U".5"}}, 77}));

TEST(Calculator, ResultsBeyondADoubleShowAsSuch)
{
    ProgramState state = MarkedSheet();
    Press(state, U"1e300", kPlus);
    // 1e300 squared overflows to infinity, shown as ∞. Multiplying by -1 gives -∞, multiplying by
    // 0 gives NaN, and NaN then absorbs the + 5.
    Press(state, U"1e300", kTimes);
    EXPECT_TRUE(std::isinf(state.calc.CalcTotal));
    EXPECT_EQ(state.calc.ResultText, U"∞");
    Press(state, U"-1", kTimes);
    EXPECT_EQ(state.calc.ResultText, U"-∞");
    Press(state, U"0", kTimes);
    EXPECT_EQ(state.calc.ResultText, U"NaN");
    Press(state, U"5", kPlus);
    EXPECT_EQ(state.calc.ResultText, U"NaN");

    Select(state, {3, 3, 4, 4});
    RunCalcButton(state, kEquals);
    // "NaN" has three characters, so it is padded to " NaN" and split over columns 3 and 4, even
    // though only column 4 was selected.
    EXPECT_EQ(state.worksheet.text(3, 3), U" N");
    EXPECT_EQ(state.worksheet.text(3, 4), U"aN");
    EXPECT_EQ(state.calc.CalcTotal, 0);

    // The operand itself overflows when it is read, so the total the entry reset to 0 becomes ∞.
    Press(state, U"1e400", kPlus);
    EXPECT_EQ(state.calc.ResultText, U"∞");
}

TEST(Calculator, ClearTotalShowsZeroAndTouchesNothingElse)
{
    ProgramState state = MarkedSheet();
    Press(state, U"5", kPlus);
    state.calc.OperandText = U"8";
    const CellGrid before = state.worksheet.cells();
    ClearTotal(state.calc);
    EXPECT_EQ(state.calc.CalcTotal, 0);
    // Unlike an operation, clearing shows "0" and not the Operator picture's lone point.
    EXPECT_EQ(state.calc.ResultText, U"0");
    EXPECT_EQ(state.calc.OperandText, U"8");
    EXPECT_EQ(Differences(before, state.worksheet.cells()), "");

    // The box's "8" survived the clear, so the next plus adds it to the cleared total.
    RunCalcButton(state, kPlus);
    EXPECT_EQ(ToUtf8(state.calc.ResultText), "8.");
}

}  // namespace
}  // namespace tabulo
