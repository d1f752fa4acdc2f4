/*
 * Checks Confirm, which draws the drawing settings over the selection: a box-drawing frame, a
 * frame made of the input text, or the input written into every selected cell. It also checks the
 * mouse-mode toggle and what a mouse release on the worksheet does. Each drawing case starts from
 * a sheet whose data cells hold one mark, draws through ConfirmOver, and compares the rectangle,
 * the ring of cells around it, the current cell and the selection. Drawing saves the selected
 * cells' old text into the undo buffer, records an overwrite of the selection and turns undo on;
 * the no-setting mode changes nothing.
 */
#include "drawing/confirm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/drawing_choices.h"
#include "support/confirm_over.h"
#include "support/marked_sheet.h"
#include "support/started_state.h"
#include "worksheet/program_state.h"

namespace tabulo {
namespace {

using testing::ConfirmOver;
using testing::MarkedSheet;
using testing::StartedState;
using Rows = std::vector<std::vector<std::u32string>>;

// Every data cell holds this before drawing, so cells a frame leaves alone
// are easy to tell from cells it wrote.
const std::u32string kOld = U"旧";

// Copies a rectangle's texts row by row, from firstRow to lastRow and firstColumn to lastColumn
// inclusive, for comparison with an expected table.
Rows cellsOf(const Worksheet& ws, const CellRect& rect)
{
    Rows rows;
    for (int r = rect.firstRow; r <= rect.lastRow; ++r) {
        rows.emplace_back();
        for (int c = rect.firstColumn; c <= rect.lastColumn; ++c)
            rows.back().push_back(ws.text(r, c));
    }
    return rows;
}

// The ring of cells just around a rectangle must not be touched.
void expectRingUntouched(const Worksheet& ws, const CellRect& rect, const std::u32string& text, const char* name)
{
    // Walks the rectangle widened by one cell on every side and checks only the cells outside it,
    // so a frame that spills past its selection fails here.
    for (int r = rect.firstRow - 1; r <= rect.lastRow + 1; ++r) {
        for (int c = rect.firstColumn - 1; c <= rect.lastColumn + 1; ++c) {
            if (!rect.contains(r, c)) {
                EXPECT_EQ(ws.text(r, c), text) << name << " cell " << r << "," << c;
            }
        }
    }
}

TEST(Confirm, FramesByKindAndPosition)
{
    // input is the input box's text, which the special frame and line mode write.
    struct Case {
        const char* name;
        CellRect rect;
        DrawMode mode;
        LineKind kind;
        std::u32string input;
        Rows expected;
    };
    // U+FF5C is the thin frame's vertical edge, U+FF0A the full-width asterisk.
    const Case cases[] = {
        {"thin 3 x 4",
         {2, 4, 3, 6},
         DrawMode::Frame,
         LineKind::Thin,
         U"",
         {{U"┌", U"─", U"─", U"┐"}, {U"\uFF5C", kOld, kOld, U"\uFF5C"}, {U"└", U"─", U"─", U"┘"}}},
        {"thick 3 x 4",
         {2, 4, 3, 6},
         DrawMode::Frame,
         LineKind::Thick,
         U"",
         {{U"┏", U"━", U"━", U"┓"}, {U"┃", kOld, kOld, U"┃"}, {U"┗", U"━", U"━", U"┛"}}},
        {"plus-minus 3 x 4",
         {2, 4, 3, 6},
         DrawMode::Frame,
         LineKind::PlusMinus,
         U"",
         {{U"+-", U"--", U"--", U"-+"}, {U"+ ", kOld, kOld, U" +"}, {U"+-", U"--", U"--", U"-+"}}},
        {"thin single cell", {5, 5, 5, 5}, DrawMode::Frame, LineKind::Thin, U"", {{U"┌"}}},
        {"thick single cell", {5, 5, 5, 5}, DrawMode::Frame, LineKind::Thick, U"", {{U"┏"}}},
        {"plus-minus single cell", {5, 5, 5, 5}, DrawMode::Frame, LineKind::PlusMinus, U"", {{U"+-"}}},
        {"thin one row", {5, 5, 2, 4}, DrawMode::Frame, LineKind::Thin, U"", {{U"┌", U"─", U"┐"}}},
        {"thin one column", {2, 4, 5, 5}, DrawMode::Frame, LineKind::Thin, U"", {{U"┌"}, {U"\uFF5C"}, {U"└"}}},
        {"thick 2 x 2", {7, 8, 7, 8}, DrawMode::Frame, LineKind::Thick, U"", {{U"┏", U"┓"}, {U"┗", U"┛"}}},
        {"special frame with an asterisk",
         {2, 4, 2, 4},
         DrawMode::SpecialFrame,
         LineKind::Thin,
         U"\uFF0A",
         {{U"\uFF0A", U"\uFF0A", U"\uFF0A"}, {U"\uFF0A", kOld, U"\uFF0A"}, {U"\uFF0A", U"\uFF0A", U"\uFF0A"}}},
        {"special frame, thick kind does not show",
         {2, 4, 2, 4},
         DrawMode::SpecialFrame,
         LineKind::Thick,
         U"\uFF0A",
         {{U"\uFF0A", U"\uFF0A", U"\uFF0A"}, {U"\uFF0A", kOld, U"\uFF0A"}, {U"\uFF0A", U"\uFF0A", U"\uFF0A"}}},
        {"special frame, plus-minus kind does not show",
         {2, 4, 2, 4},
         DrawMode::SpecialFrame,
         LineKind::PlusMinus,
         U"\uFF0A",
         {{U"\uFF0A", U"\uFF0A", U"\uFF0A"}, {U"\uFF0A", kOld, U"\uFF0A"}, {U"\uFF0A", U"\uFF0A", U"\uFF0A"}}},
        {"special frame with an empty input box",
         {2, 4, 2, 4},
         DrawMode::SpecialFrame,
         LineKind::Thin,
         U"",
         {{U"", U"", U""}, {U"", kOld, U""}, {U"", U"", U""}}},
        {"special frame writes a long text whole",
         {3, 3, 3, 4},
         DrawMode::SpecialFrame,
         LineKind::Thin,
         U"罫線の枠",
         {{U"罫線の枠", U"罫線の枠"}}},
    };
    // A fresh marked sheet for each case keeps one drawing from hiding another's stray write.
    for (const Case& c : cases) {
        ProgramState state = MarkedSheet({.mark = kOld});
        ConfirmOver(state, c.rect, c.mode, c.kind, c.input);
        // A frame writes corners and edges and leaves the interior cells holding the mark. A
        // one-cell frame shows only its top-left corner, a one-row frame only its top edge and
        // corners, and a one-column frame only its left side. The special frame writes the input
        // text whole into every border cell whatever the line kind, and an empty input empties
        // those cells.
        EXPECT_EQ(cellsOf(state.worksheet, c.rect), c.expected) << c.name;
        expectRingUntouched(state.worksheet, c.rect, kOld, c.name);
        // After drawing, the current cell is the bottom-right corner and the selection is still
        // the rectangle.
        EXPECT_EQ(state.worksheet.currentRow(), c.rect.lastRow) << c.name;
        EXPECT_EQ(state.worksheet.currentColumn(), c.rect.lastColumn) << c.name;
        EXPECT_EQ(state.worksheet.selection(), c.rect) << c.name;
    }
}

TEST(Confirm, PlusMinusFrameLinesUpItsPlusSignsInTheText)
{
    ProgramState state = MarkedSheet({.mark = U""});
    const CellRect rect{2, 4, 3, 6};
    // Plus-minus cells are two half-width characters each, so three rows of four cells make
    // eight-character lines.
    ConfirmOver(state, rect, DrawMode::Frame, LineKind::PlusMinus, U"");
    // Each cell is two half-width columns, an empty one two blanks.
    std::vector<std::u32string> lines;
    for (const auto& row : cellsOf(state.worksheet, rect)) {
        std::u32string line;
        for (const auto& cell : row)
            line += cell.empty() ? U"  " : cell;
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::u32string>{U"+------+", U"+      +", U"+------+"}));
}

TEST(Confirm, LineModeWritesTheFirstCharacterOrTheFirstTwoInPlusMinus)
{
    struct Case {
        LineKind kind;
        std::u32string input;
        std::u32string written;
    };
    const Case cases[] = {
        {LineKind::Thin, U"ab", U"a"},        {LineKind::PlusMinus, U"ab", U"ab"}, {LineKind::Thick, U"abc", U"a"},
        {LineKind::PlusMinus, U"abc", U"ab"}, {LineKind::PlusMinus, U"x", U"x"},   {LineKind::Thin, U"─", U"─"},
        {LineKind::Thin, U"┼罫", U"┼"},       {LineKind::Thin, U"", U""},          {LineKind::PlusMinus, U"", U""},
    };
    const CellRect rect{3, 4, 2, 4};
    for (const Case& c : cases) {
        ProgramState state = MarkedSheet({.mark = kOld});
        ConfirmOver(state, rect, DrawMode::Line, c.kind, c.input);
        // Line mode writes the same text into all six cells: the input's first character, or its
        // first two in plus-minus, and nothing for an empty input.
        const Rows expected(2, std::vector<std::u32string>(3, c.written));
        EXPECT_EQ(cellsOf(state.worksheet, rect), expected) << "kind " << IndexOf(c.kind);
        expectRingUntouched(state.worksheet, rect, kOld, "line mode");
        EXPECT_EQ(state.worksheet.currentRow(), 4);
        EXPECT_EQ(state.worksheet.currentColumn(), 4);
    }
}

TEST(Confirm, LineModeOverAWholeRow)
{
    ProgramState state = MarkedSheet({.mark = kOld});
    // Columns 1 to the last, with column 0 skipped; the 79 expected cells follow from the started
    // sheet's column count.
    const CellRect row{6, 6, 1, state.ColumnCount() - 1};
    ConfirmOver(state, row, DrawMode::Line, LineKind::Thin, U"─");
    EXPECT_EQ(cellsOf(state.worksheet, row), Rows(1, std::vector<std::u32string>(79, U"─")));
    // The rows just above and below keep the mark at the row's first and last columns.
    EXPECT_EQ(state.worksheet.text(5, 1), kOld);
    EXPECT_EQ(state.worksheet.text(7, 79), kOld);
}

// Every cell gets its own text so a save to the wrong place shows.
ProgramState sheetWithDistinctCells()
{
    ProgramState state = StartedState();
    // Two digits taken from the row and column numbers modulo 10 make neighbouring cells differ.
    for (int r = 1; r < state.RowCount(); ++r)
        for (int c = 1; c < state.ColumnCount(); ++c)
            state.worksheet.setText(r, c, {char32_t(U'0' + r % 10), char32_t(U'0' + c % 10)});
    // The undo buffer, header row and column included, is filled with a text no cell holds, so a
    // cell that is saved wrongly or left unsaved shows.
    for (int r = 0; r < state.RowCount(); ++r)
        for (int c = 0; c < state.ColumnCount(); ++c)
            state.editing.undoBuffer.setText(r, c, U"stale");
    return state;
}

TEST(Confirm, SavesEverySelectedCellInsideAFrameIncludedAndRecordsTheOverwrite)
{
    const CellRect rect{3, 7, 2, 6};
    for (DrawMode mode : {DrawMode::Line, DrawMode::Frame, DrawMode::SpecialFrame}) {
        ProgramState state = sheetWithDistinctCells();
        const ProgramState before = state;
        // Undo off, the second command on, the third off; only undo may change.
        state.editing.commands = EditCommandStates{false, true, false};

        ConfirmOver(state, rect, mode, LineKind::Thin, U"┼");

        for (int r = 0; r < state.RowCount(); ++r)
            for (int c = 0; c < state.ColumnCount(); ++c) {
                // Inside the rectangle the buffer must hold the text from before the drawing,
                // including interior cells a frame does not draw on. Outside it the buffer must
                // stay stale.
                const std::u32string& want = rect.contains(r, c) ? before.worksheet.text(r, c) : U"stale";
                ASSERT_EQ(state.editing.undoBuffer.text(r, c), want)
                    << "mode " << IndexOf(mode) << " cell " << r << "," << c;
            }
        EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Overwrite, rect})) << IndexOf(mode);
        // Undo becomes available; paste and copy keep their state.
        EXPECT_EQ(state.editing.commands, (EditCommandStates{true, true, false})) << IndexOf(mode);
    }
}

