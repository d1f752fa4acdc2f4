#include "table/paste_table.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/characters.h"
#include "base/read_number.h"
#include "drawing/line_writer.h"
#include "table/build_table.h"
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

std::size_t withoutOuterBlanks(std::u32string_view line)
{
    const std::size_t first = line.find_first_not_of(U' ');
    return first == std::u32string_view::npos ? 0 : line.find_last_not_of(U' ') - first + 1;
}

}  // namespace

bool BuildTableFromText(ProgramState& state, std::u32string_view text)
{
    Worksheet& ws = state.worksheet;
    const int lastDataRow = ws.rowCount() - 1;
    const int lastDataColumn = ws.columnCount() - 1;
    if (lastDataRow < 1 || lastDataColumn < 1)
        return false;
    const int top = std::clamp(ws.selection().firstRow, 1, lastDataRow);
    const int left = std::clamp(ws.selection().firstColumn, 1, lastDataColumn);

    // Every table row takes two lines and every column at least two cells
    // besides the frame's first, so a text with more rows or fields than
    // that is refused before any of it is laid out.
    const std::size_t roomRows = static_cast<std::size_t>(lastDataRow - top) / 2;
    const std::size_t roomColumns = static_cast<std::size_t>(lastDataColumn - left) / 2;
    const TextRows rows = ReadTabSeparated(text, roomRows + 1);
    if (rows.empty() || rows.size() > roomRows)
        return false;
    std::size_t columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, row.size());
    if (columns > roomColumns)
        return false;

    // A field takes at least one cell for every two characters it keeps (a
    // number loses its outer blanks, text at most a leading apostrophe), so
    // one too long for the room is refused before it is laid out.
    const std::size_t roomCells = static_cast<std::size_t>(lastDataColumn - left);
    std::vector<std::vector<TypedTextCells>> laidOut(rows.size());
    std::vector<int> widths(columns, 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const std::u32string line = oneLine(rows[i][j]);
            const double value = ReadLeadingNumber(line);
            const std::size_t kept = value != 0 ? withoutOuterBlanks(line) : line.size();
            if (kept > 2 * roomCells + 1)
                return false;
            laidOut[i].push_back(LayOutTypedText(line, value));
            widths[j] = std::max(widths[j], static_cast<int>(laidOut[i].back().cells.size()));
        }
    }
    std::int64_t lastColumn = left + static_cast<std::int64_t>(columns);
    for (const int width : widths)
        lastColumn += width;
    if (lastColumn > lastDataColumn)
        return false;

    LineWriter writer(state);
    const CellRect table = DrawTable(writer, TableTextsFor(state.drawing.LineKind), top, left,
                                     TableShape{std::vector<int>(rows.size(), 1), widths});
    for (std::size_t i = 0; i < laidOut.size(); ++i) {
        const int row = top + 1 + 2 * static_cast<int>(i);
        int firstCell = left + 1;  // of column j
        for (std::size_t j = 0; j < laidOut[i].size(); ++j) {
            const TypedTextCells& field = laidOut[i][j];
            const int count = static_cast<int>(field.cells.size());
            const int from = field.rightAligned ? firstCell + widths[j] - count : firstCell;
            for (int c = 0; c < count; ++c)
                writer.write(row, from + c, field.cells[static_cast<std::size_t>(c)]);
            firstCell += widths[j] + 1;
        }
    }
    writer.finish(table);
    ws.setCurrent(table.lastRow, table.lastColumn);
    return true;
}

void PasteAsTable(ProgramState& state, Clipboard& clipboard, MessageBox& messages)
{
    const std::u32string text = clipboard.text();
    if (text.empty())
        return;
    if (!BuildTableFromText(state, text))
        messages.show(msg::kSettingsWrong, msg::kTitleError, Buttons::Ok);
}

}  // namespace tabulo
