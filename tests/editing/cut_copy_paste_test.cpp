/*
 * Checks the Edit commands on a marked 80 x 80 sheet: what each does to the worksheet, the cut
 * buffer and the undo buffer, and which commands it enables afterwards. Cut and Copy put the
 * selected cells in the cut buffer at their own row and column and note the range in cutRange.
 * Paste reads that range from the buffer and writes it at the selection's top-left cell, first
 * saving the overwritten cells in the undo buffer, so UndoLastEdit can put them back. A disabled
 * command returns false and changes nothing, which RunScript reports as '0'.
 */
#include <gtest/gtest.h>

#include <string>

#include "editing/cut_copy_paste.h"
#include "editing/insert_delete.h"
#include "editing/undo.h"
#include "editing_support.h"
#include "support/fakes.h"
#include "worksheet/messages.h"

namespace tabulo {
namespace {

using editing_testing::Copy;
using editing_testing::Cut;
using editing_testing::Paste;
using editing_testing::Resize;
using editing_testing::RunOn;
using editing_testing::Snapshot;
using editing_testing::Soil;
using testing::FakeMessageBox;
using testing::MarkedSheet;
using testing::Select;

// Runs one Edit command per letter: x cut, c copy, v paste, z undo, i insert,
// d delete. Returns '1' for each command carried out and '0' for each that
// did nothing.
std::string RunScript(ProgramState& state, FakeMessageBox& messages, const std::string& script)
{
    std::string ran;
    for (char command : script) {
        // A letter outside the six matches no case, keeps done false and is reported as '0'.
        bool done = false;
        switch (command) {
            case 'x':
                done = CutCells(state, messages);
                break;
            case 'c':
                done = CopyCells(state, messages);
                break;
            case 'v':
                done = PasteCells(state, messages);
                break;
            case 'z':
                done = UndoLastEdit(state);
                break;
            case 'i':
                done = InsertRowsOrColumns(state, messages);
                break;
            case 'd':
                done = DeleteRowsOrColumns(state, messages);
                break;
        }
        ran.push_back(done ? '1' : '0');
    }
    return ran;
}

TEST(EditCommands, EnabledStatesFollowEachCommandAndDisabledOnesDoNothing)
{
    struct Case {
        std::string script;
        std::string ran;
        EditCommandStates after;  // mnUndo, mnPaste, mnCopy
    };
    // The flags are undo, paste, copy. Cut turns copy off until something is pasted, so "xc" gives
    // "10" while "xvc" gives "111". Copy enables paste but not undo. Undo turns undo off again,
    // and after a cut it turns paste off too, so "xzv" refuses the paste while "cvz" leaves paste
    // enabled.
    const Case cases[] = {
        {"", "", {false, false, true}},        {"v", "0", {false, false, true}},   {"z", "0", {false, false, true}},
        {"c", "1", {false, true, true}},       {"x", "1", {true, true, false}},    {"xc", "10", {true, true, false}},
        {"xv", "11", {true, true, true}},      {"xvc", "111", {true, true, true}}, {"xz", "11", {false, false, true}},
        {"xzv", "110", {false, false, true}},  {"cv", "11", {true, true, true}},   {"cvz", "111", {false, true, true}},
        {"cvzz", "1110", {false, true, true}}, {"ic", "11", {true, true, true}},   {"icz", "111", {false, true, true}},
        {"xd", "11", {true, true, false}},     {"ci", "11", {true, true, true}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh sheet with rows 5 and 6 selected across all data columns,
        // so insert and delete act on whole rows.
        ProgramState state = MarkedSheet({.eachOwnMark = true});
        Select(state, {5, 6, 1, 79});
        FakeMessageBox messages;
        EXPECT_EQ(RunScript(state, messages, c.script), c.ran) << c.script;
        EXPECT_EQ(state.editing.commands, c.after) << c.script;
        // No command in these scripts shows a message on this selection.
        EXPECT_TRUE(messages.shown.empty()) << c.script;
    }
}

TEST(EditCommands, ADisabledCommandChangesNothing)
{
    // Each prefix leaves some commands disabled: running nothing leaves paste and undo off, a cut
    // leaves copy off, and copy, paste, undo leaves undo off.
    for (const std::string prefix : {"", "x", "cvz"}) {
        ProgramState state = MarkedSheet({.eachOwnMark = true});
        Select(state, {3, 4, 2, 5});
        FakeMessageBox messages;
        RunScript(state, messages, prefix);
        // The new selection lies away from the first, so a refused command that acted anyway would
        // change cells the prefix never touched.
        Select(state, {20, 21, 7, 8});
        const Snapshot before(state);
        // Picks exactly the commands the prefix left disabled, so each of them must return false.
        const std::string blocked = prefix.empty() ? "vz" : prefix == "x" ? "c" : "z";
        EXPECT_EQ(RunScript(state, messages, blocked), std::string(blocked.size(), '0')) << prefix;
        EXPECT_TRUE(Snapshot(state) == before) << prefix;
    }
}

TEST(Cut, TakesTheSelectionIntoTheCutBufferAndEmptiesIt)
{
    ProgramState state = MarkedSheet({.eachOwnMark = true});
    const CellGrid sheet = state.worksheet.cells();
    // Soiling first shows which cut buffer cells the cut cleared and which it left alone.
    Soil(state.editing.cutBuffer);
    FakeMessageBox messages;
    ASSERT_TRUE(Cut(state, messages, {3, 5, 2, 4}));

    EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Cut, {3, 5, 2, 4}}));
    EXPECT_EQ(state.editing.cutRange, (CellRect{3, 5, 2, 4}));
    // Every cell of the 3 x 3 block is emptied on the sheet and found at the same row and column
    // in the cut buffer.
    for (int r = 3; r <= 5; ++r)
        for (int c = 2; c <= 4; ++c) {
            EXPECT_EQ(state.worksheet.text(r, c), U"");
            EXPECT_EQ(state.editing.cutBuffer.text(r, c), sheet.text(r, c));
        }
    // (6, 4) lies just below the block and keeps its text.
    EXPECT_EQ(state.worksheet.text(6, 4), sheet.text(6, 4));
    // The first cut of the run clears only the corner cell of the cut buffer.
    EXPECT_EQ(state.editing.cutBuffer.text(0, 0), U"");
    EXPECT_EQ(state.editing.cutBuffer.text(1, 1), U"~");
    EXPECT_EQ(state.worksheet.selection(), (CellRect{3, 5, 2, 4}));
    // The cursor ends on the block's bottom-right cell while the selection stays as given.
    EXPECT_EQ(state.worksheet.currentRow(), 5);
    EXPECT_EQ(state.worksheet.currentColumn(), 4);
}

