#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "worksheet/cell_grid.h"
#include "worksheet/rect.h"

namespace tabulo {

// The grid of character cells every operation works on: the cells, the
// current cell, the selection, the view and the sizes in twips. Row 0 and
// column 0 are the header row and column.
class Worksheet {
public:
    static constexpr std::int32_t kNormalColumnWidth = 250;
    static constexpr std::int32_t kNormalRowHeight = 210;

    Worksheet();

    int rowCount() const { return m_cells.rowCount(); }
    int columnCount() const { return m_cells.columnCount(); }
    // Resizing keeps the cells inside both sizes and pulls the current cell,
    // the selection and the view back inside the worksheet.
    void setRowCount(int rows);
    void setColumnCount(int columns);

    const std::u32string& text(int row, int column) const { return m_cells.text(row, column); }
    // The forms CellGrid::setText takes.
    template <std::same_as<std::u32string_view> View>
    void setText(int row, int column, View text)
    {
        m_cells.setText(row, column, text);
    }
    void setText(int row, int column, const std::u32string& text) { m_cells.setText(row, column, text); }
    void setText(int row, int column, std::u32string&& text) { m_cells.setText(row, column, std::move(text)); }
    const CellGrid& cells() const { return m_cells; }
    CellGrid& cells() { return m_cells; }
    // Rises with every change of a cell or of the size (see CellGrid).
    std::uint64_t revision() const { return m_cells.revision(); }

    // The current cell. Moving it by program changes neither the selection
    // nor the view; the setters throw std::out_of_range outside the sheet.
    int currentRow() const { return m_currentRow; }
    int currentColumn() const { return m_currentColumn; }
    void setCurrentRow(int row);
    void setCurrentColumn(int column);
    void setCurrent(int row, int column);
    const std::u32string& cellText() const { return text(m_currentRow, m_currentColumn); }
    template <std::same_as<std::u32string_view> View>
    void setCellText(View text)
    {
        setText(m_currentRow, m_currentColumn, text);
    }
    void setCellText(const std::u32string& text) { setText(m_currentRow, m_currentColumn, text); }
    void setCellText(std::u32string&& text) { setText(m_currentRow, m_currentColumn, std::move(text)); }

    // The selection, normalised so that first <= last.
    const CellRect& selection() const { return m_selection; }
    void setSelection(const CellRect& selection);
    // Sets every cell of the selection at once.
    void setSelectedText(const std::u32string& text);
    // The corner of the selection opposite the current cell, as the user
    // last extended it: Shift with an arrow key moves it on from there.
    // Set by navigation (see navigation.h); an operation that sets the
    // selection some other way leaves it behind, and the next extension
    // then starts from the current cell.
    int selectionEndRow() const { return m_selectionEndRow; }
    int selectionEndColumn() const { return m_selectionEndColumn; }
    void setSelectionEnd(int row, int column)
    {
        m_selectionEndRow = row;
        m_selectionEndColumn = column;
    }

    int topRow() const { return m_topRow; }
    int leftColumn() const { return m_leftColumn; }
    void setTopRow(int row);
    void setLeftColumn(int column);

    std::int32_t columnWidth(int column) const { return m_columnWidths.at(static_cast<std::size_t>(column)); }
    std::int32_t rowHeight(int row) const { return m_rowHeights.at(static_cast<std::size_t>(row)); }
    // Every column's width and every row's height in twips, by index: for
    // laying out a whole view without a bounds check per cell.
    const std::vector<std::int32_t>& columnWidths() const { return m_columnWidths; }
    const std::vector<std::int32_t>& rowHeights() const { return m_rowHeights; }
    void setColumnWidth(int column, std::int32_t twips) { m_columnWidths.at(static_cast<std::size_t>(column)) = twips; }
    void setRowHeight(int row, std::int32_t twips) { m_rowHeights.at(static_cast<std::size_t>(row)) = twips; }

    bool gridLines() const { return m_gridLines; }
    void setGridLines(bool shown) { m_gridLines = shown; }

    // The grid's place and size in the window, in twips.
    float left() const { return m_left; }
    float top() const { return m_top; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    void setGeometry(float left, float top, float width, float height);

private:
    void clampToSize();
    void checkCell(int row, int column) const;

    CellGrid m_cells;
    int m_currentRow = 0;
    int m_currentColumn = 0;
    CellRect m_selection{1, 1, 1, 1};
    int m_selectionEndRow = 1;
    int m_selectionEndColumn = 1;
    int m_topRow = 1;
    int m_leftColumn = 1;
    std::vector<std::int32_t> m_columnWidths;
    std::vector<std::int32_t> m_rowHeights;
    bool m_gridLines = true;
    float m_left = 0;
    float m_top = 0;
    float m_width = 0;
    float m_height = 0;
};

}  // namespace tabulo
