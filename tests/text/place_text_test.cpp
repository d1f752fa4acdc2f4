/*
 * Tests PlaceTypedText, which writes a typed text into the worksheet's selection, and the helpers
 * PlaceRightAligned and LayOutTypedText. Each placement gets the text together with the number
 * ReadLeadingNumber reads from it. A number is laid out right-aligned, two half-width characters a
 * cell, and other text left-aligned. Vertical writing puts one character a cell down the first
 * selected column. The tests check the changed cells, the Overwrite record and its rectangle, the
 * undo command, the current cell and the view's left column. Through restoreRecordedCells they
 * also check that the undo buffer holds the earlier cells.
 */
#include <gtest/gtest.h>

#include "base/read_number.h"
#include "exchange/text_decoding.h"
#include "text/place_text.h"
#include "text/text_test_support.h"

namespace tabulo {
namespace {

using testing::CellText;
using testing::Differences;
using testing::MarkedSheet;
using testing::restoreRecordedCells;
using testing::Select;
using testing::withChanges;

// recorded is the edit record's rectangle. currentRow and currentColumn are checked only when
// written is not empty; otherwise the current cell must stay where it was.
struct PlaceCase {
    const char* name;
    std::u32string text;
    bool vertical;
    CellRect selection;
    std::vector<CellText> written;  // every cell that changes
    CellRect recorded;
    int currentRow;
    int currentColumn;
};

void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlaceTypedTextCases : public ::testing::TestWithParam<PlaceCase> {};

// Each case types a text as a user would (its value read from it) onto a
// worksheet full of marks, and checks the whole worksheet, the edit record,
// the undo command and the current cell; then puts the recorded rectangle
// back from the undo buffer, as undo does, and expects the worksheet as it
// was before.
TEST_P(PlaceTypedTextCases, WritesTheCellsAndRecordsAnUndoableOverwrite)
{
    const PlaceCase& c = GetParam();
    // Every cell starts with a mark, so any write, an emptying one included, shows as a
    // difference.
    ProgramState state = MarkedSheet({.visibleColumns = 33});
    state.worksheet.setSelection(c.selection);
    const CellGrid before = state.worksheet.cells();
    state.drawing.VerticalWriting = c.vertical;
    // Kept to check that a placement writing nothing leaves the current cell alone.
    const int startRow = state.worksheet.currentRow();
    const int startColumn = state.worksheet.currentColumn();

    // The number read from the text goes in with it, and the layout depends on both.
    PlaceTypedText(state, c.text, ReadLeadingNumber(c.text));

    EXPECT_EQ(Differences(withChanges(before, c.written), state.worksheet.cells()), "");
    EXPECT_EQ(state.editing.editRecord.kind, EditKind::Overwrite);
    // Example of a flow: with columns 2 to 4 selected over rows 2 and 3, "abcdefgh" fills row 2
    // with ab, cd, ef and starts row 3 with gh, so the record is the whole selection. Rows the
    // text never reaches lose only their first cell. A single selected column lets the first row
    // run right until the text fits.
    EXPECT_EQ(state.editing.editRecord.rect, c.recorded);
    EXPECT_TRUE(state.editing.commands.undo);
    // Placing never changes the selection in any case here.
    EXPECT_EQ(state.worksheet.selection(), c.selection);
    if (c.written.empty()) {
        EXPECT_EQ(state.worksheet.currentRow(), startRow);
        EXPECT_EQ(state.worksheet.currentColumn(), startColumn);
    } else {
        // For text the current cell is the last written one, e.g. row 4, column 11 for "abc" at
        // column 10. For a number it is the leftmost written one, e.g. column 9 for "123". For
        // vertical writing it is the last written row.
        EXPECT_EQ(state.worksheet.currentRow(), c.currentRow);
        EXPECT_EQ(state.worksheet.currentColumn(), c.currentColumn);
    }

    // Undo restores the sheet only if the recorded rectangle covers every written cell and the
    // buffer holds their earlier texts.
    restoreRecordedCells(state);
    EXPECT_EQ(Differences(before, state.worksheet.cells()), "") << "after undo";
}

// A one-cell rectangle; CellRect lists first row, last row, first column, last column.
constexpr CellRect cell(int row, int column)
{
    return CellRect{row, row, column, column};
}

// Worked numbers: "123" at column 10 has an odd count, so " 1" goes to column 9 and "23" to column
// 10, and the record spans columns 9 to 10. A full-width character takes a cell alone, so "aあbc"
// gives a, あ, bc. At the last column, 79, text is cut to one cell. Empty text records an empty
// rectangle such as columns 10 to 9. Vertical text stops at row 79 or at the selection's last row.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceTypedTextCases,
    ::testing::Values(
        // Numbers: right-aligned, ending at the last selected column.
        PlaceCase{"TwoDigits", U"12", false, cell(4, 10), {{4, 10, U"12"}}, cell(4, 10), 4, 10},
        PlaceCase{"ThreeDigits", U"123", false, cell(4, 10), {{4, 9, U" 1"}, {4, 10, U"23"}}, {4, 4, 9, 10}, 4, 9},
        PlaceCase{"FourDigits", U"1234", false, cell(4, 10), {{4, 9, U"12"}, {4, 10, U"34"}}, {4, 4, 9, 10}, 4, 9},
        PlaceCase{
            "DigitAndFullWidth", U"5円", false, cell(4, 10), {{4, 9, U" 5"}, {4, 10, U"円"}}, {4, 4, 9, 10}, 4, 9},
        PlaceCase{"BlanksAroundANumberGo", U"  42 ", false, cell(4, 10), {{4, 10, U"42"}}, cell(4, 10), 4, 10},
        PlaceCase{"MinusAndDigit", U"-5", false, cell(4, 10), {{4, 10, U"-5"}}, cell(4, 10), 4, 10},
        PlaceCase{"NumberReachesLeftOfTheSelection",
                  U"12345",
                  false,
                  cell(4, 10),
                  {{4, 8, U" 1"}, {4, 9, U"23"}, {4, 10, U"45"}},
                  {4, 4, 8, 10},
                  4,
                  8},
        PlaceCase{"NumberTooWideLosesItsLeft", U"123456", false, cell(4, 5), {{4, 5, U"56"}}, cell(4, 5), 4, 5},
        PlaceCase{"NumberInTheLastSelectedRowOnly",
                  U"123",
                  false,
                  {3, 6, 10, 10},
                  {{6, 9, U" 1"}, {6, 10, U"23"}},
                  {6, 6, 9, 10},
                  6,
                  9},
        // Text: left-aligned from the first selected cell.
        PlaceCase{"LoneZeroIsText", U"0", false, cell(4, 10), {{4, 10, U"0"}}, cell(4, 10), 4, 10},
        PlaceCase{"Letters", U"abc", false, cell(4, 10), {{4, 10, U"ab"}, {4, 11, U"c"}}, {4, 4, 10, 11}, 4, 11},
        PlaceCase{"ApostropheMakesDigitsText",
                  U"'123",
                  false,
                  cell(4, 10),
                  {{4, 10, U"12"}, {4, 11, U"3"}},
                  {4, 4, 10, 11},
                  4,
                  11},
        PlaceCase{"FiveLettersFromColumnOne",
                  U"abcde",
                  false,
                  cell(4, 1),
                  {{4, 1, U"ab"}, {4, 2, U"cd"}, {4, 3, U"e"}},
                  {4, 4, 1, 3},
                  4,
                  3},
        PlaceCase{"FullWidthBreaksThePairs",
                  U"aあbc",
                  false,
                  cell(4, 1),
                  {{4, 1, U"a"}, {4, 2, U"あ"}, {4, 3, U"bc"}},
                  {4, 4, 1, 3},
                  4,
                  3},
        PlaceCase{"TextIsNotTrimmed", U" a", false, cell(4, 1), {{4, 1, U" a"}}, cell(4, 1), 4, 1},
        PlaceCase{"LastDataColumnKeepsTheFirstPair", U"abcd", false, cell(4, 79), {{4, 79, U"ab"}}, cell(4, 79), 4, 79},
        PlaceCase{"LastDataColumnKeepsOneFullWidth", U"あい", false, cell(4, 79), {{4, 79, U"あ"}}, cell(4, 79), 4, 79},
        PlaceCase{"EmptyTextWritesNothing", U"", false, cell(4, 10), {}, {4, 4, 10, 9}, 0, 0},
        PlaceCase{"LoneApostropheWritesNothing", U"'", false, cell(4, 10), {}, {4, 4, 10, 9}, 0, 0},
        // Text over several selected columns flows from row to row.
        PlaceCase{"FlowsOverTwoRowsOfThreeColumns",
                  U"abcdefgh",
                  false,
                  {2, 3, 2, 4},
                  {{2, 2, U"ab"}, {2, 3, U"cd"}, {2, 4, U"ef"}, {3, 2, U"gh"}},
                  {2, 3, 2, 4},
                  3,
                  2},
        PlaceCase{"RowsAfterTheTextRanOutLoseTheirFirstCell",
                  U"abcdef",
                  false,
                  {2, 4, 2, 4},
                  {{2, 2, U"ab"}, {2, 3, U"cd"}, {2, 4, U"ef"}, {3, 2, U""}, {4, 2, U""}},
                  {2, 4, 2, 4},
                  4,
                  2},
        PlaceCase{"FlowIsCutAtTheSelectionsEnd",
                  U"abcdefghij",
                  false,
                  {2, 3, 2, 3},
                  {{2, 2, U"ab"}, {2, 3, U"cd"}, {3, 2, U"ef"}, {3, 3, U"gh"}},
                  {2, 3, 2, 3},
                  3,
                  3},
        PlaceCase{"OneColumnOverRowsRunsRightInTheFirstRow",
                  U"abcdef",
                  false,
                  {2, 3, 2, 2},
                  {{2, 2, U"ab"}, {2, 3, U"cd"}, {2, 4, U"ef"}, {3, 2, U""}},
                  {2, 3, 2, 4},
                  3,
                  2},
        PlaceCase{"EmptyTextEmptiesTheFirstColumnOfASelectedBlock",
                  U"",
                  false,
                  {2, 3, 2, 4},
                  {{2, 2, U""}, {3, 2, U""}},
                  {2, 3, 2, 2},
                  3,
                  2},
        // Vertical writing: one character a cell, down the first column.
        PlaceCase{"VerticalThreeCharacters",
                  U"aあ1",
                  true,
                  cell(5, 2),
                  {{5, 2, U"a"}, {6, 2, U"あ"}, {7, 2, U"1"}},
                  {5, 7, 2, 2},
                  7,
                  2},
        PlaceCase{"VerticalNumberIsNotRightAligned",
                  U"12",
                  true,
                  cell(5, 2),
                  {{5, 2, U"1"}, {6, 2, U"2"}},
                  {5, 6, 2, 2},
                  6,
                  2},
        PlaceCase{"VerticalStopsAtTheLastRow",
                  U"abc",
                  true,
                  cell(78, 2),
                  {{78, 2, U"a"}, {79, 2, U"b"}},
                  {78, 79, 2, 2},
                  79,
                  2},
        PlaceCase{"VerticalEmptiesTheRestOfTheSelectedRows",
                  U"ab",
                  true,
                  {5, 8, 2, 3},
                  {{5, 2, U"a"}, {6, 2, U"b"}, {7, 2, U""}, {8, 2, U""}},
                  {5, 8, 2, 2},
                  8,
                  2},
        PlaceCase{"VerticalIsCutAtTheSelectedRows",
                  U"abcd",
                  true,
                  {5, 6, 2, 2},
                  {{5, 2, U"a"}, {6, 2, U"b"}},
                  {5, 6, 2, 2},
                  6,
                  2},
        PlaceCase{"VerticalEmptyText", U"", true, cell(5, 2), {}, {5, 4, 2, 2}, 0, 0}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST(PlaceTypedText, SavesEachCellOnceSoUndoGetsTheTextFromBeforeThePlacement)
{
    // The lone digit is written and then given its blank: the undo buffer
    // must still hold what the cell had before either write.
    ProgramState state = MarkedSheet({.visibleColumns = 33});
    state.worksheet.setText(4, 9, U"x");
    Select(state, {4, 4, 10, 10});
    // The three digits are laid out as " 1" and "23" ending at column 10, so column 9 gets the
    // lone digit with its blank.
    PlaceTypedText(state, U"123", 123);
    EXPECT_EQ(state.worksheet.text(4, 9), U" 1");
    EXPECT_EQ(state.editing.undoBuffer.text(4, 9), U"x");
}

TEST(PlaceTypedText, EmptyTextEnablesUndoThatChangesNothing)
{
    ProgramState state = MarkedSheet({.visibleColumns = 33});
    ASSERT_FALSE(state.editing.commands.undo);
    Select(state, {4, 4, 10, 10});
    const CellGrid before = state.worksheet.cells();
    // Nothing is written, yet undo is enabled and the record's rectangle is empty, so restoring it
    // changes nothing.
    PlaceTypedText(state, U"", 0);
    EXPECT_TRUE(state.editing.commands.undo);
    EXPECT_TRUE(state.editing.editRecord.rect.isEmpty());
    restoreRecordedCells(state);
    EXPECT_EQ(Differences(before, state.worksheet.cells()), "");
}

// column is the single selected column in row 4; leftBefore and leftAfter are the view's left
// column before and after placing.
struct ScrollCase {
    const char* name;
    std::u32string text;
    int column;
    int visibleColumns;
    int leftBefore;
    int leftAfter;
};

void PrintTo(const ScrollCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlaceTypedTextScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(PlaceTypedTextScroll, KeepsTheEndOfTheTextInView)
{
    const ScrollCase& c = GetParam();
    ProgramState state = MarkedSheet({.visibleColumns = 33});
    // The view width set here replaces the 33 given to MarkedSheet.
    state.view.VisibleColumns = c.visibleColumns;
    state.worksheet.setLeftColumn(c.leftBefore);
    Select(state, {4, 4, c.column, c.column});
    PlaceTypedText(state, c.text, ReadLeadingNumber(c.text));
    EXPECT_EQ(state.worksheet.leftColumn(), c.leftAfter);
}

// Worked numbers: "ab" at column 34 ends past the last visible column, 33, so the left column
// becomes 8 and columns 8 to 40 show, six more after the end. "abcd" at 40 ends at 41 and moves
// the left column to 15. Near the right edge, with 33 visible, the left column goes no further
// than 45. Numbers leave the view alone. The result stays between column 1 and column 79.
INSTANTIATE_TEST_SUITE_P(Cases, PlaceTypedTextScroll,
                         ::testing::Values(ScrollCase{"EndInViewStays", U"ab", 10, 33, 1, 1},
                                           ScrollCase{"EndOnTheLastVisibleColumnStays", U"ab", 33, 33, 1, 1},
                                           ScrollCase{"EndPastTheViewBringsItSevenColumnsIn", U"ab", 34, 33, 1, 8},
                                           ScrollCase{"FarPastTheView", U"abcd", 40, 33, 1, 15},
                                           ScrollCase{"NearTheRightEdgeShowsTheLastColumns", U"ab", 77, 33, 1, 45},
                                           ScrollCase{"TextCutAtTheEdge", U"abcdef", 78, 33, 1, 45},
                                           ScrollCase{"AlreadyScrolledFarEnough", U"ab", 50, 33, 30, 30},
                                           ScrollCase{"NumbersDoNotScroll", U"1234", 60, 33, 1, 1},
                                           ScrollCase{"NeverPastTheLastColumn", U"ab", 76, 2, 1, 79},
                                           ScrollCase{"NeverBeforeColumnOne", U"ab", 79, 78, 1, 1}),
                         [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

TEST(PlaceTypedText, OnASmallWorksheetTheViewStaysAtColumnOne)
{
    // 11 columns, 9 of them in view: the rule would put column 0 first.
    ProgramState state = MarkedSheet({.visibleColumns = 33});
    // ResizeAllGrids makes the worksheet 11 by 11, so column 10 is its last and "abc" keeps only
    // "ab" there.
    ResizeAllGrids(state, 11, 11);
    state.view.VisibleColumns = 9;
    Select(state, {2, 2, 10, 10});
    PlaceTypedText(state, U"abc", 0);
    EXPECT_EQ(state.worksheet.text(2, 10), U"ab");
    EXPECT_EQ(state.worksheet.leftColumn(), 1);
    // The record covers just the one cell written.
    EXPECT_EQ(state.editing.editRecord.rect, (CellRect{2, 2, 10, 10}));
}

TEST(PlaceRightAligned, PlacesFiguresThatDoNotReadAsNumbers)
{
    struct Figure {
        std::u32string text;
        std::vector<CellText> written;
        CellRect recorded;
    };
    // The six characters of the first figure fill three cells ending at column 10 with no blank.
    // The single "." gets a leading blank to make a pair.
    const Figure figures[] = {
        {U"1,234.", {{4, 8, U"1,"}, {4, 9, U"23"}, {4, 10, U"4."}}, {4, 4, 8, 10}},
        {U".", {{4, 10, U" ."}}, {4, 4, 10, 10}},
    };
    for (const Figure& f : figures) {
        ProgramState state = MarkedSheet({.visibleColumns = 33});
        Select(state, {4, 4, 10, 10});
        const CellGrid before = state.worksheet.cells();
        // PlaceRightAligned reports true when it writes.
        EXPECT_TRUE(PlaceRightAligned(state, f.text)) << ToUtf8(f.text);
        EXPECT_EQ(Differences(withChanges(before, f.written), state.worksheet.cells()), "") << ToUtf8(f.text);
        EXPECT_EQ(state.editing.editRecord.rect, f.recorded) << ToUtf8(f.text);
        EXPECT_TRUE(state.editing.commands.undo);
    }
}

TEST(PlaceRightAligned, BlankFigureLeavesTheRecordAndUndoAlone)
{
    ProgramState state = MarkedSheet({.visibleColumns = 33});
    Select(state, {4, 4, 10, 10});
    const CellGrid before = state.worksheet.cells();
    // A figure of blanks only gives false and writes nothing. Unlike empty text given to
    // PlaceTypedText, it leaves the record at its default and undo disabled.
    EXPECT_FALSE(PlaceRightAligned(state, U"   "));
    EXPECT_EQ(Differences(before, state.worksheet.cells()), "");
    EXPECT_EQ(state.editing.editRecord, EditRecord{});
    EXPECT_FALSE(state.editing.commands.undo);
}

// The cells a text takes, laid out on their own (as a table's fields are),
// are the cells typing it writes from a single selected cell: numbers end at
// that cell, other text starts there.
TEST(LayOutTypedText, GivesTheCellsTypingWrites)
{
    // cells are the laid-out cell texts from left to right. rightAligned tells whether they end at
    // the selected cell or start there.
    struct Case {
        std::u32string text;
        std::vector<std::u32string> cells;
        bool rightAligned;
    };
    // Examples: in "a表b" each letter beside the full-width character gets a cell of its own. Three
    // half-width characters pair as two and one. " -5 " loses its blanks. "12 kg" is right-aligned
    // as a whole, as " 1", "2 ", "kg".
    const Case cases[] = {
        {U"abcde", {U"ab", U"cd", U"e"}, false},
        {U"表ab", {U"表", U"ab"}, false},
        {U"a表b", {U"a", U"表", U"b"}, false},
        {U"ｱｲｳ", {U"ｱｲ", U"ｳ"}, false},
        {U"'123", {U"12", U"3"}, false},
        {U"0", {U"0"}, false},
        {U"", {}, false},
        {U"12", {U"12"}, true},
        {U"123", {U" 1", U"23"}, true},
        {U"1", {U" 1"}, true},
        {U"1表", {U" 1", U"表"}, true},
        {U" -5 ", {U"-5"}, true},
        {U"12 kg", {U" 1", U"2 ", U"kg"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        const double value = ReadLeadingNumber(c.text);
        const TypedTextCells laidOut = LayOutTypedText(c.text, value);
        EXPECT_EQ(laidOut.cells, c.cells);
        EXPECT_EQ(laidOut.rightAligned, c.rightAligned);

        ProgramState state = MarkedSheet({.visibleColumns = 33});
        Select(state, {4, 4, 40, 40});
        const CellGrid before = state.worksheet.cells();
        PlaceTypedText(state, c.text, value);
        const int n = static_cast<int>(c.cells.size());
        // With column 40 selected, n right-aligned cells take columns 41 - n to 40, e.g. 38 to 40
        // for three cells; text starts at column 40.
        const int first = c.rightAligned ? 40 - n + 1 : 40;
        std::vector<CellText> written;
        written.reserve(c.cells.size());
        for (int i = 0; i < n; ++i)
            written.push_back({4, first + i, c.cells[std::size_t(i)]});
        EXPECT_EQ(Differences(withChanges(before, written), state.worksheet.cells()), "");
    }
}

}  // namespace
}  // namespace tabulo
