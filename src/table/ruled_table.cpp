#include "table/ruled_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

#include "drawing/joined_pieces.h"
#include "worksheet/worksheet.h"

namespace tabulo {

namespace {

// A cell's arms as bits, read from its text once.
class ArmReader {
public:
    static constexpr std::uint8_t kUp = 1;
    static constexpr std::uint8_t kDown = 2;
    static constexpr std::uint8_t kLeft = 4;
    static constexpr std::uint8_t kRight = 8;
    static constexpr std::uint8_t kLeftColumn = 16;  // a plus-minus junction's half
    static constexpr std::uint8_t kRightColumn = 32;
    static constexpr std::uint8_t kColumnMask = kLeftColumn | kRightColumn;
    static constexpr std::uint8_t kRead = 64;  // read, with or without arms

    std::uint8_t read(std::u32string_view text)
    {
        // Most cells hold no piece: blanks and text are told at a glance,
        // and each piece is looked up once.
        if (text.size() == 1) {
            const char32_t c = text[0];
            std::uint8_t* known = nullptr;
            if (c - kFirstBox < kBoxCount)
                known = &m_boxes[static_cast<std::size_t>(c - kFirstBox)];
            else if (c == U'｜' || c == U'－')
                known = c == U'｜' ? &m_fullWidthBar : &m_fullWidthMinus;
            else
                return kRead;
            if (*known == 0)
                *known = bits(ArmsOfPiece(text));
            return *known;
        }
        if (text.size() != 2)
            return kRead;
        // Half-width pairs: plus-minus pieces, and the blanks and text that
        // fill most cells of a file written elsewhere.
        const std::size_t left = halfWidthPart(text[0]);
        const std::size_t right = halfWidthPart(text[1]);
        if (left == kNotPart || right == kNotPart)
            return kRead;
        std::uint8_t& known = m_pairs[left * kHalfWidthParts + right];
        if (known == 0)
            known = bits(ArmsOfPiece(text));
        return known;
    }

private:
    static constexpr char32_t kFirstBox = U'\u2500';
    static constexpr std::size_t kBoxCount = 0x4C;

    static std::uint8_t bits(const std::optional<PieceArms>& arms)
    {
        if (!arms)
            return kRead;
        return static_cast<std::uint8_t>(kRead | (arms->up ? kUp : 0) | (arms->down ? kDown : 0) |
                                         (arms->left ? kLeft : 0) | (arms->right ? kRight : 0) |
                                         (arms->vertical == PieceArms::Column::Left    ? kLeftColumn
                                          : arms->vertical == PieceArms::Column::Right ? kRightColumn
                                                                                       : 0));
    }

    static constexpr std::size_t kHalfWidthParts = 3;
    static constexpr std::size_t kNotPart = kHalfWidthParts;
    static std::size_t halfWidthPart(char32_t c) { return c == U'+' ? 0 : c == U'-' ? 1 : c == U' ' ? 2 : kNotPart; }

    std::array<std::uint8_t, kBoxCount> m_boxes{};
    std::array<std::uint8_t, kHalfWidthParts * kHalfWidthParts> m_pairs{};
    std::uint8_t m_fullWidthBar = 0;
    std::uint8_t m_fullWidthMinus = 0;
};

// Lines between cells: two cells are joined where each has an arm towards
// the other, so a stub that leads nowhere, or a piece beside text, joins
// nothing. Only data cells take part. A cell's arms are read once, on the
// first look: a table over the whole sheet is followed across thousands of
// cells, each looked at from several sides. `Cells` gives the arms.
template <class Cells>
class Joins {
public:
    using R = ArmReader;

    bool joinsRight(int row, int column) const
    {
        return (cells().arms(row, column) & R::kRight) != 0 && (cells().arms(row, column + 1) & R::kLeft) != 0;
    }
    bool joinsDown(int row, int column) const
    {
        const std::uint8_t a = cells().arms(row, column);
        if ((a & R::kDown) == 0)
            return false;
        const std::uint8_t b = cells().arms(row + 1, column);
        if ((b & R::kUp) == 0)
            return false;
        const std::uint8_t upper = a & R::kColumnMask;
        const std::uint8_t lower = b & R::kColumnMask;
        return upper == lower || upper == 0 || lower == 0;
    }
    // The cell has an arm up or down (left or right): the one look that
    // rules most cells out.
    bool vertical(int row, int column) const { return (cells().arms(row, column) & (R::kUp | R::kDown)) != 0; }
    bool horizontal(int row, int column) const { return (cells().arms(row, column) & (R::kLeft | R::kRight)) != 0; }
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
    const Cells& cells() const { return static_cast<const Cells&>(*this); }
};

// The whole sheet's lines, for finding a frame from any cell.
class Lines : public Joins<Lines> {
public:
    explicit Lines(const Worksheet& ws)
        : m_ws(ws),
          m_rows(std::max(ws.rowCount(), 0)),
          m_columns(std::max(ws.columnCount(), 0)),
          m_cells(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns))
    {
    }

