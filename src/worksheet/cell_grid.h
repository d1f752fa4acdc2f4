#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "worksheet/cell_journal.h"

namespace tabulo {

// A rectangle of cell texts addressed by (row, column) from 0. The worksheet
// keeps its cells in one, and so do the cut and undo buffers, which need no
// view: a buffer cell always stands where its worksheet cell stands.
class CellGrid {
public:
    CellGrid() = default;
    CellGrid(int rows, int columns);
    // A copy starts without a journal. Assigning to a grid that has one
    // goes through resize and setText, so the journal sees the whole
    // replacement; assigning from a temporary copies as well, since a
    // journalled assignment may throw where a move must not.
    CellGrid(const CellGrid& other);
    CellGrid(CellGrid&& other) noexcept;
    CellGrid& operator=(const CellGrid& other);
    ~CellGrid() = default;

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    // Keeps the text of every cell inside both the old and the new size.
    void resize(int rows, int columns);
    void setRowCount(int rows) { resize(rows, m_columns); }
    void setColumnCount(int columns) { resize(m_rows, columns); }

    bool contains(int row, int column) const { return row >= 0 && row < m_rows && column >= 0 && column < m_columns; }
    // Both throw std::out_of_range outside the grid, so that an operation
    // working from stale coordinates stops instead of touching other memory.
    const std::u32string& text(int row, int column) const;
    void setText(int row, int column, std::u32string text);

    // Row-major, rowCount() * columnCount() cells.
    const std::vector<std::u32string>& cells() const { return m_cells; }

    // While a journal is attached, every change is noted in it just before
    // it is made (see CellJournal); writing a cell's own text again notes
    // nothing. The journal must outlive the attachment.
    void setJournal(CellJournal* journal) { m_journal = journal; }
    CellJournal* journal() const { return m_journal; }

    // Rises with every write that changes a cell's text and with every
    // change of size, so that "has the sheet changed since?" is one integer
    // comparison, cheap enough for every keypad drawing step. Writing a cell's
    // own text again changes nothing and leaves it.
    std::uint64_t revision() const { return m_revision; }

    // Equal cells and sizes; the revisions play no part.
    bool operator==(const CellGrid& other) const
    {
        return m_rows == other.m_rows && m_columns == other.m_columns && m_cells == other.m_cells;
    }

private:
    std::size_t index(int row, int column) const;

    int m_rows = 0;
    int m_columns = 0;
    std::vector<std::u32string> m_cells;
    std::uint64_t m_revision = 0;
    CellJournal* m_journal = nullptr;
};

}  // namespace tabulo
