#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/undo.h"
#include "support/differences.h"
#include "support/started_state.h"
#include "support/worksheet_picture.h"
#include "table/build_table.h"

namespace tabulo {
namespace {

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

}  // namespace
}  // namespace tabulo
