/*
 * Checks that a CellJournal attached to a CellGrid notes every real change, so that replaying it
 * backwards through a GridTarget restores the grid, and that a replay made while another journal
 * is attached notes the matching redo. A grid writes only to the journal set on it with
 * setJournal, and copies of a journalled grid start with none. Writes that change nothing note
 * nothing. A write past the journal's reach throws before the cell changes. compact() gives a copy
 * that replays the same without spare storage.
 */
#include "worksheet/cell_journal.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "support/differences.h"
#include "support/grids.h"
#include "worksheet/cell_grid.h"

namespace tabulo {
namespace {

using testing::Differences;
using testing::GridTarget;
using testing::NumberedGrid;

// One named change, applied in turn to a fresh grid from NumberedGrid(5, 4), five rows by four
// columns.
struct ChangeCase {
    const char* name;
    std::function<void(CellGrid&)> change;
};

// Whatever a grid went through, its journal replayed backwards gives back
// the grid before, and the replay's own journal gives back the grid after.
TEST(CellJournal, ReplayingBackwardsTurnsTheGridBackAndItsOwnReplayTurnsItForward)
{
    const ChangeCase cases[] = {
        {"one write", [](CellGrid& g) { g.setText(1, 2, U"┼"); }},
        {"a cell written twice",
         [](CellGrid& g) {
             g.setText(1, 2, U"─");
             g.setText(1, 2, U"━");
         }},
        {"emptied and written",
         [](CellGrid& g) {
             g.setText(0, 0, U"");
             g.setText(4, 3, U"表");
         }},
        {"shrunk", [](CellGrid& g) { g.resize(2, 3); }},
        {"grown", [](CellGrid& g) { g.resize(7, 6); }},
        {"shrunk, written, grown, written",
         [](CellGrid& g) {
             g.resize(3, 2);
             g.setText(2, 1, U"x");
             g.resize(6, 5);
             g.setText(5, 4, U"y");
         }},
        {"one way shrunk, the other grown", [](CellGrid& g) { g.resize(2, 8); }},
        {"replaced by assignment", [](CellGrid& g) { g = NumberedGrid(3, 6); }},
        {"replaced by a smaller grid",
         [](CellGrid& g) {
             CellGrid other(2, 2);
             other.setText(1, 1, U"z");
             g = other;
         }},
    };
    for (const ChangeCase& k : cases) {
        const CellGrid start = NumberedGrid(5, 4);
        CellGrid grid = start;
        CellJournal journal;
        grid.setJournal(&journal);
        k.change(grid);
        const CellGrid end = grid;
        // Keeps each case from passing trivially: a change that left the journal empty would make
        // both replays do nothing.
        ASSERT_FALSE(journal.empty()) << k.name;

        CellJournal turned;
        // The backward replay writes through the grid, so the grid, now journalled into turned,
        // notes the redo of the change.
        grid.setJournal(&turned);
        GridTarget target(grid);
        journal.replayBackwards(target);
        EXPECT_EQ(grid, start) << k.name << "\n" << Differences(start, grid);

        CellJournal again;
        // The forward replay is noted in again, which therefore undoes the change a second time
        // below.
        grid.setJournal(&again);
        turned.replayBackwards(target);
        EXPECT_EQ(grid, end) << k.name << "\n" << Differences(end, grid);
        // A compact copy replays the same.
        grid.setJournal(nullptr);
        again.compact().replayBackwards(target);
        EXPECT_EQ(grid, start) << k.name << " compact\n" << Differences(start, grid);
    }
}

TEST(CellJournal, WritingACellsOwnTextOrTheSameSizeNotesNothing)
{
    CellGrid grid = NumberedGrid(5, 4);
    CellJournal journal;
    grid.setJournal(&journal);
    grid.setText(2, 2, U"Cc");
    grid.resize(5, 4);
    grid = NumberedGrid(5, 4);
    EXPECT_TRUE(journal.empty());
}

// Copies are the tests' and the benchmarks' "before" pictures: writing to
// them must not land in the worksheet's journal.
TEST(CellJournal, ACopyOfAJournalledGridWritesToNoJournal)
{
    CellGrid grid = NumberedGrid(5, 4);
    CellJournal journal;
    grid.setJournal(&journal);
    CellGrid copy = grid;
    CellGrid moved = CellGrid(grid);
    EXPECT_EQ(copy.journal(), nullptr);
    EXPECT_EQ(moved.journal(), nullptr);
    copy.setText(1, 1, U"x");
    moved.resize(1, 1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(grid, NumberedGrid(5, 4));
}

TEST(CellJournal, AWriteBeyondItsReachFailsBeforeTheCellChanges)
{
    CellGrid grid(0x8001, 1);
    CellJournal journal;
    grid.setJournal(&journal);
    // The grid has a row 0x8000, yet a write there throws length_error, and the next line expects
    // the cell still empty. Row 0x7FFF, one below, is written and noted.
    EXPECT_THROW(grid.setText(0x8000, 0, U"x"), std::length_error);
    EXPECT_EQ(grid.text(0x8000, 0), U"");
    grid.setText(0x7FFF, 0, U"y");
    EXPECT_FALSE(journal.empty());
}

TEST(CellJournal, ACompactCopyHoldsNoSpareStorage)
{
    CellGrid grid(80, 80);
    CellJournal journal;
    grid.setJournal(&journal);
    for (int r = 0; r < 80; ++r)
        for (int c = 0; c < 80; ++c)
            grid.setText(r, c, U"ab");
    // Drops the notes of the 6400 writes; the last expectation shows their storage is kept.
    journal.clear();
    grid.setText(1, 1, U"");
    // The two characters the cell held, their count and the cell's place.
    EXPECT_EQ(journal.compact().bytes(), 4 * sizeof(char32_t));
    // More than 80 × 80 × 8 = 51200 bytes remain from before the clear, against the compact copy's
    // four char32_t.
    EXPECT_GT(journal.bytes(), 80 * 80 * 8);
}

}  // namespace
}  // namespace tabulo
