#include "worksheet/cell_journal.h"

#include <limits>
#include <stdexcept>

namespace tabulo {

namespace {

bool fits(int place, int largest)
{
    return place >= 0 && place <= largest;
}

}  // namespace

void CellJournal::add(std::uint16_t row, std::uint16_t column, std::u32string_view text)
{
    if (text.size() > std::numeric_limits<std::uint32_t>::max() - m_texts.size())
        throw std::length_error("journal texts too long");
    m_texts.append(text);
    m_entries.push_back({row, column, static_cast<std::uint32_t>(m_texts.size())});
}

void CellJournal::recordText(int row, int column, std::u32string_view previous)
{
    if (!fits(row, kLargestPlace) || !fits(column, kLargestPlace))
        throw std::length_error("cell beyond the journal's reach");
    add(static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(column), previous);
}

void CellJournal::recordSize(int rows, int columns)
{
    if (!fits(rows, kLargestPlace) || !fits(columns, kLargestPlace))
        throw std::length_error("size beyond the journal's reach");
    add(static_cast<std::uint16_t>(kSizeMark | rows), static_cast<std::uint16_t>(columns), {});
}

void CellJournal::clear()
{
    m_entries.clear();
    m_texts.clear();
}

CellJournal CellJournal::compact() const
{
    // Copy construction allocates exactly the size; assignment may keep
    // or round up the capacity.
    CellJournal copy;
    copy.m_entries = std::vector<Entry>(m_entries);
    copy.m_texts = std::u32string(m_texts);
    return copy;
}

std::size_t CellJournal::bytes() const
{
    // A string short enough to live inside its object holds no heap.
    const std::size_t inside = std::u32string().capacity();
    const std::size_t texts = m_texts.capacity() > inside ? (m_texts.capacity() + 1) * sizeof(char32_t) : 0;
    return m_entries.capacity() * sizeof(Entry) + texts;
}

void CellJournal::replayBackwards(Target& target) const
{
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        const Entry& e = m_entries[i];
        if (e.row & kSizeMark) {
            target.resize(e.row & ~kSizeMark, e.column);
            continue;
        }
        const std::size_t start = i == 0 ? 0 : m_entries[i - 1].end;
        target.setText(e.row, e.column, m_texts.substr(start, e.end - start));
    }
}

}  // namespace tabulo
