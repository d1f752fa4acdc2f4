#include "worksheet/edit_record.h"

#include <stdexcept>

#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"

namespace tabulo {

void OnStartUpCommands(EditCommandStates& states)
{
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

void ClearCutBuffer(ProgramState& state, MessageBox& messages)
{
    const CellRect& rect = state.editRecord.rect;
    try {
        for (int c = rect.firstColumn; c <= rect.lastColumn; ++c)
            for (int r = rect.firstRow; r <= rect.lastRow; ++r)
                state.cutBuffer.setText(r, c, U"");
    } catch (const std::out_of_range&) {
        messages.show(msg::kRangeMayBeWrong, msg::kTitleErrorBlank, Buttons::Ok);
    }
}

OverwriteSaver::OverwriteSaver(ProgramState& state)
    : m_state(state),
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

void OverwriteSaver::save(int row, int column)
{
    const std::u32string& present = m_state.worksheet.text(row, column);
    if (isSaved(row, column))
        return;
    m_state.undoBuffer.setText(row, column, present);
    m_saved[static_cast<std::size_t>(row) * m_state.worksheet.columnCount() + column] = 1;
}

void OverwriteSaver::write(int row, int column, std::u32string text)
{
    save(row, column);
    m_state.worksheet.setText(row, column, std::move(text));
}

void OverwriteSaver::finish(const CellRect& rect)
{
    m_state.editRecord.kind = EditKind::Overwrite;
    m_state.editRecord.rect = rect;
    OnOverwriteCommands(m_state.commands);
}

}  // namespace tabulo
