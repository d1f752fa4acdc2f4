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

// Everything the program keeps for its whole run, in one object. Operations
// are functions that act on it; the window repaints from it after each event.
// Names follow the program's design names so that a reader can find each
// value in the description of the behaviour.
struct ProgramState {
    Worksheet worksheet;
    CellGrid cutBuffer;   // Grid5
    CellGrid undoBuffer;  // Grid6
    EditRecord editRecord;
    CellRect cutRange{0, 0, 0, 0};
    int shiftRowCount = 0, shiftColumnCount = 0;  // sheet size of the last delete or insert, for undo after a resize
    EditCommandStates commands;                   // mnUndo, mnPaste, mnCopy
    EditHistory history;                          // deep undo, while Options.deepUndo is on

    // The sheet's size, header row and column included. The worksheet alone
    // holds it, so no count can disagree with the cells that exist;
    // SetWorksheetSize changes it.
    int RowCount() const { return worksheet.rowCount(); }
    int ColumnCount() const { return worksheet.columnCount(); }
    int VisibleColumns = 0;

    // Qualified: the members have the names of their types.
    tabulo::LineKind LineKind = tabulo::LineKind::Thin;
    tabulo::DrawMode DrawMode = tabulo::DrawMode::Line;
    int SelectedPiece = -1;  // Option1(n) that is on, -1 for none
    bool MouseMode = true;
    bool VerticalWriting = false;
    tabulo::Options Options;

    double CalcTotal = 0;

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

    std::int16_t LastKeyCode = 0;
    std::int16_t LastShift = 0;

    // The boxes of the tool band whose texts operations read and write.
    std::u32string InputText;                 // Text1, the drawing text
    std::u32string OperandText;               // Combo1
    std::int16_t OperandShift = 0;            // modifier bits of the last key pressed in Combo1
    std::vector<std::u32string> OperandList;  // Combo1's drop-down list
    std::u32string ResultText;                // Text2

    // Command5's caption holds the zoom state: the next zoom action.
    std::u32string ZoomCaption = U"縮小";
};

}  // namespace tabulo