TEST(Confirm, NoSettingDrawsNothingAndKeepsThePreviousUndo)
{
    ProgramState state = sheetWithDistinctCells();
    state.worksheet.setSelection({2, 3, 2, 3});
    // The default settings draw, so this sets up an earlier undoable overwrite of rows 2 to 3,
    // columns 2 to 3.
    Confirm(state);  // line mode, empty input box: an undoable drawing
    // Moving the current cell after that drawing shows whether the no-setting confirm moves it.
    state.worksheet.setCurrent(9, 9);
    const ProgramState before = state;

    ConfirmOver(state, {3, 7, 2, 6}, DrawMode::NoSetting, LineKind::Thin, U"┼");

    EXPECT_EQ(state.worksheet.cells(), before.worksheet.cells());
    EXPECT_EQ(state.editing.undoBuffer, before.editing.undoBuffer);
    // The record from the earlier drawing survives.
    EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Overwrite, {2, 3, 2, 3}}));
    EXPECT_TRUE(state.editing.commands.undo);
    EXPECT_EQ(state.worksheet.currentRow(), 9);
    EXPECT_EQ(state.worksheet.currentColumn(), 9);
}

TEST(MouseMode, ToggleSwitchesTheCheckMarkAndTheConfirmButton)
{
    ProgramState state = StartedState();
    // Mouse mode starts on, so the first toggle turns it off. The menu check follows the mode, and
    // the confirm button is enabled only while the mode is off.
    ToggleMouseMode(state.drawing);
    EXPECT_FALSE(state.drawing.MouseMode);
    EXPECT_FALSE(DrawingControlsOf(state.drawing).mnMouse);
    EXPECT_TRUE(DrawingControlsOf(state.drawing).command1Enabled);
    ToggleMouseMode(state.drawing);
    EXPECT_TRUE(state.drawing.MouseMode);
    EXPECT_TRUE(DrawingControlsOf(state.drawing).mnMouse);
    EXPECT_FALSE(DrawingControlsOf(state.drawing).command1Enabled);
}

