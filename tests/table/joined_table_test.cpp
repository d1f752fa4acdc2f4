#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/keypad_drawing.h"
#include "editing/undo.h"
#include "support/confirm_over.h"
#include "support/differences.h"
#include "support/started_state.h"
#include "support/worksheet_picture.h"
#include "table/build_table.h"
#include "worksheet/key_codes.h"

namespace tabulo {
namespace {

using testing::ConfirmOver;
using testing::Differences;
using testing::StartedState;
using testing::WorksheetPicture;
using Picture = std::vector<std::string>;

// A table of 2 rows of 1 line and 2 columns of 2 cells (rows 1 to 5,
// columns 1 to 7) built over a vertical line down column 4, its inner
// column line, from row 1 to row 8, and a horizontal line along row 3, its
// inner border line, from column 1 to column 10.
TEST(JoinedTable, ATableBuiltOverLinesJoinsWithThemAndUndoTakesItBack)
{
    struct Case {
        const char* name;
        bool joinLines;
        LineKind kind;
        std::u32string vertical;
        std::u32string horizontal;
        Picture expected;  // rows 1 to 8, columns 1 to 10
    };
    const Case cases[] = {
        {"thin over thin",
         true,
         LineKind::Thin,
         U"│",
         U"─",
         {"┌－－┼－－┐      ", "｜    ｜    ｜      ", "┼－－┼－－┼───", "｜    ｜    ｜      ", "└－－┼－－┘      ",
          "      │            ", "      │            ", "      │            "}},
        {"without joining the table covers the lines, as it always did",
         false,
         LineKind::Thin,
         U"│",
         U"─",
         {"┌－－┬－－┐      ", "｜    ｜    ｜      ", "├－－┼－－┤───", "｜    ｜    ｜      ", "└－－┴－－┘      ",
          "      │            ", "      │            ", "      │            "}},
        {"thick over thick",
         true,
         LineKind::Thick,
         U"┃",
         U"━",
         {"┏━━╋━━┓      ", "┃    ┃    ┃      ", "╋━━╋━━╋━━━", "┃    ┃    ┃      ", "┗━━╋━━┛      ",
          "      ┃            ", "      ┃            ", "      ┃            "}},
        // ┳ with a thin arm up, ┣ with a thin arm left and the like are
        // missing from code page 932: the piece with every arm that keeps
        // the table's thick arms stands in, so the thin lines go on.
        {"thick over thin, where the unions do not exist",
         true,
         LineKind::Thick,
         U"│",
         U"─",
         {"┏━━╋━━┓      ", "┃    ┃    ┃      ", "╋━━╋━━╋───", "┃    ┃    ┃      ", "┗━━╋━━┛      ",
          "      │            ", "      │            ", "      │            "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state = StartedState();
        state.Options.joinLines = c.joinLines;
        state.drawing.LineKind = c.kind;
        for (int row = 1; row <= 8; ++row)
            state.worksheet.setText(row, 4, c.vertical);
        for (int column = 1; column <= 10; ++column)
            state.worksheet.setText(3, column, c.horizontal);
        const CellGrid before = state.worksheet.cells();

        ASSERT_TRUE(BuildTable(state, 2, 1, 2, 2));
        EXPECT_EQ(WorksheetPicture(state.worksheet, {1, 8, 1, 10}), c.expected);

        ASSERT_TRUE(UndoLastEdit(state));
        EXPECT_EQ(Differences(before, state.worksheet.cells()), "");
    }
}

// A table of 2 rows of 1 line and 2 columns of 2 cells (rows 1 to 5,
// columns 1 to 7), then a line confirmed down column 2 from its top edge to
// its bottom edge, and one keyed with Alt+Right along row 2 from its left
// edge until the current cell is on its right edge, crossing the first line
// on the way.
TEST(JoinedTable, StrokesFromEdgeToEdgeOfATableMeetItsEdgesAsTs)
{
    struct Case {
        const char* name;
        LineKind tableKind;
        Picture column2;   // rows 1 to 5
        std::string row2;  // columns 1 to 7
    };
    const Case cases[] = {
        {"thin lines in a thin table", LineKind::Thin, {"┬", "│", "┼", "│", "┴"}, "├┼─┼──┤"},
        {"thin lines in a thick table", LineKind::Thick, {"┯", "│", "┿", "│", "┷"}, "┠┼─╂──┨"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state = StartedState();
        state.Options.joinLines = true;
        state.drawing.LineKind = c.tableKind;
        ASSERT_TRUE(BuildTable(state, 2, 1, 2, 2));

        ConfirmOver(state, {1, 5, 2, 2}, DrawMode::Line, LineKind::Thin, U"│");
        EXPECT_EQ(WorksheetPicture(state.worksheet, {1, 5, 2, 2}), c.column2);

        state.drawing.InputText.clear();
        state.worksheet.setCurrent(2, 1);
        for (int i = 0; i < 6; ++i) {
            state.LastKeyCode = vk::Right;
            state.LastShift = kAltBit;
            ASSERT_TRUE(DrawByKeyboard(state).has_value());
        }
        EXPECT_EQ(WorksheetPicture(state.worksheet, {2, 2, 1, 7}), Picture{c.row2});
        EXPECT_EQ(state.worksheet.currentColumn(), 7);
    }
}

}  // namespace
}  // namespace tabulo
