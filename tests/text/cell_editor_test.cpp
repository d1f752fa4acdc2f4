/*
 * Checks the cell editor, a floating text box placed over the worksheet's current cell.
 * OpenCellEditor works out its position from the worksheet geometry, the header and cell sizes and
 * the pixel scale, and shows a message when that fails. Focus empties the editor, and losing focus
 * hides it. OnCellEditorKeyDown places the typed text only on Enter, two letters per cell from the
 * current cell across, and moves the editor and selection past what it filled; a number is instead
 * right-aligned to end at the editor's cell.
 */
#include <gtest/gtest.h>

#include <limits>

#include "text/cell_editor.h"
#include "text/text_test_support.h"
#include "worksheet/messages.h"

namespace tabulo {
namespace {

using testing::CellText;
using testing::Differences;
using testing::FakeMessageBox;
using testing::MarkedSheet;
using testing::Select;
using testing::withChanges;

// Key codes of Enter (carriage return) and Esc, as OnCellEditorKeyDown receives them.
constexpr int kEnter = 13;
constexpr int kEsc = 27;

struct PositionCase {
    const char* name;
    int currentRow;
    int currentColumn;
    int topRow;
    int leftColumn;
    int columnWidth;  // every column, the header's included
    int rowHeight;
    // Horizontal and vertical pixel scale, used as tx and ty in the formula below.
    PixelScale scale;
    EditorPosition expected;
};

void PrintTo(const PositionCase& c, std::ostream* os)
{
    *os << c.name;
}

class CellEditorPlace : public ::testing::TestWithParam<PositionCase> {};

TEST_P(CellEditorPlace, StandsOverTheCurrentCell)
{
    // For FurtherIn, columns 1 and 2 are in view before column 3: left = 120 + 15 + 250 + 2 × 265
    // + 15 = 930, and top = 600 + 210 + 3 × 225 + 15 = 1500.
    const PositionCase& c = GetParam();
    ProgramState state = MarkedSheet({.visibleColumns = 33});
    Worksheet& ws = state.worksheet;
    // The worksheet's left and top are 120 and 600, the values the position formula starts from.
    ws.setGeometry(120, 600, 8415, 4000);
    for (int col = 0; col < ws.columnCount(); ++col)
        ws.setColumnWidth(col, c.columnWidth);
    for (int row = 0; row < ws.rowCount(); ++row)
        ws.setRowHeight(row, c.rowHeight);
    ws.setTopRow(c.topRow);
    ws.setLeftColumn(c.leftColumn);
    ws.setCurrent(c.currentRow, c.currentColumn);

    CellEditor editor;
    editor.text = U"old";
    FakeMessageBox messages;
    ASSERT_TRUE(OpenCellEditor(state.worksheet, editor, c.scale, messages));
    EXPECT_TRUE(editor.visible);
    EXPECT_DOUBLE_EQ(editor.left, c.expected.left);
    EXPECT_DOUBLE_EQ(editor.top, c.expected.top);
    EXPECT_EQ(editor.text, U"");
    EXPECT_TRUE(messages.shown.empty());
}

// left = 120 + tx + header width + (width + tx) per column in view before the
// current one + tx; top = 600 + header height + (height + ty) per row + ty.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellEditorPlace,
    ::testing::Values(PositionCase{"FirstCell", 1, 1, 1, 1, 250, 210, {15, 15}, {400, 825}},
                      PositionCase{"FurtherIn", 4, 3, 1, 1, 250, 210, {15, 15}, {930, 1500}},
                      PositionCase{"ScrolledView", 4, 3, 2, 3, 250, 210, {15, 15}, {400, 1275}},
                      PositionCase{"ReducedViewOtherScreen", 3, 2, 1, 1, 175, 140, {20, 12}, {530, 1056}}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

TEST(CellEditor, WhenItsPlaceCannotBeWorkedOutTheUserIsTold)
{
    ProgramState state = MarkedSheet({.visibleColumns = 33});
    // A NaN left edge makes the position impossible to compute, so opening fails and the editor
    // stays hidden.
    state.worksheet.setGeometry(std::numeric_limits<float>::quiet_NaN(), 0, 8415, 4000);
    CellEditor editor;
    FakeMessageBox messages;
    EXPECT_FALSE(OpenCellEditor(state.worksheet, editor, {15, 15}, messages));
    EXPECT_FALSE(editor.visible);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, U"不正な操作がありました");
    EXPECT_EQ(messages.shown[0].title, U"ｴﾗｰ");
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
}

TEST(CellEditor, FocusEmptiesItAndLosingTheFocusHidesIt)
{
    CellEditor editor{true, 400, 825, U"ab"};
    OnCellEditorFocus(editor);
    EXPECT_EQ(editor.text, U"");
    EXPECT_TRUE(editor.visible);
    editor.text = U"cd";
    OnCellEditorFocusLost(editor);
    EXPECT_FALSE(editor.visible);
    EXPECT_EQ(editor.text, U"");
}

// The editor open over (4, 10) with the selection there, as after a key on
// the worksheet.
struct OpenEditor {
    ProgramState state = MarkedSheet({.visibleColumns = 33});
    CellEditor editor;
    FakeMessageBox messages;