TEST(MouseRelease, ShiftAloneAsksForTheDialogOtherwiseConfirmsWhileMouseModeIsOn)
{
    struct Case {
        bool mouseMode;
        int modifiers;
        MouseReleaseResult result;
    };
    // Modifiers combine 1 for Shift, 2 for Ctrl and 4 for Alt, as the case notes show. Shift alone
    // asks for the character dialog in either mode; any other combination confirms only while
    // mouse mode is on and does nothing otherwise.
    const Case cases[] = {
        {true, 0, MouseReleaseResult::Confirmed},           {true, 1, MouseReleaseResult::OpenCharacterInput},
        {true, 2, MouseReleaseResult::Confirmed},           {true, 3, MouseReleaseResult::Confirmed},  // Ctrl+Shift
        {true, 5, MouseReleaseResult::Confirmed},                                                      // Shift+Alt
        {true, 7, MouseReleaseResult::Confirmed},           {false, 0, MouseReleaseResult::Nothing},
        {false, 1, MouseReleaseResult::OpenCharacterInput}, {false, 3, MouseReleaseResult::Nothing},
    };
    for (const Case& c : cases) {
        // The start settings: line mode and an empty input box, so a
        // confirming click empties what it selects.
        ProgramState state = MarkedSheet({.mark = kOld});
        state.drawing.MouseMode = c.mouseMode;
        // A two-row, one-column selection; confirming with the start settings writes empty text
        // into both cells.
        state.worksheet.setSelection({4, 5, 4, 4});

        EXPECT_EQ(OnWorksheetMouseRelease(state, c.modifiers), c.result)
            << "mouse mode " << c.mouseMode << " modifiers " << c.modifiers;

        const bool drew = c.result == MouseReleaseResult::Confirmed;
        EXPECT_EQ(state.worksheet.text(4, 4), drew ? U"" : kOld) << c.modifiers;
        EXPECT_EQ(state.worksheet.text(5, 4), drew ? U"" : kOld) << c.modifiers;
        // Only a confirm records an undoable edit.
        EXPECT_EQ(state.editing.commands.undo, drew) << c.modifiers;
    }
}

}  // namespace
}  // namespace tabulo
