/*
 * Draws box tables into the worksheet. BuildTable checks the counts and that the table fits. It
 * then builds a TableShape of equal sizes and hands it to DrawTable at row 1, column 1. DrawTable
 * gives each table row and column a class through lineClasses and takes each cell's text from the
 * two classes through textAt. It saves the whole block before writing any cell through the
 * LineWriter. TableTextsFor picks the thick set or the thin one.
 */
#include "table/build_table.h"

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/line_writer.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

// The texts are in the field order of TableLineTexts, which this aggregate initialisation relies
// on.
constexpr TableLineTexts kThin{U"┌", U"┬", U"┐", U"├", U"┼", U"┤", U"└", U"┴", U"┘", U"－", U"｜", U"  "};
constexpr TableLineTexts kThick{U"┏", U"┳", U"┓", U"┣", U"╋", U"┫", U"┗", U"┻", U"┛", U"━", U"┃", U"  "};

enum class RowClass { Top, Border, Bottom, Content };
enum class ColumnClass { Left, Junction, Right, Between };

// The last row (or column) a table needs: one frame line, then each table
// row's lines and the line below them. Computed wide so that no count can
// overflow it.
std::int64_t lastLine(int count, int size)
{
    // For 2 rows of height 3 this gives 1 + 2 × 4 = 9, the last row used when the table starts at
    // row 1.
    return 1 + static_cast<std::int64_t>(count) * (static_cast<std::int64_t>(size) + 1);
}

// What each line of a table is, from its first to its last: the frame line,
// then for every part (a table row, or a table column) its lines and the
// rule after it, the last rule being the frame again.
template <class Class>
std::vector<Class> lineClasses(const std::vector<int>& sizes, Class frameBefore, Class rule, Class frameAfter,
                               Class inside)
{
    // For sizes {2, 1} the classes are Top, inside, inside, rule, inside, and a last rule that
    // becomes Bottom. That is six lines.
    std::vector<Class> classes{frameBefore};
    for (const int size : sizes) {
        classes.insert(classes.end(), static_cast<std::size_t>(size), inside);
        classes.push_back(rule);
    }
    // The rule after the last part is the closing frame, so it is replaced rather than followed by
    // one.
    classes.back() = frameAfter;
    return classes;
}

std::u32string_view textAt(const TableLineTexts& t, RowClass row, ColumnClass column)
{
    // On a content line, column lines get the vertical text and the cells between them get the
    // content text.
    if (row == RowClass::Content)
        return column == ColumnClass::Between ? t.content : t.vertical;
    // On frame and rule lines, every cell between column lines is horizontal; only the corners and
    // junctions depend on the row.
    if (column == ColumnClass::Between)
        return t.horizontal;
    switch (row) {
        case RowClass::Top:
            return column == ColumnClass::Left ? t.topLeft : column == ColumnClass::Right ? t.topRight : t.topJunction;
        case RowClass::Bottom:
            return column == ColumnClass::Left    ? t.bottomLeft
                   : column == ColumnClass::Right ? t.bottomRight
                                                  : t.bottomJunction;
        // Only Border rows reach this point, since Content returned above.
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

CellRect DrawTable(LineWriter& writer, const TableLineTexts& texts, int top, int left, const TableShape& shape)
{
    const std::vector<RowClass> rowClasses =
        lineClasses(shape.rowHeights, RowClass::Top, RowClass::Border, RowClass::Bottom, RowClass::Content);
    const std::vector<ColumnClass> columnClasses = lineClasses(
        shape.columnWidths, ColumnClass::Left, ColumnClass::Junction, ColumnClass::Right, ColumnClass::Between);
    const int lastRow = top + static_cast<int>(rowClasses.size()) - 1;
    const int lastColumn = left + static_cast<int>(columnClasses.size()) - 1;
    // The whole rectangle is saved once, before any cell is written.
    writer.saveBlock({top, lastRow, left, lastColumn});
    for (int i = top; i <= lastRow; ++i) {
        const RowClass rowClass = rowClasses[static_cast<std::size_t>(i - top)];
        for (int j = left; j <= lastColumn; ++j) {
            const ColumnClass columnClass = columnClasses[static_cast<std::size_t>(j - left)];
            writer.write(i, j, textAt(texts, rowClass, columnClass));
        }
    }
    return CellRect{top, lastRow, left, lastColumn};
}

bool BuildTable(ProgramState& state, int rows, int height, int columns, int width)
{
    Worksheet& ws = state.worksheet;
    if (rows < 1 || height < 1 || columns < 1 || width < 1)
        return false;
    const std::int64_t wideLastRow = lastLine(rows, height);
    const std::int64_t wideLastColumn = lastLine(columns, width);
    // The comparison is made in 64 bits, so very large counts are rejected rather than wrapping.
    // Starting at row 1 and column 1 leaves row 0 and column 0 untouched.
    if (wideLastRow > ws.rowCount() - 1 || wideLastColumn > ws.columnCount() - 1)
        return false;

    LineWriter writer(state);
    const CellRect table = DrawTable(writer, TableTextsFor(state.drawing.LineKind), 1, 1,
                                     TableShape{std::vector<int>(static_cast<std::size_t>(rows), height),
                                                std::vector<int>(static_cast<std::size_t>(columns), width)});
    writer.finish(table);
    // The current cell ends on the bottom-right corner of the frame.
    ws.setCurrent(table.lastRow, table.lastColumn);
    return true;
}

}  // namespace tabulo
