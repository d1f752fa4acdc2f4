#include "table/table_edit.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/read_number.h"
#include "drawing/joined_pieces.h"
#include "table/ruled_table.h"
#include "text/place_text.h"
#include "worksheet/cell_grid.h"
#include "worksheet/edit_record.h"
#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

using Texts = std::vector<std::u32string>;
using Plane = std::vector<Texts>;  // rows of cell texts

bool isVertical(std::u32string_view text)
{
    const std::optional<PieceArms> arms = ArmsOfPiece(text);
    return arms && arms->up && arms->down;
}

bool isHorizontal(std::u32string_view text)
{
    const std::optional<PieceArms> arms = ArmsOfPiece(text);
    return arms && arms->left && arms->right && !arms->up && !arms->down;
}

bool isPlusMinus(std::u32string_view text)
{
    const std::optional<PieceArms> arms = ArmsOfPiece(text);
    return arms && arms->vertical != PieceArms::Column::Whole;
}

// The rule at an index of a table's rules.
int ruleAt(const std::vector<int>& rules, int index)
{
    return rules[static_cast<std::size_t>(index)];
}

bool contains(const std::vector<int>& rules, int line)
{
    return std::find(rules.begin(), rules.end(), line) != rules.end();
}

// A part of the sheet, changed as a whole and written back as one
// overwrite for undo: its rows or its columns moved along, and the texts of
// single cells set. Nothing is copied until it is written; the undo
// buffer, which then holds the part as it was, is where moved cells come
// from.
class Region {
public:
    explicit Region(const CellRect& rect)
        : m_rect(rect),
          m_width(rect.lastColumn - rect.firstColumn + 1),
          m_setAt(static_cast<std::size_t>(rect.lastRow - rect.firstRow + 1) * static_cast<std::size_t>(m_width),
                  kNotSet)
    {
    }
    // The text a cell of the changed part will hold. Throws
    // std::out_of_range for a cell outside the part.
    std::u32string& at(int row, int column)
    {
        if (!m_rect.contains(row, column))
            throw std::out_of_range("a table edit set a cell outside the part it changes");
        std::uint32_t& index = m_setAt[place(row, column)];
        if (index == kNotSet) {
            index = static_cast<std::uint32_t>(m_set.size());
            m_set.emplace_back();
        }
        return m_set[index];
    }
    // Rows from `from` on move down by `count`, the rows opened empty; what
    // moves beyond the part is gone.
    void openRows(int from, int count) { m_shift = {true, from, count}; }
    // Rows from `from + count` on move up to `from`, empty rows after them.
    void closeRows(int from, int count) { m_shift = {true, from, -count}; }
    void openColumns(int from, int count) { m_shift = {false, from, count}; }
    void closeColumns(int from, int count) { m_shift = {false, from, -count}; }

    void write(ProgramState& state) const
    {
        OverwriteSaver saver(state);
        saver.saveBlock(m_rect);
        const CellGrid& before = state.editing.undoBuffer;
        const CellGrid& sheet = state.worksheet.cells();
        const std::u32string nothing;
        const int first = m_rect.firstColumn;
        const int last = m_rect.lastColumn;
        // Where each column's text comes from, the same on every row; an
        // opened column has none.
        std::vector<int> sourceColumns;
        for (int c = first; c <= last; ++c)
            sourceColumns.push_back(m_shift.rows ? c : source(c, last).value_or(-1));
        for (int r = m_rect.firstRow; r <= m_rect.lastRow; ++r) {
            // A row is read through its first cell: the rows of both grids
            // are whole, and looking up both ends of each checks that the
            // part lies inside them.
            const std::optional<int> sourceRow = m_shift.rows ? source(r, m_rect.lastRow) : r;
            const std::u32string* from = nullptr;
            if (sourceRow) {
                from = &before.text(*sourceRow, first) - first;
                static_cast<void>(before.text(*sourceRow, last));
            }
            const std::u32string* now = &sheet.text(r, first) - first;
            static_cast<void>(sheet.text(r, last));
            for (int c = first; c <= last; ++c) {
                const std::u32string* text = &nothing;
                const int sourceColumn = sourceColumns[static_cast<std::size_t>(c - first)];
                if (const std::uint32_t set = m_setAt[place(r, c)]; set != kNotSet)
                    text = &m_set[set];
                else if (from != nullptr && sourceColumn >= 0)
                    text = from + sourceColumn;
                if (!CellGrid::sameText(now[c], *text))
                    saver.write(r, c, *text);
            }
        }
        saver.finish(m_rect);
    }

private:
    struct Shift {
        bool rows = true;
        int from = 0;
        int count = 0;  // opened when positive, closed when negative
    };

