/*
 * Tests the drawing choices: picking a line piece, a draw mode or a line kind, from an option
 * button or a menu item. Each test starts from a fresh StartedState and calls ChoosePiece,
 * ChooseMode or ChooseKind on state.drawing. It then checks the fields these set (InputText,
 * DrawMode, LineKind, SelectedPiece) and the marks DrawingControlsOf derives from them. Choosing
 * must only change the drawing state: the worksheet, cursor, selection and undo record stay as
 * they were.
 */
#include "drawing/drawing_choices.h"

#include <gtest/gtest.h>

#include <string>

#include "support/started_state.h"
#include "worksheet/program_state.h"

namespace tabulo {
namespace {

using testing::StartedState;

// What each piece puts into the input box, by code point, so a look-alike
// character (U+2502 against U+FF5C, U+FF0F against "/") cannot pass.
struct PieceTexts {
    // Picked by the current kind's index: thin for kind 0, thick for kind 1, plusMinus for any
    // other, as the test below selects it.
    std::u32string thin;
    std::u32string thick;
    std::u32string plusMinus;
};
// Indexed by piece number, so its rows must follow the order of kLinePieces; the two diagonal
// pieces put the same text for thin and thick.
const PieceTexts kExpectedPieces[kLinePieceCount] = {
    {U"\u2500", U"\u2501", U"--"}, {U"\u2502", U"\u2503", U"+ "}, {U"\u251C", U"\u2523", U"+-"},
    {U"\u2524", U"\u252B", U"-+"}, {U"\u2534", U"\u253B", U"+ "}, {U"\u252C", U"\u2533", U"+-"},
    {U"\u250C", U"\u250F", U"+-"}, {U"\u2510", U"\u2513", U"-+"}, {U"\u2514", U"\u2517", U"+-"},
    {U"\u2518", U"\u251B", U"-+"}, {U"\u253C", U"\u254B", U"+-"}, {U"\uFF0F", U"\uFF0F", U"//"},
    {U"\uFF3C", U"\uFF3C", U"  "},
};

TEST(ChoosePiece, PutsThePieceOfTheCurrentKindIntoTheInputBoxFromButtonAndMenu)
{
    // Every kind, piece and source is tried, each from a fresh state, so one choice cannot leak
    // into the next.
    for (int kind = 0; kind < kLineKindCount; ++kind) {
        for (int piece = 0; piece < kLinePieceCount; ++piece) {
            for (PieceChosenFrom from : {PieceChosenFrom::OptionButton, PieceChosenFrom::Menu}) {
                ProgramState state = StartedState();
                // A cursor and selection away from the start values, so any move by ChoosePiece
                // would show.
                state.worksheet.setCurrent(4, 6);
                state.worksheet.setSelection({3, 5, 2, 7});
                const CellGrid cellsBefore = state.worksheet.cells();
                ChooseKind(state.drawing, kind);
                // Text already in the box must be replaced by the piece, not added to.
                state.drawing.InputText = U"previous text";

                ChoosePiece(state.drawing, piece, from);

                const PieceTexts& expected = kExpectedPieces[piece];
                const std::u32string& want =
                    kind == 0 ? expected.thin : (kind == 1 ? expected.thick : expected.plusMinus);
                const bool fromMenu = from == PieceChosenFrom::Menu;
                EXPECT_EQ(state.drawing.InputText, want)
                    << "piece " << piece << " kind " << kind << " menu " << fromMenu;
                // Choosing a piece is not an edit: cells, cursor, selection and edit record are
                // unchanged and undo stays off.
                EXPECT_EQ(state.worksheet.cells(), cellsBefore);
                EXPECT_EQ(state.worksheet.currentRow(), 4);
                EXPECT_EQ(state.worksheet.currentColumn(), 6);
                EXPECT_EQ(state.worksheet.selection(), (CellRect{3, 5, 2, 7}));
                EXPECT_EQ(state.editing.editRecord, EditRecord{});
                EXPECT_FALSE(state.editing.commands.undo);
            }
        }
    }
}

TEST(ChoosePiece, CaptionsOfButtonsAndMenuItemsDifferOnlyForTheHorizontalLine)
{
    EXPECT_EQ(kLinePieces[0].optionCaption, U"\u002D");
    EXPECT_EQ(kLinePieces[0].menuCaption, U"\uFF0D");
    EXPECT_EQ(kLinePieces[1].optionCaption, U"\uFF5C");
    EXPECT_EQ(kLinePieces[1].menuCaption, U"\uFF5C");
    // Starts at 1 because piece 0 is the one whose button caption is a hyphen and whose menu
    // caption is the full-width dash.
    for (int piece = 1; piece < kLinePieceCount; ++piece)
        EXPECT_EQ(kLinePieces[piece].optionCaption, kLinePieces[piece].menuCaption) << piece;
    EXPECT_EQ(kLinePieces[11].optionCaption, U"\uFF0F");
    EXPECT_EQ(kLinePieces[12].optionCaption, U"\uFF3C");
}

TEST(ChoosePiece, OnlyTheOptionButtonStaysSelectedAndTheMenuMarksNothing)
{
    ProgramState state = StartedState();
    EXPECT_EQ(DrawingControlsOf(state.drawing).option1, (std::array<bool, kLinePieceCount>{}));

    ChoosePiece(state.drawing, 2, PieceChosenFrom::OptionButton);
    // The menu choice still sets the text (piece 5 in the thin kind), but the option marks keep
    // showing piece 2, the last button choice.
    ChoosePiece(state.drawing, 5, PieceChosenFrom::Menu);

    EXPECT_EQ(state.drawing.InputText, U"┬");
    const DrawingControls controls = DrawingControlsOf(state.drawing);
    for (int piece = 0; piece < kLinePieceCount; ++piece)
        EXPECT_EQ(controls.option1[piece], piece == 2) << piece;
}

TEST(ChoosePiece, ANewKindGovernsOnlyTheNextPiece)
{
    ProgramState state = StartedState();
    ChoosePiece(state.drawing, 0, PieceChosenFrom::OptionButton);
    // Changing the kind leaves the text of the piece already chosen; only the next ChoosePiece
    // reads the new kind.
    ChooseKind(state.drawing, IndexOf(LineKind::Thick));
    EXPECT_EQ(state.drawing.InputText, U"─");
    ChoosePiece(state.drawing, 6, PieceChosenFrom::OptionButton);
    EXPECT_EQ(state.drawing.InputText, U"┏");
}

TEST(ChooseMode, SetsTheModeMarksBothSidesAlikeAndHasItsSideEffect)
{
    struct Case {
        DrawMode mode;
        std::u32string inputAfter;
        FocusRequest focus;
    };
    // Frame empties the input box and SpecialFrame asks for focus on it; the other modes keep the
    // text and request nothing.
    const Case cases[] = {
        {DrawMode::Line, U"┼", FocusRequest::None},
        {DrawMode::Frame, U"", FocusRequest::None},
        {DrawMode::SpecialFrame, U"┼", FocusRequest::InputBox},
        {DrawMode::NoSetting, U"┼", FocusRequest::None},
    };
    for (const Case& c : cases) {
        // Every earlier mode is tried, so the result cannot depend on which mode was set before.
        for (int before = 0; before < kDrawModeCount; ++before) {
            ProgramState state = StartedState();
            ChooseMode(state.drawing, before);
            // Set after the first ChooseMode, so that a Frame mode chosen as the earlier mode
            // cannot leave the box empty before the checked call.
            state.drawing.InputText = U"┼";

            EXPECT_EQ(ChooseMode(state.drawing, IndexOf(c.mode)), c.focus) << IndexOf(c.mode);

            EXPECT_EQ(state.drawing.DrawMode, c.mode);
            EXPECT_EQ(state.drawing.InputText, c.inputAfter) << IndexOf(c.mode);
            const DrawingControls controls = DrawingControlsOf(state.drawing);
            for (int m = 0; m < kDrawModeCount; ++m) {
                EXPECT_EQ(controls.option2[m], m == IndexOf(c.mode))
                    << "Option2(" << m << ") after mode " << IndexOf(c.mode);
                EXPECT_EQ(controls.mnSen[m], m == IndexOf(c.mode))
                    << "mnSen(" << m << ") after mode " << IndexOf(c.mode);
            }
        }
    }
}

TEST(ChooseKind, SetsTheKindMarksBothSidesAlikeAndLeavesTheInputBox)
{
    for (int kind = 0; kind < kLineKindCount; ++kind) {
        ProgramState state = StartedState();
        // Starts from another kind, e.g. kind 2 starts from kind 0, so the marks must really move.
        ChooseKind(state.drawing, (kind + 1) % kLineKindCount);
        state.drawing.InputText = U"─";

        ChooseKind(state.drawing, kind);

        EXPECT_EQ(IndexOf(state.drawing.LineKind), kind);
        EXPECT_EQ(state.drawing.InputText, U"─");
        const DrawingControls controls = DrawingControlsOf(state.drawing);
        for (int k = 0; k < kLineKindCount; ++k) {
            EXPECT_EQ(controls.option3[k], k == kind) << "Option3(" << k << ")";
            EXPECT_EQ(controls.mnLSelect[k], k == kind) << "mnLSelect(" << k << ")";
        }
    }
}

TEST(DrawingChoices, IndicesOutsideTheTablesChangeNothing)
{
    ProgramState state = StartedState();
    ChooseMode(state.drawing, IndexOf(DrawMode::SpecialFrame));
    ChooseKind(state.drawing, IndexOf(LineKind::Thick));
    ChoosePiece(state.drawing, 3, PieceChosenFrom::OptionButton);

    // One past the end and -1 for each table; the out-of-range mode call must also request no
    // focus.
    ChoosePiece(state.drawing, kLinePieceCount, PieceChosenFrom::OptionButton);
    ChoosePiece(state.drawing, -1, PieceChosenFrom::Menu);
    EXPECT_EQ(ChooseMode(state.drawing, kDrawModeCount), FocusRequest::None);
    ChooseMode(state.drawing, -1);
    ChooseKind(state.drawing, kLineKindCount);
    ChooseKind(state.drawing, -1);

    EXPECT_EQ(state.drawing.DrawMode, DrawMode::SpecialFrame);
    EXPECT_EQ(state.drawing.LineKind, LineKind::Thick);
    // The thick piece 3 chosen before the bad calls is still in the box, so none of them touched
    // it.
    EXPECT_EQ(state.drawing.InputText, U"┫");
    EXPECT_EQ(state.drawing.SelectedPiece, 3);
}

TEST(DrawingChoices, AtStartLineModeThinKindNoPieceAndTheButtonDisabled)
{
    const ProgramState state = StartedState();
    const DrawingControls controls = DrawingControlsOf(state.drawing);
    EXPECT_EQ(controls.option1, (std::array<bool, kLinePieceCount>{}));
    // At start only the first mode and the first kind are marked, button and menu alike.
    EXPECT_EQ(controls.option2, (std::array<bool, kDrawModeCount>{true, false, false, false}));
    EXPECT_EQ(controls.mnSen, (std::array<bool, kDrawModeCount>{true, false, false, false}));
    EXPECT_EQ(controls.option3, (std::array<bool, kLineKindCount>{true, false, false}));
    EXPECT_EQ(controls.mnLSelect, (std::array<bool, kLineKindCount>{true, false, false}));
    EXPECT_TRUE(controls.mnMouse);
    EXPECT_FALSE(controls.command1Enabled);
    EXPECT_EQ(state.drawing.InputText, U"");
}

TEST(DrawingChoices, ThePlusMinusKindIsCaptionedWithTwoDifferentDashes)
{
    // The menu item has the half-width prolonged sound mark, the button a
    // hyphen; both render alike, so only the code points tell them apart.
    EXPECT_EQ(kKindMenuCaptions[IndexOf(LineKind::PlusMinus)], U"+\uFF70\u7DDA (&P)");
    EXPECT_EQ(kKindOptionCaptions[IndexOf(LineKind::PlusMinus)], U"+-\u7DDA");
}

}  // namespace
}  // namespace tabulo
