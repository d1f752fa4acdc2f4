/*
 * Tests the editing books. ClearCutBuffer empties the cut buffer over the rectangle of the last
 * edit record. The On…Commands functions set the three enabled states of the edit commands for
 * each kind of event. OverwriteSaver copies each cell's text into the undo buffer before the
 * cell's first write and, on finish, records an overwrite. fillCutBuffer puts "k" in every cell,
 * so counting the empty cells shows exactly which cells a clear reached.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/fakes.h"
#include "support/started_state.h"
#include "worksheet/edit_record.h"
#include "worksheet/messages.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"

namespace tabulo {
namespace {

using testing::FakeMessageBox;
using testing::StartedState;

void fillCutBuffer(ProgramState& state)
{
    for (int r = 0; r < state.editing.cutBuffer.rowCount(); ++r)
        for (int c = 0; c < state.editing.cutBuffer.columnCount(); ++c)
            state.editing.cutBuffer.setText(r, c, U"k");
}

int emptyCells(const CellGrid& grid)
{
    int n = 0;
    // Counts every cell, header row and column included.
    for (const auto& text : grid.cells())
        n += text.empty();
    return n;
}

TEST(ClearCutBuffer, OnTheStartRecordEmptiesOnlyTheCornerCell)
{
    ProgramState state = StartedState();
    fillCutBuffer(state);
    FakeMessageBox messages;
    // The edit record StartedState leaves reaches only cell (0, 0), so only that cell is emptied
    // and no message is shown.
    ClearCutBuffer(state.editing, messages);
    EXPECT_EQ(state.editing.cutBuffer.text(0, 0), U"");
    EXPECT_EQ(emptyCells(state.editing.cutBuffer), 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST(ClearCutBuffer, EmptiesThePreviousRectangle)
{
    ProgramState state = StartedState();
    fillCutBuffer(state);
    // Rows 3 to 5 and columns 2 to 4: 3 × 3 = 9 cells.
    state.editing.editRecord = {EditKind::Copy, {3, 5, 2, 4}};
    FakeMessageBox messages;
    ClearCutBuffer(state.editing, messages);
    EXPECT_EQ(emptyCells(state.editing.cutBuffer), 9);
    EXPECT_EQ(state.editing.cutBuffer.text(3, 2), U"");
    EXPECT_EQ(state.editing.cutBuffer.text(5, 4), U"");
    EXPECT_EQ(state.editing.cutBuffer.text(6, 4), U"k");
    EXPECT_TRUE(messages.shown.empty());
}

TEST(ClearCutBuffer, BeyondASmallerBufferTellsTheUserThenTheCallerGoesOn)
{
    ProgramState state = StartedState();
    fillCutBuffer(state);
    // Columns 10 to 30 of rows 8 and 9. After the resize to 20 by 20 below, columns 20 to 30 lie
    // outside the buffer.
    state.editing.editRecord = {EditKind::Cut, {8, 9, 10, 30}};
    ResizeAllGrids(state, 20, 20);
    FakeMessageBox messages;
    ClearCutBuffer(state.editing, messages);  // returns normally: no exception reaches the caller
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, U"範囲が間違っている恐れがあります");
    EXPECT_EQ(messages.shown[0].title, U"ｴﾗｰ ");
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
    // Column by column: columns 10 to 19 were emptied before column 20 failed.
    EXPECT_EQ(state.editing.cutBuffer.text(8, 19), U"");
    EXPECT_EQ(state.editing.cutBuffer.text(9, 10), U"");
    // 2 rows × 10 columns = 20, the only empty cells of the 400.
    EXPECT_EQ(emptyCells(state.editing.cutBuffer), 20);
}

TEST(EditCommands, EachEventSetsTheTableOfEnabledStates)
{
    struct Case {
        const char* event;
        EditCommandStates before;
        void (*apply)(EditCommandStates&);
        EditCommandStates after;
    };
    const EditCommandStates allOff{false, false, false};
    const EditCommandStates allOn{true, true, true};
    // Cut gives the same states from all off and from all on. Copy turns on only the second state
    // and keeps the others. Undo turns the first off and the third on and keeps the second, unless
    // a cut is undone, which turns the second off too.
    const Case cases[] = {
        {"start-up", allOn, OnStartUpCommands, {false, false, true}},
        {"cut", allOff, OnCutCommands, {true, true, false}},
        {"cut", allOn, OnCutCommands, {true, true, false}},
        {"copy", allOff, OnCopyCommands, {false, true, false}},
        {"copy", allOn, OnCopyCommands, allOn},
        {"paste", allOff, OnPasteCommands, {true, false, true}},
        {"delete/insert", allOff, OnDeleteOrInsertCommands, {true, false, false}},
        {"overwrite", allOff, OnOverwriteCommands, {true, false, false}},
        {"undo", allOn, [](EditCommandStates& s) { OnUndoCommands(s, false); }, {false, true, true}},
        {"undo of a cut", allOn, [](EditCommandStates& s) { OnUndoCommands(s, true); }, {false, false, true}},
        {"undo", allOff, [](EditCommandStates& s) { OnUndoCommands(s, false); }, {false, false, true}},
    };
    for (const Case& c : cases) {
        EditCommandStates states = c.before;
        c.apply(states);
        EXPECT_EQ(states, c.after) << c.event;
    }
}

TEST(OverwriteSaver, SavesEachCellOnceBeforeItsFirstWrite)
{
    ProgramState state = StartedState();
    state.worksheet.setText(2, 3, U"old");
    state.editing.undoBuffer.setText(2, 4, U"left over");
    // These left-over texts show that only the positions saved below are overwritten.
    state.editing.undoBuffer.setText(9, 9, U"earlier");
    OverwriteSaver saver(state);
    saver.write(2, 3, U"new");
    saver.write(2, 3, U"newer");  // second write: the save keeps "old"
    saver.save(2, 4);             // inside the rectangle, not written
    // The rectangle is row 2, columns 3 to 4, as the recorded edit expects.
    saver.finish({2, 2, 3, 4});

    EXPECT_EQ(state.worksheet.text(2, 3), U"newer");
    EXPECT_EQ(state.editing.undoBuffer.text(2, 3), U"old");
    // The save copied the sheet's empty (2, 4) over the left-over text.
    EXPECT_EQ(state.editing.undoBuffer.text(2, 4), U"");
    EXPECT_EQ(state.editing.undoBuffer.text(9, 9), U"earlier");  // positions not saved keep what they held
    EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Overwrite, {2, 2, 3, 4}}));
    EXPECT_TRUE(state.editing.commands.undo);
    EXPECT_FALSE(state.editing.commands.paste);
    EXPECT_TRUE(saver.isSaved(2, 4));
    // (3, 3) was neither written nor saved.
    EXPECT_FALSE(saver.isSaved(3, 3));
}

TEST(OverwriteSaver, SaveBlockSavesAsSavingCellByCellDoes)
{
    ProgramState byBlock = StartedState();
    byBlock.worksheet.setText(2, 3, U"old");
    byBlock.worksheet.setText(3, 4, U"a longer text");
    byBlock.editing.undoBuffer.setText(2, 2, U"left over");
    byBlock.editing.undoBuffer.setText(9, 9, U"earlier");
    // Both states start identical, so the two ways of saving can be compared buffer for buffer.
    ProgramState byCells = byBlock;

    OverwriteSaver blockSaver(byBlock);
    blockSaver.write(2, 3, U"new");  // saved before the block: keeps "old"
    // Rows 1 to 4 and columns 2 to 5, 16 cells, including (2, 3), already saved by the write
    // above.
    blockSaver.saveBlock({1, 4, 2, 5});
    OverwriteSaver cellSaver(byCells);
    cellSaver.write(2, 3, U"new");
    for (int r = 1; r <= 4; ++r)
        for (int c = 2; c <= 5; ++c)
            cellSaver.save(r, c);

    EXPECT_EQ(byBlock.editing.undoBuffer, byCells.editing.undoBuffer);
    EXPECT_EQ(byBlock.editing.undoBuffer.text(2, 3), U"old");
    EXPECT_EQ(byBlock.editing.undoBuffer.text(3, 4), U"a longer text");
    // The sheet's empty (2, 2) replaced the left-over text.
    EXPECT_EQ(byBlock.editing.undoBuffer.text(2, 2), U"");
    EXPECT_EQ(byBlock.editing.undoBuffer.text(9, 9), U"earlier");
    for (int r = 1; r <= 4; ++r)
        for (int c = 2; c <= 5; ++c)
            EXPECT_TRUE(blockSaver.isSaved(r, c)) << r << "," << c;
    EXPECT_FALSE(blockSaver.isSaved(5, 5));
    // A second write to a saved cell keeps the first save.
    blockSaver.write(3, 4, U"x");
    EXPECT_EQ(byBlock.editing.undoBuffer.text(3, 4), U"a longer text");
    EXPECT_EQ(byBlock.worksheet.text(3, 4), U"x");
}

TEST(OverwriteSaver, SaveBlockSavesOnlyWhatLiesInsideTheSheet)
{
    ProgramState state = StartedState();
    state.worksheet.setText(79, 79, U"corner");
    OverwriteSaver saver(state);
    // Rows 78 to 85 and columns -3 to 79 are clipped to rows 78 to 79 and columns 0 to 79 of the
    // 80-by-80 sheet, and nothing is thrown.
    saver.saveBlock({78, 85, -3, 79});
    EXPECT_EQ(state.editing.undoBuffer.text(79, 79), U"corner");
    EXPECT_TRUE(saver.isSaved(78, 0));
    EXPECT_TRUE(saver.isSaved(79, 79));
    EXPECT_FALSE(saver.isSaved(77, 79));
    EXPECT_THROW(saver.write(80, 79, U"x"), std::out_of_range);
}

TEST(OverwriteSaver, WritesATextTakenFromTheUndoBufferCellItSavesTo)
{
    // Checked with a short and with a longer saved text.
    for (const std::u32string& former : {std::u32string(U"u"), std::u32string(U"a longer saved text")}) {
        ProgramState state = StartedState();
        state.worksheet.setText(2, 3, U"sheet");
        state.editing.undoBuffer.setText(2, 3, former);
        OverwriteSaver saver(state);
        // The text passed is read from the very undo-buffer cell the save overwrites. The
        // expectations require the worksheet to get the former text and the buffer to get the
        // sheet's.
        saver.write(2, 3, state.editing.undoBuffer.text(2, 3));
        EXPECT_EQ(state.worksheet.text(2, 3), former);
        EXPECT_EQ(state.editing.undoBuffer.text(2, 3), U"sheet");
    }
}

TEST(OverwriteSaver, OutsideTheWorksheetThrowsWithoutSavingAnything)
{
    ProgramState state = StartedState();
    const CellGrid undoBefore = state.editing.undoBuffer;
    OverwriteSaver saver(state);
    // A row past the end and a negative column both throw out_of_range. The next lines show the
    // undo buffer unchanged and, with no finish, the edit record's kind still None.
    EXPECT_THROW(saver.write(80, 1, U"x"), std::out_of_range);
    EXPECT_THROW(saver.write(1, -1, U"x"), std::out_of_range);
    EXPECT_EQ(state.editing.undoBuffer, undoBefore);
    EXPECT_EQ(state.editing.editRecord.kind, EditKind::None);
}

}  // namespace
}  // namespace tabulo
