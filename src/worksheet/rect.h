#pragma once

namespace tabulo {

// A rectangle of worksheet cells, both ends included. One whose last row lies
// before its first row (or last column before its first) holds no cell.
struct CellRect {
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;

    bool isEmpty() const { return lastRow < firstRow || lastColumn < firstColumn; }
    bool contains(int row, int column) const
    {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool operator==(const CellRect&) const = default;
};

}  // namespace tabulo
