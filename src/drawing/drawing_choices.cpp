/*
 * Turns the window's option-button and menu choices into DrawingState changes, then reads that
 * state back as check marks and enabled flags. Each Choose function ignores an index out of range
 * and writes only its own fields. DrawingControlsOf derives every control from the state alone, so
 * the window can call it after any choice to repaint.
 */
#include "drawing/drawing_choices.h"

#include <string>

#include "worksheet/program_state.h"

namespace tabulo {

void ChoosePiece(DrawingState& drawing, int piece, PieceChosenFrom from)
{
    if (piece < 0 || piece >= kLinePieceCount)
        return;
    // The text uses the line kind current at this moment, and ChooseKind never rewrites it, so a
    // piece chosen under one kind keeps that kind's text after the kind changes.
    drawing.InputText = std::u32string(LinePieceText(piece, drawing.LineKind));
    if (from == PieceChosenFrom::OptionButton)
        drawing.SelectedPiece = piece;
}

FocusRequest ChooseMode(DrawingState& drawing, int mode)
{
    if (mode < 0 || mode >= kDrawModeCount)
        return FocusRequest::None;
    // The index is in range, so it names a mode.
    drawing.DrawMode = static_cast<DrawMode>(mode);
    // In frame mode Confirm draws from FrameText and never reads the input box.
    if (drawing.DrawMode == DrawMode::Frame)
        drawing.InputText.clear();
    return drawing.DrawMode == DrawMode::SpecialFrame ? FocusRequest::InputBox : FocusRequest::None;
}

void ChooseKind(DrawingState& drawing, int kind)
{
    if (kind < 0 || kind >= kLineKindCount)
        return;
    // The index is in range, so it names a kind.
    drawing.LineKind = static_cast<LineKind>(kind);
}

DrawingControls DrawingControlsOf(const DrawingState& drawing)
{
    DrawingControls controls;
    for (int n = 0; n < kLinePieceCount; ++n)
        controls.option1[static_cast<std::size_t>(n)] = drawing.SelectedPiece == n;
    for (int m = 0; m < kDrawModeCount; ++m) {
        controls.option2[static_cast<std::size_t>(m)] = IndexOf(drawing.DrawMode) == m;
        controls.mnSen[static_cast<std::size_t>(m)] = IndexOf(drawing.DrawMode) == m;
    }
    for (int k = 0; k < kLineKindCount; ++k) {
        controls.option3[static_cast<std::size_t>(k)] = IndexOf(drawing.LineKind) == k;
        controls.mnLSelect[static_cast<std::size_t>(k)] = IndexOf(drawing.LineKind) == k;
    }
    controls.mnMouse = drawing.MouseMode;
    controls.command1Enabled = !drawing.MouseMode;
    return controls;
}

}  // namespace tabulo
