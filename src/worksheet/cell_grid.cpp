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
    : m_rows(other.m_rows), m_columns(other.m_columns), m_cells(other.m_cells), m_revision(other.m_revision)
{
}

CellGrid::CellGrid(CellGrid&& other) noexcept
    : m_rows(other.m_rows), m_columns(other.m_columns), m_cells(std::move(other.m_cells)), m_revision(other.m_revision)
{
    other.m_rows = 0;
    other.m_columns = 0;
}

CellGrid& CellGrid::operator=(const CellGrid& other)
{
    if (this == &other)
        return *this;
    if (m_journal == nullptr) {
        m_rows = other.m_rows;
        m_columns = other.m_columns;
        m_cells = other.m_cells;
        m_revision = other.m_revision;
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
    if (rows == m_rows && columns == m_columns)
        return;
    if (m_journal != nullptr) {
        // The cells that go, before the size that brings them back.
        for (int r = 0; r < m_rows; ++r)
            for (int c = 0; c < m_columns; ++c)
                if ((r >= rows || c >= columns) && !m_cells[index(r, c)].empty())
                    m_journal->recordText(r, c, m_cells[index(r, c)]);
        m_journal->recordSize(m_rows, m_columns);
    }
    std::vector<std::u32string> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    const int keepRows = std::min(rows, m_rows);
    const int keepColumns = std::min(columns, m_columns);
    for (int r = 0; r < keepRows; ++r)
        for (int c = 0; c < keepColumns; ++c)
            cells[static_cast<std::size_t>(r) * columns + c] = std::move(m_cells[index(r, c)]);
    m_cells = std::move(cells);
    m_rows = rows;
    m_columns = columns;
    ++m_revision;
}

std::size_t CellGrid::index(int row, int column) const
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column);
}

const std::u32string& CellGrid::text(int row, int column) const
{
    if (!contains(row, column))
        throw std::out_of_range("cell outside the grid");
    return m_cells[index(row, column)];
}

void CellGrid::setText(int row, int column, std::u32string text)
{
    if (!contains(row, column))
        throw std::out_of_range("cell outside the grid");
    std::u32string& cell = m_cells[index(row, column)];
    if (cell == text)
        return;
    if (m_journal != nullptr)
        m_journal->recordText(row, column, cell);
    cell = std::move(text);
    ++m_revision;
}

}  // namespace tabulo
