#include "table/paste_table.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/characters.h"
#include "base/cp932.h"
#include "base/fill_in.h"
#include "drawing/line_writer.h"
#include "table/build_table.h"
#include "table/spreadsheet_number.h"
#include "table/tab_separated.h"
#include "text/place_text.h"
#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

// A table cell is one line of text: the line ends and tabs a quoted
// field may hold read as the blank a spreadsheet shows for them, and NUL,
// which is never a cell's text, as what cannot be read.
std::u32string oneLine(const std::u32string& field)
{
    std::u32string line;
    line.reserve(field.size());
    for (std::size_t k = 0; k < field.size(); ++k) {
        const char32_t ch = field[k];
        if (ch == U'\r' && k + 1 < field.size() && field[k + 1] == U'\n')
            continue;  // the pair is one line end: its LF makes the blank
        if (ch == U'\r' || ch == U'\n' || ch == U'\t')
            line.push_back(U' ');
        else if (ch == U'\0')
            line.push_back(kUnreadableSubstitute);
        else
            line.push_back(ch);
    }
    return line;
}

std::u32string_view withoutOuterBlanks(std::u32string_view line)
{
    const std::size_t first = line.find_first_not_of(U' ');
    if (first == std::u32string_view::npos)
        return {};
    return line.substr(first, line.find_last_not_of(U' ') - first + 1);
}

// What of a field's line its cells show: a number without the blanks
// around it, text without the apostrophe that marks it as text.
std::u32string_view shownText(std::u32string_view line, bool number)
{
    if (number)
        return withoutOuterBlanks(line);
    if (!line.empty() && line.front() == U'\'')
        line.remove_prefix(1);
    return line;
}

// The cells a text takes laid out as typed text is: a full-width character
// to a cell, half-width ones in pairs, from either end alike.
std::size_t cellCount(std::u32string_view text)
{
    std::size_t cells = 0;
    std::size_t halfWidthRun = 0;
    for (const char32_t ch : text) {
        if (IsHalfWidth(ch)) {
            ++halfWidthRun;
            continue;
        }
        cells += (halfWidthRun + 1) / 2 + 1;
        halfWidthRun = 0;
    }
    return cells + (halfWidthRun + 1) / 2;
}

// Spreadsheets end the text with the last row's line end, some with one
// more; neither starts a row.
std::u32string_view withoutTrailingLineEnds(std::u32string_view text)
{
    const std::size_t last = text.find_last_not_of(U"\r\n");
    return last == std::u32string_view::npos ? std::u32string_view{} : text.substr(0, last + 1);
}

std::u32string decimal(std::int64_t n)
{
    std::u32string text;
    for (const char ch : std::to_string(n))
        text.push_back(static_cast<char32_t>(ch));
    return text;
}

}  // namespace

PastedTable BuildTableFromText(ProgramState& state, std::u32string_view text)
{
    const std::u32string_view rowsText = withoutTrailingLineEnds(text);

    // Measured in one pass before anything is laid out, so that a text far
    // too big is refused with its size without being held a second time.
    std::size_t rowCount = 0;
    std::vector<std::size_t> widths;  // at least one cell a column
    ForEachTabSeparatedRow(rowsText, [&](std::vector<std::u32string>&& row) {
        ++rowCount;
        if (widths.size() < row.size())
            widths.resize(row.size(), 1);
        for (std::size_t j = 0; j < row.size(); ++j) {
            const std::u32string line = oneLine(row[j]);
            widths[j] = std::max(widths[j], cellCount(shownText(line, IsSpreadsheetNumber(line))));
        }
        return true;
    });
    if (rowCount == 0)
        return {};

    // One frame line on top and two lines a row; one frame column on the
    // left and a line right of every column.
    PastedTable result;
    result.rowsNeeded = 2 * static_cast<std::int64_t>(rowCount) + 1;
    result.columnsNeeded = 1 + static_cast<std::int64_t>(widths.size());
    for (const std::size_t width : widths)
        result.columnsNeeded += static_cast<std::int64_t>(width);

    Worksheet& ws = state.worksheet;
    const int lastDataRow = ws.rowCount() - 1;
    const int lastDataColumn = ws.columnCount() - 1;
    const int top = std::clamp(ws.selection().firstRow, 1, std::max(lastDataRow, 1));
    const int left = std::clamp(ws.selection().firstColumn, 1, std::max(lastDataColumn, 1));
    if (top + result.rowsNeeded - 1 > lastDataRow || left + result.columnsNeeded - 1 > lastDataColumn) {
        result.outcome = PastedTable::Outcome::TooBig;
        return result;
    }

    const TextRows rows = ReadTabSeparated(rowsText);
    std::vector<int> columnWidths;
    columnWidths.reserve(widths.size());
    for (const std::size_t width : widths)
        columnWidths.push_back(static_cast<int>(width));
    LineWriter writer(state);
    const CellRect table = DrawTable(writer, TableTextsFor(state.drawing.LineKind), top, left,
                                     TableShape{std::vector<int>(rows.size(), 1), columnWidths});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = top + 1 + 2 * static_cast<int>(i);
        int firstCell = left + 1;  // of column j
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const std::u32string line = oneLine(rows[i][j]);
            const bool number = IsSpreadsheetNumber(line);
            const std::u32string_view shown = shownText(line, number);
            const std::vector<std::u32string> cells = number ? RightAlignedCells(shown) : LeftAlignedCells(shown);
            const int count = static_cast<int>(cells.size());
            const int from = number ? firstCell + columnWidths[j] - count : firstCell;
            for (int c = 0; c < count; ++c)
                writer.write(row, from + c, cells[static_cast<std::size_t>(c)]);
            firstCell += columnWidths[j] + 1;
        }
    }
    writer.finish(table);
    ws.setCurrent(table.lastRow, table.lastColumn);
    result.outcome = PastedTable::Outcome::Built;
    return result;
}

void PasteAsTable(ProgramState& state, Clipboard& clipboard, MessageBox& messages)
{
    const PastedTable table = BuildTableFromText(state, clipboard.text());
    if (table.outcome == PastedTable::Outcome::TooBig) {
        messages.show(FillIn(msg::kTableDoesNotFit,
                             {{U"rows", decimal(table.rowsNeeded)}, {U"columns", decimal(table.columnsNeeded)}}),
                      msg::kTitleError, Buttons::Ok);
    }
}

}  // namespace tabulo