TEST(Cut, ASecondCutClearsTheFirstBlockSoItIsGone)
{
    ProgramState state = MarkedSheet({.eachOwnMark = true});
    const CellGrid sheet = state.worksheet.cells();
    FakeMessageBox messages;
    Cut(state, messages, {2, 3, 2, 3});
    // The second cut clears the first block's cells in the cut buffer. That text is then gone from
    // both sheet and buffer, and only the new block can be pasted.
    Cut(state, messages, {10, 11, 10, 12});

    for (int r = 2; r <= 3; ++r)
        for (int c = 2; c <= 3; ++c) {
            EXPECT_EQ(state.worksheet.text(r, c), U"");
            EXPECT_EQ(state.editing.cutBuffer.text(r, c), U"");
        }
    EXPECT_EQ(state.editing.cutBuffer.text(11, 12), sheet.text(11, 12));
    EXPECT_EQ(state.editing.cutRange, (CellRect{10, 11, 10, 12}));
}

TEST(Copy, FillsTheCutBufferAndLeavesTheSheet)
{
    ProgramState state = MarkedSheet({.eachOwnMark = true});
    const CellGrid sheet = state.worksheet.cells();
    FakeMessageBox messages;
    ASSERT_TRUE(Copy(state, messages, {7, 9, 1, 2}));

    // Copy leaves every cell of the sheet as it was.
    EXPECT_EQ(state.worksheet.cells(), sheet);
    EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Copy, {7, 9, 1, 2}}));
    EXPECT_EQ(state.editing.cutRange, (CellRect{7, 9, 1, 2}));
    EXPECT_EQ(state.editing.cutBuffer.text(7, 1), sheet.text(7, 1));
    EXPECT_EQ(state.editing.cutBuffer.text(9, 2), sheet.text(9, 2));
    EXPECT_EQ(state.worksheet.currentRow(), 9);
    EXPECT_EQ(state.worksheet.currentColumn(), 2);
}

