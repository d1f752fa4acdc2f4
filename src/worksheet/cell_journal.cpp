#include "worksheet/cell_journal.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tabulo {

namespace {

// Rows, columns and counts fit a place word's half, the top bit kept for
// the size mark.
bool withinReach(int place)
{
    return place >= 0 && place <= 0x7FFF;
}

}  // namespace

void CellJournal::add(std::uint32_t row, std::uint32_t column, std::u32string_view text)
{
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("journal text too long");
    const std::size_t needed = m_used + text.size() + 2;
    // Grows by half again, as a whole-sheet operation notes thousands of
    // changes one after another; the words are then written in place, which
    // for texts of a character or two costs less than appending.
    if (needed > m_words.size())
        m_words.resize(std::max(needed, m_words.size() + m_words.size() / 2 + 64));
    char32_t* out = m_words.data() + m_used;
    for (const char32_t ch : text)
        *out++ = ch;
    *out++ = static_cast<char32_t>(text.size());
    *out++ = static_cast<char32_t>(row << 16 | column);
    m_used = needed;
}

void CellJournal::recordTextWithRoom(int row, int column, std::u32string_view previous)
{
    if (!withinReach(row) || !withinReach(column))
        throw std::length_error("cell beyond the journal's reach");
    add(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column), previous);
}

void CellJournal::recordSize(int rows, int columns)
{
    if (!withinReach(rows) || !withinReach(columns))
        throw std::length_error("size beyond the journal's reach");
    add(kSizeMark | static_cast<std::uint32_t>(rows), static_cast<std::uint32_t>(columns), {});
}

void CellJournal::clear()
{
    m_used = 0;
}

CellJournal CellJournal::compact() const
{
    CellJournal copy;
    copy.m_words.assign(m_words.begin(), m_words.begin() + static_cast<std::ptrdiff_t>(m_used));
    copy.m_used = m_used;
    return copy;
}

std::size_t CellJournal::bytes() const
{
    return m_words.capacity() * sizeof(char32_t);
}

void CellJournal::replayBackwards(Target& target) const
{
    std::size_t end = m_used;
    while (end >= 2) {
        const std::uint32_t place = m_words[end - 1];
        const std::size_t length = m_words[end - 2];
        const std::size_t start = end - 2 - length;
        const std::uint32_t row = place >> 16;
        const std::uint32_t column = place & 0xFFFF;
        if (row & kSizeMark)
            target.resize(static_cast<int>(row & ~kSizeMark), static_cast<int>(column));
        else
            target.setText(static_cast<int>(row), static_cast<int>(column),
                           std::u32string(m_words.data() + start, length));
        end = start;
    }
}

}  // namespace tabulo
