#include "table/ruled_table.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "drawing/joined_pieces.h"
#include "worksheet/worksheet.h"

namespace tabulo {

namespace {

// Lines between cells: two cells are joined where each has an arm towards
// the other, so a stub that leads nowhere, or a piece beside text, joins
// nothing. Only data cells take part.
class Lines {
public:
    explicit Lines(const Worksheet& ws) : m_ws(ws) {}

    bool joinsRight(int row, int column) const
    {
        const auto a = arms(row, column);
        const auto b = arms(row, column + 1);
        return a && b && a->right && b->left;
    }
    bool joinsDown(int row, int column) const
    {
        const auto a = arms(row, column);
        const auto b = arms(row + 1, column);
        return a && b && a->down && b->up &&
               (a->vertical == b->vertical || a->vertical == PieceArms::Column::Whole ||
                b->vertical == PieceArms::Column::Whole);
    }
    // A vertical line runs down column `column` from row `from` to row `to`.
    bool runsDown(int column, int from, int to) const
    {
        for (int r = from; r < to; ++r)
            if (!joinsDown(r, column))
                return false;
        return true;
    }
    bool runsRight(int row, int from, int to) const
    {
        for (int c = from; c < to; ++c)
            if (!joinsRight(row, c))
                return false;
        return true;
    }

private:
    std::optional<PieceArms> arms(int row, int column) const
    {
        if (row < 1 || column < 1 || row >= m_ws.rowCount() || column >= m_ws.columnCount())
            return std::nullopt;
        return ArmsOfPiece(m_ws.text(row, column));
    }

