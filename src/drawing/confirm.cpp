#include "drawing/confirm.h"

#include <array>
#include <stdexcept>
#include <string>

#include "drawing/joined_pieces.h"
#include "drawing/line_pieces.h"
#include "drawing/line_writer.h"
#include "worksheet/key_codes.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

// Indexed by FramePosition (without Inside), then by line kind. The thin
// vertical edge is the full-width U+FF5C "｜", not the piece table's
// U+2502: it is what the frame has always drawn. The plus-minus edges put
// their plus in the half-width column where the corners have theirs.
constexpr std::array<std::array<std::u32string_view, kLineKindCount>, 8> kFrameTexts{{
    {U"┌", U"┏", U"+-"},   // TopLeft
    {U"─", U"━", U"--"},   // Top
    {U"┐", U"┓", U"-+"},   // TopRight
    {U"｜", U"┃", U"+ "},  // Left
    {U"｜", U"┃", U" +"},  // Right
    {U"└", U"┗", U"+-"},   // BottomLeft
    {U"─", U"━", U"--"},   // Bottom
    {U"┘", U"┛", U"-+"},   // BottomRight
}};

std::u32string lineModeText(const ProgramState& state)
{
    const std::size_t length = state.drawing.LineKind == LineKind::PlusMinus ? 2 : 1;
    return state.drawing.InputText.substr(0, length);
}

// The arms a straight line filled over the selection has in a cell: each
// row of a horizontal line and each column of a vertical one is a stroke
// from the selection's first cell to its last. A stroke one cell long is
// the whole line, as anything else filled is the whole text.
ArmSet strokeArmsAt(ArmSet line, const CellRect& rect, int row, int column)
{
    ArmSet arms = 0;
    if (line == (kArmLeft | kArmRight) && rect.firstColumn < rect.lastColumn)
        arms = (column > rect.firstColumn ? kArmLeft : 0) | (column < rect.lastColumn ? kArmRight : 0);
    else if (line == (kArmUp | kArmDown) && rect.firstRow < rect.lastRow)
        arms = (row > rect.firstRow ? kArmUp : 0) | (row < rect.lastRow ? kArmDown : 0);
    return arms != 0 ? arms : line;
}

}  // namespace

FramePosition FramePositionOf(const CellRect& rect, int row, int column)
{
    if (row == rect.firstRow) {
        if (column == rect.firstColumn)
            return FramePosition::TopLeft;
        if (column == rect.lastColumn)
            return FramePosition::TopRight;
        return FramePosition::Top;
    }
    if (row == rect.lastRow) {
        if (column == rect.firstColumn)
            return FramePosition::BottomLeft;
        if (column == rect.lastColumn)
            return FramePosition::BottomRight;
        return FramePosition::Bottom;
    }
    if (column == rect.firstColumn)
        return FramePosition::Left;
    if (column == rect.lastColumn)
        return FramePosition::Right;
    return FramePosition::Inside;
}

std::u32string_view FrameText(FramePosition position, LineKind lineKind)
{
    const int kind = IndexOf(lineKind);
    if (kind < 0 || kind >= kLineKindCount)
        throw std::out_of_range("no such line kind");
    if (position == FramePosition::Inside)
        return U"";
    return kFrameTexts[static_cast<std::size_t>(position)][static_cast<std::size_t>(kind)];
}

void Confirm(ProgramState& state)
{
    const DrawMode mode = state.drawing.DrawMode;
    if (mode != DrawMode::Line && mode != DrawMode::Frame && mode != DrawMode::SpecialFrame)
        return;

    const CellRect rect = state.worksheet.selection();
    LineWriter writer(state);
    writer.saveBlock(rect);
    const std::u32string lineText = lineModeText(state);
    const ArmSet line = StraightLineArms(lineText);
    for (int r = rect.firstRow; r <= rect.lastRow; ++r) {
        for (int c = rect.firstColumn; c <= rect.lastColumn; ++c) {
            if (mode == DrawMode::Line) {
                if (line != 0)
                    writer.write(r, c, lineText, strokeArmsAt(line, rect, r, c));
                else
                    writer.write(r, c, lineText);
                continue;
            }
            const FramePosition position = FramePositionOf(rect, r, c);
            if (position == FramePosition::Inside)
                writer.save(r, c);
            else if (mode == DrawMode::SpecialFrame)
                writer.write(r, c, state.drawing.InputText);
            else
                writer.write(r, c, FrameText(position, state.drawing.LineKind));
        }
    }
    state.worksheet.setCurrent(rect.lastRow, rect.lastColumn);
    writer.finish(rect);
}

void ToggleMouseMode(DrawingState& drawing)
{
    drawing.MouseMode = !drawing.MouseMode;
}

MouseReleaseResult OnWorksheetMouseRelease(ProgramState& state, int modifiers)
{
    if (modifiers == kShiftBit)
        return MouseReleaseResult::OpenCharacterInput;
    if (!state.drawing.MouseMode)
        return MouseReleaseResult::Nothing;
    Confirm(state);
    return MouseReleaseResult::Confirmed;
}

}  // namespace tabulo
