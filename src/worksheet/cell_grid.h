#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "worksheet/cell_journal.h"
#include "worksheet/rect.h"

namespace tabulo {

// The most characters the program writes into one cell. A cell holds one
// full-width or two half-width characters when typed, imported, pasted or
// drawn; the one writer that puts a whole text into a cell is the special
// frame, which writes the drawing text Text1 into every frame cell, and
// that text, like the in-cell editor's, is a line edit's text, at most
// 32767 UTF-16 units (Qt's default, which the tool band sets explicitly).
// A recovery copy with a longer cell was not written by us.
inline constexpr std::size_t kLongestCellText = 32767;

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

    // Unsigned, a negative place is beyond every size.
    bool contains(int row, int column) const
    {
        return static_cast<unsigned>(row) < static_cast<unsigned>(m_rows) &&
               static_cast<unsigned>(column) < static_cast<unsigned>(m_columns);
    }
    // Both throw std::out_of_range outside the grid, so that an operation
    // working from stale coordinates stops instead of touching other memory.
    // Every command reads and writes a sheet cell by cell, so the reading
    // and the comparison before a write are inline, the change itself is
    // not, and the writing takes a view: a cell's text is a character or
    // two, copied into the cell's own storage without a string between.
    // The view may be any text, another cell of the grid included.
    const std::u32string& text(int row, int column) const
    {
        if (!contains(row, column))
            throwOutside();
        return m_cells[index(row, column)];
    }
    // A view exactly (a literal or a pointer would fit a string as well):
    // what the commands write from, another cell or a piece of a text.
    template <std::same_as<std::u32string_view> View>
    void setText(int row, int column, View text)
    {
        if (!contains(row, column))
            throwOutside();
        const std::size_t at = index(row, column);
        if (!sameText(m_cells[at], text))
            change(at, row, column, text);
    }
    // Any other text becomes a string first: a literal, a braced list of
    // characters, a string given up, whose storage a long text keeps.
    void setText(int row, int column, const std::u32string& text) { setText(row, column, std::u32string_view(text)); }
    void setText(int row, int column, std::u32string&& text);
    // Writes the texts of `from`'s rectangle `block` into this grid with the
    // block's top-left cell at (row, column): row by row, left to right,
    // exactly as setText for each cell would, with one check of the places
    // for the whole block.
    // Throws std::out_of_range, before writing anything, unless the block
    // lies inside `from` and its copy inside this grid. An empty block
    // writes nothing.
    void copyBlock(const CellGrid& from, const CellRect& block, int row, int column);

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
    // The revision of the last change to a cell of the row (or of the size),
    // so that what changed since a revision can be found a row at a time.
    std::uint64_t rowRevision(int row) const { return m_rowRevisions.at(static_cast<std::size_t>(row)); }

    // Equal cells and sizes; the revisions play no part.
    bool operator==(const CellGrid& other) const
    {
        return m_rows == other.m_rows && m_columns == other.m_columns && m_cells == other.m_cells;
    }

    // Whether a cell holds the text: a character or two compared in place,
    // a fraction of a general string comparison, for the loops that
    // compare thousands of cells before writing them.
    static bool sameText(const std::u32string& cell, std::u32string_view text)
    {
        if (cell.size() != text.size())
            return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (cell[i] != text[i])
                return false;
        return true;
    }

private:
    [[noreturn]] static void throwOutside();
    // Give the cell at a checked place a text that differs from its own:
    // store inline where a block is copied, change as a call of its own.
    void store(std::size_t at, int row, int column, std::u32string_view text);
    void change(std::size_t at, int row, int column, std::u32string_view text);
    std::size_t index(int row, int column) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column);
    }

    int m_rows = 0;
    int m_columns = 0;
    std::vector<std::u32string> m_cells;
    std::uint64_t m_revision = 0;
    std::vector<std::uint64_t> m_rowRevisions;
    CellJournal* m_journal = nullptr;
};

}  // namespace tabulo
