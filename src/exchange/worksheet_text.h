#pragma once

#include <string>

#include "worksheet/rect.h"

namespace tabulo {

class Clipboard;
class Worksheet;

// The block that the clipboard export and the file save write: the
// selection, or the whole data area when a single cell is selected. Never
// the header row or column.
CellRect ExportBlock(const Worksheet& worksheet);

// Appends the two half-width columns one cell contributes to a row of the
// worksheet text: two blanks for an empty cell, a half-width character and a
// blank, or the cell's text as it is.
void AppendCellPiece(std::u32string& row, const std::u32string& cell);

// One row of the worksheet text over the block's columns, without line end.
std::u32string BuildRowText(const Worksheet& worksheet, const CellRect& block, int row);

// The whole worksheet text of the block, a line feed after every row.
std::u32string WorksheetTextWithLineFeeds(const Worksheet& worksheet, const CellRect& block);

// Ctrl+S, mnClip and Command3: puts the worksheet text of the export block
// on the clipboard. Changes no cell, buffer, record or command state; the
// current cell ends on the block's bottom-right cell, as after walking it.
void ExportToClipboard(Worksheet& worksheet, Clipboard& clipboard);

// Whether a save now puts every data cell into the file. The chooser saves
// the selection, or the whole worksheet while a single cell is selected; a
// block saved on its own leaves the rest of the work unsaved.
bool SaveWritesWholeWorksheet(const Worksheet& worksheet);
// Before the save that answers the question below: the selection shrinks to
// its first cell, so that the whole worksheet is saved.
void SelectForWholeSave(Worksheet& worksheet);

}  // namespace tabulo
