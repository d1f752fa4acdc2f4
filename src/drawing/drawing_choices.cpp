#include "drawing/drawing_choices.h"

#include <string>

#include "worksheet/program_state.h"

namespace tabulo {

void ChoosePiece(ProgramState& state, int piece, PieceChosenFrom from)
{
    if (piece < 0 || piece >= kLinePieceCount)
        return;
    state.InputText = std::u32string(LinePieceText(piece, state.LineKind));
    if (from == PieceChosenFrom::OptionButton)
        state.SelectedPiece = piece;
}

FocusRequest ChooseMode(ProgramState& state, int mode)
{
    if (mode < 0 || mode >= kDrawModeCount)
        return FocusRequest::None;
    state.DrawMode = mode;
    if (mode == kFrameMode)
        state.InputText.clear();
    return mode == kSpecialFrameMode ? FocusRequest::InputBox : FocusRequest::None;
}

void ChooseKind(ProgramState& state, int kind)
{
    if (kind < 0 || kind >= kLineKindCount)
        return;
    state.LineKind = kind;
}

DrawingControls DrawingControlsOf(const ProgramState& state)
{
    DrawingControls controls;
    for (int n = 0; n < kLinePieceCount; ++n)
        controls.option1[static_cast<std::size_t>(n)] = state.SelectedPiece == n;
    for (int m = 0; m < kDrawModeCount; ++m) {
        controls.option2[static_cast<std::size_t>(m)] = state.DrawMode == m;
        controls.mnSen[static_cast<std::size_t>(m)] = state.DrawMode == m;
    }
    for (int k = 0; k < kLineKindCount; ++k) {
        controls.option3[static_cast<std::size_t>(k)] = state.LineKind == k;
        controls.mnLSelect[static_cast<std::size_t>(k)] = state.LineKind == k;
    }
    controls.mnMouse = state.MouseMode;
    controls.command1Enabled = !state.MouseMode;
    return controls;
}

}  // namespace tabulo
