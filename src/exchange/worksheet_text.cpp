/*
 * Builds the worksheet text, in which each cell fills two half-width columns, and picks the block
 * that the clipboard export and the file save cover. ExportBlock chooses that block, appendPiece
 * lays out one cell, and BuildRowText and WorksheetTextWithLineFeeds repeat it across a row or the
 * whole block; ExportToClipboard and the save helpers are built on ExportBlock.
 */
#include "exchange/worksheet_text.h"

#include <algorithm>

#include "base/cp932.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"
#include "worksheet/worksheet.h"

namespace tabulo {

CellRect ExportBlock(const Worksheet& worksheet)
{
    const CellRect& s = worksheet.selection();
    // A single selected cell stands for the whole data area, rows and columns 1 through count
    // minus 1, which leaves out header row 0 and column 0.
    if (s.firstRow == s.lastRow && s.firstColumn == s.lastColumn)
        return {1, worksheet.rowCount() - 1, 1, worksheet.columnCount() - 1};
    // A selection that reaches into the header row or column still exports
    // data cells only.
    return {std::max(1, s.firstRow), std::min(s.lastRow, worksheet.rowCount() - 1), std::max(1, s.firstColumn),
            std::min(s.lastColumn, worksheet.columnCount() - 1)};
}

namespace {

// Inline in the loops over whole rows and sheets, where it runs for every
// cell.
[[gnu::always_inline]] inline void appendPiece(std::u32string& row, const std::u32string& cell)
{
    // An empty cell becomes two blanks, so every cell fills two columns.
    if (cell.empty()) {
        row.append(2, U' ');
        return;
    }
    row.append(cell);
    // A lone half-width character such as "a" becomes "a " to fill both columns; a full-width
    // character or longer text goes in as it stands.
    if (cell.size() == 1 && IsHalfWidth(cell[0]))
        row.push_back(U' ');
}

}  // namespace

void AppendCellPiece(std::u32string& row, const std::u32string& cell)
{
    appendPiece(row, cell);
}

std::u32string BuildRowText(const Worksheet& worksheet, const CellRect& block, int row)
{
    std::u32string text;
    text.reserve(static_cast<std::size_t>(std::max(0, block.lastColumn - block.firstColumn + 1)) * 2);
    for (int c = block.firstColumn; c <= block.lastColumn; ++c)
        appendPiece(text, worksheet.text(row, c));
    return text;
}

std::u32string WorksheetTextWithLineFeeds(const Worksheet& worksheet, const CellRect& block)
{
    std::u32string text;
    if (block.isEmpty())
        return text;
    const std::size_t rows = static_cast<std::size_t>(block.lastRow) - static_cast<std::size_t>(block.firstRow) + 1;
    const std::size_t columns =
        static_cast<std::size_t>(block.lastColumn) - static_cast<std::size_t>(block.firstColumn) + 1;
    // Two characters per cell plus a line feed per row: 3 rows of 4 columns reserve 3 × 9 = 27.
    // Longer cells simply grow the string.
    text.reserve(rows * (columns * 2 + 1));
    for (int r = block.firstRow; r <= block.lastRow; ++r) {
        for (int c = block.firstColumn; c <= block.lastColumn; ++c)
            appendPiece(text, worksheet.text(r, c));
        text.push_back(U'\n');
    }
    return text;
}

void ExportToClipboard(Worksheet& worksheet, Clipboard& clipboard)
{
    const CellRect block = ExportBlock(worksheet);
    clipboard.setText(WorksheetTextWithLineFeeds(worksheet, block));
    // An empty block leaves the current cell where it was.
    if (!block.isEmpty())
        worksheet.setCurrent(block.lastRow, block.lastColumn);
}

bool SaveWritesWholeWorksheet(const Worksheet& worksheet)
{
    const Worksheet& ws = worksheet;
    // True when the clamped block is the full data area, as for a single-cell selection or one
    // that covers every data cell.
    return ExportBlock(ws) == CellRect{1, ws.rowCount() - 1, 1, ws.columnCount() - 1};
}

void SelectForWholeSave(Worksheet& worksheet)
{
    const CellRect& s = worksheet.selection();
    // With only its first cell left selected, the next ExportBlock picks the whole data area.
    worksheet.setSelection({s.firstRow, s.firstRow, s.firstColumn, s.firstColumn});
}

}  // namespace tabulo
