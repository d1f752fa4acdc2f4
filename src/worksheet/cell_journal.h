#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabulo {

// What a cell grid held before a run of changes, noted as the changes
// happen: for each write the cell and the text it had, for each resize the
// size it had, the texts a shrink drops noted as writes just before it.
// Replayed backwards it turns the grid back, and the replay's own writes,
// noted in a journal of their own, turn it forward again.
//
// Compact because deep undo keeps thousands of them: four bytes of place
// and four of offset per change, and the texts in one shared string.
class CellJournal {
public:
    // Where a replay writes: the grid, or the program around it when a
    // resize carries other grids along.
    class Target {
    public:
        virtual void setText(int row, int column, std::u32string text) = 0;
        virtual void resize(int rows, int columns) = 0;

    protected:
        ~Target() = default;
    };

    // Both throw std::length_error for a place or a size beyond what an
    // entry holds (32767), long before any sheet gets there.
    void recordText(int row, int column, std::u32string_view previous);
    void recordSize(int rows, int columns);

    bool empty() const { return m_entries.empty(); }
    // Keeps the storage for the next run of changes.
    void clear();
    // The same changes in storage of exactly their size.
    CellJournal compact() const;
    // The heap storage it holds.
    std::size_t bytes() const;

    // The last change first.
    void replayBackwards(Target& target) const;

private:
    static constexpr std::uint16_t kSizeMark = 0x8000;
    static constexpr int kLargestPlace = kSizeMark - 1;

    struct Entry {
        std::uint16_t row;     // the cell's row, or kSizeMark | the row count
        std::uint16_t column;  // the cell's column, or the column count
        std::uint32_t end;     // where the entry's text ends in m_texts
    };
    void add(std::uint16_t row, std::uint16_t column, std::u32string_view text);

    std::vector<Entry> m_entries;
    std::u32string m_texts;
};

}  // namespace tabulo
