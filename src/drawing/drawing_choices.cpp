#include "drawing/drawing_choices.h"

#include <string>

#include "worksheet/program_state.h"

namespace tabulo {

void ChoosePiece(ProgramState& state, int piece, PieceChosenFrom from)
{
    if (piece < 0 || piece >= kLinePieceCount)
        return;
    state.drawing.InputText = std::u32string(LinePieceText(piece, state.drawing.LineKind));
    if (from == PieceChosenFrom::OptionButton)
        state.drawing.SelectedPiece = piece;
}

FocusRequest ChooseMode(ProgramState& state, int mode)
{
    if (mode < 0 || mode >= kDrawModeCount)
        return FocusRequest::None;
    // The index is in range, so it names a mode.
    state.drawing.DrawMode = static_cast<DrawMode>(mode);
    if (state.drawing.DrawMode == DrawMode::Frame)
        state.drawing.InputText.clear();
    return state.drawing.DrawMode == DrawMode::SpecialFrame ? FocusRequest::InputBox : FocusRequest::None;
}

void ChooseKind(ProgramState& state, int kind)
{
    if (kind < 0 || kind >= kLineKindCount)
        return;
    // The index is in range, so it names a kind.
    state.drawing.LineKind = static_cast<LineKind>(kind);
}

DrawingControls DrawingControlsOf(const ProgramState& state)
{
    DrawingControls controls;
    for (int n = 0; n < kLinePieceCount; ++n)
        controls.option1[static_cast<std::size_t>(n)] = state.drawing.SelectedPiece == n;
    for (int m = 0; m < kDrawModeCount; ++m) {
        controls.option2[static_cast<std::size_t>(m)] = IndexOf(state.drawing.DrawMode) == m;
        controls.mnSen[static_cast<std::size_t>(m)] = IndexOf(state.drawing.DrawMode) == m;
    }
    for (int k = 0; k < kLineKindCount; ++k) {
        controls.option3[static_cast<std::size_t>(k)] = IndexOf(state.drawing.LineKind) == k;
        controls.mnLSelect[static_cast<std::size_t>(k)] = IndexOf(state.drawing.LineKind) == k;
    }
    controls.mnMouse = state.drawing.MouseMode;
    controls.command1Enabled = !state.drawing.MouseMode;
    return controls;
}

}  // namespace tabulo
