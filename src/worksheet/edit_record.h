#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "worksheet/cell_grid.h"
#include "worksheet/rect.h"

namespace tabulo {

class CellGrid;
struct EditingState;
class MessageBox;
struct ProgramState;

enum class EditKind : int {
    None = 0,
    Cut = 1,
    Copy = 2,
    Overwrite = 3,
    Delete = 4,
    Insert = 5,
};

// The last editing operation and the rectangle it concerned: the whole of
// the one-level undo.
struct EditRecord {
    EditKind kind = EditKind::None;
    CellRect rect{0, 0, 0, 0};
    bool operator==(const EditRecord&) const = default;
};

// Whether the three Edit menu commands are enabled; a disabled command also
// ignores its shortcut.
struct EditCommandStates {
    bool undo = false;
    bool paste = false;
    bool copy = true;
    bool operator==(const EditCommandStates&) const = default;
};

// One function per event that changes the enabled states.
void OnStartUpCommands(EditCommandStates& states);
void OnCutCommands(EditCommandStates& states);
void OnCopyCommands(EditCommandStates& states);
void OnPasteCommands(EditCommandStates& states);
void OnDeleteOrInsertCommands(EditCommandStates& states);
void OnOverwriteCommands(EditCommandStates& states);
void OnUndoCommands(EditCommandStates& states, bool undidCut);

// Empties the cut buffer over the record's rectangle, the previous
// operation's. When that rectangle no longer fits the buffer (the worksheet
// was made smaller since) it tells the user and stops there; the caller goes
// on as if clearing had finished.
void ClearCutBuffer(EditingState& editing, MessageBox& messages);

// The rule every overwriting operation follows: before the first write to a
// cell, the cell's present text goes into the undo buffer at the same place.
// A cell is saved once per operation, however often it is written.
class OverwriteSaver {
public:
    explicit OverwriteSaver(ProgramState& state);

    // Saves the cell if this operation has not saved it yet, then writes.
    // Throws std::out_of_range outside the worksheet, like the worksheet.
    // The text may be any text, the undo buffer's cell it saves to included.
    // Inline for the cells saved already, with their block or by an earlier
    // write: whole-sheet operations write thousands of them.
    void write(int row, int column, std::u32string_view text)
    {
        if (m_sheet.contains(row, column) &&
            m_saved[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_sheet.columnCount()) +
                    static_cast<std::size_t>(column)] != 0) {
            m_sheet.setText(row, column, text);
            return;
        }
        saveAndWrite(row, column, text);
    }
    // Saves without writing, for cells inside the recorded rectangle that
    // the operation leaves as they are.
    void save(int row, int column);
    // Saves the cells of the rectangle that lie inside both the worksheet
    // and the undo buffer all at once, for an operation that goes on to
    // write or keep every one of them: the same saves as cell by cell, in a
    // fraction of the time. A cell saved already keeps what it was saved
    // with; cells beyond either grid are left to write and save, which
    // throw there as always.
    void saveBlock(const CellRect& rect);
    bool isSaved(int row, int column) const;
    // Records EditKind::Overwrite with the rectangle and enables undo. The rectangle must
    // only cover cells that were saved.
    void finish(const CellRect& rect);

private:
    // Whether the cell is saved, for a cell inside the worksheet.
    unsigned char& savedMark(int row, int column);
    void saveAndWrite(int row, int column, std::u32string_view text);

    ProgramState& m_state;
    CellGrid& m_sheet;  // the worksheet's cells
    std::vector<unsigned char> m_saved;
};

}  // namespace tabulo