TEST(Paste, PlacesTheBlockAtTheTopLeftCellClippedAtTheSheetsEnd)
{
    struct Case {
        const char* name;
        CellRect copied;
        CellRect target;  // the selection when pasting
        CellRect pasted;  // what the block covers, and the record
    };
    // A 3-row by 2-column block pasted at (20, 30) covers rows 20 to 22 and columns 30 to 31.
    // Pasted at (78, 79) it would reach (80, 80), so it is cut to rows 78 to 79 and column 79
    // only.
    const Case cases[] = {
        {"two columns by three rows at one cell", {4, 6, 10, 11}, {20, 20, 30, 30}, {20, 22, 30, 31}},
        {"the rest of a larger selection does not matter", {4, 6, 10, 11}, {20, 40, 30, 35}, {20, 22, 30, 31}},
        {"cut off at the last column", {4, 6, 10, 11}, {20, 20, 79, 79}, {20, 22, 79, 79}},
        {"cut off at the last row and column", {4, 6, 10, 11}, {78, 78, 79, 79}, {78, 79, 79, 79}},
        {"over its own source", {4, 6, 10, 11}, {4, 4, 10, 10}, {4, 6, 10, 11}},
        {"overlapping its source", {4, 6, 10, 11}, {5, 5, 11, 11}, {5, 7, 11, 12}},
        {"the whole data area onto itself", {1, 79, 1, 79}, {1, 1, 1, 1}, {1, 79, 1, 79}},
    };
    for (const Case& k : cases) {
        ProgramState state = MarkedSheet({.eachOwnMark = true});
        const CellGrid sheet = state.worksheet.cells();
        FakeMessageBox messages;
        Copy(state, messages, k.copied);
        // Kept to check below that pasting leaves the cut buffer unchanged.
        const CellGrid block = state.editing.cutBuffer;
        // Soiling the undo buffer proves each pasted cell's old text was freshly written there.
        Soil(state.editing.undoBuffer);
        ASSERT_TRUE(Paste(state, messages, k.target)) << k.name;

        for (int r = 0; r < 80; ++r)
            for (int c = 0; c < 80; ++c) {
                // Each pasted cell maps back to the source by one offset; in the overlapping case
                // (6, 12) takes the source's (5, 11). The expected text comes from the sheet
                // before the paste, so an overlapping paste must read the block from the buffer,
                // not from cells it already overwrote.
                const bool inside = k.pasted.contains(r, c);
                const std::u32string expected = inside ? sheet.text(k.copied.firstRow + r - k.pasted.firstRow,
                                                                    k.copied.firstColumn + c - k.pasted.firstColumn)
                                                       : sheet.text(r, c);
                ASSERT_EQ(state.worksheet.text(r, c), expected) << k.name << " at " << r << "," << c;
                if (inside) {
                    ASSERT_EQ(state.editing.undoBuffer.text(r, c), sheet.text(r, c)) << k.name;
                }
            }
        EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Overwrite, k.pasted})) << k.name;
        EXPECT_EQ(state.worksheet.currentRow(), k.pasted.lastRow) << k.name;
        EXPECT_EQ(state.worksheet.currentColumn(), k.pasted.lastColumn) << k.name;
        // The cursor moves to the pasted block's bottom-right cell, but the selection stays at the
        // target as given.
        EXPECT_EQ(state.worksheet.selection(), k.target) << k.name;
        EXPECT_EQ(state.editing.cutBuffer, block) << k.name;

        // One undo gives back the whole sheet, and paste stays enabled afterwards.
        ASSERT_TRUE(UndoLastEdit(state));
        EXPECT_EQ(state.worksheet.cells(), sheet) << k.name;
        EXPECT_TRUE(state.editing.commands.paste) << k.name;
        EXPECT_TRUE(messages.shown.empty()) << k.name;
    }
}

TEST(Paste, TwoPastesThenUndoRestoresOnlyTheSecondPlace)
{
    ProgramState state = MarkedSheet({.eachOwnMark = true});
    const CellGrid sheet = state.worksheet.cells();
    FakeMessageBox messages;
    Copy(state, messages, {1, 2, 1, 2});
    Paste(state, messages, {10, 10, 10, 10});
    Paste(state, messages, {30, 30, 30, 30});
    // The undo reverts only the latest paste: (11, 11) still holds the copied (2, 2) text, while
    // (31, 31) has its own text back.
    UndoLastEdit(state);

    EXPECT_EQ(state.worksheet.text(11, 11), sheet.text(2, 2));
    EXPECT_EQ(state.worksheet.text(31, 31), sheet.text(31, 31));
}

