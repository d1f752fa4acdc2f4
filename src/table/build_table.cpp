#include "table/build_table.h"

#include <cstdint>
#include <string>

#include "drawing/line_writer.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

constexpr TableLineTexts kThin{U"┌", U"┬", U"┐", U"├", U"┼", U"┤", U"└", U"┴", U"┘", U"－", U"｜", U"  "};
constexpr TableLineTexts kThick{U"┏", U"┳", U"┓", U"┣", U"╋", U"┫", U"┗", U"┻", U"┛", U"━", U"┃", U"  "};

enum class RowClass { Top, Border, Bottom, Content };
enum class ColumnClass { Left, Junction, Right, Between };

// The last row (or column) a table needs: one frame line, then each table
// row's lines and the line below them. Computed wide so that no count can
// overflow it.
std::int64_t lastLine(int count, int size)
{
    return 1 + static_cast<std::int64_t>(count) * (static_cast<std::int64_t>(size) + 1);
}

std::u32string_view textAt(const TableLineTexts& t, RowClass row, ColumnClass column)
{
    if (row == RowClass::Content)
        return column == ColumnClass::Between ? t.content : t.vertical;
    if (column == ColumnClass::Between)
        return t.horizontal;
    switch (row) {
        case RowClass::Top:
            return column == ColumnClass::Left ? t.topLeft : column == ColumnClass::Right ? t.topRight : t.topJunction;
        case RowClass::Bottom:
            return column == ColumnClass::Left    ? t.bottomLeft
                   : column == ColumnClass::Right ? t.bottomRight
                                                  : t.bottomJunction;
        default:
            return column == ColumnClass::Left    ? t.borderLeft
                   : column == ColumnClass::Right ? t.borderRight
                                                  : t.borderJunction;
    }
}

}  // namespace

const TableLineTexts& TableTextsFor(LineKind lineKind)
{
    return lineKind == LineKind::Thick ? kThick : kThin;
}

bool BuildTable(ProgramState& state, int rows, int height, int columns, int width)
{
    Worksheet& ws = state.worksheet;
    if (rows < 1 || height < 1 || columns < 1 || width < 1)
        return false;
    const std::int64_t wideLastRow = lastLine(rows, height);
    const std::int64_t wideLastColumn = lastLine(columns, width);
    if (wideLastRow > ws.rowCount() - 1 || wideLastColumn > ws.columnCount() - 1)
        return false;
    const int lastRow = static_cast<int>(wideLastRow);
    const int lastColumn = static_cast<int>(wideLastColumn);

    const TableLineTexts& texts = TableTextsFor(state.LineKind);
    LineWriter writer(state);
    for (int i = 1; i <= lastRow; ++i) {
        const RowClass rowClass = i == 1                        ? RowClass::Top
                                  : i == lastRow                ? RowClass::Bottom
                                  : (i - 1) % (height + 1) == 0 ? RowClass::Border
                                                                : RowClass::Content;
        for (int j = 1; j <= lastColumn; ++j) {
            const ColumnClass columnClass = j == 1                       ? ColumnClass::Left
                                            : (j - 1) % (width + 1) != 0 ? ColumnClass::Between
                                            : j == lastColumn            ? ColumnClass::Right
                                                                         : ColumnClass::Junction;
            writer.write(i, j, textAt(texts, rowClass, columnClass));
        }
    }
    writer.finish(CellRect{1, lastRow, 1, lastColumn});
    ws.setCurrent(lastRow, lastColumn);
    return true;
}

}  // namespace tabulo
