/*
 * Tests the text-input dialog. LoadInputDialog fills the dialog's text by joining the selected
 * cells and reports the vertical-writing setting. OnVerticalWritingClicked changes that setting at
 * once. OnInputDialogOk places the typed text at the selection current when OK is pressed, showing
 * one message when placement fails. Each test builds its state with MarkedSheet and compares whole
 * worksheets through Differences, which gives an empty string when the grids match.
 */
#include <gtest/gtest.h>

#include "text/input_dialog.h"
#include "text/text_test_support.h"

namespace tabulo {
namespace {

using testing::CellText;
using testing::Differences;
using testing::FakeMessageBox;
using testing::MarkedSheet;
using testing::Select;
using testing::withChanges;

// cells are written before loading; text is what the dialog must show for the selection.
struct FillCase {
    const char* name;
    std::vector<CellText> cells;
    CellRect selection;
    std::u32string text;
};

void PrintTo(const FillCase& c, std::ostream* os)
{
    *os << c.name;
}

class InputDialogFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(InputDialogFill, JoinsTheSelectedCellsRowByRow)
{
    const FillCase& c = GetParam();
    ProgramState state = MarkedSheet({.visibleColumns = 33});
    for (const auto& cell : c.cells)
        state.worksheet.setText(cell.row, cell.column, cell.text);
    state.worksheet.setSelection(c.selection);

    // Loading also moves the current cell to the selection's bottom-right corner, e.g. row 2,
    // column 5 in the first case, and leaves the selection as it was.
    const InputDialogContent content = LoadInputDialog(state.worksheet, state.drawing);

