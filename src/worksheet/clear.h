#pragma once

namespace tabulo {

class MessageBox;
struct Options;
class Worksheet;

// mnWSClear. Warns that the clear cannot be taken back (with deep undo on,
// that it can); on OK empties every data cell (the header labels stay),
// scrolls the view to row 1 and column 1 and selects the single cell
// (1, 1). The current cell does not move, and nothing is saved or recorded:
// the edit record, both buffers and the edit commands stay as they were.
// Deep undo journals it like any change. Returns whether it cleared.
bool ClearWorksheet(Worksheet& worksheet, const Options& options, MessageBox& messages);

// The clear itself, asking nothing: every data cell emptied, the view at
// row 1 and column 1 and the single cell (1, 1) selected.
void EmptyDataCells(Worksheet& worksheet);

}  // namespace tabulo
