/*
 * Holds a rectangle of cell texts in one row-major vector, along with a grid-wide revision and a
 * revision per row. Every write checks the place, skips a cell that already holds the text, and
 * then goes through store. When a journal is attached, store notes the old text there, writes the
 * new one and raises both revisions. Resize and journalled copy assignment go through the same
 * paths, so the journal sees every replaced cell and size.
 */
#include "worksheet/cell_grid.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tabulo {

CellGrid::CellGrid(int rows, int columns)
{
    resize(rows, columns);
}

CellGrid::CellGrid(const CellGrid& other)
    : m_rows(other.m_rows),
      m_columns(other.m_columns),
      m_cells(other.m_cells),
      m_revision(other.m_revision),
      m_rowRevisions(other.m_rowRevisions)
{
}

// The source is left as an empty 0 by 0 grid with no row revisions. The journal pointer is not
// taken over, so the new grid starts without one.
CellGrid::CellGrid(CellGrid&& other) noexcept
    : m_rows(other.m_rows),
      m_columns(other.m_columns),
      m_cells(std::move(other.m_cells)),
      m_revision(other.m_revision),
      m_rowRevisions(std::move(other.m_rowRevisions))
{
    other.m_rows = 0;
    other.m_columns = 0;
    other.m_rowRevisions.clear();
}

CellGrid& CellGrid::operator=(const CellGrid& other)
{
    if (this == &other)
        return *this;
    // Without a journal, the copy is plain, revisions included. With one, only cells that differ
    // reach setText and are noted.
    if (m_journal == nullptr) {
        m_rows = other.m_rows;
        m_columns = other.m_columns;
        m_cells = other.m_cells;
        m_revision = other.m_revision;
        m_rowRevisions = other.m_rowRevisions;
        return *this;
    }
    resize(other.m_rows, other.m_columns);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            setText(r, c, other.m_cells[other.index(r, c)]);
    return *this;
}

void CellGrid::resize(int rows, int columns)
{
    if (rows < 0 || columns < 0)
        throw std::out_of_range("negative grid size");
    // An unchanged size notes nothing and leaves the revision as it was.
    if (rows == m_rows && columns == m_columns)
        return;
    // Only cells that are not empty are noted, since the cells a later resize brings back start
    // out empty.
    if (m_journal != nullptr) {
        // The cells that go, before the size that brings them back.
        for (int r = 0; r < m_rows; ++r)
            for (int c = 0; c < m_columns; ++c)
                if ((r >= rows || c >= columns) && !m_cells[index(r, c)].empty())
                    m_journal->recordText(r, c, m_cells[index(r, c)]);
        m_journal->recordSize(m_rows, m_columns);
    }
    // For example, going from 3×4 to 2×5 keeps 2 rows and 4 columns. Cell (1,3) moves from index
    // 1*4+3=7 to 1*5+3=8.
    std::vector<std::u32string> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    const int keepRows = std::min(rows, m_rows);
    const int keepColumns = std::min(columns, m_columns);
    for (int r = 0; r < keepRows; ++r)
        for (int c = 0; c < keepColumns; ++c)
            cells[static_cast<std::size_t>(r) * columns + c] = std::move(m_cells[index(r, c)]);
    m_cells = std::move(cells);
    m_rows = rows;
    m_columns = columns;
    // A change of size counts as a change to every row, so all rows take the new revision.
    ++m_revision;
    m_rowRevisions.assign(static_cast<std::size_t>(rows), m_revision);
}

void CellGrid::throwOutside()
{
    throw std::out_of_range("cell outside the grid");
}

[[gnu::always_inline]] inline void CellGrid::store(std::size_t at, int row, int column, std::u32string_view text)
{
    std::u32string& cell = m_cells[at];
    if (m_journal != nullptr)
        m_journal->recordText(row, column, cell);
    if (text.size() <= 2) {
        // A cell holds one character or two: stored one by one, which for
        // so few costs less than a general copy. Both are read first, since
        // the text may lie in the cell itself.
        const std::size_t length = text.size();
        const char32_t first = length > 0 ? text[0] : U'\0';
        const char32_t second = length > 1 ? text[1] : U'\0';
        cell.clear();
        if (length > 0)
            cell.push_back(first);
        if (length > 1)
            cell.push_back(second);
    } else {
        cell.assign(text);
    }
    // The grid and the row share one value, which rises by one per write.
    m_rowRevisions[static_cast<std::size_t>(row)] = ++m_revision;
}

void CellGrid::change(std::size_t at, int row, int column, std::u32string_view text)
{
    store(at, row, column, text);
}

void CellGrid::setText(int row, int column, std::u32string&& text)
{
    if (!contains(row, column))
        throwOutside();
    const std::size_t at = index(row, column);
    // Equal text returns before the journal or the revision is touched.
    if (sameText(m_cells[at], text))
        return;
    // A short text lies in the string object itself, with no storage to
    // take over: it is copied like any other.
    if (text.size() <= 2) {
        store(at, row, column, text);
        return;
    }
    // The old text is noted before it is replaced. The long string's storage is then moved in
    // rather than copied.
    if (m_journal != nullptr)
        m_journal->recordText(row, column, m_cells[at]);
    m_cells[at] = std::move(text);
    m_rowRevisions[static_cast<std::size_t>(row)] = ++m_revision;
}

void CellGrid::copyBlock(const CellGrid& from, const CellRect& block, int row, int column)
{
    if (block.isEmpty())
        return;
    // Wide, so that no place can overflow before it is checked.
    const std::int64_t wideLastRow = std::int64_t{row} + block.lastRow - block.firstRow;
    const std::int64_t wideLastColumn = std::int64_t{column} + block.lastColumn - block.firstColumn;
    // Both corners of the source are checked, along with the start and the widened end of the
    // target. An empty block has already returned.
    if (!from.contains(block.firstRow, block.firstColumn) || !from.contains(block.lastRow, block.lastColumn) ||
        !contains(row, column) || wideLastRow >= m_rows || wideLastColumn >= m_columns)
        throw std::out_of_range("block outside the grid");
    const int lastRow = static_cast<int>(wideLastRow);
    const int lastColumn = static_cast<int>(wideLastColumn);
    for (int r = row; r <= lastRow; ++r) {
        // Within a row, source and target cells lie next to each other, so both indices simply
        // step along together.
        std::size_t source = from.index(block.firstRow + (r - row), block.firstColumn);
        std::size_t target = index(r, column);
        for (int c = column; c <= lastColumn; ++c, ++source, ++target)
            if (!sameText(m_cells[target], from.m_cells[source]))
                store(target, r, c, from.m_cells[source]);
    }
}

}  // namespace tabulo