    // Opens over (4, column), column 10 by default, with the selection on that cell; the
    // EXPECT_TRUE makes a failed open show up in every test that uses this.
    explicit OpenEditor(int column = 10)
    {
        state.worksheet.setGeometry(120, 600, 8415, 4000);
        state.worksheet.setCurrent(4, column);
        Select(state, {4, 4, column, column});
        EXPECT_TRUE(OpenCellEditor(state.worksheet, editor, {15, 15}, messages));
    }

    // Puts text in the editor and sends a key, Enter unless another is given, and returns what
    // OnCellEditorKeyDown returns.
    bool type(const std::u32string& text, int key = kEnter)
    {
        editor.text = text;
        return OnCellEditorKeyDown(state, editor, key, messages);
    }
};

TEST(CellEditor, TwoPairsOfLettersLandInTwoCellsAndTheEditorMovesOnEachTime)
{
    OpenEditor e;
    const CellGrid before = e.state.worksheet.cells();
    const double start = e.editor.left;

    // Each filled column moves the editor 251 units right and the selection one column on.
    EXPECT_TRUE(e.type(U"ab"));
    EXPECT_DOUBLE_EQ(e.editor.left, start + 251);
    EXPECT_EQ(e.state.worksheet.selection(), (CellRect{4, 4, 11, 11}));
    EXPECT_EQ(e.editor.text, U"");

    EXPECT_TRUE(e.type(U"cd"));
    EXPECT_DOUBLE_EQ(e.editor.left, start + 502);
    EXPECT_EQ(e.state.worksheet.selection(), (CellRect{4, 4, 12, 12}));

    EXPECT_EQ(Differences(withChanges(before, {{4, 10, U"ab"}, {4, 11, U"cd"}}), e.state.worksheet.cells()), "");
    EXPECT_TRUE(e.editor.visible);
    EXPECT_EQ(e.editor.text, U"");
    EXPECT_TRUE(e.messages.shown.empty());
}

TEST(CellEditor, TextMovesTheEditorOneStepPerColumnItFilled)
{
    OpenEditor e(1);
    const double start = e.editor.left;
    // From column 1, five letters fill columns 1 to 3 (ab, cd, e), so the editor moves three steps
    // and the selection lands on column 4.
    e.type(U"abcde");
    EXPECT_DOUBLE_EQ(e.editor.left, start + 3 * 251);
    EXPECT_EQ(e.state.worksheet.selection(), (CellRect{4, 4, 4, 4}));
}

TEST(CellEditor, ANumberStaysUnderTheEditorAndTheSelectionMovesPastIt)
{
    OpenEditor e;
    const double start = e.editor.left;
    // The number is right-aligned, so its last two digits stay in column 10 and the first spills
    // left into column 9; the editor does not move.
    EXPECT_TRUE(e.type(U"123"));
    EXPECT_EQ(e.state.worksheet.text(4, 9), U" 1");
    EXPECT_EQ(e.state.worksheet.text(4, 10), U"23");
    EXPECT_DOUBLE_EQ(e.editor.left, start);
    EXPECT_EQ(e.state.worksheet.selection(), (CellRect{4, 4, 11, 11}));
}

TEST(CellEditor, TextEndingInTheLastDataColumnLeavesTheSelectionThere)
{
    OpenEditor e(78);
    // Six letters from column 78 fill 78 and 79, and the selection stops on 79 instead of moving
    // past it.
    e.type(U"abcdef");
    EXPECT_EQ(e.state.worksheet.text(4, 78), U"ab");
    EXPECT_EQ(e.state.worksheet.text(4, 79), U"cd");
    EXPECT_EQ(e.state.worksheet.selection(), (CellRect{4, 4, 79, 79}));
}

TEST(CellEditor, SelectedRowsStayWhenTheSelectionMoves)
{
    OpenEditor e;
    Select(e.state, {2, 3, 2, 4});
    // The selection spans rows 2 to 3; after placing, it keeps those rows and only its columns
    // change.
    e.type(U"abcdefgh");
    EXPECT_EQ(e.state.worksheet.selection(), (CellRect{2, 3, 5, 5}));
}

TEST(CellEditor, AlwaysWritesAcrossAndClearsVerticalWriting)
{
    OpenEditor e;
    // Vertical writing set beforehand is ignored: the text runs across, and the flag ends up
    // false.
    e.state.drawing.VerticalWriting = true;
    e.type(U"abc");
    EXPECT_EQ(e.state.worksheet.text(4, 10), U"ab");
    EXPECT_EQ(e.state.worksheet.text(4, 11), U"c");
    EXPECT_FALSE(e.state.drawing.VerticalWriting);
}

TEST(CellEditor, OnlyEnterWithTextPlaces)
{
    struct Key {
        const char* name;
        std::u32string text;
        int key;
    };
    // Enter on an empty editor, Esc and an ordinary letter key all return false and leave the
    // cells, edit record, undo command, selection and editor position untouched, with the text
    // still in the editor.
    const Key keys[] = {{"EnterOnEmpty", U"", kEnter}, {"Esc", U"ab", kEsc}, {"Letter", U"ab", 'C'}};
    for (const Key& k : keys) {
        OpenEditor e;
        const CellGrid before = e.state.worksheet.cells();
        const double start = e.editor.left;
        EXPECT_FALSE(e.type(k.text, k.key)) << k.name;
        EXPECT_EQ(Differences(before, e.state.worksheet.cells()), "") << k.name;
        EXPECT_EQ(e.state.editing.editRecord, EditRecord{}) << k.name;
        EXPECT_FALSE(e.state.editing.commands.undo) << k.name;
        EXPECT_EQ(e.state.worksheet.selection(), (CellRect{4, 4, 10, 10})) << k.name;
        EXPECT_DOUBLE_EQ(e.editor.left, start) << k.name;
        EXPECT_TRUE(e.editor.visible) << k.name;
        EXPECT_EQ(e.editor.text, k.text) << k.name;
    }
}

TEST(CellEditor, AFailedPlacementIsReportedAndKeepsWhatWasWritten)
{
    // An undo buffer that lost its columns beyond 10: saving column 11 fails.
    OpenEditor e(9);
    e.state.editing.undoBuffer.resize(80, 11);
    // Placement still returns true after the message: ab and cd stay in columns 9 and 10, column
    // 11 still holds ・, the selection stays on 9, and the editor keeps all its text.
    EXPECT_TRUE(e.type(U"abcdefgh"));
    ASSERT_EQ(e.messages.shown.size(), 1u);
    EXPECT_EQ(e.messages.shown[0].text, U"不正な入力をした可能性があります");
    EXPECT_EQ(e.messages.shown[0].title, U"ｴﾗｰ");
    EXPECT_EQ(e.messages.shown[0].buttons, Buttons::Ok);
    EXPECT_EQ(e.state.worksheet.text(4, 9), U"ab");
    EXPECT_EQ(e.state.worksheet.text(4, 10), U"cd");
    EXPECT_EQ(e.state.worksheet.text(4, 11), U"・");
    EXPECT_EQ(e.state.worksheet.selection(), (CellRect{4, 4, 9, 9}));
    EXPECT_EQ(e.editor.text, U"abcdefgh");
}

}  // namespace
}  // namespace tabulo
