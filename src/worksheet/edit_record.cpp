/*
 * Holds the one-level undo's bookkeeping: the On...Commands functions set the Edit menu's flags
 * for each event, ClearCutBuffer empties the last rectangle of the cut buffer, and OverwriteSaver
 * copies a cell's text into the undo buffer before its first write. Its row-major marks are sized
 * when it is made, so one saver serves one operation, during which the worksheet keeps its size.
 */
#include "worksheet/edit_record.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"

namespace tabulo {

void OnStartUpCommands(EditCommandStates& states)
{
    // Positional order is undo, paste, copy: only copy starts enabled.
    states = EditCommandStates{false, false, true};
}

void OnCutCommands(EditCommandStates& states)
{
    states.undo = true;
    states.paste = true;
    states.copy = false;
}

void OnCopyCommands(EditCommandStates& states)
{
    states.paste = true;
}

void OnPasteCommands(EditCommandStates& states)
{
    states.undo = true;
    states.copy = true;
}

void OnDeleteOrInsertCommands(EditCommandStates& states)
{
    states.undo = true;
}

void OnOverwriteCommands(EditCommandStates& states)
{
    states.undo = true;
}

void OnUndoCommands(EditCommandStates& states, bool undidCut)
{
    states.undo = false;
    if (undidCut)
        states.paste = false;
    states.copy = true;
}

void ClearCutBuffer(EditingState& editing, MessageBox& messages)
{
    const CellRect& rect = editing.editRecord.rect;
    // A range error midway leaves the earlier columns emptied; the message is all the caller gets.
    try {
        for (int c = rect.firstColumn; c <= rect.lastColumn; ++c)
            for (int r = rect.firstRow; r <= rect.lastRow; ++r)
                editing.cutBuffer.setText(r, c, U"");
    } catch (const std::out_of_range&) {
        messages.show(msg::kRangeMayBeWrong, msg::kTitleErrorBlank, Buttons::Ok);
    }
}

// All marks start at zero, one per worksheet cell: an 80 x 80 sheet gets 6,400.
OverwriteSaver::OverwriteSaver(ProgramState& state)
    : m_state(state),
      m_sheet(state.worksheet.cells()),
      m_saved(static_cast<std::size_t>(state.worksheet.rowCount()) *
              static_cast<std::size_t>(state.worksheet.columnCount()))
{
}

bool OverwriteSaver::isSaved(int row, int column) const
{
    if (!m_state.worksheet.cells().contains(row, column))
        return false;
    return m_saved[static_cast<std::size_t>(row) * m_state.worksheet.columnCount() + column] != 0;
}

unsigned char& OverwriteSaver::savedMark(int row, int column)
{
    return m_saved[static_cast<std::size_t>(row) * m_state.worksheet.columnCount() + column];
}

void OverwriteSaver::save(int row, int column)
{
    const std::u32string& present = m_state.worksheet.text(row, column);
    unsigned char& saved = savedMark(row, column);
    // An already saved cell keeps its first text, the one from before this operation began,
    // however often it was written since.
    if (saved != 0)
        return;
    // The mark is set only after the undo buffer took the text, so a throw here leaves the cell
    // unsaved.
    m_state.editing.undoBuffer.setText(row, column, present);
    saved = 1;
}

void OverwriteSaver::saveAndWrite(int row, int column, std::u32string_view text)
{
    const CellGrid& undo = m_state.editing.undoBuffer;
    if (undo.contains(row, column) && !isSaved(row, column)) {
        // Saving rewrites the undo buffer's cell: a text read from there is
        // taken before it changes.
        const std::u32string& slot = undo.text(row, column);
        const std::less_equal<const char32_t*> notAfter;
        // std::less_equal orders pointers into unrelated buffers too; a text starting within the
        // slot's storage is copied before the save overwrites it.
        if (notAfter(slot.data(), text.data()) && notAfter(text.data(), slot.data() + slot.capacity())) {
            const std::u32string copy(text);
            save(row, column);
            m_sheet.setText(row, column, copy);
            return;
        }
    }
    save(row, column);
    m_sheet.setText(row, column, text);
}

void OverwriteSaver::saveBlock(const CellRect& rect)
{
    const Worksheet& ws = m_state.worksheet;
    CellGrid& undo = m_state.editing.undoBuffer;
    // Clamped to both grids: rows 5..20 on a 12-row worksheet and a 15-row undo buffer give rows
    // 5..11.
    const CellRect inside{std::max(rect.firstRow, 0), std::min({rect.lastRow, ws.rowCount() - 1, undo.rowCount() - 1}),
                          std::max(rect.firstColumn, 0),
                          std::min({rect.lastColumn, ws.columnCount() - 1, undo.columnCount() - 1})};
    if (inside.isEmpty())
        return;
    const std::size_t width =
        static_cast<std::size_t>(inside.lastColumn) - static_cast<std::size_t>(inside.firstColumn) + 1;
    for (int r = inside.firstRow; r <= inside.lastRow; ++r) {
        unsigned char* marks = &savedMark(r, inside.firstColumn);
        if (std::memchr(marks, 1, width) != nullptr) {
            // Some saved already, and they must keep what they were saved with.
            for (int c = inside.firstColumn; c <= inside.lastColumn; ++c)
                save(r, c);
            continue;
        }
        // A row with no saved cell is copied in one call and then marked whole, instead of cell by
        // cell.
        undo.copyBlock(ws.cells(), {r, r, inside.firstColumn, inside.lastColumn}, r, inside.firstColumn);
        std::memset(marks, 1, width);
    }
}

void OverwriteSaver::finish(const CellRect& rect)
{
    // The marks stay as they are, so a later operation needs a new OverwriteSaver for its cells to
    // be saved again.
    m_state.editing.editRecord.kind = EditKind::Overwrite;
    m_state.editing.editRecord.rect = rect;
    OnOverwriteCommands(m_state.editing.commands);
}

}  // namespace tabulo