    // The row (or column) of the shift's kind whose text moves to `along`,
    // none for an opened one or one closed up from beyond the part's end.
    std::optional<int> source(int along, int last) const
    {
        if (along < m_shift.from)
            return along;
        if (m_shift.count > 0) {
            if (along < m_shift.from + m_shift.count)
                return std::nullopt;
            return along - m_shift.count;
        }
        along -= m_shift.count;
        if (along > last)
            return std::nullopt;
        return along;
    }

    static constexpr std::uint32_t kNotSet = static_cast<std::uint32_t>(-1);
    std::size_t place(int row, int column) const
    {
        return static_cast<std::size_t>(row - m_rect.firstRow) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(column - m_rect.firstColumn);
    }

    CellRect m_rect;
    int m_width;
    Shift m_shift;
    std::vector<std::uint32_t> m_setAt;  // by place: where its text is in m_set, if it was set
    std::vector<std::u32string> m_set;
};

bool rowsEmpty(const Worksheet& ws, int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            if (!ws.text(r, c).empty())
                return false;
    return true;
}

// Where a table has no inner rule to copy, its new rule is made from the
// frame's own edge turned inwards: the top edge's corners become the T's of
// a row rule, the left edge's corners those of a column rule.
std::u32string turnedInwards(std::u32string_view edge, bool rowRule)
{
    using Turn = std::pair<std::u32string_view, std::u32string_view>;
    static const std::vector<Turn> kRowRule{{U"┌", U"├"}, {U"┐", U"┤"}, {U"┬", U"┼"}, {U"┏", U"┣"},
                                            {U"┓", U"┫"}, {U"┳", U"╋"}, {U"┯", U"┿"}, {U"┰", U"╂"}};
    static const std::vector<Turn> kColumnRule{{U"┌", U"┬"}, {U"└", U"┴"}, {U"├", U"┼"}, {U"┏", U"┳"},
                                               {U"┗", U"┻"}, {U"┣", U"╋"}, {U"┠", U"╂"}, {U"┝", U"┿"}};
    for (const auto& [from, to] : rowRule ? kRowRule : kColumnRule)
        if (edge == from)
            return std::u32string(to);
    return std::u32string(edge);
}

// The cells of an inner rule across the table: a copy of an inner rule
// next to band `band` or, in a table with none, the frame's edge turned
// inwards (a plus-minus edge is a rule as it stands).
Texts innerRule(const Worksheet& ws, const RuledTable& t, int band, bool rowRule)
{
    const std::vector<int>& rules = rowRule ? t.rowRules : t.columnRules;
    const int bands = static_cast<int>(rules.size()) - 1;
    std::optional<int> copied;
    if (band + 1 < bands)
        copied = ruleAt(rules, band + 1);
    else if (band > 0)
        copied = ruleAt(rules, band);
    const int source = copied.value_or(rules.front());
    const int from = rowRule ? t.frame.firstColumn : t.frame.firstRow;
    const int to = rowRule ? t.frame.lastColumn : t.frame.lastRow;
    Texts rule;
    for (int i = from; i <= to; ++i) {
        const std::u32string& text = rowRule ? ws.text(source, i) : ws.text(i, source);
        rule.push_back(copied || isPlusMinus(text) ? text : turnedInwards(text, rowRule));
    }
    return rule;
}

// The worksheet row range of a band, rules left out.
std::pair<int, int> bandRows(const RuledTable& t, int a)
{
    return {ruleAt(t.rowRules, a) + 1, ruleAt(t.rowRules, a + 1) - 1};
}

std::pair<int, int> bandColumns(const RuledTable& t, int b)
{
    return {ruleAt(t.columnRules, b) + 1, ruleAt(t.columnRules, b + 1) - 1};
}