    std::uint8_t arms(int row, int column) const
    {
        if (row < 1 || column < 1 || row >= m_rows || column >= m_columns)
            return 0;
        std::uint8_t& cell = m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                                     static_cast<std::size_t>(column)];
        if (cell == 0)
            cell = m_reader.read(m_ws.text(row, column));
        return cell;
    }
    const Worksheet& worksheet() const { return m_ws; }
    ArmReader& reader() const { return m_reader; }

private:
    const Worksheet& m_ws;
    int m_rows;
    int m_columns;
    mutable std::vector<std::uint8_t> m_cells;  // 0 until read
    mutable ArmReader m_reader;
};

// The lines of one frame, with a border of cells that have no arms around
// it: inside the frame the rules are followed many times over, and a cell
// needs no test whether it lies on the sheet. Every cell of the frame is
// read up front, a row at a time: finding the rules looks at most of them,
// and one pass over the rows costs less than a test for each look.
class FrameLines : public Joins<FrameLines> {
public:
    FrameLines(const Lines& lines, const CellRect& frame)
        : m_top(frame.firstRow - 1),
          m_left(frame.firstColumn - 1),
          m_width(frame.lastColumn - frame.firstColumn + 3),
          m_cells(static_cast<std::size_t>(frame.lastRow - frame.firstRow + 3) * static_cast<std::size_t>(m_width),
                  ArmReader::kRead)
    {
        const Worksheet& ws = lines.worksheet();
        ArmReader& reader = lines.reader();
        for (int r = frame.firstRow; r <= frame.lastRow; ++r) {
            // Both ends are looked up, so that the row lies on the sheet.
            const std::u32string* cell = &ws.text(r, frame.firstColumn);
            static_cast<void>(ws.text(r, frame.lastColumn));
            std::uint8_t* arms = &at(r, frame.firstColumn);
            for (int c = frame.firstColumn; c <= frame.lastColumn; ++c)
                *arms++ = reader.read(*cell++);
        }
    }

    std::uint8_t arms(int row, int column) const { return at(row, column); }

private:
    std::uint8_t& at(int row, int column)
    {
        return m_cells[static_cast<std::size_t>(row - m_top) * static_cast<std::size_t>(m_width) +
                       static_cast<std::size_t>(column - m_left)];
    }
    std::uint8_t at(int row, int column) const
    {
        return m_cells[static_cast<std::size_t>(row - m_top) * static_cast<std::size_t>(m_width) +
                       static_cast<std::size_t>(column - m_left)];
    }

    int m_top;
    int m_left;
    int m_width;
    std::vector<std::uint8_t> m_cells;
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
void findRules(const FrameLines& lines, const CellRect& f, std::vector<int>& rows, std::vector<int>& columns)
{
    // Each rule found is followed across the frame once, for the rules it
    // crosses.
    std::vector<std::uint8_t> isRow(static_cast<std::size_t>(f.lastRow + 1));
    std::vector<std::uint8_t> isColumn(static_cast<std::size_t>(f.lastColumn + 1));
    std::vector<int> newRows;
    std::vector<int> newColumns;
    const auto addRow = [&](int r) {
        if (isRow[static_cast<std::size_t>(r)] == 0) {
            isRow[static_cast<std::size_t>(r)] = 1;
            newRows.push_back(r);
        }
    };
    const auto addColumn = [&](int c) {
        if (isColumn[static_cast<std::size_t>(c)] == 0) {
            isColumn[static_cast<std::size_t>(c)] = 1;
            newColumns.push_back(c);
        }
    };
    isRow[static_cast<std::size_t>(f.firstRow)] = isRow[static_cast<std::size_t>(f.lastRow)] = 1;
    isColumn[static_cast<std::size_t>(f.firstColumn)] = isColumn[static_cast<std::size_t>(f.lastColumn)] = 1;
    for (int r = f.firstRow + 1; r < f.lastRow; ++r)
        if (lines.joinsRight(r, f.firstColumn) || lines.joinsRight(r, f.lastColumn - 1))
            addRow(r);
    for (int c = f.firstColumn + 1; c < f.lastColumn; ++c)
        if (lines.joinsDown(f.firstRow, c) || lines.joinsDown(f.lastRow - 1, c))
            addColumn(c);
    while (!newRows.empty() || !newColumns.empty()) {
        if (!newRows.empty()) {
            const int r = newRows.back();
            newRows.pop_back();
            for (int c = f.firstColumn + 1; c < f.lastColumn; ++c)
                if (lines.vertical(r, c) && (lines.joinsDown(r - 1, c) || lines.joinsDown(r, c)))
                    addColumn(c);
        } else {
            const int c = newColumns.back();
            newColumns.pop_back();
            for (int r = f.firstRow + 1; r < f.lastRow; ++r)
                if (lines.horizontal(r, c) && (lines.joinsRight(r, c - 1) || lines.joinsRight(r, c)))
                    addRow(r);
        }
    }
    rows.clear();
    columns.clear();
    for (int r = f.firstRow; r <= f.lastRow; ++r)
        if (isRow[static_cast<std::size_t>(r)] != 0)
            rows.push_back(r);
    for (int c = f.firstColumn; c <= f.lastColumn; ++c)
        if (isColumn[static_cast<std::size_t>(c)] != 0)
            columns.push_back(c);
}

std::u32string cellText(const Worksheet& ws, const CellRect& area)
{
    std::u32string text;
    for (int r = area.firstRow; r <= area.lastRow; ++r) {
        const std::u32string line = CellLineText(ws, r, area.firstColumn, area.lastColumn);
        if (line.empty())
            continue;
        if (!text.empty())
            text += U'\n';
        text += line;
    }
    return text;
}

constexpr std::size_t kNoCell = static_cast<std::size_t>(-1);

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
    std::size_t size() const { return m_parent.size(); }

private:
    std::vector<std::size_t> m_parent;
};

