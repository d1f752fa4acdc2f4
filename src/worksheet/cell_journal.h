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
// Compact because deep undo keeps thousands of them: each change takes its
// previous text and two words, one for the text's length and one for the
// place, all in one buffer of 32-bit words.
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
    // entry holds (32767), long before any sheet gets there. Every write of
    // a journalled sheet passes here, so the common case is inline and
    // short: room enough, a text of a character or two.
    void recordText(int row, int column, std::u32string_view previous)
    {
        const std::size_t needed = m_used + previous.size() + 2;
        if (needed > m_words.size() || (static_cast<unsigned>(row) | static_cast<unsigned>(column)) > kLargestPlace) {
            recordTextWithRoom(row, column, previous);
            return;
        }
        char32_t* out = m_words.data() + m_used;
        for (const char32_t ch : previous)
            *out++ = ch;
        out[0] = static_cast<char32_t>(previous.size());
        out[1] = static_cast<char32_t>(row) << 16 | static_cast<char32_t>(column);
        m_used = needed;
    }
    void recordSize(int rows, int columns);

    bool empty() const { return m_used == 0; }
    // Keeps the storage for the next run of changes.
    void clear();
    // The same changes in storage of exactly their size.
    CellJournal compact() const;
    // The heap storage it holds.
    std::size_t bytes() const;

    // The last change first.
    void replayBackwards(Target& target) const;

private:
    // A place word: the row in the upper half, the column in the lower, and
    // for a size the row count with kSizeMark set.
    static constexpr std::uint32_t kSizeMark = 0x8000;
    static constexpr unsigned kLargestPlace = kSizeMark - 1;

    // The text, its length, its place: a backward walk meets the place
    // first.
    void add(std::uint32_t row, std::uint32_t column, std::u32string_view text);
    void recordTextWithRoom(int row, int column, std::u32string_view previous);

    // The first m_used words hold the changes; the rest is room.
    std::vector<char32_t> m_words;
    std::size_t m_used = 0;
};

}  // namespace tabulo
