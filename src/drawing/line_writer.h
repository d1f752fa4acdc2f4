#pragma once

#include <string>
#include <string_view>

#include "drawing/joined_pieces.h"
#include "worksheet/edit_record.h"
#include "worksheet/options.h"
#include "worksheet/rect.h"

namespace tabulo {

struct ProgramState;

// The text drawing `drawn` into a cell that holds `present` leaves there:
// `drawn` itself, or, while the user has lines join, the piece joined with
// the one already in the cell.
std::u32string DrawnText(const ProgramState& state, std::u32string_view present, std::u32string_view drawn);

// How an operation that draws over cells writes them: each cell saved for
// undo before it first changes, so undo takes a joined cell back like any
// other, and each drawn text passed through DrawnText. Confirming and the
// table builder write through it, and so should anything else that draws
// ruled lines.
class LineWriter {
public:
    explicit LineWriter(ProgramState& state);

    // Throws std::out_of_range outside the worksheet, like the worksheet.
    // Inline while lines do not join, for whole-sheet drawing.
    void write(int row, int column, std::u32string_view drawn)
    {
        if (m_options.joinLines)
            writeJoined(row, column, drawn);
        else
            m_saver.write(row, column, drawn);
    }
    // A cell of a stroke that has only the arms `arms` of the straight
    // line `drawn` there (JoinedStrokePart); without joining, the line as
    // it comes.
    void write(int row, int column, std::u32string_view drawn, ArmSet arms)
    {
        if (m_options.joinLines)
            writeStrokePart(row, column, drawn, arms);
        else
            m_saver.write(row, column, drawn);
    }
    // Saves without writing, for cells inside the recorded rectangle that
    // the operation leaves as they are.
    void save(int row, int column) { m_saver.save(row, column); }
    // Saves a rectangle the operation goes on to write or keep whole; see
    // OverwriteSaver::saveBlock.
    void saveBlock(const CellRect& rect) { m_saver.saveBlock(rect); }
    // Records the operation for undo; see OverwriteSaver::finish.
    void finish(const CellRect& rect) { m_saver.finish(rect); }

private:
    void writeJoined(int row, int column, std::u32string_view drawn);
    void writeStrokePart(int row, int column, std::u32string_view drawn, ArmSet arms);

    ProgramState& m_state;
    const Options& m_options;
    OverwriteSaver m_saver;
};

}  // namespace tabulo
