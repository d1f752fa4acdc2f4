#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "worksheet/cell_grid.h"
#include "worksheet/document.h"
#include "worksheet/draw_modes.h"
#include "worksheet/edit_history.h"
#include "worksheet/edit_record.h"
#include "worksheet/file_mode.h"
#include "worksheet/open_encoding.h"
#include "worksheet/options.h"
#include "worksheet/output_options.h"
#include "worksheet/rect.h"
#include "worksheet/save_encoding.h"
#include "worksheet/worksheet.h"

namespace tabulo {

// The cells the last import wrote: in each row r, the columns from
// `firstColumn` to rowEnds[r] (none where rowEnds[r] < firstColumn, and
// none in rows beyond rowEnds).
struct ImportedCells {
    int firstColumn = 1;
    std::vector<int> rowEnds;
};

// The one-level undo and what the Edit commands keep: used by every
// operation that writes cells, so that undo can put them back.
struct EditingState {
    CellGrid cutBuffer;   // Grid5
    CellGrid undoBuffer;  // Grid6
    EditRecord editRecord;
    CellRect cutRange{0, 0, 0, 0};
    int shiftRowCount = 0, shiftColumnCount = 0;  // sheet size of the last delete or insert, for undo after a resize
    EditCommandStates commands;                   // mnUndo, mnPaste, mnCopy
    EditHistory history;                          // deep undo, while Options.deepUndo is on
};

// How the next stroke draws and what typing writes.
struct DrawingState {
    // Qualified: the members have the names of their types.
    tabulo::LineKind LineKind = tabulo::LineKind::Thin;
    tabulo::DrawMode DrawMode = tabulo::DrawMode::Line;
    int SelectedPiece = -1;  // Option1(n) that is on, -1 for none
    bool MouseMode = true;
    bool VerticalWriting = false;
    std::u32string InputText;  // Text1, the drawing text
};

// The calculator and the sum, and the boxes of the tool band they read and
// write.
struct CalcState {
    double CalcTotal = 0;
    std::u32string OperandText;               // Combo1
    std::int16_t OperandShift = 0;            // modifier bits of the last key pressed in Combo1
    std::vector<std::u32string> OperandList;  // Combo1's drop-down list
    std::u32string ResultText;                // Text2
};

// Files: the chooser's errand and encodings, the document the worksheet
// belongs to, and what the last import wrote.
struct FileState {
    tabulo::FileMode FileMode = tabulo::FileMode::NothingPending;
    std::u32string LastFileName;
    // What the next save writes: chosen in the save chooser, and taken over
    // from each file opened, so a file goes back in the encoding it came in.
    tabulo::SaveEncoding SaveEncoding = tabulo::SaveEncoding::Cp932;
    // How the open chooser reads files: chosen in its encoding box, and kept
    // apart from SaveEncoding, which follows each file read.
    tabulo::OpenEncoding OpenEncoding = tabulo::OpenEncoding::Detect;
    std::string StartDirectory;
    // The files last opened or saved, newest first (see recent_files.h).
    std::vector<std::string> RecentFiles;
    DocumentState document;  // the file the worksheet belongs to, and unsaved changes
    ImportedCells LastImport;
};

// What the window shows of the sheet.
struct ViewState {
    int VisibleColumns = 0;
    // Command5's caption holds the zoom state: the next zoom action.
    std::u32string ZoomCaption = U"縮小";
};

// Everything the program keeps for its whole run: the worksheet, the
// options, and one part per subject. Operations are functions that take the
// parts they use; the window repaints from the whole after each event.
// Names follow the program's design names so that a reader can find each
// value in the description of the behaviour.
struct ProgramState {
    Worksheet worksheet;
    tabulo::Options Options;
    EditingState editing;
    DrawingState drawing;
    CalcState calc;
    FileState file;
    ViewState view;
    OutputOptions output;  // print, PDF and pictures

    // The sheet's size, header row and column included. The worksheet alone
    // holds it, so no count can disagree with the cells that exist;
    // SetWorksheetSize changes it.
    int RowCount() const { return worksheet.rowCount(); }
    int ColumnCount() const { return worksheet.columnCount(); }

    // The key being handled, where the drawing and the keys read it.
    std::int16_t LastKeyCode = 0;
    std::int16_t LastShift = 0;
};

}  // namespace tabulo
