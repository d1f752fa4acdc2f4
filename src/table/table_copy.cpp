/*
 * Copies the ruled table around the current cell to the clipboard as tab-separated text and as an
 * HTML table. Both writers walk the same grid from places, in which a spanning cell stands only at
 * its first row and column and the places it covers hold null.
 */
#include "table/table_copy.h"

#include <optional>
#include <string>
#include <vector>

#include "table/ruled_table.h"
#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/worksheet.h"

namespace tabulo {

namespace {

// The table's places, row by row, each with the cell that starts there or
// none where a spanning cell covers it.
std::vector<std::vector<const RuledTableCell*>> places(const RuledTable& table)
{
    // Every place starts null; each cell's firstRow and firstColumn must lie inside rows() by
    // columns().
    std::vector<std::vector<const RuledTableCell*>> grid(
        static_cast<std::size_t>(table.rows()),
        std::vector<const RuledTableCell*>(static_cast<std::size_t>(table.columns()), nullptr));
    for (const RuledTableCell& cell : table.cells)
        grid[static_cast<std::size_t>(cell.firstRow)][static_cast<std::size_t>(cell.firstColumn)] = &cell;
    return grid;
}

std::u32string quoted(const std::u32string& text)
{
    // Only a tab, quote, CR or LF calls for quoting: a"b becomes "a""b", while ab stays as it is.
    if (text.find_first_of(U"\t\"\r\n") == std::u32string::npos)
        return text;
    std::u32string field = U"\"";
    for (const char32_t c : text) {
        if (c == U'"')
            field += U'"';
        field += c;
    }
    return field + U'"';
}

std::u32string escapedHtml(const std::u32string& text)
{
    std::u32string html;
    for (const char32_t c : text) {
        switch (c) {
            case U'&':
                html += U"&amp;";
                break;
            case U'<':
                html += U"&lt;";
                break;
            case U'>':
                html += U"&gt;";
                break;
            case U'"':
                html += U"&quot;";
                break;
            // Only LF becomes <br>; a CR is copied as it stands.
            case U'\n':
                html += U"<br>";
                break;
            default:
                html += c;
        }
    }
    return html;
}

std::u32string decimal(int number)
{
    // to_string gives ASCII digits and a minus sign, so each char widens directly: 12 becomes
    // U"12".
    const std::string digits = std::to_string(number);
    return {digits.begin(), digits.end()};
}

}  // namespace

std::u32string TableAsTabSeparated(const RuledTable& table)
{
    std::u32string text;
    for (const auto& row : places(table)) {
        for (std::size_t b = 0; b < row.size(); ++b) {
            // Tabs go between places, covered ones included, so a row of three places always has
            // two tabs.
            if (b > 0)
                text += U'\t';
            if (row[b] != nullptr)
                text += quoted(row[b]->text);
        }
        // The last row also ends in a line end, which the reader in tab_separated starts no row
        // for.
        text += U'\n';
    }
    return text;
}

std::u32string TableAsHtml(const RuledTable& table)
{
    std::u32string html = U"<table>\n";
    for (const auto& row : places(table)) {
        html += U"<tr>";
        for (const RuledTableCell* cell : row) {
            // A covered place writes no <td>; the colspan and rowspan of its spanning cell fill it
            // in HTML.
            if (cell == nullptr)
                continue;
            html += U"<td";
            // A cell from column 2 to 4 gives colspan="3".
            if (const int span = cell->lastColumn - cell->firstColumn + 1; span > 1)
                html += U" colspan=\"" + decimal(span) + U"\"";
            if (const int span = cell->lastRow - cell->firstRow + 1; span > 1)
                html += U" rowspan=\"" + decimal(span) + U"\"";
            html += U">" + escapedHtml(cell->text) + U"</td>";
        }
        html += U"</tr>\n";
    }
    return html + U"</table>\n";
}

bool CopyTable(const Worksheet& ws, Clipboard& clipboard, MessageBox& messages)
{
    const std::optional<RuledTable> table = FindRuledTable(ws, ws.currentRow(), ws.currentColumn());
    // A table whose cellAt finds no cell at the current place counts as no table here.
    if (!table || table->cellAt(ws.currentRow(), ws.currentColumn()) == nullptr) {
        messages.show(msg::kNoTableHere, msg::kTitleError, Buttons::Ok);
        return false;
    }
    clipboard.setTextAndHtml(TableAsTabSeparated(*table), TableAsHtml(*table));
    return true;
}

}  // namespace tabulo