bool insertRow(ProgramState& state, MessageBox& messages, const RuledTable& t, int a, bool below)
{
    Worksheet& ws = state.worksheet;
    const auto [first, last] = bandRows(t, a);
    const int height = last - first + 1;
    const int count = height + 1;
    const int lastRow = ws.rowCount() - 1;
    const int lastColumn = ws.columnCount() - 1;
    if (lastRow - count < t.frame.lastRow || !rowsEmpty(ws, lastRow - count + 1, lastRow, 1, lastColumn)) {
        messages.show(msg::kTableNoRoom, msg::kTitleError, Buttons::Ok);
        return false;
    }
    const int at = below ? last + 1 : first;
    Region region({at, lastRow, 1, lastColumn});
    region.openRows(at, count);
    const Texts rule = innerRule(ws, t, a, true);
    const int ruleRow = below ? at : at + height;
    for (int c = t.frame.firstColumn; c <= t.frame.lastColumn; ++c) {
        region.at(ruleRow, c) = rule[static_cast<std::size_t>(c - t.frame.firstColumn)];
        for (int i = 0; i < height; ++i) {
            const std::u32string& text = ws.text(first + i, c);
            if (contains(t.columnRules, c) && isVertical(text))
                region.at((below ? at + 1 : at) + i, c) = text;
        }
    }
    region.write(state);
    const int newFirst = below ? at + 1 : at;
    ws.setSelection({newFirst, newFirst, ws.currentColumn(), ws.currentColumn()});
    ws.setCurrent(newFirst, ws.currentColumn());
    return true;
}

bool insertColumn(ProgramState& state, MessageBox& messages, const RuledTable& t, int b, bool right)
{
    Worksheet& ws = state.worksheet;
    const auto [first, last] = bandColumns(t, b);
    const int width = last - first + 1;
    const int count = width + 1;
    const int lastColumn = ws.columnCount() - 1;
    if (lastColumn - count < t.frame.lastColumn ||
        !rowsEmpty(ws, t.frame.firstRow, t.frame.lastRow, lastColumn - count + 1, lastColumn)) {
        messages.show(msg::kTableNoRoom, msg::kTitleError, Buttons::Ok);
        return false;
    }
    const int at = right ? last + 1 : first;
    Region region({t.frame.firstRow, t.frame.lastRow, at, lastColumn});
    region.openColumns(at, count);
    const Texts rule = innerRule(ws, t, b, false);
    const int ruleColumn = right ? at : at + width;
    for (int r = t.frame.firstRow; r <= t.frame.lastRow; ++r) {
        region.at(r, ruleColumn) = rule[static_cast<std::size_t>(r - t.frame.firstRow)];
        for (int i = 0; i < width; ++i) {
            const std::u32string& text = ws.text(r, first + i);
            if (contains(t.rowRules, r) && isHorizontal(text))
                region.at(r, (right ? at + 1 : at) + i) = text;
        }
    }
    region.write(state);
    const int newFirst = right ? at + 1 : at;
    ws.setSelection({ws.currentRow(), ws.currentRow(), newFirst, newFirst});
    ws.setCurrent(ws.currentRow(), newFirst);
    return true;
}

bool deleteRow(ProgramState& state, MessageBox& messages, const RuledTable& t, int a)
{
    Worksheet& ws = state.worksheet;
    if (t.rows() == 1) {
        messages.show(msg::kTableOnlyRow, msg::kTitleError, Buttons::Ok);
        return false;
    }
    // The band goes with the rule below it; the last band with the rule above,
    // so that the bottom edge stays.
    const bool last = a + 1 == t.rows();
    const int from = last ? ruleAt(t.rowRules, a) : bandRows(t, a).first;
    const int count = ruleAt(t.rowRules, a + 1) - ruleAt(t.rowRules, a);
    Region region({from, ws.rowCount() - 1, 1, ws.columnCount() - 1});
    region.closeRows(from, count);
    region.write(state);
    const int row = last ? bandRows(t, a - 1).first : bandRows(t, a).first;
    ws.setSelection({row, row, ws.currentColumn(), ws.currentColumn()});
    ws.setCurrent(row, ws.currentColumn());
    return true;
}

bool deleteColumn(ProgramState& state, MessageBox& messages, const RuledTable& t, int b)
{
    Worksheet& ws = state.worksheet;
    if (t.columns() == 1) {
        messages.show(msg::kTableOnlyColumn, msg::kTitleError, Buttons::Ok);
        return false;
    }
    const bool last = b + 1 == t.columns();
    const int from = last ? ruleAt(t.columnRules, b) : bandColumns(t, b).first;
    const int count = ruleAt(t.columnRules, b + 1) - ruleAt(t.columnRules, b);
    Region region({t.frame.firstRow, t.frame.lastRow, from, ws.columnCount() - 1});
    region.closeColumns(from, count);
    region.write(state);
    const int column = last ? bandColumns(t, b - 1).first : bandColumns(t, b).first;
    ws.setSelection({ws.currentRow(), ws.currentRow(), column, column});
    ws.setCurrent(ws.currentRow(), column);
    return true;
}

TypedTextCells laidOut(const std::u32string& text)
{
    return LayOutTypedText(text, ReadLeadingNumber(text));
}

