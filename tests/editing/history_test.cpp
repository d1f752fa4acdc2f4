/*
 * Tests the multi-level undo and redo history that SetDeepUndo switches on, and the single-level
 * undo used when it is off. Operate wraps each user event in BeginOperation and EndOperation, and
 * the tests treat each such call as one undo step; Type sends typing through the same path.
 * Differences checks cell contents. Other checks cover the enabled and shown state of Undo and
 * Redo, the restored cursor, selection and scroll position, and the byte budget that trims the
 * oldest steps. The last tests cover how switching the option hands undo between the history and
 * the edit record.
 */
#include "editing/history.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editing/cut_copy_paste.h"
#include "editing/undo.h"
#include "editing_support.h"
#include "support/differences.h"
#include "support/fakes.h"
#include "text/place_text.h"
#include "worksheet/clear.h"
#include "worksheet/messages.h"
#include "worksheet/size_change.h"
#include "worksheet/zoom.h"

namespace tabulo {
namespace {

using testing::Differences;
using testing::FakeMessageBox;
using testing::MarkedSheet;
using testing::Select;

// One event of the window: the operation between the two calls the window
// makes around it.
void Operate(ProgramState& state, const std::function<void()>& operation)
{
    // The begin and end calls bracket the operation's writes; the tests rely on this pairing to
    // get one step per Operate call.
    BeginOperation(state);
    operation();
    EndOperation(state);
}

// Types `text` into the cell as a user does: select it, type, Enter.
void Type(ProgramState& state, int row, int column, std::u32string_view text)
{
    // Both the selection and the current cell are put on the cell, as a user's click would.
    Select(state, {row, row, column, column});
    state.worksheet.setCurrent(row, column);
    Operate(state, [&] { PlaceTypedText(state, text, 0); });
}

ProgramState DeepUndoSheet(int rows = 80, int columns = 80)
{
    // eachOwnMark gives every cell a text of its own (testing::Mark), so a cell restored to the
    // wrong place shows as a difference.
    ProgramState state = MarkedSheet({.rows = rows, .columns = columns, .eachOwnMark = true});
    // Deep undo is switched on only after the sheet is filled, so filling it leaves no steps, as
    // the first check of the next test shows.
    SetDeepUndo(state, true);
    return state;
}

// The three menu states compared at once. Redo is shown only with deep undo on: every test here
// with the option off expects redoShown false.
struct Commands {
    bool undo;
    bool redo;
    bool redoShown;
    bool operator==(const Commands&) const = default;
};

Commands CommandsOf(const ProgramState& state)
{
    return {UndoEnabled(state), RedoEnabled(state), RedoShown(state)};
}

TEST(DeepUndo, EachUndoTakesOneOperationBackAndRedoDoesItAgain)
{
    ProgramState state = DeepUndoSheet();
    FakeMessageBox messages;
    // A fresh history has nothing to undo or redo, but Redo is already visible because deep undo
    // is on.
    EXPECT_EQ(CommandsOf(state), (Commands{false, false, true}));
    const CellGrid start = state.worksheet.cells();
    Type(state, 3, 3, U"a");
    const CellGrid afterA = state.worksheet.cells();
    Type(state, 5, 7, U"表");
    const CellGrid afterB = state.worksheet.cells();
    EXPECT_EQ(CommandsOf(state), (Commands{true, false, true}));

    // The first undo takes back only the second typing, leaving the sheet as it was after the
    // first, and enables Redo.
    ASSERT_TRUE(UndoCommand(state));
    EXPECT_EQ(Differences(afterA, state.worksheet.cells()), "");
    EXPECT_EQ(CommandsOf(state), (Commands{true, true, true}));
    ASSERT_TRUE(UndoCommand(state));
    EXPECT_EQ(Differences(start, state.worksheet.cells()), "");
    EXPECT_EQ(CommandsOf(state), (Commands{false, true, true}));
    // With both steps undone, a third undo returns false.
    EXPECT_FALSE(UndoCommand(state));

    // Two redos replay both steps in order, ending on the latest sheet with Redo disabled again.
    ASSERT_TRUE(RedoCommand(state));
    ASSERT_TRUE(RedoCommand(state));
    EXPECT_EQ(Differences(afterB, state.worksheet.cells()), "");
    EXPECT_EQ(CommandsOf(state), (Commands{true, false, true}));
    EXPECT_FALSE(RedoCommand(state));
    EXPECT_TRUE(messages.shown.empty());
}

TEST(DeepUndo, UndoAndRedoGoBackToWhereTheUserStood)
{
    ProgramState state = DeepUndoSheet();
    FakeMessageBox messages;
    Worksheet& ws = state.worksheet;
    // Cursor, selection and scroll position are set before the clear, then moved to (40, 40)
    // afterwards, so the checks can tell which ones undo and redo bring back.
    ws.setCurrent(12, 14);
    Select(state, {12, 13, 14, 16});
    ws.setTopRow(9);
    ws.setLeftColumn(11);
    Operate(state, [&] { ClearWorksheet(state.worksheet, state.Options, messages); });
    ws.setCurrent(40, 40);
    Select(state, {40, 40, 40, 40});

    // Undo restores where the user stood before the clear, not the (40, 40) set after it.
    ASSERT_TRUE(UndoCommand(state));
    EXPECT_EQ(ws.currentRow(), 12);
    EXPECT_EQ(ws.currentColumn(), 14);
    EXPECT_EQ(ws.selection(), (CellRect{12, 13, 14, 16}));
    EXPECT_EQ(ws.topRow(), 9);
    EXPECT_EQ(ws.leftColumn(), 11);

    // The clear left the selection on (1, 1) and the view at the top left.
    ASSERT_TRUE(RedoCommand(state));
    // Unlike the selection and view, the current cell after redo is still the one from before the
    // clear.
    EXPECT_EQ(ws.currentRow(), 12);
    EXPECT_EQ(ws.currentColumn(), 14);
    EXPECT_EQ(ws.selection(), (CellRect{1, 1, 1, 1}));
    EXPECT_EQ(ws.topRow(), 1);
    EXPECT_EQ(ws.leftColumn(), 1);
}

TEST(DeepUndo, ANewOperationAfterUndoDropsWhatCouldBeRedone)
{
    ProgramState state = DeepUndoSheet();
    const CellGrid start = state.worksheet.cells();
    Type(state, 3, 3, U"a");
    Type(state, 4, 4, U"b");
    // Undoing b and then typing c discards the redo of b, so cell (4, 4) keeps its original mark.
    ASSERT_TRUE(UndoCommand(state));
    Type(state, 6, 6, U"c");

    EXPECT_FALSE(RedoEnabled(state));
    EXPECT_FALSE(RedoCommand(state));
    EXPECT_EQ(state.worksheet.text(4, 4), testing::Mark(4, 4));
    EXPECT_EQ(state.worksheet.text(6, 6), U"c");
    // Only two steps remain, a and c, and undoing both returns to the start.
    ASSERT_TRUE(UndoCommand(state));
    ASSERT_TRUE(UndoCommand(state));
    EXPECT_FALSE(UndoCommand(state));
    EXPECT_EQ(Differences(start, state.worksheet.cells()), "");
}

// Events that change nothing (a copy, moving around, a refused command)
// leave no step that undo would spend a key press on.
TEST(DeepUndo, AnEventThatChangesNoCellMakesNoStep)
{
    ProgramState state = DeepUndoSheet();
    FakeMessageBox messages;
    Type(state, 3, 3, U"a");
    // A copy and a cursor move are bracketed like edits, but neither changes a cell.
    Operate(state, [&] { editing_testing::Copy(state, messages, {2, 4, 2, 4}); });
    Operate(state, [&] { state.worksheet.setCurrent(9, 9); });
    // Typing "a" into a cell that already holds "a" changes no cell either, so only the first
    // typing counts and the count is 1.
    Type(state, 3, 3, U"a");
    EXPECT_EQ(state.editing.history.undoCount(), 1u);
}

TEST(DeepUndo, TheSizeChangeComesBackWithEveryCellItDropped)
{
    ProgramState state = DeepUndoSheet();
    // A full copy of the state, kept to compare all 80 x 80 cells after undo.
    const ProgramState before = state;
    // Shrinking to 20 rows and 30 columns drops every cell beyond them; undo must still bring all
    // of them back.
    Operate(state, [&] { ChangeWorksheetSize(state, U"20", U"30"); });
    ASSERT_EQ(state.worksheet.rowCount(), 20);
    const CellGrid shrunk = state.worksheet.cells();

    ASSERT_TRUE(UndoCommand(state));
    // Checked twice: Differences gives a readable failure and operator== compares the whole grid.
    EXPECT_EQ(Differences(before.worksheet.cells(), state.worksheet.cells()), "");
    EXPECT_EQ(state.worksheet.cells(), before.worksheet.cells());
    // The buffers always have the worksheet's size.
    EXPECT_EQ(state.editing.cutBuffer.rowCount(), 80);
    EXPECT_EQ(state.editing.undoBuffer.columnCount(), 80);
    // Row 79 existed only before the shrink; undo brings it back at the normal height.
    EXPECT_EQ(state.worksheet.rowHeight(79), Worksheet::kNormalRowHeight);

    ASSERT_TRUE(RedoCommand(state));
    EXPECT_EQ(state.worksheet.cells(), shrunk);
    // Redo shrinks the buffers along with the sheet again.
    EXPECT_EQ(state.editing.undoBuffer.rowCount(), 20);
}

// The size change gives every row and column its normal size, whatever the
// zoom; undone in the reduced view, the sheet comes back reduced, as the
// user last saw it, and the redone one stays so.
TEST(DeepUndo, AnUndoneSizeChangeShowsTheSheetAtTheZoomItHad)
{
    ProgramState state = DeepUndoSheet();
    // Zoom switches to the reduced view, where rows and columns take kReducedRowHeight and
    // kReducedColumnWidth.
    Zoom(state);
    Operate(state, [&] { ChangeWorksheetSize(state, U"20", U"30"); });
    ASSERT_EQ(state.worksheet.rowHeight(5), Worksheet::kNormalRowHeight);

    ASSERT_TRUE(UndoCommand(state));
    // Rows inside and beyond the 20 that survived, header row 0 and last row 79 included, are all
    // back at the reduced size.
    for (int r : {0, 5, 19, 20, 79})
        EXPECT_EQ(state.worksheet.rowHeight(r), kReducedRowHeight) << r;
    for (int c : {0, 29, 30, 79})
        EXPECT_EQ(state.worksheet.columnWidth(c), kReducedColumnWidth) << c;

    ASSERT_TRUE(RedoCommand(state));
    EXPECT_EQ(state.worksheet.rowHeight(19), kReducedRowHeight);
}

TEST(DeepUndo, TheClearWarnsThatItCanBeUndoneAndIsUndone)
{
    ProgramState state = DeepUndoSheet();
    FakeMessageBox messages;
    const CellGrid before = state.worksheet.cells();
    // An ASSERT inside the lambda returns only from the lambda, so a failed clear still reaches
    // EndOperation.
    Operate(state, [&] { ASSERT_TRUE(ClearWorksheet(state.worksheet, state.Options, messages)); });
    // With deep undo on, the clear shows exactly one OK/Cancel box, and it still goes ahead, as
    // the emptied cell (5, 5) shows.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, U"この操作を行っても\rやり直しで元に戻せます");
    EXPECT_EQ(messages.shown[0].title, U"警告!");
    EXPECT_EQ(messages.shown[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(state.worksheet.text(5, 5), U"");

    ASSERT_TRUE(UndoCommand(state));
    EXPECT_EQ(Differences(before, state.worksheet.cells()), "");
    // Undo shows no further message.
    EXPECT_EQ(messages.shown.size(), 1u);
}

// The cut buffer is a clipboard: taking the cut back does not take the
// block away from paste.
TEST(DeepUndo, UndoingACutBringsTheCellsBackAndTheBlockStillPastes)
{
    ProgramState state = DeepUndoSheet();
    FakeMessageBox messages;
    const CellGrid before = state.worksheet.cells();
    Operate(state, [&] { editing_testing::Cut(state, messages, {4, 5, 8, 9}); });
    ASSERT_TRUE(UndoCommand(state));
    EXPECT_EQ(Differences(before, state.worksheet.cells()), "");
    // After the undo, Paste and Copy are still enabled, since the cut buffer keeps the block.
    EXPECT_TRUE(state.editing.commands.paste);
    EXPECT_TRUE(state.editing.commands.copy);

    Operate(state, [&] { ASSERT_TRUE(editing_testing::Paste(state, messages, {30, 30, 30, 30})); });
    // The 2 x 2 block lands with its top left at (30, 30): Mark(4, 8) there and Mark(5, 9) one
    // cell down and right.
    EXPECT_EQ(state.worksheet.text(30, 30), testing::Mark(4, 8));
    EXPECT_EQ(state.worksheet.text(31, 31), testing::Mark(5, 9));
}

TEST(DeepUndo, OldestStepsGoBeyondTheBudgetAndTheNewestStays)
{
    ProgramState state = DeepUndoSheet();
    FakeMessageBox messages;
    Type(state, 2, 2, U"a");
    // The size of one typing step, measured right after it, sets the budget to three such steps.
    const std::size_t oneStep = state.editing.history.bytes();
    state.editing.history.setByteBudget(3 * oneStep);
    std::vector<CellGrid> sheets{state.worksheet.cells()};
    // Six more typings, at (3, 3) through (8, 8), push out the oldest steps until three remain.
    for (int i = 3; i < 9; ++i) {
        Type(state, i, i, U"b");
        sheets.push_back(state.worksheet.cells());
    }
    ASSERT_EQ(state.editing.history.undoCount(), 3u);
    EXPECT_LE(state.editing.history.bytes(), 3 * oneStep);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(UndoCommand(state));
    EXPECT_FALSE(UndoCommand(state));
    // Seven sheets were recorded. Three undos from the last one, index 6, reach index 3, the sheet
    // after the typing at (5, 5).
    EXPECT_EQ(Differences(sheets[sheets.size() - 4], state.worksheet.cells()), "");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(RedoCommand(state));
    EXPECT_EQ(Differences(sheets.back(), state.worksheet.cells()), "");

    // A step larger than the whole budget still stays, alone.
    Operate(state, [&] { editing_testing::Cut(state, messages, {1, 79, 1, 79}); });
    EXPECT_EQ(state.editing.history.undoCount(), 1u);
    ASSERT_TRUE(UndoCommand(state));
    EXPECT_FALSE(UndoCommand(state));
    EXPECT_EQ(Differences(sheets.back(), state.worksheet.cells()), "");
}

// The largest step a whole sheet makes: every cell of a full 80 x 80 sheet
// of two-character texts emptied.
TEST(DeepUndo, AThousandWholeSheetStepsFitTheBudget)
{
    // Deep undo is still off while the 79 x 79 texts are written, so only the clear becomes a
    // step.
    ProgramState state = testing::StartedState();
    for (int r = 1; r < 80; ++r)
        for (int c = 1; c < 80; ++c)
            state.worksheet.setText(r, c, U"ab");
    SetDeepUndo(state, true);
    FakeMessageBox messages;
    Operate(state, [&] { ClearWorksheet(state.worksheet, state.Options, messages); });
    ASSERT_EQ(state.editing.history.undoCount(), 1u);
    // Multiplying instead of dividing avoids rounding: the step must take at most a thousandth of
    // the default budget.
    EXPECT_LE(1000 * state.editing.history.bytes(), EditHistory::kDefaultByteBudget);
    EXPECT_EQ(state.editing.history.byteBudget(), EditHistory::kDefaultByteBudget);
}

TEST(DeepUndo, OffUndoIsTheSingleLevelAndRedoIsHidden)
{
    // The default sheet, with deep undo left off.
    ProgramState state = MarkedSheet({.eachOwnMark = true});
    const CellGrid start = state.worksheet.cells();
    Type(state, 3, 3, U"a");
    const CellGrid afterA = state.worksheet.cells();
    Type(state, 4, 4, U"b");
    EXPECT_EQ(CommandsOf(state), (Commands{true, false, false}));
    // With the option off the grid has no journal attached.
    EXPECT_EQ(state.worksheet.cells().journal(), nullptr);

    // Only the last typing is undone. The single level holds nothing older, so Undo is disabled
    // afterwards.
    ASSERT_TRUE(UndoCommand(state));
    EXPECT_EQ(Differences(afterA, state.worksheet.cells()), "");
    EXPECT_EQ(CommandsOf(state), (Commands{false, false, false}));
    EXPECT_FALSE(UndoCommand(state));
    EXPECT_FALSE(RedoCommand(state));
    EXPECT_EQ(Differences(afterA, state.worksheet.cells()), "");
    // The history stays empty throughout.
    EXPECT_EQ(state.editing.history.undoCount(), 0u);
}

// Switching the option off leaves the one-level undo to the edit record,
// which still describes the last operation unless deep undo or redo has
// changed the sheet since.
TEST(DeepUndo, SwitchingOffHandsUndoBackToTheEditRecordWhileItDescribesTheSheet)
{
    // Each case gives how many undos and redos come before switching off, and whether the
    // single-level undo should still work afterwards.
    struct Case {
        const char* name;
        int undos;
        int redos;
        bool singleLevelUndo;
    };
    // Only with no undo does the edit record still match the sheet. After an undo, even one that
    // was redone, the single level is given up.
    const Case cases[] = {
        {"no undo", 0, 0, true},
        {"an undo", 1, 0, false},
        {"an undo and a redo", 1, 1, false},
    };
    for (const Case& k : cases) {
        ProgramState state = DeepUndoSheet();
        Type(state, 3, 3, U"a");
        const CellGrid afterA = state.worksheet.cells();
        Type(state, 4, 4, U"b");
        for (int i = 0; i < k.undos; ++i)
            UndoCommand(state);
        for (int i = 0; i < k.redos; ++i)
            RedoCommand(state);
        const CellGrid beforeOff = state.worksheet.cells();

        // Switching off empties the history in both directions.
        SetDeepUndo(state, false);
        EXPECT_EQ(state.editing.history.undoCount() + state.editing.history.redoCount(), 0u) << k.name;
        EXPECT_EQ(CommandsOf(state), (Commands{k.singleLevelUndo, false, false})) << k.name;
        EXPECT_EQ(UndoCommand(state), k.singleLevelUndo) << k.name;
        // When the single level applies, it takes back b and leaves the sheet as it was after a.
        // Otherwise the refused undo leaves the sheet as it was at switch-off.
        EXPECT_EQ(Differences(k.singleLevelUndo ? afterA : beforeOff, state.worksheet.cells()), "") << k.name;
        // Writes are no longer journalled.
        Type(state, 5, 5, U"c");
        EXPECT_TRUE(state.editing.history.journal().empty()) << k.name;
    }
}

TEST(DeepUndo, SwitchingOnStartsAnEmptyHistory)
{
    ProgramState state = DeepUndoSheet();
    Type(state, 3, 3, U"a");
    ASSERT_TRUE(UndoCommand(state));
    SetDeepUndo(state, false);
    // Turning the option back on does not restore the old steps: Undo and Redo both start
    // disabled.
    SetDeepUndo(state, true);
    EXPECT_EQ(CommandsOf(state), (Commands{false, false, true}));
}

}  // namespace
}  // namespace tabulo
