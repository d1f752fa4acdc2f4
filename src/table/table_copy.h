#pragma once

#include <string>

namespace tabulo {

class Clipboard;
class MessageBox;
struct RuledTable;
class Worksheet;

// A table as a spreadsheet writes copied cells: one line a table row, the
// cells parted by tabs, a cell that holds a tab, a double quote or a line
// end in double quotes with its quotes doubled. A cell spanning several
// columns or rows stands in its first place; the places it covers are empty.
std::u32string TableAsTabSeparated(const RuledTable& table);
// The same cells as an HTML table, a spanning cell with its colspan and
// rowspan, the lines of a cell parted by <br>.
std::u32string TableAsHtml(const RuledTable& table);

// 表をコピー: the table around the current cell to the clipboard, as text
// and as HTML in one item. Outside a table it tells the user and leaves the
// clipboard alone. The sheet does not change.
bool CopyTable(const Worksheet& ws, Clipboard& clipboard, MessageBox& messages);

}  // namespace tabulo