    const Worksheet& m_ws;
};

// The frame whose lines pass through (row, column) on a vertical line: up
// and left along its lines to the top-left corner, and round the four
// sides from there, which must close.
std::optional<CellRect> frameThrough(const Lines& lines, int row, int column)
{
    int top = row;
    int left = column;
    // An inner rule ends in a T on another rule: go on up and left until
    // neither leads further.
    for (bool moved = true; moved;) {
        moved = false;
        for (; lines.joinsDown(top - 1, left); moved = true)
            --top;
        for (; lines.joinsRight(top, left - 1); moved = true)
            --left;
    }
    if (!lines.joinsRight(top, left) || !lines.joinsDown(top, left))
        return std::nullopt;
    int right = left;
    while (lines.joinsRight(top, right))
        ++right;
    int bottom = top;
    while (lines.joinsDown(bottom, left))
        ++bottom;
    if (!lines.runsDown(right, top, bottom) || !lines.runsRight(bottom, left, right))
        return std::nullopt;
    return CellRect{top, bottom, left, right};
}

// The rules that part the frame: a row where a side has an arm inwards or
// a column rule crosses it; a column where the top or bottom has an arm
// inwards or a row rule crosses it. A rule that stops short (a cell spanning
// it) is found from wherever it meets another.
void findRules(const Lines& lines, const CellRect& f, std::set<int>& rows, std::set<int>& columns)
{
    rows = {f.firstRow, f.lastRow};
    columns = {f.firstColumn, f.lastColumn};
    for (int r = f.firstRow + 1; r < f.lastRow; ++r)
        if (lines.joinsRight(r, f.firstColumn) || lines.joinsRight(r, f.lastColumn - 1))
            rows.insert(r);
    for (int c = f.firstColumn + 1; c < f.lastColumn; ++c)
        if (lines.joinsDown(f.firstRow, c) || lines.joinsDown(f.lastRow - 1, c))
            columns.insert(c);
    for (std::size_t found = 0; found != rows.size() + columns.size();) {
        found = rows.size() + columns.size();
        for (const int r : std::set<int>(rows))
            for (int c = f.firstColumn + 1; c < f.lastColumn; ++c)
                if (lines.joinsDown(r - 1, c) || lines.joinsDown(r, c))
                    columns.insert(c);
        for (const int c : std::set<int>(columns))
            for (int r = f.firstRow + 1; r < f.lastRow; ++r)
                if (lines.joinsRight(r, c - 1) || lines.joinsRight(r, c))
                    rows.insert(r);
    }
}

std::u32string cellText(const Worksheet& ws, const CellRect& area)
{
    const auto blank = [](char32_t c) { return c == U' ' || c == U'\u3000'; };
    std::u32string text;
    for (int r = area.firstRow; r <= area.lastRow; ++r) {
        std::u32string line;
        for (int c = area.firstColumn; c <= area.lastColumn; ++c)
            line += ws.text(r, c);
        const auto first = std::find_if_not(line.begin(), line.end(), blank);
        const auto last = std::find_if_not(line.rbegin(), line.rend(), blank).base();
        if (first >= last)
            continue;
        if (!text.empty())
            text += U'\n';
        text.append(first, last);
    }
    return text;
}

class Parts {
public:
    explicit Parts(std::size_t count) : m_parent(count) { std::iota(m_parent.begin(), m_parent.end(), 0); }
    std::size_t find(std::size_t i)
    {
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    void join(std::size_t a, std::size_t b) { m_parent[find(a)] = find(b); }

private:
    std::vector<std::size_t> m_parent;
};

// The table inside a closed frame, or none when no rule parts it or two
// rules stand side by side with no cell between them.
std::optional<RuledTable> tableIn(const Worksheet& ws, const Lines& lines, const CellRect& frame)
{
    std::set<int> rowSet;
    std::set<int> columnSet;
    findRules(lines, frame, rowSet, columnSet);
    RuledTable table{frame, {rowSet.begin(), rowSet.end()}, {columnSet.begin(), columnSet.end()}, {}};
    const int rows = table.rows();
    const int columns = table.columns();
    if (rows * columns < 2)
        return std::nullopt;
    for (int a = 0; a < rows; ++a)
        if (table.rowRules[a + 1] == table.rowRules[a] + 1)
            return std::nullopt;
    for (int b = 0; b < columns; ++b)
        if (table.columnRules[b + 1] == table.columnRules[b] + 1)
            return std::nullopt;

    // Bands not parted by a rule make one cell.
    const auto index = [&](int a, int b) {
        return static_cast<std::size_t>(a) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(b);
    };
    Parts parts(static_cast<std::size_t>(rows * columns));
    for (int a = 0; a < rows; ++a)
        for (int b = 0; b < columns; ++b) {
            if (b + 1 < columns && !lines.runsDown(table.columnRules[b + 1], table.rowRules[a], table.rowRules[a + 1]))
                parts.join(index(a, b), index(a, b + 1));
            if (a + 1 < rows && !lines.runsRight(table.rowRules[a + 1], table.columnRules[b], table.columnRules[b + 1]))
                parts.join(index(a, b), index(a + 1, b));
        }
    for (int a = 0; a < rows; ++a)
        for (int b = 0; b < columns; ++b) {
            const std::size_t root = parts.find(index(a, b));
            const bool first = std::none_of(table.cells.begin(), table.cells.end(), [&](const RuledTableCell& cell) {
                return parts.find(index(cell.firstRow, cell.firstColumn)) == root;
            });
            if (!first)
                continue;
            RuledTableCell cell{a, a, b, b, {}, {}};
            for (int a2 = a; a2 < rows; ++a2)
                for (int b2 = 0; b2 < columns; ++b2)
                    if (parts.find(index(a2, b2)) == root) {
                        cell.lastRow = std::max(cell.lastRow, a2);
                        cell.firstColumn = std::min(cell.firstColumn, b2);
                        cell.lastColumn = std::max(cell.lastColumn, b2);
                    }
            cell.area = {table.rowRules[cell.firstRow] + 1, table.rowRules[cell.lastRow + 1] - 1,
                         table.columnRules[cell.firstColumn] + 1, table.columnRules[cell.lastColumn + 1] - 1};
            cell.text = cellText(ws, cell.area);
            table.cells.push_back(std::move(cell));
        }
    return table;
}

}  // namespace

const RuledTableCell* RuledTable::cellAt(int row, int column) const
{
    const auto it = std::find_if(cells.begin(), cells.end(), [&](const RuledTableCell& cell) {
        return row >= cell.area.firstRow && row <= cell.area.lastRow && column >= cell.area.firstColumn &&
               column <= cell.area.lastColumn;
    });
    return it == cells.end() ? nullptr : &*it;
}

std::optional<RuledTable> FindRuledTable(const Worksheet& ws, int row, int column)
{
    const Lines lines(ws);
    // The nearest vertical line to the left leads to the frame; where that
    // line belongs to something else (a frame beside the table, a line in
    // a diagram), the next one further left may still.
    for (int c = column - 1; c >= 1; --c) {
        if (!lines.joinsDown(row - 1, c) || !lines.joinsDown(row, c))
            continue;
        const std::optional<CellRect> frame = frameThrough(lines, row, c);
        if (!frame || row <= frame->firstRow || row >= frame->lastRow || column <= frame->firstColumn ||
            column >= frame->lastColumn)
            continue;
        std::optional<RuledTable> table = tableIn(ws, lines, *frame);
        if (table && table->cellAt(row, column) != nullptr)
            return table;
    }
    return std::nullopt;
}

}  // namespace tabulo