TEST(Paste, AfterACutMovesTheBlockAndUndoOfThePasteLeavesTheSourceEmpty)
{
    ProgramState state = MarkedSheet({.eachOwnMark = true});
    const CellGrid sheet = state.worksheet.cells();
    FakeMessageBox messages;
    Cut(state, messages, {2, 3, 2, 3});
    Paste(state, messages, {40, 40, 50, 50});
    EXPECT_EQ(state.worksheet.text(40, 50), sheet.text(2, 2));
    EXPECT_EQ(state.worksheet.text(41, 51), sheet.text(3, 3));
    EXPECT_EQ(state.worksheet.text(2, 2), U"");

    // Undo reverts only the paste: the target gets its old text back, but the cut cells stay empty
    // because the cut was an earlier edit.
    UndoLastEdit(state);
    EXPECT_EQ(state.worksheet.text(40, 50), sheet.text(40, 50));
    EXPECT_EQ(state.worksheet.text(2, 2), U"");
    EXPECT_EQ(state.worksheet.text(3, 3), U"");
}

TEST(Paste, TakesTheBlockFromTheSameBufferPlacesAfterRowsWereDeleted)
{
    ProgramState state = MarkedSheet({.eachOwnMark = true});
    const CellGrid sheet = state.worksheet.cells();
    FakeMessageBox messages;
    Copy(state, messages, {20, 21, 5, 6});
    // Deleting rows 1 to 30 shifts the sheet, yet cutRange keeps the copied range and the buffer
    // keeps the copied text there. The later paste therefore still brings the original rows 20 and
    // 21.
    RunOn(state, messages, {1, 30, 1, 79}, DeleteRowsOrColumns);
    EXPECT_EQ(state.editing.cutRange, (CellRect{20, 21, 5, 6}));
    Paste(state, messages, {60, 60, 60, 60});
    EXPECT_EQ(state.worksheet.text(60, 60), sheet.text(20, 5));
    EXPECT_EQ(state.worksheet.text(61, 61), sheet.text(21, 6));
}

TEST(Paste, ABlockBeyondAShrunkBufferStopsWithAMessageAndKeepsWhatItPasted)
{
    struct Case {
        const char* name;
        CellRect copied;  // on the 80 x 80 sheet
        CellRect target;  // on the 40 x 40 sheet
        CellRect pasted;  // what was pasted, and the record
    };
    // After the resize the buffer's last row and column are 39. In "rows beyond", the first column
    // has source rows 30 to 39, so ten rows land at rows 2 to 11 and the paste stops before the
    // second column. "columns beyond" brings columns 30 to 39 to columns 1 to 10. "all beyond"
    // records the empty rect whose last row and column precede its first.
    const Case cases[] = {
        // Column by column: the first column stops at the buffer's last row.
        {"rows beyond", {30, 50, 5, 6}, {2, 2, 3, 3}, {2, 11, 3, 3}},
        {"columns beyond", {2, 3, 30, 50}, {5, 5, 1, 1}, {5, 6, 1, 10}},
        {"all beyond", {50, 60, 50, 60}, {5, 5, 5, 5}, {5, 4, 5, 4}},  // nothing pasted
    };
    for (const Case& k : cases) {
        ProgramState state = MarkedSheet({.eachOwnMark = true});
        const CellGrid wide = state.worksheet.cells();
        FakeMessageBox messages;
        Copy(state, messages, k.copied);
        Resize(state, 40, 40);
        const CellGrid sheet = state.worksheet.cells();
        // Paste still reports success although it stopped early.
        ASSERT_TRUE(Paste(state, messages, k.target)) << k.name;

        ASSERT_EQ(messages.shown.size(), 1u) << k.name;
        EXPECT_EQ(messages.shown[0].text, U"元のﾃﾞｰﾀが失われている恐れがあります。");
        EXPECT_EQ(messages.shown[0].title, U"ｴﾗｰ");
        EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
        // Pasted cells expect text from the 80 x 80 sheet, and every other cell the sheet as it
        // stood after the resize.
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 40; ++c) {
                const std::u32string expected = k.pasted.contains(r, c)
                                                    ? wide.text(k.copied.firstRow + r - k.pasted.firstRow,
                                                                k.copied.firstColumn + c - k.pasted.firstColumn)
                                                    : sheet.text(r, c);
                ASSERT_EQ(state.worksheet.text(r, c), expected) << k.name << " at " << r << "," << c;
            }
        EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Overwrite, k.pasted})) << k.name;
        EXPECT_TRUE(state.editing.commands.undo);
        EXPECT_TRUE(state.editing.commands.copy);

        // Undo covers exactly the recorded part and gives back the resized sheet.
        UndoLastEdit(state);
        EXPECT_EQ(state.worksheet.cells(), sheet) << k.name;
    }
}

}  // namespace
}  // namespace tabulo
