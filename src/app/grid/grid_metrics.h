#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

#include "worksheet/pixel_scale.h"

namespace tabulo {

class Worksheet;

// Where the worksheet's cells stand on screen for one view: the fixed header
// row and column, then the cells from the top row and left column on, as far
// as the viewport reaches. Every cell takes its width in pixels plus one pixel
// for the line after it, shown or not, so the in-cell editor's position
// (width plus one pixel per column) lands on the cell.
class GridMetrics {
public:
    struct Span {
        int index;  // row or column
        int start;  // first pixel
        int size;   // pixels, the line after the cell included
        int end() const { return start + size; }
        bool operator==(const Span&) const = default;
    };

    GridMetrics(const Worksheet& ws, const PixelScale& scale, QSize viewport);

    const Span& headerColumn() const { return m_headerColumn; }
    const Span& headerRow() const { return m_headerRow; }
    // The data columns and rows in view, partly shown ones included.
    const std::vector<Span>& columns() const { return m_columns; }
    const std::vector<Span>& rows() const { return m_rows; }
    // Whole data rows and columns the viewport shows (at least 1).
    int fullRows() const { return m_fullRows; }
    int fullColumns() const { return m_fullColumns; }
    // Right and bottom end of the cells in view.
    int dataRight() const;
    int dataBottom() const;

    // The cell's rectangle, line included; empty when it is out of view.
    QRect cellRect(int row, int column) const;
    // The row or column under a viewport coordinate: 0 for the header, -1
    // beyond the cells in view.
    int columnAt(int x) const;
    int rowAt(int y) const;

    // The smallest top row and left column that still show the last row and
    // column whole.
    static int lastTopRow(const Worksheet& ws, const PixelScale& scale, int viewportHeight);
    static int lastLeftColumn(const Worksheet& ws, const PixelScale& scale, int viewportWidth);

    static int columnPixels(const Worksheet& worksheet, const PixelScale& scale, int column);
    static int rowPixels(const Worksheet& worksheet, const PixelScale& scale, int row);

private:
    Span m_headerColumn{0, 0, 0};
    Span m_headerRow{0, 0, 0};
    std::vector<Span> m_columns;
    std::vector<Span> m_rows;
    int m_fullRows = 1;
    int m_fullColumns = 1;
};

}  // namespace tabulo
