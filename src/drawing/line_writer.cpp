/*
 * Writes drawn line text into cells through an OverwriteSaver, joining it with what the cell
 * already holds while Options.joinLines is on.
 */
#include "drawing/line_writer.h"

#include "drawing/joined_pieces.h"
#include "worksheet/program_state.h"

namespace tabulo {

std::u32string DrawnText(const ProgramState& state, std::u32string_view present, std::u32string_view drawn)
{
    return state.Options.joinLines ? JoinedPiece(present, drawn) : std::u32string(drawn);
}

// m_options refers to the state's own options, so a change to joinLines takes effect on the next
// write.
LineWriter::LineWriter(ProgramState& state) : m_state(state), m_options(state.Options), m_saver(state) {}

void LineWriter::writeJoined(int row, int column, std::u32string_view drawn)
{
    // Read before the saver touches the cell: it is the same text it saves.
    const std::u32string text = JoinedPiece(m_state.worksheet.text(row, column), drawn);
    m_saver.write(row, column, text);
}

void LineWriter::writeStrokePart(int row, int column, std::u32string_view drawn, ArmSet arms)
{
    // When JoinedStrokePart gives no joined text, the stroke's line is written as drawn.
    const std::u32string text =
        JoinedStrokePart(m_state.worksheet.text(row, column), drawn, arms).value_or(std::u32string(drawn));
    m_saver.write(row, column, text);
}

}  // namespace tabulo
