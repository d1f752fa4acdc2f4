/*
 * Tests that drawing joins with lines already on the worksheet when Options.joinLines is on, and
 * cuts through them when it is off. Most cases first frame kFrame with ConfirmOver and keep a copy
 * of the cells. They then draw over it either by confirming a rectangle or by keying strokes
 * through DrawByKeyboard, and compare a WorksheetPicture of the area with the expected rows.
 * Confirmed drawing must be fully taken back by UndoLastEdit, joins included. Keypad strokes must
 * leave the edit record alone and touch no cell off their path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "drawing/confirm.h"
#include "drawing/drawing_choices.h"
#include "drawing/keypad_drawing.h"
#include "editing/undo.h"
#include "support/confirm_over.h"
#include "support/differences.h"
#include "support/started_state.h"
#include "support/worksheet_picture.h"
#include "worksheet/key_codes.h"
#include "worksheet/program_state.h"

namespace tabulo {
namespace {

using testing::ConfirmOver;
using testing::Differences;
using testing::StartedState;
using testing::WorksheetPicture;
using Picture = std::vector<std::string>;

// Rows 1 to 7, columns 1 to 9: a frame over rows 2 to 6 and columns 2 to 8
// with a ring of empty cells around it.
const CellRect kView{1, 7, 1, 9};
// The frame each test draws first; with kView around it, one empty cell stays on every side.
const CellRect kFrame{2, 6, 2, 8};

TEST(JoinedDrawing, ConfirmingOverAFrameJoinsWithItAndUndoTakesTheJoinsBack)
{
    // joinLines and frameKind set up the first frame; rect, mode, kind and input describe the
    // second drawing, confirmed over it.
    struct Case {
        const char* name;
        bool joinLines;
        LineKind frameKind;
        CellRect rect;  // drawn over the frame
        DrawMode mode;
        LineKind kind;
        std::u32string input;
        Picture expected;
    };
    // Vertical strokes down column 5 meet the top and bottom edges at rows 2 and 6, and horizontal
    // ones along row 4 meet the side edges at columns 2 and 8. With joining, each meeting cell
    // becomes a crossing of the two pieces; the cells inside the frame are empty and take the
    // drawn piece as it is. A diagonal-free text such as the full-width star is no piece, so it
    // overwrites.
    const Case cases[] = {
        {"a line down through the top and bottom edges",
         true,
         LineKind::Thin,
         {1, 7, 5, 5},
         DrawMode::Line,
         LineKind::Thin,
         U"│",
         {"        │        ", "  ┌──┼──┐  ", "  ｜    │    ｜  ", "  ｜    │    ｜  ", "  ｜    │    ｜  ",
          "  └──┼──┘  ", "        │        "}},
        {"without joining the line cuts the frame, as it always did",
         false,
         LineKind::Thin,
         {1, 7, 5, 5},
         DrawMode::Line,
         LineKind::Thin,
         U"│",
         {"        │        ", "  ┌──│──┐  ", "  ｜    │    ｜  ", "  ｜    │    ｜  ", "  ｜    │    ｜  ",
          "  └──│──┘  ", "        │        "}},
        {"a line across the full-width side edges",
         true,
         LineKind::Thin,
         {4, 4, 1, 9},
         DrawMode::Line,
         LineKind::Thin,
         U"─",
         {"                  ", "  ┌─────┐  ", "  ｜          ｜  ", "─┼─────┼─", "  ｜          ｜  ", "  └─────┘  ",
          "                  "}},
        {"a thin line through a thick frame",
         true,
         LineKind::Thick,
         {4, 4, 1, 9},
         DrawMode::Line,
         LineKind::Thin,
         U"─",
         {"                  ", "  ┏━━━━━┓  ", "  ┃          ┃  ", "─╂─────╂─", "  ┃          ┃  ", "  ┗━━━━━┛  ",
          "                  "}},
        {"a thin line down through a thick frame",
         true,
         LineKind::Thick,
         {1, 7, 5, 5},
         DrawMode::Line,
         LineKind::Thin,
         U"│",
         {"        │        ", "  ┏━━┿━━┓  ", "  ┃    │    ┃  ", "  ┃    │    ┃  ", "  ┃    │    ┃  ", "  ┗━━┿━━┛  ",
          "        │        "}},
        {"a plus-minus line down through a plus-minus frame",
         true,
         LineKind::PlusMinus,
         {1, 7, 5, 5},
         DrawMode::Line,
         LineKind::PlusMinus,
         U"+ ",
         {"        +         ", "  +-----+------+  ", "  +     +      +  ", "  +     +      +  ", "  +     +      +  ",
          "  +-----+------+  ", "        +         "}},
        {"a second frame overlapping the first",
         true,
         LineKind::Thin,
         {2, 6, 5, 9},
         DrawMode::Frame,
         LineKind::Thin,
         U"",
         {"                  ", "  ┌──┬──┬┐", "  ｜    ｜    ｜｜", "  ｜    ｜    ｜｜", "  ｜    ｜    ｜｜",
          "  └──┴──┴┘", "                  "}},
        {"a special frame of thick verticals over the frame",
         true,
         LineKind::Thin,
         kFrame,
         DrawMode::SpecialFrame,
         LineKind::Thin,
         U"┃",
         {"                  ", "  ┠╂╂╂╂╂┨  ", "  ┃          ┃  ", "  ┃          ┃  ", "  ┃          ┃  ",
          "  ┠╂╂╂╂╂┨  ", "                  "}},
        {"a special frame of text overwrites",
         true,
         LineKind::Thin,
         kFrame,
         DrawMode::SpecialFrame,
         LineKind::Thin,
         U"＊",
         {"                  ", "  ＊＊＊＊＊＊＊  ", "  ＊          ＊  ", "  ＊          ＊  ", "  ＊          ＊  ",
          "  ＊＊＊＊＊＊＊  ", "                  "}},
    };
    // Each case starts from a fresh state, so the option and the frame of one case cannot reach
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state = StartedState();
        state.Options.joinLines = c.joinLines;
        // Frame mode is confirmed with an empty input box.
        ConfirmOver(state, kFrame, DrawMode::Frame, c.frameKind, U"");
        // Snapshot after framing only, so the undo below is checked to remove exactly the second
        // drawing.
        const CellGrid framed = state.worksheet.cells();

        // The second drawing goes over the same state, so the join sees the frame's pieces in its
        // cells.
        ConfirmOver(state, c.rect, c.mode, c.kind, c.input);
        EXPECT_EQ(WorksheetPicture(state.worksheet, kView), c.expected);

        // ASSERT stops the case if nothing was undone, rather than comparing a grid that still
        // holds the drawing.
        ASSERT_TRUE(UndoLastEdit(state));
        // An empty difference means every joined cell went back to its frame piece, not just the
        // plainly drawn ones.
        EXPECT_EQ(Differences(framed, state.worksheet.cells()), "");
    }
}

// A straight stroke along row 4 or down column 5 of the frame, drawn both
// ways the user draws one: confirmed in line mode over the cells from its
// first to its last, and keyed with Alt and a direction key from its first
// cell until the current cell stands on its last.
TEST(JoinedDrawing, StrokesMeetTheLinesTheyStartOrStopOnAsATAndCrossTheLinesTheyPass)
{
    // from and to are column numbers along row 4, or row numbers down column 5. The keyed picture
    // differs from the confirmed one only in the last cell. A blank last cell stays blank there,
    // and a line in it gains only the arm toward the stroke; without joining the last cell keeps
    // its text.
    struct Case {
        const char* name;
        bool joinLines;
        LineKind frameKind;
        LineKind kind;
        std::u32string line;  // the input box
        bool alongRow;        // row 4 by columns, else column 5 by rows
        int from;
        int to;
        Picture confirmed;  // row 4, columns 1 to 9; or column 5, rows 1 to 7
        Picture keyed;
    };
    // Runs of blanks and minus signs for the pictures: blank10 fills columns 3 to 7 between the
    // side edges, and dashes12 fills the minus half of columns 2 and 8 plus the ten minus signs of
    // columns 3 to 7.
    const std::string blank10(10, ' ');
    const std::string blank12(12, ' ');
    const std::string dashes12(12, '-');
    const Case cases[] = {
        {"thin, from the left edge to the right edge",
         true,
         LineKind::Thin,
         LineKind::Thin,
         U"─",
         true,
         2,
         8,
         {"  ├─────┤  "},
         {"  ├─────┤  "}},
        {"thin, from the right edge to the left edge",
         true,
         LineKind::Thin,
         LineKind::Thin,
         U"─",
         true,
         8,
         2,
         {"  ├─────┤  "},
         {"  ├─────┤  "}},
        {"thin, across both edges: the keyed stroke stops on column 9",
         true,
         LineKind::Thin,
         LineKind::Thin,
         U"─",
         true,
         1,
         9,
         {"─┼─────┼─"},
         {"─┼─────┼  "}},
        {"thin, from inside to the right edge",
         true,
         LineKind::Thin,
         LineKind::Thin,
         U"─",
         true,
         5,
         8,
         {"  ｜    ───┤  "},
         {"  ｜    ───┤  "}},
        {"thin, out of the frame from the right edge",
         true,
         LineKind::Thin,
         LineKind::Thin,
         U"─",
         true,
         8,
         9,
         {"  ｜" + blank10 + "├─"},
         {"  ｜" + blank10 + "├  "}},
        {"without joining, the line covers the edges it is drawn on",
         false,
         LineKind::Thin,
         LineKind::Thin,
         U"─",
         true,
         2,
         8,
         {"  ───────  "},
         {"  ──────｜  "}},
        {"thin on a thick frame",
         true,
         LineKind::Thick,
         LineKind::Thin,
         U"─",
         true,
         2,
         8,
         {"  ┠─────┨  "},
         {"  ┠─────┨  "}},
        {"thin across a thick frame",
         true,
         LineKind::Thick,
         LineKind::Thin,
         U"─",
         true,
         1,
         9,
         {"─╂─────╂─"},
         {"─╂─────╂  "}},
        {"thick on a thin frame",
         true,
         LineKind::Thin,
         LineKind::Thick,
         U"━",
         true,
         2,
         8,
         {"  ┝━━━━━┥  "},
         {"  ┝━━━━━┥  "}},
        {"thick on a thick frame",
         true,
         LineKind::Thick,
         LineKind::Thick,
         U"━",
         true,
         2,
         8,
         {"  ┣━━━━━┫  "},
         {"  ┣━━━━━┫  "}},
        {"plus-minus, from the left edge to the right edge",
         true,
         LineKind::PlusMinus,
         LineKind::PlusMinus,
         U"--",
         true,
         2,
         8,
         {"  +" + dashes12 + "+  "},
         {"  +" + dashes12 + "+  "}},
        {"plus-minus, across both edges",
         true,
         LineKind::PlusMinus,
         LineKind::PlusMinus,
         U"--",
         true,
         1,
         9,
         {"--+" + dashes12 + "+--"},
         {"--+" + dashes12 + "+  "}},
        {"plus-minus, out of the frame from the right edge",
         true,
         LineKind::PlusMinus,
         LineKind::PlusMinus,
         U"--",
         true,
         8,
         9,
         {"  +" + blank12 + "+--"},
         {"  +" + blank12 + "+  "}},
        {"thin, from the top edge to the bottom edge",
         true,
         LineKind::Thin,
         LineKind::Thin,
         U"│",
         false,
         2,
         6,
         {"  ", "┬", "│", "│", "│", "┴", "  "},
         {"  ", "┬", "│", "│", "│", "┴", "  "}},
        {"thin, up from the bottom edge to the top edge",
         true,
         LineKind::Thin,
         LineKind::Thin,
         U"│",
         false,
         6,
         2,
         {"  ", "┬", "│", "│", "│", "┴", "  "},
         {"  ", "┬", "│", "│", "│", "┴", "  "}},
        {"thin, down across both edges",
         true,
         LineKind::Thin,
         LineKind::Thin,
         U"│",
         false,
         1,
         7,
         {"│", "┼", "│", "│", "│", "┼", "│"},
         {"│", "┼", "│", "│", "│", "┼", "  "}},
        {"thin, up out of the frame from the top edge",
         true,
         LineKind::Thin,
         LineKind::Thin,
         U"│",
         false,
         2,
         1,
         {"│", "┴", "  ", "  ", "  ", "─", "  "},
         {"  ", "┴", "  ", "  ", "  ", "─", "  "}},
        {"thick down a thin frame",
         true,
         LineKind::Thin,
         LineKind::Thick,
         U"┃",
         false,
         2,
         6,
         {"  ", "┰", "┃", "┃", "┃", "┸", "  "},
         {"  ", "┰", "┃", "┃", "┃", "┸", "  "}},
        {"thin down a thick frame",
         true,
         LineKind::Thick,
         LineKind::Thin,
         U"│",
         false,
         2,
         6,
         {"  ", "┯", "│", "│", "│", "┷", "  "},
         {"  ", "┯", "│", "│", "│", "┷", "  "}},
        {"plus-minus, from the top edge to the bottom edge",
         true,
         LineKind::PlusMinus,
         LineKind::PlusMinus,
         U"+ ",
         false,
         2,
         6,
         {"  ", "+-", "+ ", "+ ", "+ ", "+-", "  "},
         {"  ", "+-", "+ ", "+ ", "+ ", "+-", "  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the stroke's own row or column is pictured; the rest of the grid is compared cell
        // by cell after keying.
        const CellRect shown = c.alongRow ? CellRect{4, 4, 1, 9} : CellRect{1, 7, 5, 5};
        // Tells the stroke's cells from the rest for that comparison.
        const auto onStroke = [&](int row, int column) { return c.alongRow ? row == 4 : column == 5; };
        ProgramState framedState = StartedState();
        framedState.Options.joinLines = c.joinLines;
        ConfirmOver(framedState, kFrame, DrawMode::Frame, c.frameKind, U"");
        const CellGrid framed = framedState.worksheet.cells();

        // Confirmed over the stroke's cells.
        ProgramState state = framedState;
        // Confirming sees only the rectangle, so a stroke from 8 to 2 must give the same picture
        // as one from 2 to 8.
        const int low = std::min(c.from, c.to);
        const int high = std::max(c.from, c.to);
        ConfirmOver(state, c.alongRow ? CellRect{4, 4, low, high} : CellRect{low, high, 5, 5}, DrawMode::Line, c.kind,
                    c.line);
        EXPECT_EQ(WorksheetPicture(state.worksheet, shown), c.confirmed) << "confirmed";
        // Undo of the confirmed line must also remove the T pieces made at the edges.
        ASSERT_TRUE(UndoLastEdit(state));
        EXPECT_EQ(Differences(framed, state.worksheet.cells()), "");

        // Keyed from its first cell to its last.
        state = framedState;
        // Keyboard drawing reads kind and text straight from the drawing state, so they are set
        // directly, not through ChooseKind.
        state.drawing.LineKind = c.kind;
        state.drawing.InputText = c.line;
        const bool forwards = c.to > c.from;
        // Forwards along the row is the Right arrow, backwards keypad 4; forwards down the column
        // is keypad 2, backwards the Up arrow, so both arrow and keypad keys are exercised.
        const int key = c.alongRow ? (forwards ? vk::Right : vk::Numpad0 + 4) : (forwards ? vk::Numpad0 + 2 : vk::Up);
        // The current cell starts on the stroke's first cell.
        state.worksheet.setCurrent(c.alongRow ? 4 : c.from, c.alongRow ? c.from : 5);
        // One key press per cell moved; e.g. from 8 to 2 takes 6 presses.
        for (int i = 0; i < std::abs(c.to - c.from); ++i) {
            state.LastKeyCode = static_cast<std::int16_t>(key);
            // The Alt bit is set again on every press, as DrawByKeyboard reads the shift state
            // with each key.
            state.LastShift = static_cast<std::int16_t>(kAltBit);
            // Each press must give a stroke; ASSERT ends the case at the first press that does
            // not.
            ASSERT_TRUE(DrawByKeyboard(state).has_value());
        }
        EXPECT_EQ(WorksheetPicture(state.worksheet, shown), c.keyed) << "keyed";
        // After the presses the current cell must stand on the stroke's last cell.
        EXPECT_EQ(c.alongRow ? state.worksheet.currentColumn() : state.worksheet.currentRow(), c.to);
        // Every cell of the whole grid off the stroke must still hold its framed text, so no join
        // spills into a neighbour.
        for (int r = 0; r < framed.rowCount(); ++r) {
            for (int col = 0; col < framed.columnCount(); ++col) {
                if (!onStroke(r, col)) {
                    ASSERT_EQ(state.worksheet.text(r, col), framed.text(r, col)) << r << "," << col;
                }
            }
        }
    }
}

// Puts a keypad digit and the given modifier bits into the last key and shift fields, then draws
// with them and returns what DrawByKeyboard gives.
std::optional<KeypadStroke> press(ProgramState& state, int digit, int modifiers)
{
    state.LastKeyCode = static_cast<std::int16_t>(96 + digit);
    state.LastShift = static_cast<std::int16_t>(modifiers);
    return DrawByKeyboard(state);
}

TEST(JoinedDrawing, KeypadStrokesJoinWithTheLinesTheyCross)
{
    // Modifier values passed straight into LastShift: kAlt draws, kCtrlAlt is the erasing case.
    constexpr int kAlt = 4;
    constexpr int kCtrlAlt = 6;
    struct Case {
        const char* name;
        bool joinLines;
        LineKind kind;
        std::u32string input;
        int modifiers;
        Picture expected;  // columns 3 to 7 of rows 3 to 6
    };
    // Alt+keypad 2 four times down column 5 from row 3, across a thin line
    // in row 5.
    const Case cases[] = {
        {"thin across thin", true, LineKind::Thin, U"", kAlt, {"    │    ", "    │    ", "──┼──", "    │    "}},
        {"thick across thin", true, LineKind::Thick, U"", kAlt, {"    ┃    ", "    ┃    ", "──╂──", "    ┃    "}},
        {"without joining", false, LineKind::Thin, U"", kAlt, {"    │    ", "    │    ", "──│──", "    │    "}},
        {"erasing still erases",
         true,
         LineKind::Thin,
         U"",
         kCtrlAlt,
         {"          ", "          ", "──  ──", "          "}},
        {"a diagonal from the input box overwrites",
         true,
         LineKind::Thin,
         U"＼",
         kAlt,
         {"    ＼    ", "    ＼    ", "──＼──", "    ＼    "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state = StartedState();
        state.Options.joinLines = c.joinLines;
        // A thin line across row 5 from column 2 to 8; its ends lie outside the pictured columns 3
        // to 7, so they can be checked to stay as drawn.
        for (int column = 2; column <= 8; ++column)
            state.worksheet.setText(5, column, U"─");
        // Kind and text are set directly, as DrawByKeyboard reads them; an empty box lets the kind
        // decide the piece.
        state.drawing.LineKind = c.kind;
        state.drawing.InputText = c.input;
        // From row 3, four presses of keypad 2 move the cursor to row 7, drawing rows 3 to 6 of
        // column 5.
        state.worksheet.setCurrent(3, 5);
        const EditRecord record = state.editing.editRecord;

        // Row 5 is the third press, so the crossing appears in the third picture row.
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(press(state, 2, c.modifiers).has_value());

        // Rows 3 to 6, columns 3 to 7: the stroke and the crossing with two line cells on each
        // side.
        EXPECT_EQ(WorksheetPicture(state.worksheet, {3, 6, 3, 7}), c.expected);
        // The line's ends at columns 2 and 8 stay untouched; only the cell at column 5 joins or is
        // erased.
        EXPECT_EQ(state.worksheet.text(5, 2), U"─");
        EXPECT_EQ(state.worksheet.text(5, 8), U"─");
        EXPECT_EQ(state.worksheet.currentRow(), 7);
        // Keypad drawing is not undone, joined or not.
        EXPECT_EQ(state.editing.editRecord, record);
    }
}

}  // namespace
}  // namespace tabulo
