#include <gtest/gtest.h>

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
const CellRect kFrame{2, 6, 2, 8};

TEST(JoinedDrawing, ConfirmingOverAFrameJoinsWithItAndUndoTakesTheJoinsBack)
{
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state = StartedState();
        state.Options.joinLines = c.joinLines;
        ConfirmOver(state, kFrame, DrawMode::Frame, c.frameKind, U"");
        const CellGrid framed = state.worksheet.cells();

        ConfirmOver(state, c.rect, c.mode, c.kind, c.input);
        EXPECT_EQ(WorksheetPicture(state.worksheet, kView), c.expected);

        ASSERT_TRUE(UndoLastEdit(state));
        EXPECT_EQ(Differences(framed, state.worksheet.cells()), "");
    }
}

std::optional<KeypadStroke> press(ProgramState& state, int digit, int modifiers)
{
    state.LastKeyCode = static_cast<std::int16_t>(96 + digit);
    state.LastShift = static_cast<std::int16_t>(modifiers);
    return DrawByKeyboard(state);
}

TEST(JoinedDrawing, KeypadStrokesJoinWithTheLinesTheyCross)
{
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
        for (int column = 2; column <= 8; ++column)
            state.worksheet.setText(5, column, U"─");
        state.drawing.LineKind = c.kind;
        state.drawing.InputText = c.input;
        state.worksheet.setCurrent(3, 5);
        const EditRecord record = state.editing.editRecord;

        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(press(state, 2, c.modifiers).has_value());

        EXPECT_EQ(WorksheetPicture(state.worksheet, {3, 6, 3, 7}), c.expected);
        EXPECT_EQ(state.worksheet.text(5, 2), U"─");
        EXPECT_EQ(state.worksheet.text(5, 8), U"─");
        EXPECT_EQ(state.worksheet.currentRow(), 7);
        // Keypad drawing is not undone, joined or not.
        EXPECT_EQ(state.editing.editRecord, record);
    }
}

}  // namespace
}  // namespace tabulo