// One cell wider or narrower: the column of cells next to the rule at the
// column's right moves, and every table cell over the column is laid in
// again at its new width.
bool changeWidth(ProgramState& state, MessageBox& messages, const RuledTable& t, int b, bool wider)
{
    Worksheet& ws = state.worksheet;
    const int lastColumn = ws.columnCount() - 1;
    std::vector<const RuledTableCell*> over;
    for (const RuledTableCell& cell : t.cells)
        if (cell.firstColumn <= b && b <= cell.lastColumn)
            over.push_back(&cell);
    const int change = wider ? 1 : -1;
    if (wider) {
        if (lastColumn - 1 < t.frame.lastColumn ||
            !rowsEmpty(ws, t.frame.firstRow, t.frame.lastRow, lastColumn, lastColumn)) {
            messages.show(msg::kTableNoRoom, msg::kTitleError, Buttons::Ok);
            return false;
        }
    } else {
        for (const RuledTableCell* cell : over) {
            const int width = cell->area.lastColumn - cell->area.firstColumn + 1 + change;
            bool fits = width >= 1;
            for (int r = cell->area.firstRow; fits && r <= cell->area.lastRow; ++r)
                fits = static_cast<int>(
                           laidOut(CellLineText(ws, r, cell->area.firstColumn, cell->area.lastColumn)).cells.size()) <=
                       width;
            if (!fits) {
                messages.show(msg::kTableTextTooWide, msg::kTitleError, Buttons::Ok);
                return false;
            }
        }
    }
    const int rule = ruleAt(t.columnRules, b + 1);
    Region region({t.frame.firstRow, t.frame.lastRow, t.frame.firstColumn, lastColumn});
    if (wider) {
        region.openColumns(rule, 1);
        for (int r = t.frame.firstRow; r <= t.frame.lastRow; ++r) {
            const std::u32string& left = ws.text(r, rule - 1);
            if (contains(t.rowRules, r) && isHorizontal(left))
                region.at(r, rule) = left;
        }
    } else {
        region.closeColumns(rule - 1, 1);
    }
    for (const RuledTableCell* cell : over) {
        const int first = cell->area.firstColumn;
        const int width = cell->area.lastColumn - first + 1 + change;
        for (int r = cell->area.firstRow; r <= cell->area.lastRow; ++r) {
            const TypedTextCells text = laidOut(CellLineText(ws, r, first, cell->area.lastColumn));
            for (int c = first; c < first + width; ++c)
                region.at(r, c).clear();
            const int count = static_cast<int>(text.cells.size());
            const int from = text.rightAligned ? first + width - count : first;
            for (int i = 0; i < count; ++i)
                region.at(r, from + i) = text.cells[static_cast<std::size_t>(i)];
        }
    }
    region.write(state);
    if (!wider && ws.currentColumn() > rule - 2 && ws.currentColumn() < rule) {
        const int column = std::max(bandColumns(t, b).first, rule - 2);
        ws.setSelection({ws.currentRow(), ws.currentRow(), column, column});
        ws.setCurrent(ws.currentRow(), column);
    }
    return true;
}

}  // namespace

bool EditTable(ProgramState& state, MessageBox& messages, TableEdit edit)
{
    Worksheet& ws = state.worksheet;
    // The shape is enough: widening and narrowing read each line they lay in.
    const std::optional<RuledTable> table = FindRuledTable(ws, ws.currentRow(), ws.currentColumn(), CellTexts::Skip);
    const RuledTableCell* cell = table ? table->cellAt(ws.currentRow(), ws.currentColumn()) : nullptr;
    if (cell == nullptr) {
        messages.show(msg::kNoTableHere, msg::kTitleError, Buttons::Ok);
        return false;
    }
    switch (edit) {
        case TableEdit::RowAbove:
            return insertRow(state, messages, *table, cell->firstRow, false);
        case TableEdit::RowBelow:
            return insertRow(state, messages, *table, cell->lastRow, true);
        case TableEdit::ColumnLeft:
            return insertColumn(state, messages, *table, cell->firstColumn, false);
        case TableEdit::ColumnRight:
            return insertColumn(state, messages, *table, cell->lastColumn, true);
        case TableEdit::DeleteRow:
            return deleteRow(state, messages, *table, cell->firstRow);
        case TableEdit::DeleteColumn:
            return deleteColumn(state, messages, *table, cell->firstColumn);
        case TableEdit::Widen:
            return changeWidth(state, messages, *table, cell->lastColumn, true);
        case TableEdit::Narrow:
            return changeWidth(state, messages, *table, cell->lastColumn, false);
    }
    return false;
}

}  // namespace tabulo