    EXPECT_EQ(content.text, c.text);
    EXPECT_EQ(state.worksheet.selection(), c.selection);
    EXPECT_EQ(state.worksheet.currentRow(), c.selection.lastRow);
    EXPECT_EQ(state.worksheet.currentColumn(), c.selection.lastColumn);
}

// In the first case the cells of row 2, columns 3 to 5, are joined as they stand, leading blank
// included. In the second, the two-by-two block rows 2 to 3, columns 2 to 3, is read row by row:
// the empty cell adds nothing and the trailing blank of "d " stays.
INSTANTIATE_TEST_SUITE_P(Cases, InputDialogFill,
                         ::testing::Values(FillCase{"ThreeCellsBlankIncluded",
                                                    {{2, 3, U" 5"}, {2, 4, U"12"}, {2, 5, U"円"}},
                                                    {2, 2, 3, 5},
                                                    U" 512円"},
                                           FillCase{"BlockRowByRowEmptyCellsAddNothing",
                                                    {{2, 2, U"ab"}, {2, 3, U"c"}, {3, 2, U""}, {3, 3, U"d "}},
                                                    {2, 3, 2, 3},
                                                    U"abcd "},
                                           FillCase{"OneEmptyCell", {{7, 7, U""}}, {7, 7, 7, 7}, U""}),
                         [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST(InputDialog, CheckBoxShowsAndSetsVerticalWritingAtOnce)
{
    ProgramState state = MarkedSheet({.visibleColumns = 33});
    EXPECT_FALSE(LoadInputDialog(state.worksheet, state.drawing).verticalWriting);
    // The setting changes on the click itself, and the next load shows it.
    OnVerticalWritingClicked(state.drawing, true);
    // Cancel only closes the dialog; the setting is already made.
    EXPECT_TRUE(state.drawing.VerticalWriting);
    EXPECT_TRUE(LoadInputDialog(state.worksheet, state.drawing).verticalWriting);
    OnVerticalWritingClicked(state.drawing, false);
    EXPECT_FALSE(state.drawing.VerticalWriting);
}

TEST(InputDialog, OkPlacesAtTheSelectionOfThatMoment)
{
    ProgramState state = MarkedSheet({.visibleColumns = 33});
    Select(state, {2, 2, 2, 2});
    LoadInputDialog(state.worksheet, state.drawing);
    // The selection changes after loading; OK uses this one, row 6, column 5, so "abc" becomes
    // "ab" there and "c" in column 6.
    Select(state, {6, 6, 5, 5});
    const CellGrid before = state.worksheet.cells();
    FakeMessageBox messages;

    OnInputDialogOk(state, U"abc", messages);

    EXPECT_EQ(Differences(withChanges(before, {{6, 5, U"ab"}, {6, 6, U"c"}}), state.worksheet.cells()), "");
    EXPECT_TRUE(state.editing.commands.undo);
    // A placement that succeeds shows no message.
    EXPECT_TRUE(messages.shown.empty());
}

TEST(InputDialog, OkWritesDownwardsWithVerticalWriting)
{
    ProgramState state = MarkedSheet({.visibleColumns = 33});
    Select(state, {2, 2, 2, 2});
    // With vertical writing each character takes one cell down the column, so the digits are not
    // right-aligned as a number.
    OnVerticalWritingClicked(state.drawing, true);
    FakeMessageBox messages;
    OnInputDialogOk(state, U"12", messages);
    EXPECT_EQ(state.worksheet.text(2, 2), U"1");
    EXPECT_EQ(state.worksheet.text(3, 2), U"2");
}

TEST(InputDialog, ABlockEditedInPlaceFlowsBackThroughTheBlock)
{
    ProgramState state = MarkedSheet({.visibleColumns = 33});
    Select(state, {2, 3, 2, 4});
    const std::vector<CellText> block = {{2, 2, U"ab"}, {2, 3, U"cd"}, {2, 4, U"ef"},
                                         {3, 2, U"gh"}, {3, 3, U"ij"}, {3, 4, U"k"}};
    for (const auto& cell : block)
        state.worksheet.setText(cell.row, cell.column, cell.text);
    const CellGrid before = state.worksheet.cells();
    FakeMessageBox messages;

    const InputDialogContent content = LoadInputDialog(state.worksheet, state.drawing);
    // Three selected columns at two characters a cell: ab, cd, ef in row 2, then gh, ij, k in row
    // 3.
    ASSERT_EQ(content.text, U"abcdefghijk");
    // Only the two characters that fall in row 3, column 3 differ, so that is the one cell whose
    // text changes.
    OnInputDialogOk(state, U"abcdefgh!!k", messages);

    EXPECT_EQ(Differences(withChanges(before, {{3, 3, U"!!"}}), state.worksheet.cells()), "");
}

TEST(InputDialog, OkWithANumberRightAlignsItInTheBlocksLastRow)
{
    ProgramState state = MarkedSheet({.visibleColumns = 33});
    Select(state, {2, 3, 2, 4});
    const CellGrid before = state.worksheet.cells();
    FakeMessageBox messages;
    // Five digits right-align in the block's last row, row 3, ending at column 4. The odd count
    // gives the first cell a leading blank: " 1", then "23" and "45".
    OnInputDialogOk(state, U"12345", messages);
    EXPECT_EQ(Differences(withChanges(before, {{3, 2, U" 1"}, {3, 3, U"23"}, {3, 4, U"45"}}), state.worksheet.cells()),
              "");
}

TEST(InputDialog, AFailedPlacementIsReported)
{
    ProgramState state = MarkedSheet({.visibleColumns = 33});
    Select(state, {4, 4, 9, 9});
    // The undo buffer keeps only columns 0 to 10, while "abcdefgh" from column 9 needs columns 9
    // to 12, so the placement fails part-way.
    state.editing.undoBuffer.resize(80, 11);
    FakeMessageBox messages;
    OnInputDialogOk(state, U"abcdefgh", messages);
    // Exactly one message, with the expected text and title.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, U"不正な入力をした可能性があります");
    EXPECT_EQ(messages.shown[0].title, U"ｴﾗｰ");
    // The cell written before the failure, column 10, keeps its new text.
    EXPECT_EQ(state.worksheet.text(4, 10), U"cd");
}

}  // namespace
}  // namespace tabulo
