/*
 * Keeps the worksheet's cells, row heights, column widths, current cell, selection, scroll
 * position and place in the window. Setters that take a cell check it against the cell grid and
 * throw std::out_of_range, leaving the state as it was; resizing instead clamps every position
 * back inside the new size.
 */
#include "worksheet/worksheet.h"

#include <algorithm>
#include <stdexcept>

namespace tabulo {

Worksheet::Worksheet() = default;

void Worksheet::setRowCount(int rows)
{
    m_cells.setRowCount(rows);
    // Rows that already exist keep their heights; only added rows get the normal height.
    m_rowHeights.resize(static_cast<std::size_t>(rows), kNormalRowHeight);
    clampToSize();
}

void Worksheet::setColumnCount(int columns)
{
    m_cells.setColumnCount(columns);
    m_columnWidths.resize(static_cast<std::size_t>(columns), kNormalColumnWidth);
    clampToSize();
}

void Worksheet::clampToSize()
{
    // With no rows or columns, the last index is still 0, so no clamp ever gets an upper bound
    // below its lower one.
    const int lastRow = std::max(0, rowCount() - 1);
    const int lastColumn = std::max(0, columnCount() - 1);
    const int firstDataRow = std::min(1, lastRow);
    const int firstDataColumn = std::min(1, lastColumn);
    m_currentRow = std::clamp(m_currentRow, 0, lastRow);
    m_currentColumn = std::clamp(m_currentColumn, 0, lastColumn);
    // The selection and scroll position stay off the header row and column (index 1 or more)
    // unless the sheet has only one row or column; the current cell may stay on a header.
    m_selection.firstRow = std::clamp(m_selection.firstRow, firstDataRow, lastRow);
    m_selection.lastRow = std::clamp(m_selection.lastRow, firstDataRow, lastRow);
    m_selection.firstColumn = std::clamp(m_selection.firstColumn, firstDataColumn, lastColumn);
    m_selection.lastColumn = std::clamp(m_selection.lastColumn, firstDataColumn, lastColumn);
    m_topRow = std::clamp(m_topRow, firstDataRow, lastRow);
    m_leftColumn = std::clamp(m_leftColumn, firstDataColumn, lastColumn);
}

void Worksheet::checkCell(int row, int column) const
{
    if (!m_cells.contains(row, column))
        throw std::out_of_range("cell outside the worksheet");
}

void Worksheet::setCurrentRow(int row)
{
    checkCell(row, m_currentColumn);
    m_currentRow = row;
}

void Worksheet::setCurrentColumn(int column)
{
    checkCell(m_currentRow, column);
    m_currentColumn = column;
}

void Worksheet::setCurrent(int row, int column)
{
    checkCell(row, column);
    m_currentRow = row;
    m_currentColumn = column;
}

void Worksheet::setSelection(const CellRect& selection)
{
    // A reversed rectangle is put in order first, so (5,2)-(3,1) becomes rows 3 to 5 and columns 1
    // to 2 before its corners are checked.
    CellRect s = selection;
    if (s.lastRow < s.firstRow)
        std::swap(s.firstRow, s.lastRow);
    if (s.lastColumn < s.firstColumn)
        std::swap(s.firstColumn, s.lastColumn);
    checkCell(s.firstRow, s.firstColumn);
    checkCell(s.lastRow, s.lastColumn);
    m_selection = s;
}

void Worksheet::setSelectedText(const std::u32string& text)
{
    // Every selected cell gets the same text, the header cells too when the selection covers them.
    for (int r = m_selection.firstRow; r <= m_selection.lastRow; ++r)
        for (int c = m_selection.firstColumn; c <= m_selection.lastColumn; ++c)
            m_cells.setText(r, c, text);
}

void Worksheet::setTopRow(int row)
{
    // Only the row is checked; column 0 exists in any sheet that has a column.
    checkCell(row, 0);
    m_topRow = row;
}

void Worksheet::setLeftColumn(int column)
{
    checkCell(0, column);
    m_leftColumn = column;
}

void Worksheet::setGeometry(float left, float top, float width, float height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

}  // namespace tabulo
