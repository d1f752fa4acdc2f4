#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "worksheet/cell_journal.h"
#include "worksheet/rect.h"

namespace tabulo {

// Where the user stood: the current cell, the selection with the corner it
// extends from, and the cell at the view's top left.
struct CursorPlace {
    int row = 0;
    int column = 0;
    CellRect selection{1, 1, 1, 1};
    int selectionEndRow = 1;
    int selectionEndColumn = 1;
    int topRow = 1;
    int leftColumn = 1;
    bool operator==(const CursorPlace&) const = default;
};

// One operation as deep undo keeps it: the journal that takes the sheet
// back to before it (or, once undone, forward to after it), where the user
// stood before and after, and the places of the history (see
// EditHistory::place) it leads from and to.
struct HistoryStep {
    CellJournal changes;
    CursorPlace before;
    CursorPlace after;
    std::uint64_t from = 0;
    std::uint64_t to = 0;
};

// The operations of the run that deep undo can take back and redo can do
// again, and the journal of the operation under way. Once all steps
// together hold more than the budget, the oldest undo steps go; the newest
// step always stays, however large.
class EditHistory {
public:
    // A whole 80 x 80 sheet of two-character cells, every cell changed,
    // makes a step of about 100 KB: at least 1,000 of them fit.
    static constexpr std::size_t kDefaultByteBudget = std::size_t{128} << 20;

    // The journal the worksheet's cells write to while deep undo is on.
    CellJournal& journal() { return m_journal; }
    const CellJournal& journal() const { return m_journal; }
    // Where the user stood when the operation under way began.
    CursorPlace pendingBefore;

    // Which state of the sheet the history stands at: every new step leads
    // to a place never seen before, undo and redo go back to the places
    // their step joins, and a cleared history starts at a new place. A file
    // saved at one place matches the sheet whenever the history is back
    // there, however the sheet's revision counted on meanwhile.
    std::uint64_t place() const { return m_place; }

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    std::size_t undoCount() const { return m_undo.size(); }
    std::size_t redoCount() const { return m_redo.size(); }
    // What the kept steps hold, storage and bookkeeping.
    std::size_t bytes() const { return m_bytes; }
    std::size_t byteBudget() const { return m_budget; }
    void setByteBudget(std::size_t bytes);

    // A new operation: what could be redone is gone. The step leads from
    // the present place to a new one.
    void add(HistoryStep step);
    // The newest step of either side, which moves the place back to where
    // it leads from (undo) or on to where it leads (redo); the side must
    // not be empty.
    HistoryStep takeUndo();
    HistoryStep takeRedo();
    // After a redo and an undo: the step that turns it back again.
    void pushUndo(HistoryStep step);
    void pushRedo(HistoryStep step);
    // Every step and the journal under way.
    void clear();

    static std::size_t bytesOf(const HistoryStep& step);

private:
    void trim();

    CellJournal m_journal;
    std::deque<HistoryStep> m_undo;
    std::vector<HistoryStep> m_redo;
    std::size_t m_bytes = 0;
    std::size_t m_budget = kDefaultByteBudget;
    std::uint64_t m_place = 0;
    std::uint64_t m_lastPlace = 0;
};

}  // namespace tabulo
