#pragma once

#include <string>
#include <utility>

#include "worksheet/cell_grid.h"
#include "worksheet/cell_journal.h"

namespace tabulo::testing {

// A grid whose every cell names its place: "Ab" in row 0, column 1.
inline CellGrid NumberedGrid(int rows, int columns)
{
    CellGrid grid(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            grid.setText(r, c, std::u32string{char32_t(U'A' + r), char32_t(U'a' + c)});
    return grid;
}

// Replays a journal straight onto a grid; a grid that journals its own
// changes notes the replay in turn.
class GridTarget final : public CellJournal::Target {
public:
    explicit GridTarget(CellGrid& grid) : m_grid(grid) {}
    void setText(int row, int column, std::u32string text) override { m_grid.setText(row, column, std::move(text)); }
    void resize(int rows, int columns) override { m_grid.resize(rows, columns); }

private:
    CellGrid& m_grid;
};

}  // namespace tabulo::testing