// The table inside a closed frame, or none when no rule parts it or two
// rules stand side by side with no cell between them.
std::optional<RuledTable> tableIn(const Worksheet& ws, const Lines& sheetLines, const CellRect& frame, CellTexts texts)
{
    const FrameLines lines(sheetLines, frame);
    RuledTable table{frame, {}, {}, {}};
    findRules(lines, frame, table.rowRules, table.columnRules);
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
    // Each part's cell where its first band is met, row by row, grown to
    // take in every band of the part.
    std::vector<std::size_t> cellOfPart(parts.size(), kNoCell);
    table.cells.reserve(parts.size());
    for (int a = 0; a < rows; ++a)
        for (int b = 0; b < columns; ++b) {
            std::size_t& found = cellOfPart[parts.find(index(a, b))];
            if (found == kNoCell) {
                found = table.cells.size();
                table.cells.push_back(RuledTableCell{a, a, b, b, {}, {}});
                continue;
            }
            RuledTableCell& cell = table.cells[found];
            cell.lastRow = std::max(cell.lastRow, a);
            cell.firstColumn = std::min(cell.firstColumn, b);
            cell.lastColumn = std::max(cell.lastColumn, b);
        }
    for (RuledTableCell& cell : table.cells) {
        cell.area = {table.rowRules[static_cast<std::size_t>(cell.firstRow)] + 1,
                     table.rowRules[static_cast<std::size_t>(cell.lastRow) + 1] - 1,
                     table.columnRules[static_cast<std::size_t>(cell.firstColumn)] + 1,
                     table.columnRules[static_cast<std::size_t>(cell.lastColumn) + 1] - 1};
        if (texts == CellTexts::Read)
            cell.text = cellText(ws, cell.area);
    }
    return table;
}

}  // namespace

std::u32string CellLineText(const Worksheet& ws, int row, int firstColumn, int lastColumn)
{
    const auto blank = [](char32_t c) { return c == U' ' || c == U'\u3000'; };
    // The first and last characters that are not blank, found in place, so
    // that only they and what lies between are copied.
    int firstCell = -1;
    std::size_t firstAt = 0;
    int lastCell = -1;
    std::size_t lastEnd = 0;
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const std::u32string& cell = ws.text(row, c);
        const auto begin = std::find_if_not(cell.begin(), cell.end(), blank);
        if (begin == cell.end())
            continue;
        if (firstCell < 0) {
            firstCell = c;
            firstAt = static_cast<std::size_t>(begin - cell.begin());
        }
        lastCell = c;
        lastEnd = static_cast<std::size_t>(std::find_if_not(cell.rbegin(), cell.rend(), blank).base() - cell.begin());
    }
    std::u32string line;
    for (int c = firstCell; firstCell >= 0 && c <= lastCell; ++c) {
        const std::u32string& cell = ws.text(row, c);
        const std::size_t from = c == firstCell ? firstAt : 0;
        const std::size_t to = c == lastCell ? lastEnd : cell.size();
        line.append(cell, from, to - from);
    }
    return line;
}

const RuledTableCell* RuledTable::cellAt(int row, int column) const
{
    const auto it = std::find_if(cells.begin(), cells.end(), [&](const RuledTableCell& cell) {
        return row >= cell.area.firstRow && row <= cell.area.lastRow && column >= cell.area.firstColumn &&
               column <= cell.area.lastColumn;
    });
    return it == cells.end() ? nullptr : &*it;
}

std::optional<RuledTable> FindRuledTable(const Worksheet& ws, int row, int column, CellTexts texts)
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
        std::optional<RuledTable> table = tableIn(ws, lines, *frame, texts);
        if (table && table->cellAt(row, column) != nullptr)
            return table;
    }
    return std::nullopt;
}

}  // namespace tabulo
